// The numbers of the probes that answer in C99 hexadecimal: read as strtod reads them and
// written with %a, so nothing is lost on the way.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <string>

namespace probe {

inline double ReadDouble(std::istream& in)
{
    std::string word;
    in >> word;
    return std::strtod(word.c_str(), nullptr);
}

// One number after a blank.
inline void WriteHex(double v)
{
    std::printf(" %a", v);
}

} // namespace probe
