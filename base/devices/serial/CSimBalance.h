// The simulated laboratory balance ("sim:balance").
#pragma once

#include "ISimSerialInstrument.h"

#include <atomic>
#include <mutex>
#include <string>

// Answers every command line (ended by CR or LF) with one weight line "S S     <weight> g"
// and CR LF, at any speed; the weight goes up by 0.01 g with every answer. A test can set the
// weight, silence the balance and read what it heard, from any thread.
class CSimBalance : public ISimSerialInstrument
{
public:
    void SetWeight(double grams);
    void SetSilent(bool silent) { m_silent = silent; }
    // Every byte heard so far.
    std::string Heard() const;
    // Command lines heard so far.
    int Commands() const { return m_commands.load(); }

    void OnReceived(const uint8_t* data, size_t length, CPseudoTerminal& line) override;
    void OnTick(int64_t, CPseudoTerminal&) override {}

private:
    mutable std::mutex m_lock;
    std::string m_heard;
    std::string m_pending;
    double m_weight = 12.34;
    std::atomic<bool> m_silent{false};
    std::atomic<int> m_commands{0};
};
