#include "CUnnamedFile.h"

#include <cerrno>
#include <cstdio>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

CUnnamedFile::CUnnamedFile(const wxString& folder)
{
#if defined(__linux__) && defined(O_TMPFILE)
    const wxScopedCharBuffer path = folder.fn_str();
    // Read and write for everyone, less the process's mask: what a file the program
    // creates by name gets.
    m_fd = ::open(path.data(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
#else
    (void)folder;
#endif
}

CUnnamedFile::~CUnnamedFile()
{
#if defined(__linux__)
    if (m_map)
        ::munmap(m_map, m_size);
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool CUnnamedFile::Write(const unsigned char* bytes, size_t size)
{
    if (!IsOk() || m_map)
        return false;
#if defined(__linux__)
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
        m_size += static_cast<size_t>(written);
    }
    return true;
#else
    (void)bytes;
    m_failed = m_failed || size > 0;
    return size == 0;
#endif
}

const unsigned char* CUnnamedFile::Map()
{
#if defined(__linux__)
    if (!m_map && IsOk() && m_size > 0) {
        void* map = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED | MAP_POPULATE, m_fd, 0);
        if (map != MAP_FAILED)
            m_map = map;
    }
#endif
    return static_cast<const unsigned char*>(m_map);
}

bool CUnnamedFile::LinkAs(const wxString& path)
{
    if (!IsOk())
        return false;
#if defined(__linux__) && defined(AT_EMPTY_PATH)
    const wxScopedCharBuffer target = path.fn_str();
    // Naming the descriptor itself needs a privilege; its entry under /proc does not.
    if (::linkat(m_fd, "", AT_FDCWD, target.data(), AT_EMPTY_PATH) == 0)
        return true;
    char own[64];
    std::snprintf(own, sizeof own, "/proc/self/fd/%d", m_fd);
    return ::linkat(AT_FDCWD, own, AT_FDCWD, target.data(), AT_SYMLINK_FOLLOW) == 0;
#else
    (void)path;
    return false;
#endif
}
