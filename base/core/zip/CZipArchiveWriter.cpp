/*
 * Writes a zip archive entry by entry, then its central directory and end records. Data arrive
 * already packed: the caller names the method in BeginEntry, passes the bytes to WriteData and
 * reports CRC-32 and sizes in EndEntry; Close comes last. m_entries keeps what the directory needs
 * from each entry, and m_offset tracks the position that the records refer to. A failed write
 * clears m_ok, after which the calls return false, while m_open turns away data outside an entry
 * and a second entry inside one.
 */
#include "CZipArchiveWriter.h"

#include <wx/stream.h>

namespace {

constexpr uint32_t LOCAL_HEADER_SIGNATURE = 0x04034b50;
constexpr uint32_t DATA_DESCRIPTOR_SIGNATURE = 0x08074b50;
constexpr uint32_t CENTRAL_HEADER_SIGNATURE = 0x02014b50;
constexpr uint32_t ZIP64_END_SIGNATURE = 0x06064b50;
constexpr uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064b50;
constexpr uint32_t END_SIGNATURE = 0x06054b50;
constexpr uint16_t ZIP64_EXTRA_TAG = 0x0001;
// Sizes follow the data; the name is UTF-8.
constexpr uint16_t FLAG_DATA_DESCRIPTOR = 0x0008;
constexpr uint16_t FLAG_UTF8 = 0x0800;
constexpr uint16_t VERSION_DEFLATE = 20;
constexpr uint16_t VERSION_ZIP64 = 45;
// Made by MS-DOS (host 0) with version 2.0, as the toolkit's zip stream marks its entries.
constexpr uint16_t MADE_BY = 20;
// A field or count at its maximum tells the reader to take the value from the zip64 data.
constexpr uint32_t FIELD_FULL = 0xFFFFFFFFu;
constexpr uint16_t COUNT_FULL = 0xFFFF;

// Little-endian fields of the zip records.
struct ZipRecordBytes
{
    std::vector<unsigned char> bytes;
    ZipRecordBytes& U16(uint64_t value) { return Put(value, 2); }
    ZipRecordBytes& U32(uint64_t value) { return Put(value, 4); }
    ZipRecordBytes& U64(uint64_t value) { return Put(value, 8); }
    ZipRecordBytes& Raw(const std::vector<char>& raw)
    {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    // Lowest byte first on any processor. Bits beyond count bytes are dropped, so U16(0x12345)
    // stores 45 23; a value has to fit its field.
    ZipRecordBytes& Put(uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
};

// The MS-DOS date and time of the zip headers, in local time (two-second steps, from 1980).
void ZipDosDateTime(const wxDateTime& date, uint16_t& dos_time, uint16_t& dos_date)
{
    // The year is stored as a distance from 1980, so an earlier or invalid date becomes midnight
    // on the first day of that year.
    if (!date.IsValid() || date.GetYear() < 1980) {
        dos_time = 0;
        dos_date = (1 << 5) | 1;
        return;
    }
    // 13:45:31 gives 13 << 11 | 45 << 5 | 15, the odd second being lost. GetMonth counts from 0,
    // the zip field from 1.
    dos_time = static_cast<uint16_t>((date.GetHour() << 11) | (date.GetMinute() << 5) | (date.GetSecond() / 2));
    dos_date = static_cast<uint16_t>(((date.GetYear() - 1980) << 9) | ((date.GetMonth() + 1) << 5) | date.GetDay());
}

// Such a name has the same bytes in UTF-8, so its entry goes without the UTF-8 flag.
bool ZipNameIsPlainAscii(const wxString& text)
{
    for (wxUniChar c : text)
        if (c.GetValue() > 0x7F)
            return false;
    return true;
}

} // namespace

bool CZipArchiveWriter::Put(const std::vector<unsigned char>& bytes)
{
    if (!m_ok)
        return false;
    m_out.Write(bytes.data(), bytes.size());
    m_ok = m_out.IsOk() && m_out.LastWrite() == bytes.size();
    // Moves on by the full size even after a short write; m_ok is then false, so nothing more is
    // placed by it.
    m_offset += bytes.size();
    return m_ok;
}

// The width of the sizes is settled here, before any data, as the header cannot grow later. With a
// limit of 64000 the zip64 form starts at a hint of 63000; a hint too low for what follows makes
// EndEntry fail.
bool CZipArchiveWriter::BeginEntry(const wxString& name, const wxDateTime& date, uint64_t raw_size_hint,
                                   uint16_t method)
{
    if (!m_ok || m_open)
        return false;
    Entry entry;
    const wxScopedCharBuffer utf8 = name.utf8_str();
    entry.name.assign(utf8.data(), utf8.data() + utf8.length());
    entry.utf8 = !ZipNameIsPlainAscii(name);
    ZipDosDateTime(date, entry.dos_time, entry.dos_date);
    entry.offset = m_offset;
    // A deflated stream can come out slightly larger than its input: leave room for that.
    entry.zip64_local = raw_size_hint >= m_zip64_limit - m_zip64_limit / 64;
    entry.method = method;
    // Where the output can seek, the sizes go into the local header once they are known.
    const bool seekable = m_out.IsSeekable();
    entry.flags = static_cast<uint16_t>((seekable ? 0 : FLAG_DATA_DESCRIPTOR) | (entry.utf8 ? FLAG_UTF8 : 0));
    ZipRecordBytes header;
    header.U32(LOCAL_HEADER_SIGNATURE)
        .U16(entry.zip64_local ? VERSION_ZIP64 : VERSION_DEFLATE)
        .U16(entry.flags)
        .U16(entry.method)
        .U16(entry.dos_time)
        .U16(entry.dos_date)
        .U32(0);
    if (entry.zip64_local)
        header.U32(FIELD_FULL).U32(FIELD_FULL);
    else
        header.U32(0).U32(0);
    // 20 is the whole extra field: 4 bytes of tag and length, then 16 for two 64-bit sizes, zero
    // for now.
    header.U16(entry.name.size()).U16(entry.zip64_local ? 20 : 0).Raw(entry.name);
    if (entry.zip64_local)
        header.U16(ZIP64_EXTRA_TAG).U16(16).U64(0).U64(0);
    // The entry is stored before its header is written, and EndEntry completes it there. If the
    // write fails, no entry is open.
    m_entries.push_back(std::move(entry));
    m_open = Put(header.bytes);
    return m_open;
}

bool CZipArchiveWriter::WriteData(const void* data, size_t size)
{
    if (!m_ok || !m_open)
        return false;
    m_out.Write(data, size);
    m_ok = m_out.IsOk() && m_out.LastWrite() == size;
    m_offset += size;
    return m_ok;
}

// The sizes are taken as given and not compared with what WriteData wrote, so deflated_size must
// be the sum of the sizes passed there.
bool CZipArchiveWriter::EndEntry(uint32_t crc, uint64_t raw_size, uint64_t deflated_size)
{
    if (!m_ok || !m_open)
        return false;
    m_open = false;
    Entry& entry = m_entries.back();
    entry.crc = crc;
    entry.raw = raw_size;
    entry.deflated = deflated_size;
    const bool wide = entry.zip64_local;
    if (!wide && (raw_size >= m_zip64_limit || deflated_size >= m_zip64_limit)) {
        // Its local header promised 32-bit sizes; readers that trust the local header
        // could not find its end.
        m_ok = false;
        return false;
    }
    if (!(entry.flags & FLAG_DATA_DESCRIPTOR))
        return PatchLocalHeader(entry);
    ZipRecordBytes descriptor;
    descriptor.U32(DATA_DESCRIPTOR_SIGNATURE).U32(crc);
    // The width must match what the local header announced: 24 bytes in all for a zip64 entry, 16
    // otherwise. The packed size comes first here, while the zip64 extra field starts with the raw
    // one.
    if (wide)
        descriptor.U64(deflated_size).U64(raw_size);
    else
        descriptor.U32(deflated_size).U32(raw_size);
    return Put(descriptor.bytes);
}

// The CRC-32 and sizes at their places in the entry's local header, then back to the end.
bool CZipArchiveWriter::PatchLocalHeader(const Entry& entry)
{
    // Signature, version, flags, method, time and date take 4 + 5 * 2 = 14 bytes before the
    // CRC-32. The name follows the 30 fixed bytes, so with a name of 10 bytes the 64-bit sizes
    // begin at 44.
    constexpr uint64_t CRC_FIELD = 14;
    constexpr uint64_t LOCAL_HEADER_BYTES = 30;
    constexpr uint64_t ZIP64_TAG_BYTES = 4;
    ZipRecordBytes fields;
    fields.U32(entry.crc);
    if (entry.zip64_local)
        fields.U32(FIELD_FULL).U32(FIELD_FULL);
    else
        fields.U32(entry.deflated).U32(entry.raw);
    // Put adds to m_offset even though it overwrites here, so the end is kept and restored;
    // otherwise the offsets of later entries would be too large.
    const uint64_t end = m_offset;
    const auto seek = [this](uint64_t position) {
        return m_out.SeekO(static_cast<wxFileOffset>(position)) == static_cast<wxFileOffset>(position);
    };
    m_ok = seek(entry.offset + CRC_FIELD) && Put(fields.bytes);
    if (m_ok && entry.zip64_local) {
        ZipRecordBytes sizes;
        sizes.U64(entry.raw).U64(entry.deflated);
        m_ok = seek(entry.offset + LOCAL_HEADER_BYTES + entry.name.size() + ZIP64_TAG_BYTES) && Put(sizes.bytes);
    }
    m_ok = m_ok && seek(end);
    m_offset = end;
    return m_ok;
}

// A field that cannot hold its value is set to its maximum and the value goes into the
// zip64 extra field; only those fields appear there, in their fixed order.
void CZipArchiveWriter::WriteCentralHeader(const Entry& entry)
{
    // An entry begun as zip64 keeps 64-bit sizes here even when they turned out small, in line
    // with its local header.
    const bool wide_raw = entry.zip64_local || entry.raw >= m_zip64_limit;
    const bool wide_deflated = entry.zip64_local || entry.deflated >= m_zip64_limit;
    const bool wide_offset = entry.offset >= m_zip64_limit;
    ZipRecordBytes extra;
    if (wide_raw)
        extra.U64(entry.raw);
    if (wide_deflated)
        extra.U64(entry.deflated);
    if (wide_offset)
        extra.U64(entry.offset);
    ZipRecordBytes tagged;
    // With nothing wide there is no extra field at all. When just the offset is wide, the field
    // has 4 + 8 = 12 bytes.
    if (!extra.bytes.empty())
        tagged.U16(ZIP64_EXTRA_TAG).U16(extra.bytes.size());
    tagged.bytes.insert(tagged.bytes.end(), extra.bytes.begin(), extra.bytes.end());
    ZipRecordBytes header;
    header.U32(CENTRAL_HEADER_SIGNATURE)
        .U16(MADE_BY)
        .U16(extra.bytes.empty() ? VERSION_DEFLATE : VERSION_ZIP64)
        .U16(entry.flags)
        .U16(entry.method)
        .U16(entry.dos_time)
        .U16(entry.dos_date)
        .U32(entry.crc)
        .U32(wide_deflated ? FIELD_FULL : entry.deflated)
        .U32(wide_raw ? FIELD_FULL : entry.raw)
        .U16(entry.name.size())
        .U16(tagged.bytes.size())
        .U16(0)
        .U16(0)
        .U16(0)
        .U32(0)
        .U32(wide_offset ? FIELD_FULL : entry.offset)
        .Raw(entry.name);
    header.bytes.insert(header.bytes.end(), tagged.bytes.begin(), tagged.bytes.end());
    // The result is not needed here: a failure stays in m_ok, which Close returns.
    Put(header.bytes);
}

void CZipArchiveWriter::WriteEnd(uint64_t directory_offset, uint64_t directory_size, const wxString& comment)
{
    const uint64_t count = m_entries.size();
    // 65535 itself marks a full count, so 65534 entries are the most that do without the zip64
    // record.
    const bool wide_count = count >= COUNT_FULL;
    const bool wide_offset = directory_offset >= m_zip64_limit;
    const bool wide_size = directory_size >= m_zip64_limit;
    if (wide_count || wide_offset || wide_size) {
        const uint64_t record_offset = m_offset;
        ZipRecordBytes record;
        // 44 counts the bytes of the record after this length field: 56 less the 12 of signature
        // and length.
        record.U32(ZIP64_END_SIGNATURE)
            .U64(44)
            .U16(MADE_BY)
            .U16(VERSION_ZIP64)
            .U32(0)
            .U32(0)
            .U64(count)
            .U64(count)
            .U64(directory_size)
            .U64(directory_offset);
        // Goes right behind the record, where ReadZip64Directory expects it, and points back to
        // the record's start.
        record.U32(ZIP64_LOCATOR_SIGNATURE).U32(0).U64(record_offset).U32(1);
        Put(record.bytes);
    }
    const wxScopedCharBuffer text = comment.utf8_str();
    ZipRecordBytes end;
    // Each field is set to full on its own, so a directory that merely starts late still shows its
    // true count and size. The comment's length goes into 16 bits, so its UTF-8 form may have at
    // most 65535 bytes.
    end.U32(END_SIGNATURE)
        .U16(0)
        .U16(0)
        .U16(wide_count ? COUNT_FULL : count)
        .U16(wide_count ? COUNT_FULL : count)
        .U32(wide_size ? FIELD_FULL : directory_size)
        .U32(wide_offset ? FIELD_FULL : directory_offset)
        .U16(text.length())
        .Raw(std::vector<char>(text.data(), text.data() + text.length()));
    Put(end.bytes);
}

bool CZipArchiveWriter::Close(const wxString& comment)
{
    if (!m_ok || m_open)
        return false;
    // Taken before the first central header, so that the difference after the loop is the
    // directory's size. Without entries that is 0, and the archive is just the end record and
    // comment.
    const uint64_t directory_offset = m_offset;
    for (const Entry& entry : m_entries)
        WriteCentralHeader(entry);
    WriteEnd(directory_offset, m_offset - directory_offset, comment);
    return m_ok;
}
