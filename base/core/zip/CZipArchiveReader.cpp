/*
 * Lists the entries of a zip archive and opens them one at a time. ReadDirectory lets the
 * toolkit's reader try first and parses a zip64 directory by hand when that fails; OpenEntry calls
 * it, so an entry can be asked for at once. What it found, kept in m_zip64 and m_adjustment,
 * settles how entries are opened: from the one stream m_zip that also did the listing, or through
 * a file, view and reader built anew for each entry. Either way the stream handed out is given the
 * smaller of the caller's limit and the size in the directory.
 */
#include "CZipArchiveReader.h"

#include "CBoundedZipInputStream.h"

#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>

namespace {

constexpr uint32_t ZIP_READER_END_SIGNATURE = 0x06054b50;
constexpr uint32_t ZIP_READER_LOCATOR_SIGNATURE = 0x07064b50;
constexpr uint32_t ZIP_READER_ZIP64_END_SIGNATURE = 0x06064b50;
constexpr uint32_t ZIP_READER_CENTRAL_SIGNATURE = 0x02014b50;
// The fixed part of each record; names, extra fields and comments come on top of it.
constexpr size_t ZIP_READER_END_BYTES = 22;
constexpr size_t ZIP_READER_LOCATOR_BYTES = 20;
constexpr size_t ZIP_READER_ZIP64_END_BYTES = 56;
constexpr size_t ZIP_READER_CENTRAL_BYTES = 46;
constexpr size_t ZIP_READER_MAX_COMMENT = 0xFFFF;
constexpr uint16_t ZIP_READER_ZIP64_TAG = 0x0001;
constexpr uint16_t ZIP_READER_FLAG_UTF8 = 0x0800;
constexpr uint32_t ZIP_READER_FIELD_FULL = 0xFFFFFFFFu;

// Folds the bytes from the last to the first, so the result does not depend on the processor's
// byte order: 50 4B 05 06 gives 0x06054b50. The caller has checked that count bytes are there, and
// count is at most 8.
uint64_t ZipReaderField(const unsigned char* at, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

// The buffer is sized before anything is read, so callers first bound count by the length of the
// file. After a false result it still has count elements, but they are not the file's bytes.
bool ZipReaderReadAt(wxInputStream& file, uint64_t position, std::vector<unsigned char>& bytes, size_t count)
{
    bytes.resize(count);
    if (file.SeekI(static_cast<wxFileOffset>(position)) != static_cast<wxFileOffset>(position))
        return false;
    return count == 0 || file.Read(bytes.data(), count).LastRead() == count;
}

// The file from where it stands on, as a stream that cannot seek: the toolkit's zip reader
// then reads the entry from its local header, as it reads an archive that arrives over a
// pipe, instead of looking for the directory it cannot find.
class ZipReaderForwardView : public wxInputStream
{
public:
    // Keeps a reference, so the stream it views must outlive it.
    explicit ZipReaderForwardView(wxInputStream& in) : m_in(in) {}
    bool IsSeekable() const override { return false; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // A short read counts as success; only a read of nothing sets the state, which keeps the
        // file's end apart from a failed read.
        const size_t got = m_in.Read(buffer, size).LastRead();
        if (got == 0)
            m_lasterror = m_in.Eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
        return got;
    }
    wxFileOffset OnSysTell() const override { return m_in.TellI(); }

private:
    wxInputStream& m_in;
};

// The entry's fields that the toolkit's reader fills in from the directory.
class ZipReaderDirectoryEntry : public wxZipEntry
{
public:
    using wxZipEntry::SetCompressedSize;
    using wxZipEntry::SetCrc;
    using wxZipEntry::SetFlags;
    using wxZipEntry::SetOffset;
    using wxZipEntry::wxZipEntry;
};

// One central header's entry; the zip64 extra field holds, in this order, the values
// whose 32-bit fields are full. False when the header is cut short.
bool ZipReaderCentralEntry(const std::vector<unsigned char>& dir, size_t& at, wxMBConv& conv,
                           std::unique_ptr<wxZipEntry>& entry)
{
    // The length is checked twice: here for the fixed part, so that the lengths inside it can be
    // read, and below for the whole header. at moves on only on success, then to the start of the
    // next header.
    if (at + ZIP_READER_CENTRAL_BYTES > dir.size() || ZipReaderField(&dir[at], 4) != ZIP_READER_CENTRAL_SIGNATURE)
        return false;
    const unsigned char* h = &dir[at];
    const auto flags = static_cast<uint16_t>(ZipReaderField(h + 8, 2));
    const size_t name_bytes = ZipReaderField(h + 28, 2);
    const size_t extra_bytes = ZipReaderField(h + 30, 2);
    const size_t comment_bytes = ZipReaderField(h + 32, 2);
    if (at + ZIP_READER_CENTRAL_BYTES + name_bytes + extra_bytes + comment_bytes > dir.size())
        return false;
    uint64_t compressed = ZipReaderField(h + 20, 4);
    uint64_t size = ZipReaderField(h + 24, 4);
    uint64_t offset = ZipReaderField(h + 42, 4);
    const char* name = reinterpret_cast<const char*>(h + ZIP_READER_CENTRAL_BYTES);
    const unsigned char* extra = h + ZIP_READER_CENTRAL_BYTES + name_bytes;
    // A length that runs past the extra bytes is cut to what is left, so the walk cannot leave
    // them: with 20 extra bytes and a length of 40 at e = 0, length becomes 16 and e ends at 20.
    for (size_t e = 0; e + 4 <= extra_bytes;) {
        const auto tag = static_cast<uint16_t>(ZipReaderField(extra + e, 2));
        const size_t length = std::min<size_t>(ZipReaderField(extra + e + 2, 2), extra_bytes - e - 4);
        if (tag == ZIP_READER_ZIP64_TAG) {
            const unsigned char* value = extra + e + 4;
            size_t used = 0;
            // The size comes before the compressed size here, the reverse of the header. A field
            // that is not full takes no bytes: when just the offset is full, its value is the
            // first 8. A full field with fewer than 8 bytes left keeps its 32-bit value.
            for (uint64_t* field : {&size, &compressed, &offset}) {
                if (*field == ZIP_READER_FIELD_FULL && used + 8 <= length) {
                    *field = ZipReaderField(value + used, 8);
                    used += 8;
                }
            }
        }
        e += 4 + length;
    }
    const wxString text =
        (flags & ZIP_READER_FLAG_UTF8) ? wxString::FromUTF8(name, name_bytes) : wxString(name, conv, name_bytes);
    // The time at 12 and the date at 14, read as one number, put the date in the upper half, as
    // SetFromDOS takes it.
    auto read = std::make_unique<ZipReaderDirectoryEntry>(
        text, wxDateTime().SetFromDOS(static_cast<unsigned long>(ZipReaderField(h + 12, 4))));
    // The constructor takes the name in the platform's own path format, but names in an archive
    // have forward slashes, so it is set again as such.
    read->SetName(text, wxPATH_UNIX);
    read->SetFlags(flags);
    read->SetMethod(static_cast<int>(ZipReaderField(h + 10, 2)));
    read->SetCrc(static_cast<wxUint32>(ZipReaderField(h + 16, 4)));
    read->SetCompressedSize(static_cast<wxFileOffset>(compressed));
    read->SetSize(static_cast<wxFileOffset>(size));
    read->SetOffset(static_cast<wxFileOffset>(offset));
    entry = std::move(read);
    at += ZIP_READER_CENTRAL_BYTES + name_bytes + extra_bytes + comment_bytes;
    return true;
}

} // namespace

CZipArchiveReader::CZipArchiveReader(const wxString& path, wxMBConv& conv) : m_path(path), m_conv(conv)
{
    wxLogNull quiet;
    m_file = std::make_unique<wxFFileInputStream>(path, wxT("rb"));
}

// Defined here because the header only declares the classes that the unique_ptr members delete.
CZipArchiveReader::~CZipArchiveReader() = default;

bool CZipArchiveReader::IsOpened() const
{
    return m_file->IsOk();
}

bool CZipArchiveReader::ReadDirectory()
{
    if (m_read)
        return true;
    if (!IsOpened())
        return false;
    wxLogNull quiet;
    // Kept after the listing, since OpenEntry opens the entries from it. GetNextEntry gives each
    // entry to the caller, and m_entries takes ownership.
    m_zip = std::make_unique<CBoundedZipInputStream>(*m_file, m_conv);
    for (wxZipEntry* entry = m_zip->GetNextEntry(); entry; entry = m_zip->GetNextEntry())
        m_entries.emplace_back(entry);
    // The toolkit's reader ends a whole directory at the end of the stream; anything else
    // (no end record found, or one cut short) is either a zip64 archive or a damaged one.
    if (m_zip->GetLastError() == wxSTREAM_EOF) {
        m_comment = m_zip->GetComment();
        m_read = true;
        return true;
    }
    // Entries listed before the toolkit's reader gave up would otherwise stand in front of those
    // from the zip64 directory.
    m_entries.clear();
    m_read = ReadZip64Directory();
    if (!m_read)
        m_entries.clear();
    return m_read;
}

// The end record with its comment, the zip64 locator right before it, the zip64 end record
// it points to, and the central directory that one points to.
bool CZipArchiveReader::ReadZip64Directory()
{
    wxFFileInputStream file(m_path, wxT("rb"));
    if (!file.IsOk())
        return false;
    const wxFileOffset length = file.GetLength();
    // This also keeps tail_bytes at 42 or more, so the subtractions below cannot wrap.
    if (length < static_cast<wxFileOffset>(ZIP_READER_END_BYTES + ZIP_READER_LOCATOR_BYTES))
        return false;
    const uint64_t file_bytes = static_cast<uint64_t>(length);
    const size_t tail_bytes = static_cast<size_t>(
        std::min<uint64_t>(file_bytes, ZIP_READER_END_BYTES + ZIP_READER_MAX_COMMENT + ZIP_READER_LOCATOR_BYTES));
    std::vector<unsigned char> tail;
    if (!ZipReaderReadAt(file, file_bytes - tail_bytes, tail, tail_bytes))
        return false;
    // Starts one past the last place an end record fits, because the loop lowers end before its
    // body runs. With a tail of 42 bytes it starts at 21 and the body looks at 20, the one place
    // that leaves room for a locator in front.
    size_t end = tail_bytes - ZIP_READER_END_BYTES + 1;
    bool found = false;
    while (!found && end-- > ZIP_READER_LOCATOR_BYTES) {
        // The signature may also occur inside the comment, so a match counts only if its own
        // comment length reaches exactly to the end of the file.
        found = ZipReaderField(&tail[end], 4) == ZIP_READER_END_SIGNATURE &&
                end + ZIP_READER_END_BYTES + ZipReaderField(&tail[end + 20], 2) == tail_bytes;
    }
    if (!found)
        return false;
    const unsigned char* locator = &tail[end - ZIP_READER_LOCATOR_BYTES];
    if (ZipReaderField(locator, 4) != ZIP_READER_LOCATOR_SIGNATURE)
        return false;
    const uint64_t locator_at = file_bytes - tail_bytes + end - ZIP_READER_LOCATOR_BYTES;
    const uint64_t record_offset = ZipReaderField(locator + 8, 8);
    // The record sits right before the locator; bytes before the archive move both alike.
    if (locator_at < ZIP_READER_ZIP64_END_BYTES || record_offset > locator_at - ZIP_READER_ZIP64_END_BYTES)
        return false;
    const uint64_t record_at = locator_at - ZIP_READER_ZIP64_END_BYTES;
    // The number of bytes in front of the archive: a record found at 5056 that is said to be at
    // 5000 gives 56. It is added to each offset taken from the directory.
    m_adjustment = record_at - record_offset;
    std::vector<unsigned char> record;
    if (!ZipReaderReadAt(file, record_at, record, ZIP_READER_ZIP64_END_BYTES) ||
        ZipReaderField(record.data(), 4) != ZIP_READER_ZIP64_END_SIGNATURE)
        return false;
    const uint64_t count = ZipReaderField(&record[32], 8);
    const uint64_t dir_bytes = ZipReaderField(&record[40], 8);
    const uint64_t dir_offset = ZipReaderField(&record[48], 8);
    // The directory must end before the record, and an entry takes at least 46 bytes, so 460 bytes
    // allow a count of 10 at most. This bounds the buffer and the loop by the file's length;
    // subtracting and dividing avoids sums and products that could wrap.
    if (dir_offset > record_offset || dir_bytes > record_offset - dir_offset ||
        count > dir_bytes / ZIP_READER_CENTRAL_BYTES)
        return false;
    std::vector<unsigned char> dir;
    if (!ZipReaderReadAt(file, dir_offset + m_adjustment, dir, static_cast<size_t>(dir_bytes)))
        return false;
    size_t at = 0;
    // A header that fails leaves the earlier entries in the list; ReadDirectory clears them.
    for (uint64_t i = 0; i < count; ++i) {
        std::unique_ptr<wxZipEntry> entry;
        if (!ZipReaderCentralEntry(dir, at, m_conv, entry))
            return false;
        m_entries.push_back(std::move(entry));
    }
    const size_t comment_bytes = ZipReaderField(&tail[end + 20], 2);
    const char* comment = reinterpret_cast<const char*>(&tail[end + ZIP_READER_END_BYTES]);
    m_comment = wxString(comment, m_conv, comment_bytes);
    m_zip64 = true;
    return true;
}

wxZipInputStream* CZipArchiveReader::OpenEntry(const wxZipEntry& entry, uint64_t limit)
{
    // Cleared first, so that LimitExceeded does not answer for the previous entry when this one
    // fails to open.
    m_opened = nullptr;
    if (!ReadDirectory())
        return nullptr;
    // The toolkit compares the entry with its size only at its end, after unpacking it all.
    const wxFileOffset declared = entry.GetSize();
    // A negative size is an unknown one and sets no limit. When both are equal the caller's limit
    // counts: with 100 and 100, DeclaredSizeExceeded stays false.
    m_declared_limit = declared >= 0 && static_cast<uint64_t>(declared) < limit;
    if (m_declared_limit)
        limit = static_cast<uint64_t>(declared);
    CBoundedZipInputStream* opened = nullptr;
    if (m_zip64) {
        opened = OpenFromLocalHeader(entry);
    } else {
        wxLogNull quiet;
        // The toolkit's OpenEntry takes an entry it may change, and the caller's is const.
        wxZipEntry copy(entry);
        opened = m_zip->OpenEntry(copy) ? m_zip.get() : nullptr;
    }
    // m_zip serves one entry after another, so the limit is given anew after each opening.
    if (opened)
        opened->SetEntryLimit(limit);
    m_opened = opened;
    return opened;
}

bool CZipArchiveReader::LimitExceeded() const
{
    return m_opened && m_opened->Exceeded();
}

CBoundedZipInputStream* CZipArchiveReader::OpenFromLocalHeader(const wxZipEntry& entry)
{
    wxLogNull quiet;
    // The reader refers to the view and the view to the file, so they go in this order before the
    // file is replaced.
    m_entry_zip.reset();
    m_entry_view.reset();
    m_entry_file = std::make_unique<wxFFileInputStream>(m_path, wxT("rb"));
    const wxFileOffset at = entry.GetOffset() + static_cast<wxFileOffset>(m_adjustment);
    if (!m_entry_file->IsOk() || m_entry_file->SeekI(at) != at)
        return nullptr;
    m_entry_view = std::make_unique<ZipReaderForwardView>(*m_entry_file);
    m_entry_zip = std::make_unique<CBoundedZipInputStream>(*m_entry_view, m_conv);
    // Reading the local header leaves the reader at the entry's data, so the same reader is
    // returned; the entry itself serves just to compare the names.
    const std::unique_ptr<wxZipEntry> local(m_entry_zip->GetNextEntry());
    // A local header that names another entry is no header of this one.
    if (!local || local->GetName(wxPATH_UNIX) != entry.GetName(wxPATH_UNIX))
        return nullptr;
    return m_entry_zip.get();
}
