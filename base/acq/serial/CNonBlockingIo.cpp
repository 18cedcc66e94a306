/*
 * Loops over write and read so that an interrupted call is retried, and turns the system's results
 * into plain byte counts.
 */
#include "CNonBlockingIo.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <poll.h>
#include <unistd.h>

int CNonBlockingIo::WriteAll(int fd, const void* data, size_t length, int wait_ms)
{
    if (fd < 0 || !data)
        return 0;
    // The count is returned as an int, so a longer request is cut to INT_MAX bytes.
    length = std::min<size_t>(length, INT_MAX);
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t written = 0;
    while (written < length) {
        const ssize_t n = write(fd, bytes + written, length - written);
        if (n > 0) {
            written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // wait_ms bounds this one wait, not the whole write: a slow line that keeps taking
            // bytes can hold the caller longer.
            pollfd ready{fd, POLLOUT, 0};
            if (poll(&ready, 1, wait_ms) > 0 && (ready.revents & POLLOUT))
                continue;
        }
        break;
    }
    return static_cast<int>(written);
}

int CNonBlockingIo::ReadAvailable(int fd, void* buffer, size_t max)
{
    if (fd < 0 || !buffer || max == 0)
        return 0;
    ssize_t n;
    do {
        n = read(fd, buffer, std::min<size_t>(max, INT_MAX));
    } while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<int>(n) : 0;
}
