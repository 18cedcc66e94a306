// The factory self-test of the bio-amplifier recorder (model 16).
#pragma once

#include "CWiredSelfTest.h"

#include <wx/string.h>

#include <bitset>
#include <cstdint>
#include <vector>

class CZvo648Device;

// With the operator's grounding plugs and test fixture: the offset trims of the two
// bio-amplifier inputs (SetAllOffsets), the offset noise of all ten inputs, and the
// input-output test, which steps output 1 from -5 V to +5 V, reads it back on every input
// and crosses the digital outputs back to the digital inputs. It drives the unit directly
// (requests and direct reads of the stream) and writes its report page by page into the
// device's test report, ending with the verdict. A capture that comes short fails its
// attempt or step: nothing is evaluated from the bytes of an earlier capture. Runs on the
// recording worker; the questions go through CZvoQuestionHook to the GUI thread.
class CZvo648SelfTest : private CWiredSelfTest
{
public:
    explicit CZvo648SelfTest(CZvo648Device& device);

    // The whole test; always 0.
    int Run();

    // The pattern the fixture gives back on the digital inputs for the outputs' pattern:
    // true for 0 and 0 and for the crossed lines 1↔8, 2↔4, 16↔128, 32↔64.
    static bool DigitalLinesMatch(unsigned sent, unsigned read);
    // Output 1's level code for a level in volts (±10 V), at most 0xFFFF.
    static uint16_t LevelCode(float volts);

private:
    static constexpr int IO_FLAGS = 11; // inputs 1 to 10, then the digital lines

    // One noise attempt; true when all ten inputs passed.
    bool NoiseAttempt();
    // One input-output attempt; true when all eleven flags are still set after it.
    bool IoAttempt();
    void IoStep(float level, unsigned pattern);
    bool Request(uint8_t request, uint16_t value, uint16_t index);

    CZvo648Device& m_device;
    std::bitset<IO_FLAGS> m_io_flags;
    bool m_analog = true;
};
