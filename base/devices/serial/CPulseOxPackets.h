// The two packet forms of the serial finger pulse oximeter.
#pragma once

#include <cstddef>
#include <cstdint>

// Commands and packets of the oximeter's two protocols: 9-byte command frames and 10-byte
// packets at 115200 baud, and a stream of 5-byte packets, each starting with the one byte
// that has bit 7 set, at 19200 baud.
class CPulseOxPackets
{
public:
    static constexpr size_t COMMAND_LENGTH = 9;
    static constexpr size_t PACKET_LENGTH = 10;
    static constexpr uint8_t START = 0xA1;
    static constexpr uint8_t RESET = 0xA2;
    static constexpr uint8_t DEVICE_INFO = 0xAA;
    // The first byte of a 115200-baud value packet.
    static constexpr uint8_t VALUE_PACKET = 0x01;

    CPulseOxPackets() = delete;

    // 0x7D, 0x81, the operation code, then six times 0x80.
    static void BuildCommand(uint8_t operation, uint8_t (&frame)[COMMAND_LENGTH]);
    // A 10-byte packet of the command protocol: false (values unchanged) unless byte 0 is
    // 0x01; then the pulse rate is byte 5 and SpO2 byte 6, each less 128.
    static bool DecodeCommandPacket(const uint8_t* packet, int& pulse_rate, int& spo2);
    // The newest stream packet among n bytes (n of 6 or more): it starts at the first of
    // positions 0 to n-6 with bit 7 set, else at n-5; the pulse rate is its byte 3 and SpO2
    // its byte 4, each 0 to 255. False (values unchanged) for fewer than 6 bytes.
    static bool DecodeStreamBytes(const uint8_t* bytes, size_t n, int& pulse_rate, int& spo2);
    // Whether any of the first five of n bytes has bit 7 set: the stream protocol speaks.
    static bool LooksLikeStream(const uint8_t* bytes, size_t n);
};
