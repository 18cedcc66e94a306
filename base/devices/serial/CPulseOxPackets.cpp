#include "CPulseOxPackets.h"

#include <algorithm>

void CPulseOxPackets::BuildCommand(uint8_t operation, uint8_t (&frame)[COMMAND_LENGTH])
{
    frame[0] = 0x7D;
    frame[1] = 0x81;
    frame[2] = operation;
    std::fill(frame + 3, frame + COMMAND_LENGTH, uint8_t{0x80});
}

bool CPulseOxPackets::DecodeCommandPacket(const uint8_t* packet, int& pulse_rate, int& spo2)
{
    if (packet[0] != VALUE_PACKET)
        return false;
    pulse_rate = static_cast<int>(packet[5]) - 128;
    spo2 = static_cast<int>(packet[6]) - 128;
    return true;
}

bool CPulseOxPackets::DecodeStreamBytes(const uint8_t* bytes, size_t n, int& pulse_rate, int& spo2)
{
    if (n < 6)
        return false;
    size_t start = n - 5;
    for (size_t i = 0; i + 6 <= n; ++i) {
        if (bytes[i] & 0x80) {
            start = i;
            break;
        }
    }
    pulse_rate = bytes[start + 3];
    spo2 = bytes[start + 4];
    return true;
}

bool CPulseOxPackets::LooksLikeStream(const uint8_t* bytes, size_t n)
{
    const size_t head = std::min<size_t>(n, 5);
    return std::any_of(bytes, bytes + head, [](uint8_t byte) { return (byte & 0x80) != 0; });
}
