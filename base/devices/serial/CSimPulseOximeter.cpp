#include "CSimPulseOximeter.h"

#include "CPseudoTerminal.h"
#include "CPulseOxPackets.h"
#include "CzvoCMS50DPlusPulseOxDevice.h"

void CSimPulseOximeter::OnReceived(const uint8_t* data, size_t length, CPseudoTerminal& line)
{
    if (m_protocol == Protocol::Stream) {
        // A command at another speed reaches the streaming oximeter as line noise, and its
        // stream reaches the program as garbage: ten bytes of it, none a value packet's.
        static const uint8_t noise[CPulseOxPackets::PACKET_LENGTH] = {0x00, 0x7E, 0x00, 0x3C, 0x00,
                                                                      0x7E, 0x00, 0x3C, 0x00, 0x7E};
        if (!m_silent && line.GetBaudRate() != CzvoCMS50DPlusPulseOxDevice::STREAM_BAUD)
            line.Write(noise, sizeof noise, 0);
        return;
    }
    if (line.GetBaudRate() != CzvoCMS50DPlusPulseOxDevice::COMMAND_BAUD)
        return;
    for (size_t i = 0; i < length; ++i) {
        // Every frame starts with 0x7D; a stray byte before one is dropped.
        if (m_frame_bytes == 0 && data[i] != 0x7D)
            continue;
        m_frame[m_frame_bytes++] = data[i];
        if (m_frame_bytes < CPulseOxPackets::COMMAND_LENGTH)
            continue;
        m_frame_bytes = 0;
        if (m_frame[2] != CPulseOxPackets::START || m_silent)
            continue;
        uint8_t packet[CPulseOxPackets::PACKET_LENGTH] = {CPulseOxPackets::VALUE_PACKET, 0x80, 0x80, 0x80, 0x80};
        packet[5] = static_cast<uint8_t>(m_pulse_rate + 128);
        packet[6] = static_cast<uint8_t>(m_spo2 + 128);
        for (size_t k = 7; k < sizeof packet; ++k)
            packet[k] = 0x80;
        line.Write(packet, sizeof packet);
    }
}

void CSimPulseOximeter::OnTick(int64_t, CPseudoTerminal& line)
{
    if (m_protocol != Protocol::Stream || m_silent ||
        line.GetBaudRate() != CzvoCMS50DPlusPulseOxDevice::STREAM_BAUD)
        return;
    // Sync byte with bit 7, then signal strength, pleth, pulse rate and SpO2 below 128.
    const uint8_t packet[5] = {0x81, 0x05, 0x40, static_cast<uint8_t>(m_pulse_rate & 0x7F),
                               static_cast<uint8_t>(m_spo2 & 0x7F)};
    // A line nobody reads fills up: the stream then drops packets as the oximeter would.
    line.Write(packet, sizeof packet, 0);
}
