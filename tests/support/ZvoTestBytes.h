// Byte patterns for the archive tests: noise that deflate cannot shrink and channel-like
// samples that it can.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace zvotest {

inline std::string NoiseBytes(size_t count, uint32_t seed = 12345)
{
    std::string bytes(count, '\0');
    uint32_t state = seed;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// count doubles of a slow wave with a little repeating ripple.
inline std::string WaveBytes(size_t count)
{
    std::string bytes(count * sizeof(double), '\0');
    for (size_t i = 0; i < count; ++i) {
        const double value = std::round(8000 * std::sin(0.003 * static_cast<double>(i)) + (i * 7919 % 97));
        std::memcpy(&bytes[i * sizeof(double)], &value, sizeof(double));
    }
    return bytes;
}

} // namespace zvotest
