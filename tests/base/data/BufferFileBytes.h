// Builds and reads channel buffer files byte by byte for the tests.
#pragma once

#include "CIeeeExtended.h"
#include "ZvoTestSupport.h"

#include <wx/string.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zvotest {

inline uint32_t HeaderWord(const std::string& bytes, int word)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(static_cast<size_t>(4 * word + i)));
    return value;
}

// The raw values behind the 128-byte header.
inline std::vector<double> FileValues(const std::string& bytes)
{
    std::vector<double> values;
    for (size_t at = 128; at + CIeeeExtended::BYTES <= bytes.size(); at += CIeeeExtended::BYTES)
        values.push_back(CIeeeExtended::Decode(reinterpret_cast<const unsigned char*>(bytes.data() + at)));
    return values;
}

// A buffer file with header word 0 = k, the values, then `extra` stray bytes.
inline void WriteBufferFile(const wxString& path, uint32_t k, const std::vector<double>& values, int extra = 0)
{
    std::string bytes(128, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(k >> (8 * i));
    for (double v : values) {
        unsigned char encoded[CIeeeExtended::BYTES];
        CIeeeExtended::Encode(v, encoded);
        bytes.append(reinterpret_cast<const char*>(encoded), sizeof encoded);
    }
    bytes.append(static_cast<size_t>(extra), '\x40');
    std::ofstream(path.ToStdString(), std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

} // namespace zvotest
