// The simulated serial finger pulse oximeter ("sim:oximeter", "sim:oximeter-stream").
#pragma once

#include "ISimSerialInstrument.h"

#include <atomic>
#include <cstdint>

// Either protocol of the oximeter, each heard and spoken only at its own speed: the command
// protocol answers every start command at 115200 baud with one 10-byte value packet; the
// stream protocol sends a 5-byte packet every tick at 19200 baud, and answers what it hears
// at another speed with ten bytes of noise.
// The values can be changed, and the oximeter silenced, from any thread.
class CSimPulseOximeter : public ISimSerialInstrument
{
public:
    enum class Protocol
    {
        Command,
        Stream
    };

    explicit CSimPulseOximeter(Protocol protocol) : m_protocol(protocol) {}

    void SetValues(int pulse_rate, int spo2)
    {
        m_pulse_rate = pulse_rate;
        m_spo2 = spo2;
    }
    void SetSilent(bool silent) { m_silent = silent; }

    void OnReceived(const uint8_t* data, size_t length, CPseudoTerminal& line) override;
    void OnTick(int64_t elapsed_ms, CPseudoTerminal& line) override;

private:
    const Protocol m_protocol;
    std::atomic<int> m_pulse_rate{72};
    std::atomic<int> m_spo2{98};
    std::atomic<bool> m_silent{false};
    // The command bytes heard so far of a frame not yet complete.
    uint8_t m_frame[9] = {};
    size_t m_frame_bytes = 0;
};
