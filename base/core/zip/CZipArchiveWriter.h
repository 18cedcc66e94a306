// A zip archive written entry by entry from data that is already deflated, as the entries
// deflated on every core arrive.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class wxOutputStream;

// Writes what the toolkit's zip stream writes for the program's archives: "/" separated
// names, the UTF-8 flag on names that are not plain ASCII, the local date and time, the
// CRC-32 and sizes in the local header (filled in afterwards on a seekable output, in a
// data descriptor after the data on any other), the archive comment; and the zip64
// records once an entry or the archive passes what 32-bit fields can hold:
//
//     CZipArchiveWriter zip(out);
//     zip.BeginEntry(name, wxDateTime::Now(), expected_size);
//     zip.WriteData(deflated, size);      // as often as the deflated bytes come
//     zip.EndEntry(crc, raw_size, deflated_size);
//     ...
//     zip.Close(comment);
//
// Every call answers false once the output has failed; nothing after that is written.
class CZipArchiveWriter
{
public:
    explicit CZipArchiveWriter(wxOutputStream& out) : m_out(out) {}
    CZipArchiveWriter(const CZipArchiveWriter&) = delete;
    CZipArchiveWriter& operator=(const CZipArchiveWriter&) = delete;

    // The sizes at which 32-bit fields no longer hold an entry or the archive; a test may
    // lower it to check the zip64 records without writing gigabytes.
    static constexpr uint64_t ZIP64_LIMIT = 0xFFFFFFFFu;
    void SetZip64Limit(uint64_t limit) { m_zip64_limit = limit; }

    static constexpr uint16_t METHOD_STORE = 0;
    static constexpr uint16_t METHOD_DEFLATE = 8;

    // The toolkit's zip stream stores an entry of fewer than this many bytes when deflate
    // does not make it smaller, and deflates every longer one.
    static constexpr uint64_t STORE_BELOW_BYTES = 4096;
    static bool StoresSmallEntry(uint64_t raw_size, uint64_t deflated_size)
    {
        return raw_size < STORE_BELOW_BYTES && deflated_size >= raw_size;
    }

    // Opens an entry whose data is a raw deflate stream (or, stored, the bytes themselves);
    // raw_size_hint (the input's size when known, else a large value) decides whether its
    // local header prepares for 64-bit sizes.
    bool BeginEntry(const wxString& name, const wxDateTime& date, uint64_t raw_size_hint,
                    uint16_t method = METHOD_DEFLATE);
    bool WriteData(const void* data, size_t size);
    // Closes the open entry with its CRC-32 and sizes (the data descriptor).
    bool EndEntry(uint32_t crc, uint64_t raw_size, uint64_t deflated_size);
    // Writes the central directory and the end records with the comment.
    bool Close(const wxString& comment);

    bool IsOk() const { return m_ok; }
    uint64_t GetBytesWritten() const { return m_offset; }

private:
    struct Entry
    {
        std::vector<char> name; // UTF-8
        bool utf8 = false;
        uint16_t dos_time = 0;
        uint16_t dos_date = 0;
        uint32_t crc = 0;
        uint64_t raw = 0;
        uint64_t deflated = 0;
        uint64_t offset = 0;
        uint16_t method = METHOD_DEFLATE;
        uint16_t flags = 0;
        bool zip64_local = false;
    };

    bool Put(const std::vector<unsigned char>& bytes);
    bool PatchLocalHeader(const Entry& entry);
    void WriteCentralHeader(const Entry& entry);
    void WriteEnd(uint64_t directory_offset, uint64_t directory_size, const wxString& comment);

    wxOutputStream& m_out;
    std::vector<Entry> m_entries;
    bool m_open = false;
    bool m_ok = true;
    uint64_t m_offset = 0;
    uint64_t m_zip64_limit = ZIP64_LIMIT;
};
