// A file on a folder's disk that has no name until it is given one.
#pragma once

#include <wx/string.h>

#include <cstddef>

// The bytes of a file written before it is known whether the file will be wanted, and
// without a name that an older file holds: the file has no name on the disk until LinkAs
// gives it one, at once and whole, and one that is never named is gone when the object
// goes (or the program stops), so nothing half-written is ever left behind. Where the
// system or the disk has no unnamed files (IsOk false from the start), callers keep the
// bytes another way.
//
//     CUnnamedFile file(folder);
//     if (file.IsOk() && file.Write(bytes, size)) ... later file.LinkAs(path) ...
//
// One object serves one thread at a time.
class CUnnamedFile
{
public:
    // A new empty file on the disk of folder, which must exist.
    explicit CUnnamedFile(const wxString& folder);
    ~CUnnamedFile();
    CUnnamedFile(const CUnnamedFile&) = delete;
    CUnnamedFile& operator=(const CUnnamedFile&) = delete;

    // The file is there and nothing written to it has failed.
    bool IsOk() const { return m_fd >= 0 && !m_failed; }
    // Appends the bytes; false (and IsOk false from then on) when not all were written,
    // a full disk among the reasons.
    bool Write(const unsigned char* bytes, size_t size);
    size_t Size() const { return m_size; }
    // The file's bytes for reading, mapped from the disk's cache while the object lives;
    // null when the file is empty or cannot be mapped.
    const unsigned char* Map();
    // Gives the file the name path, a file that does not exist yet on the same disk; false
    // when that cannot be done (the file then stays unnamed).
    bool LinkAs(const wxString& path);

private:
    int m_fd = -1;
    bool m_failed = false;
    size_t m_size = 0;
    void* m_map = nullptr;
};
