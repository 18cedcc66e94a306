// The simulated mark sender ("sim:marks"): a stimulus program annotating a recording.
#pragma once

#include "ISimSerialInstrument.h"

#include <cstdint>

// Writes one text line "stim <n>" and CR LF every PERIOD_MS at any speed, so that the serial
// monitor turns each into a mark; what it hears is ignored. Lines the program does not read
// while its end is closed are dropped.
class CSimMarkSender : public ISimSerialInstrument
{
public:
    static constexpr int64_t PERIOD_MS = 400;

    void OnReceived(const uint8_t*, size_t, CPseudoTerminal&) override {}
    void OnTick(int64_t elapsed_ms, CPseudoTerminal& line) override;

private:
    int64_t m_sent = 0;
};
