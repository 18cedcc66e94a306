// The factory self-test of the zebrafish ECG recorder (model 30).
#pragma once

#include "CWiredSelfTest.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CZvo560ZDevice;

// Measures a unit with the operator's test plugs: the noise of the shorted input, raw and
// through two software low-pass filters; the response of the five hardware high-pass
// settings to a 500 ms pulse of the unit's own stimulator looped back to the input; the
// gain of the six input ranges to a small pulse. It drives the unit directly (requests,
// the stimulus block on the OUT pipe, direct reads of 10240 samples at 10000 samples per
// second) and writes its report page by page into the device's test report, ending with the
// verdict. A capture that comes short fails its series, row or step: nothing is evaluated
// from the bytes of an earlier capture. Runs on the recording worker; the questions go
// through CZvoQuestionHook to the GUI thread.
class CZvo560ZSelfTest : private CWiredSelfTest
{
public:
    // The samples of a capture, as counts.
    using Counts = std::vector<uint16_t>;

    explicit CZvo560ZSelfTest(CZvo560ZDevice& device);

    // The whole test; always 0.
    int Run();

    // ---- The evaluation rules, by themselves.
    // The high-pass rows in test order.
    static constexpr int FILTER_ROWS = 5;
    static constexpr int GAIN_ROWS = 6;
    // Millivolts of a count at gain number 0 (±50 mV), microvolts at gain number 6 (±500 µV).
    static double Millivolts(double count);
    static double Microvolts(double count);
    // The recovery index from start: when the window's largest count is above its last one,
    // one past the first sample from start to 5999 that reaches that count (6000 when none
    // does); otherwise start.
    static int Recovery(const Counts& counts, size_t window_first, size_t window_last, size_t start);
    // Whether a high-pass row passes with this droop (or recovery index) and span.
    static bool FilterRowPasses(int row, double droop_or_recovery, double span);
    static bool GainRowPasses(int row, double out);

private:
    // A stimulus capture with the gain-and-filter word; true when every byte came.
    bool StimulusCapture(uint16_t gain_index);
    // Reads one capture into the buffer and stops the unit; true when every byte came.
    bool ReadStopped();
    // One noise pass; true when all three series passed.
    bool NoisePass();
    bool FilterTest();
    bool GainTest();
    bool Request(uint8_t request, uint16_t value, uint16_t index);
    double Count(size_t sample) const;
    Counts Samples() const;

    CZvo560ZDevice& m_device;
    uint8_t m_block[64] = {};
};
