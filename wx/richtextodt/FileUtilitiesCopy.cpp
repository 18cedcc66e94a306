// FileUtilities: copies, comparisons and permissions.
#include "FileUtilities.h"

#include "FileWalk.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/textfile.h>
#include <wx/wfstream.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

using fileutils::COPY_CHUNK;
using fileutils::CountedCopyBuffer;

namespace {

bool LinkOrFileExists(const wxString& path)
{
    // lstat looks at the link itself, so a link whose target is gone still counts as present and
    // is not overwritten without COPY_OVERWRITE.
    struct stat status;
    return lstat(path.fn_str(), &status) == 0;
}

bool IsRegularFile(const wxString& path)
{
    // stat follows links: a link to an ordinary file passes, while folders, pipes and devices do
    // not.
    struct stat status;
    return stat(path.fn_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Reads up to size bytes; the count read, or -1 on an error.
ssize_t ReadSome(int fd, char* buffer, size_t size)
{
    for (;;) {
        const ssize_t got = read(fd, buffer, size);
        // A signal may interrupt read before any byte arrives; that is no failure, so the read is
        // repeated. Other errors go to the caller.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool WriteChunk(wxOutputStream& out, const char* buffer, size_t size)
{
    out.Write(buffer, size);
    return out.LastWrite() == size;
}

// Owns one descriptor and closes it on every way out of CopyFile. A failed open is held as a
// negative number and not closed. Copying is forbidden because two owners would close the same
// number twice, the second time perhaps after it had been given to another file.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool FileUtilities::FilesEqual(const wxString& first, const wxString& second)
{
    // Two different buffers are needed, since a chunk of each file must be held at once for the
    // comparison.
    char* firstBuffer = fileutils::CountedCopyBuffer();
    char* secondBuffer = fileutils::StreamCopyBuffer();
    wxFile a;
    wxFile b;
    {
        // The block limits the silence to the opening; later read errors are logged as usual.
        wxLogNull quiet;
        if (!a.Open(first, wxFile::read) || !b.Open(second, wxFile::read))
            return false;
    }
    // Different lengths settle the answer without reading any content. Two empty files skip the
    // loop and are equal.
    const wxFileOffset length = a.Length();
    if (length == wxInvalidOffset || length != b.Length())
        return false;
    for (wxFileOffset left = length; left > 0;) {
        // The minimum is taken in the wider file type before the cast, so a very long file cannot
        // have its length cut.
        const size_t chunk = static_cast<size_t>(std::min<wxFileOffset>(left, COPY_CHUNK));
        if (a.Read(firstBuffer, chunk) != static_cast<ssize_t>(chunk) ||
            b.Read(secondBuffer, chunk) != static_cast<ssize_t>(chunk))
            return false;
        if (memcmp(firstBuffer, secondBuffer, chunk) != 0)
            return false;
        left -= static_cast<wxFileOffset>(chunk);
    }
    return true;
}

// The copy is written beside the destination and renamed over it only when it is whole,
// so that a failure anywhere leaves the old destination as it was. The permissions are set
// on the open file: the process's file-creation mask is never touched, since other threads
// create files meanwhile.
bool FileUtilities::CopyFile(const wxString& source, const wxString& destination, int flags)
{
    char* buffer = fileutils::FileCopyBuffer();
    struct stat status;
    const bool known = stat(source.fn_str(), &status) == 0;
    if (!known && !(flags & COPY_IGNORE_PERMISSIONS)) {
        wxLogSysError(_("Impossible to get permissions for file '%s'"), source);
        return false;
    }
    // The source is opened before the temporary file is made, so an unreadable source leaves
    // nothing beside the destination.
    FileDescriptor in(open(source.fn_str(), O_RDONLY));
    if (in.Get() < 0)
        return false;
    if (LinkOrFileExists(destination) && !(flags & COPY_OVERWRITE)) {
        wxLogError(_("Impossible to overwrite the file '%s'"), destination);
        return false;
    }
    // Without a known source mode the copy gets that of a new file: a mask of 022 gives 0666 &
    // ~022 = 0644.
    const int mode = known ? static_cast<int>(status.st_mode) : (0666 & ~GetUmask());
    fileutils::TemporaryBeside copy(destination, mode);
    if (copy.Descriptor() < 0)
        return false;
    for (;;) {
        const ssize_t got = ReadSome(in.Get(), buffer, COPY_CHUNK);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!copy.Write(buffer, static_cast<size_t>(got)))
            return false;
    }
    // The mode is set before Commit, so the destination does not appear under its name with the
    // wrong permissions. COPY_IGNORE_PERMISSIONS turns a failure here into a copy that still goes
    // through.
    if (known && !copy.SetMode(mode) && !(flags & COPY_IGNORE_PERMISSIONS)) {
        wxLogSysError(_("Impossible to set permissions for the file '%s'"), destination);
        return false;
    }
    return copy.Commit();
}

// rename replaces the destination in one step; only when it cannot (another file system)
// is the file copied, and the old destination stays until the copy is whole.
bool FileUtilities::RenameOrCopyFile(const wxString& source, const wxString& destination)
{
    if (rename(source.fn_str(), destination.fn_str()) == 0)
        return true;
    if (CopyFile(source, destination, COPY_OVERWRITE | COPY_IGNORE_PERMISSIONS)) {
        // The source goes only after the copy has been committed, so a whole file exists at every
        // moment.
        unlink(source.fn_str());
        return true;
    }
    wxLogError(_("Could not rename %s to %s."), source, destination);
    return false;
}

bool FileUtilities::BufferedCopy(wxInputStream& in, wxOutputStream& out, size_t count)
{
    char* buffer = CountedCopyBuffer();
    while (count > 0) {
        const size_t chunk = std::min(count, COPY_CHUNK);
        // The bytes that did arrive are written even when the read falls short, so after a false
        // result the output may hold part of the data. A count of 0 succeeds without touching
        // either stream.
        in.Read(buffer, chunk);
        const size_t got = in.LastRead();
        if (!WriteChunk(out, buffer, got) || got != chunk)
            return false;
        count -= chunk;
    }
    return true;
}

bool FileUtilities::BufferedCopy(wxInputStream& in, wxOutputStream& out)
{
    char* buffer = fileutils::StreamCopyBuffer();
    while (!in.Eof()) {
        in.Read(buffer, COPY_CHUNK);
        // The last read can deliver bytes and reach the end at once, so they are written before
        // the stream's state is looked at.
        const size_t got = in.LastRead();
        if (got > 0 && !WriteChunk(out, buffer, got))
            return false;
        if (got == 0 || (!in.IsOk() && !in.Eof()))
            break;
    }
    // The loop also ends on a read error; only a stream that reached its end counts as copied.
    return in.Eof() || in.GetLastError() == wxSTREAM_EOF;
}

bool FileUtilities::CopyFileToStream(wxOutputStream& stream, const wxString& path)
{
    wxFile file;
    // The first test turns away folders and missing files before Open can log an error about them.
    if (!wxFileExists(path) || !file.Open(path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    if (length == wxInvalidOffset)
        return false;
    // The stream only borrows the wxFile, which is declared first and so outlives it. The length
    // was taken beforehand: bytes appended meanwhile are not copied, and a file that shrank gives
    // false.
    wxFileInputStream input(file);
    if (!input.IsOk())
        return false;
    return BufferedCopy(input, stream, static_cast<size_t>(length));
}

bool FileUtilities::CopyStreamToFile(wxInputStream& stream, const wxString& path, size_t count)
{
    wxFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    const bool copied = BufferedCopy(stream, file, count);
    // Close stands first so that it runs even after a failed copy, and an error that shows only on
    // closing still makes the result false.
    return file.Close() && copied;
}

bool FileUtilities::CopyDir(const wxString& source, const wxString& destination, bool keepExisting,
                            const wxString& pattern, int flags)
{
    if (!LinkOrFileExists(destination))
        wxMkdir(destination, 0777);
    struct stat status;
    // A source that does not exist counts as nothing to copy; one that exists but cannot be listed
    // is a failure.
    if (stat(source.fn_str(), &status) != 0)
        return true;
    std::vector<fileutils::FolderEntry> entries;
    if (!fileutils::ListFolder(source, (flags & wxDIR_HIDDEN) != 0, entries))
        return false;
    bool ok = true;
    for (const fileutils::FolderEntry& entry : entries) {
        // The pattern applies to file names only; subfolders are walked whatever they are called.
        // The final false lets "*" match names with a leading dot too.
        if (entry.folder || !(flags & wxDIR_FILES) || !wxMatchWild(pattern, entry.name, false))
            continue;
        const wxString target = destination + "/" + entry.name;
        if (keepExisting && LinkOrFileExists(target))
            continue;
        if ((flags & wxDIR_DIRS) && !MkDirRecursively(destination))
            ok = false;
        else if (!CopyFile(source + "/" + entry.name, target, COPY_OVERWRITE | COPY_IGNORE_PERMISSIONS))
            ok = false;
    }
    if (!(flags & wxDIR_DIRS))
        return ok;
    for (const fileutils::FolderEntry& entry : entries) {
        // A failed subfolder is remembered but does not stop the loop, so the rest is still
        // copied.
        if (entry.folder &&
            !CopyDir(source + "/" + entry.name, destination + "/" + entry.name, keepExisting, pattern, flags))
            ok = false;
    }
    return ok;
}

// The mask is read from the process's status: setting it to learn it would change it for
// every thread for a moment.
int FileUtilities::GetUmask()
{
    wxTextFile status;
    {
        wxLogNull quiet;
        if (!status.Open("/proc/self/status"))
            return 022;
    }
    for (wxString line = status.GetFirstLine(); !status.Eof(); line = status.GetNextLine()) {
        unsigned long mask = 0;
        // StartsWith puts the rest of the line back into line, Trim(false) drops the blanks on its
        // left, and base 8 reads "0022" as 022, which is 18.
        if (line.StartsWith("Umask:", &line) && line.Trim(false).ToULong(&mask, 8))
            return static_cast<int>(mask);
    }
    return 022;
}

int FileUtilities::GetFileMode(const wxString& path)
{
    struct stat status;
    // The file type bits stay in the result: an ordinary file with permissions 0644 gives 0100644.
    if (!path.empty() && stat(path.fn_str(), &status) == 0)
        return static_cast<int>(status.st_mode & 0xFFFF);
    return 0666 & ~GetUmask();
}

bool FileUtilities::Chmod(const wxString& path, int mode, bool flag)
{
    if (flag)
        GetFileMode(path);
    if (chmod(path.fn_str(), static_cast<mode_t>(mode & 0xFFFF)) != 0) {
        wxLogSysError(_("Failed to set file permission for %s"), path);
        return false;
    }
    return true;
}

bool FileUtilities::FindAndChmod(const wxString& folder, const wxString& name, int mode, bool flag)
{
    std::vector<fileutils::FolderEntry> entries;
    // Hidden entries are included here, unlike in RemoveDirRecursively.
    if (!fileutils::ListFolder(folder, true, entries))
        return false;
    bool changed = false;
    for (const fileutils::FolderEntry& entry : entries) {
        const wxString path = folder + "/" + entry.name;
        // The call stands left of || so that it runs even when changed is already true; the other
        // way round, the first success would end the walk.
        if (entry.folder)
            changed = FindAndChmod(path, name, mode, flag) || changed;
        else if (entry.name == name && IsRegularFile(path))
            changed = Chmod(path, mode, flag) || changed;
    }
    return changed;
}

bool FileUtilities::IsReadOnly(const wxString& path)
{
    // access asks for the process's real user and also reports a file system mounted read-only,
    // which the mode bits would not show. A missing file is not read-only.
    return LinkOrFileExists(path) && access(path.fn_str(), W_OK) != 0;
}
