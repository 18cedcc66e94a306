// Reading the entries of a zip archive, also one past 4 GiB.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CBoundedZipInputStream;
class wxFFileInputStream;
class wxInputStream;
class wxMBConv;
class wxZipEntry;
class wxZipInputStream;

// The toolkit's zip reader takes the central directory from the 32-bit end record only, so
// it cannot find the directory of an archive that starts past 4 GiB (its offset is then in
// the zip64 end record). For such an archive the directory is read here, from the zip64
// end record on, and each entry is read by the toolkit's reader from its local header
// (with its zip64 sizes), with the same CRC-32 check at its end. Every other archive is
// read by the toolkit's reader as it stands:
//
//     CZipArchiveReader archive(path);
//     if (!archive.ReadDirectory()) return 16;
//     for (const auto& entry : archive.GetEntries()) {
//         wxZipInputStream* data = archive.OpenEntry(*entry);
//         ... read data to its end ...
//     }
//
// One object serves one thread; several threads read one archive through objects of their
// own.
class CZipArchiveReader
{
public:
    // conv: how names without the UTF-8 flag are decoded.
    CZipArchiveReader(const wxString& path, wxMBConv& conv);
    ~CZipArchiveReader();
    CZipArchiveReader(const CZipArchiveReader&) = delete;
    CZipArchiveReader& operator=(const CZipArchiveReader&) = delete;

    // The file could be opened.
    bool IsOpened() const;
    // Reads the entries and the comment; false when the archive has no readable directory.
    bool ReadDirectory();
    const std::vector<std::unique_ptr<wxZipEntry>>& GetEntries() const { return m_entries; }
    const wxString& GetComment() const { return m_comment; }
    // The directory was the zip64 one, read here.
    bool IsZip64Directory() const { return m_zip64; }

    // A stream over the entry's bytes (an entry of this archive's directory, or a copy of
    // one), valid until the next call; nullptr when it cannot be opened. Reading it to the
    // end checks the CRC-32: a mismatch or a short entry ends it with wxSTREAM_READ_ERROR.
    // It unpacks no more than limit bytes, nor more than the entry's size in the directory:
    // an entry that holds more ends with wxSTREAM_READ_ERROR there, and LimitExceeded()
    // tells why.
    wxZipInputStream* OpenEntry(const wxZipEntry& entry, uint64_t limit = UINT64_MAX);
    // The entry opened last held more than its limit; more than its size in the directory
    // when the size was the smaller of the two.
    bool LimitExceeded() const;
    bool DeclaredSizeExceeded() const { return LimitExceeded() && m_declared_limit; }

private:
    bool ReadZip64Directory();
    CBoundedZipInputStream* OpenFromLocalHeader(const wxZipEntry& entry);

    wxString m_path;
    wxMBConv& m_conv;
    std::unique_ptr<wxFFileInputStream> m_file;
    std::unique_ptr<CBoundedZipInputStream> m_zip;
    // For an entry of the zip64 directory: the file, its view and the reader of one entry.
    std::unique_ptr<wxFFileInputStream> m_entry_file;
    std::unique_ptr<wxInputStream> m_entry_view;
    std::unique_ptr<CBoundedZipInputStream> m_entry_zip;
    CBoundedZipInputStream* m_opened = nullptr;
    bool m_declared_limit = false;
    std::vector<std::unique_ptr<wxZipEntry>> m_entries;
    wxString m_comment;
    bool m_read = false;
    bool m_zip64 = false;
    // Bytes before the archive in the file (a self-extracting stub, say).
    uint64_t m_adjustment = 0;
};
