// An instrument simulated at the far end of a serial line inside the program.
#pragma once

#include <cstddef>
#include <cstdint>

class CPseudoTerminal;

// Runs on the line's own thread: it hears what the program sends and answers, or streams,
// through the master end of the line. An instrument that talks at one baud rate only checks
// line.GetBaudRate() before it answers.
class ISimSerialInstrument
{
public:
    virtual ~ISimSerialInstrument() = default;

    // The program sent these bytes.
    virtual void OnReceived(const uint8_t* data, size_t length, CPseudoTerminal& line) = 0;
    // Called about every TICK_MS whatever arrives; elapsed_ms counts from the line's start.
    virtual void OnTick(int64_t elapsed_ms, CPseudoTerminal& line) = 0;

    static constexpr int TICK_MS = 10;
};
