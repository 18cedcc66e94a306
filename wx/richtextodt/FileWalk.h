// What the file and archive functions share: the copy buffers that exist once, the
// folder listing that never follows a link, and the temporary file renamed into place.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace fileutils {

// Copies move data in chunks of this size through buffers that exist once per thread: a
// copy allocates nothing per chunk, and copies on two threads do not share a buffer.
// 64 KiB keeps a copy close to the speed of the disk; 1 KiB chunks took twice as long.
constexpr size_t COPY_CHUNK = 64 * 1024;
// The buffer of every copy of a known length.
char* CountedCopyBuffer();
// The buffer of the copies to the end of a stream.
char* StreamCopyBuffer();
// The buffer of the file-to-file copy.
char* FileCopyBuffer();

struct FolderEntry
{
    wxString name;
    // A real folder; a link to a folder is not one.
    bool folder = false;
};

// The entries of a folder, "." and ".." left out, hidden ones only when asked; false when
// the folder cannot be listed.
bool ListFolder(const wxString& folder, bool hidden, std::vector<FolderEntry>& entries);

// A new file beside target, created exclusively with the given permission bits, that
// replaces target only when Commit succeeds; removed otherwise.
class TemporaryBeside
{
public:
    TemporaryBeside(const wxString& target, int mode);
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    // -1 when the file could not be created.
    int Descriptor() const { return m_fd; }
    // Writes all of it; false on a failed or short write.
    bool Write(const void* data, size_t size);
    // Sets the whole mode word (special bits included) on the open file.
    bool SetMode(int mode);
    // Closes and renames over the target; false (and the file removed) when either fails.
    bool Commit();

private:
    wxString m_target;
    wxString m_path;
    int m_fd = -1;
};

} // namespace fileutils
