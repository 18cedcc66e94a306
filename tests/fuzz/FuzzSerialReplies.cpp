// What the serial devices make of the bytes an instrument sends: the serial parser's
// extraction of a number from a reply line with sets of the input's own, and both packet
// forms of the pulse oximeter.
//
// Input: byte 0 picks the reader; for the extraction, the rest is the start set, a NUL, the
// end set, a NUL and the reply (UTF-8); for the packets, the rest are the bytes read.
#include "FuzzHarness.h"

#include "CPulseOxPackets.h"
#include "CSerialData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The next NUL-ended piece of the input.
std::string Piece(const uint8_t*& data, size_t& size)
{
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t length = end ? static_cast<size_t>(end - data) : size;
    std::string piece(reinterpret_cast<const char*>(data), length);
    const size_t taken = std::min(size, length + 1);
    data += taken;
    size -= taken;
    return piece;
}

void Extract(const uint8_t* data, size_t size)
{
    CSerialData settings;
    settings.m_ignore_until = wxString::FromUTF8(Piece(data, size));
    settings.m_extract_until = wxString::FromUTF8(Piece(data, size));
    const wxString reply = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    double value = 7.0;
    if (!settings.ParseData(reply, value) && value != 7.0)
        std::abort(); // a failed extraction must leave the value
}

void Packets(const uint8_t* data, size_t size)
{
    int pulse = -1000;
    int spo2 = -1000;
    if (size >= CPulseOxPackets::PACKET_LENGTH && CPulseOxPackets::DecodeCommandPacket(data, pulse, spo2) &&
        (pulse < -128 || pulse > 127 || spo2 < -128 || spo2 > 127))
        std::abort();
    // At most a read buffer's worth, as the oximeter reads.
    const size_t n = std::min<size_t>(size, 200);
    pulse = spo2 = -1000;
    if (CPulseOxPackets::DecodeStreamBytes(data, n, pulse, spo2) != (n >= 6))
        std::abort();
    if (n >= 6 && (pulse < 0 || pulse > 255 || spo2 < 0 || spo2 > 255))
        std::abort();
    CPulseOxPackets::LooksLikeStream(data, n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & 1)
        Packets(data + 1, size - 1);
    else
        Extract(data + 1, size - 1);
    return 0;
}
