#include "FileWalk.h"

#include <wx/filename.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

namespace fileutils {

namespace {

// Made on a thread's first copy and kept for its next: the threads that never copy carry
// no buffer at all.
char* ThreadBuffer(size_t which)
{
    thread_local std::unique_ptr<char[]> buffers[3];
    if (!buffers[which])
        buffers[which].reset(new char[COPY_CHUNK]);
    return buffers[which].get();
}

} // namespace

char* CountedCopyBuffer()
{
    return ThreadBuffer(0);
}

char* StreamCopyBuffer()
{
    return ThreadBuffer(1);
}

char* FileCopyBuffer()
{
    return ThreadBuffer(2);
}

bool ListFolder(const wxString& folder, bool hidden, std::vector<FolderEntry>& entries)
{
    DIR* listing = opendir(folder.fn_str());
    if (!listing)
        return false;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || (!hidden && name[0] == '.'))
            continue;
        const std::string path = std::string(folder.fn_str()) + "/" + name;
        struct stat status;
        FolderEntry found;
        found.name = wxString(name.c_str(), *wxConvFileName);
        found.folder = lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        entries.push_back(found);
    }
    closedir(listing);
    return true;
}

TemporaryBeside::TemporaryBeside(const wxString& target, int mode) : m_target(target)
{
    const wxFileName name(target);
    const wxString folder = name.GetPath().empty() ? wxString(".") : name.GetPath();
    std::string pattern = std::string(folder.fn_str()) + "/." + std::string(name.GetFullName().fn_str()) + ".XXXXXX";
    m_fd = mkstemp(&pattern[0]);
    if (m_fd < 0)
        return;
    m_path = wxString(pattern.c_str(), *wxConvFileName);
    if (fchmod(m_fd, static_cast<mode_t>(mode & 0777)) != 0) {
        close(m_fd);
        unlink(pattern.c_str());
        m_fd = -1;
        m_path.clear();
    }
}

TemporaryBeside::~TemporaryBeside()
{
    if (m_fd >= 0)
        close(m_fd);
    if (!m_path.empty())
        unlink(m_path.fn_str());
}

bool TemporaryBeside::Write(const void* data, size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(m_fd, at, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool TemporaryBeside::SetMode(int mode)
{
    return m_fd >= 0 && fchmod(m_fd, static_cast<mode_t>(mode & 07777)) == 0;
}

bool TemporaryBeside::Commit()
{
    if (m_fd < 0)
        return false;
    const int closed = close(m_fd);
    m_fd = -1;
    if (closed != 0 || rename(m_path.fn_str(), m_target.fn_str()) != 0)
        return false;
    m_path.clear();
    return true;
}

} // namespace fileutils
