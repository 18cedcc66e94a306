#include "CDataFileCheck.h"

#include "CInflatedEntries.h"
#include "CToolkitThread.h"
#include "CWholeEntryInflate.h"
#include "CZipArchiveReader.h"
#include "ZvoAvailableCores.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr uint32_t LOCAL_SIGNATURE = 0x04034b50;
constexpr uint32_t CENTRAL_SIGNATURE = 0x02014b50;
constexpr uint32_t END_SIGNATURE = 0x06054b50;
constexpr uint32_t ZIP64_END_SIGNATURE = 0x06064b50;
constexpr uint32_t ZIP64_LOCATOR_SIGNATURE = 0x07064b50;
constexpr uint64_t LOCAL_HEADER_BYTES = 30;
constexpr uint64_t CENTRAL_HEADER_BYTES = 46;
constexpr uint64_t END_RECORD_BYTES = 22;
// Sizes and CRC follow the data instead of standing in the local header.
constexpr uint16_t FLAG_DATA_DESCRIPTOR = 0x0008;
constexpr uint32_t FIELD_IN_ZIP64_RECORD = 0xFFFFFFFFu;
constexpr size_t CHUNK = 1 << 16;

// Raw reads at positions of the file, little-endian fields.
class RawFile
{
public:
    explicit RawFile(const wxString& path)
    {
        wxLogNull quiet;
        m_file.Open(path, wxT("rb"));
        m_length = m_file.IsOpened() ? static_cast<uint64_t>(std::max<wxFileOffset>(m_file.Length(), 0)) : 0;
    }

    bool IsOpened() const { return m_file.IsOpened(); }
    uint64_t Length() const { return m_length; }
    bool Has(uint64_t position, uint64_t count) const { return position + count <= m_length; }

    // count bytes at position; empty when the file holds fewer.
    std::vector<unsigned char> At(uint64_t position, size_t count)
    {
        std::vector<unsigned char> bytes(count);
        if (!Has(position, count) || !m_file.Seek(static_cast<wxFileOffset>(position)) ||
            m_file.Read(bytes.data(), count) != count)
            bytes.clear();
        return bytes;
    }

    uint64_t Field(uint64_t position, int count)
    {
        const std::vector<unsigned char> bytes = At(position, static_cast<size_t>(count));
        uint64_t value = 0;
        for (int i = static_cast<int>(bytes.size()) - 1; i >= 0; --i)
            value = (value << 8) | bytes[static_cast<size_t>(i)];
        return value;
    }

    wxString Name(uint64_t position, size_t count)
    {
        const std::vector<unsigned char> bytes = At(position, count);
        const std::string text(bytes.begin(), bytes.end());
        const wxString name = wxString::FromUTF8(text.data(), text.size());
        return name.empty() && !text.empty() ? wxString::From8BitData(text.data(), text.size()) : name;
    }

private:
    wxFFile m_file;
    uint64_t m_length = 0;
};

// The name as the user reads it: the writer's folder separators are doubled.
wxString ShownName(wxString name)
{
    while (name.Replace(wxT("//"), wxT("/")) > 0) {
    }
    return name;
}

wxString EndsInsideEntry(const wxString& name)
{
    return wxString::Format(_("the file ends inside entry %s"), name);
}

// The local entries from the start of the file, then the directory's headers, as far as
// the file goes: where a file without a readable directory was cut or damaged.
wxString WalkArchive(RawFile& file)
{
    uint64_t at = 0;
    while (file.Has(at, 4)) {
        const uint32_t signature = static_cast<uint32_t>(file.Field(at, 4));
        if (signature == LOCAL_SIGNATURE) {
            if (!file.Has(at, LOCAL_HEADER_BYTES))
                return _("the file ends inside the header of an entry");
            const uint64_t name_bytes = file.Field(at + 26, 2);
            const uint64_t extra_bytes = file.Field(at + 28, 2);
            if (!file.Has(at + LOCAL_HEADER_BYTES, name_bytes))
                return _("the file ends inside the header of an entry");
            const wxString name = ShownName(file.Name(at + LOCAL_HEADER_BYTES, static_cast<size_t>(name_bytes)));
            const uint64_t flags = file.Field(at + 6, 2);
            const uint64_t compressed = file.Field(at + 18, 4);
            if ((flags & FLAG_DATA_DESCRIPTOR) != 0 || compressed == FIELD_IN_ZIP64_RECORD)
                return _("the file's directory cannot be found");
            const uint64_t end = at + LOCAL_HEADER_BYTES + name_bytes + extra_bytes + compressed;
            if (end > file.Length())
                return EndsInsideEntry(name);
            at = end;
        } else if (signature == CENTRAL_SIGNATURE) {
            if (!file.Has(at, CENTRAL_HEADER_BYTES))
                return _("the file ends inside its directory");
            const uint64_t variable = file.Field(at + 28, 2) + file.Field(at + 30, 2) + file.Field(at + 32, 2);
            at += CENTRAL_HEADER_BYTES + variable;
            if (at > file.Length())
                return _("the file ends inside its directory");
        } else if (signature == END_SIGNATURE || signature == ZIP64_END_SIGNATURE ||
                   signature == ZIP64_LOCATOR_SIGNATURE) {
            if (signature == END_SIGNATURE &&
                (!file.Has(at, END_RECORD_BYTES) || !file.Has(at + END_RECORD_BYTES, file.Field(at + 20, 2))))
                return _("the file ends inside its directory");
            return _("the file's directory is damaged");
        } else {
            return _("the file's directory is damaged");
        }
    }
    return at < file.Length() ? _("the file ends inside the header of an entry")
                              : _("the file ends inside its directory");
}

// The entry's bytes to their end: how many there were, their CRC-32, and whether the
// stream ended with an error (a damaged deflate stream, a short entry or a checksum the
// toolkit found wrong).
struct EntryRead
{
    uint64_t bytes = 0;
    uint32_t crc = 0;
    bool failed = false;
};

EntryRead ReadToEnd(wxInputStream& in)
{
    EntryRead read;
    read.crc = static_cast<uint32_t>(crc32(0L, Z_NULL, 0));
    std::vector<unsigned char> buffer(CHUNK);
    while (in.IsOk()) {
        const size_t got = in.Read(buffer.data(), buffer.size()).LastRead();
        read.crc = static_cast<uint32_t>(crc32(read.crc, buffer.data(), static_cast<uInt>(got)));
        read.bytes += got;
        if (got == 0)
            break;
    }
    read.failed = in.GetLastError() == wxSTREAM_READ_ERROR;
    return read;
}

// A local header whose CRC-32 differs from the directory's: the toolkit checks the data
// against one of the two only.
bool LocalChecksumDiffers(RawFile& file, const wxZipEntry& entry)
{
    const uint64_t at = static_cast<uint64_t>(entry.GetOffset());
    if (file.Field(at, 4) != LOCAL_SIGNATURE || (file.Field(at + 6, 2) & FLAG_DATA_DESCRIPTOR) != 0)
        return false;
    return static_cast<uint32_t>(file.Field(at + 14, 4)) != entry.GetCrc();
}

// What one thread reads an entry with: the file for its headers, and the entry inflated
// whole where it comes out so.
struct EntryReaders
{
    EntryReaders(const wxString& path, const std::function<bool(const wxZipEntry&)>& keep_entry,
                 CInflatedEntries* kept_entries)
        : file(path), whole(path), keep(keep_entry), kept(keep_entry ? kept_entries : nullptr)
    {
    }

    // The entry inflated straight into an unnamed file, when it is one to keep and kept has
    // a folder for it: no copy of the whole entry in memory.
    bool KeepInPieces(const wxZipEntry& entry)
    {
        if (!kept || !keep(entry) || !kept->ReserveFile())
            return false;
        auto file = std::make_unique<CUnnamedFile>(kept->FileFolder());
        if (!file->IsOk() || !whole.ReadInPieces(entry, [&file](const unsigned char* bytes, size_t size) {
                return file->Write(bytes, size);
            }))
            return false;
        CInflatedEntries::Bytes bytes;
        bytes.size = file->Size();
        bytes.file = std::move(file);
        kept->Keep(entry.GetOffset(), std::move(bytes));
        return true;
    }

    // The bytes just inflated into kept, when the entry is one to keep: in an unnamed file
    // where kept has a folder for them and the file can be written, else in memory when
    // they fit.
    void KeepInflated(const wxZipEntry& entry)
    {
        if (!kept || !keep(entry))
            return;
        CInflatedEntries::Bytes bytes;
        bytes.size = whole.Size();
        if (kept->ReserveFile()) {
            auto file = std::make_unique<CUnnamedFile>(kept->FileFolder());
            if (file->Write(whole.Data(), whole.Size())) {
                bytes.file = std::move(file);
                kept->Keep(entry.GetOffset(), std::move(bytes));
                return;
            }
        }
        if (kept->Reserve(whole.Size())) {
            bytes.data = whole.TakeData();
            kept->Keep(entry.GetOffset(), std::move(bytes));
        }
    }

    RawFile file;
    CWholeEntryInflate whole;
    const std::function<bool(const wxZipEntry&)>& keep;
    CInflatedEntries* kept;
};

wxString EntryFailure(CZipArchiveReader& archive, EntryReaders& readers, const wxZipEntry& entry, std::mutex& opening)
{
    if (entry.IsDir())
        return wxString();
    // An entry that inflates whole with its checksum is sound; the stream below tells what
    // is wrong with any other.
    if (readers.KeepInPieces(entry))
        return wxString();
    if (readers.whole.Read(entry)) {
        readers.KeepInflated(entry);
        return wxString();
    }
    RawFile& file = readers.file;
    const wxString name = ShownName(entry.GetName(wxPATH_UNIX));
    if (LocalChecksumDiffers(file, entry))
        return wxString::Format(_("%s: checksum does not match"), name);
    wxZipInputStream* zip = nullptr;
    {
        std::lock_guard<std::mutex> lock(opening);
        zip = archive.OpenEntry(entry);
    }
    if (!zip)
        return wxString::Format(_("%s: its header is damaged"), name);
    const EntryRead read = ReadToEnd(*zip);
    const uint64_t declared = static_cast<uint64_t>(entry.GetSize());
    if (!read.failed && read.bytes == declared)
        return wxString();
    const uint64_t data_end = static_cast<uint64_t>(entry.GetOffset()) + LOCAL_HEADER_BYTES +
                              static_cast<uint64_t>(entry.GetCompressedSize());
    if (data_end > file.Length())
        return EndsInsideEntry(name);
    if (read.bytes == declared)
        return wxString::Format(_("%s: checksum does not match"), name);
    // The data are whole, only the size in the headers is not theirs.
    if (read.crc == entry.GetCrc())
        return wxString::Format(_("%s: its header declares %llu bytes, it holds %llu"), name,
                                static_cast<unsigned long long>(declared), static_cast<unsigned long long>(read.bytes));
    return wxString::Format(_("%s: its compressed data are damaged"), name);
}

} // namespace

wxString CDataFileCheck::DirectoryFailure(const wxString& path)
{
    RawFile file(path);
    if (!file.IsOpened())
        return _("the file cannot be opened");
    if (file.Length() == 0)
        return _("the file is empty");
    if (file.Length() < 4 || file.Field(0, 4) != LOCAL_SIGNATURE) {
        // An archive without entries is only its end record.
        if (file.Length() >= END_RECORD_BYTES && file.Field(0, 4) == END_SIGNATURE)
            return _("the file's directory is damaged");
        return _("the file is not a data file");
    }
    return WalkArchive(file);
}

wxString CDataFileCheck::EntriesFailure(CZipArchiveReader& archive, const wxString& path,
                                        const std::function<bool(const wxZipEntry&)>& keep, CInflatedEntries* kept)
{
    const size_t count = archive.GetEntries().size();
    std::vector<wxString> failures(count);
    std::atomic<size_t> next{0};
    std::atomic<size_t> first_failed{count};
    // The toolkit converts entry dates through the C library's time zone state when it
    // reads a directory or opens an entry: one thread at a time does that.
    std::mutex opening;
    // Each thread reads its entries through an archive and a file of its own; the
    // inflating, nearly all of the time, runs side by side. An entry after one that has
    // failed is not read: the first failure in the file's order is the one reported.
    auto check = [&](CZipArchiveReader* own) {
        wxLogNull quiet;
        // The thread's own copy of the path: a string keeps the narrow form it is converted
        // to, so threads converting one string would write into it side by side.
        const wxString own_path(path.wc_str());
        std::unique_ptr<CZipArchiveReader> made;
        if (!own) {
            std::lock_guard<std::mutex> lock(opening);
            made = std::make_unique<CZipArchiveReader>(own_path, wxConvLocal);
            if (!made->IsOpened() || !made->ReadDirectory() || made->GetEntries().size() != count)
                return;
            own = made.get();
        }
        EntryReaders readers(own_path, keep, kept);
        for (size_t i = next++; i < count && i < first_failed.load(); i = next++) {
            const wxZipEntry& entry = *own->GetEntries()[i];
            failures[i] = EntryFailure(*own, readers, entry, opening);
            if (!failures[i].empty()) {
                size_t seen = first_failed.load();
                while (i < seen && !first_failed.compare_exchange_weak(seen, i)) {
                }
            }
        }
    };
    // The toolkit's threads: the toolkit logs on them (quietly), which on a plain thread
    // would leave its state for the thread behind.
    // The calling thread goes on with the archive it has open.
    // The entries kept, by far the largest, share out evenly over the cores.
    size_t kept_entries = 0;
    for (const std::unique_ptr<wxZipEntry>& entry : archive.GetEntries())
        kept_entries += keep && keep(*entry) ? 1 : 0;
    CToolkitThread::RunOnThreadCount(
        count, CToolkitThread::EvenThreads(kept_entries, ZvoAvailableCores()),
        [&check, &archive](size_t first, size_t) { check(first == 0 ? &archive : nullptr); });
    for (const wxString& failure : failures) {
        if (!failure.empty())
            return failure;
    }
    return wxString();
}
