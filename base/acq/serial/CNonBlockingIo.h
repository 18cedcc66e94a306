// Reads and writes on a descriptor opened non-blocking.
#pragma once

#include <cstddef>

class CNonBlockingIo
{
public:
    CNonBlockingIo() = delete;

    // Writes every byte, waiting up to wait_ms for room each time the descriptor is full;
    // the count written (short when it stays full or fails).
    static int WriteAll(int fd, const void* data, size_t length, int wait_ms);
    // What waits, up to max bytes; 0 when nothing does or the read fails.
    static int ReadAvailable(int fd, void* buffer, size_t max);
};
