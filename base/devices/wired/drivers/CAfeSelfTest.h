// The factory self-test of the analog-front-end recorders.
#pragma once

#include "CWiredSelfTest.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

class CzvoAfeDevice;

// Reconfigures the unit's front end through its register image, reads fixed blocks straight
// from the data pipe, measures every input and writes a pass/fail report page by page. The
// Nesbra and Tamrel units: inputs shorted (noise) and the internal test signal, on inputs 1
// to 4 of an eight-word 16-bit frame. The EEG unit: the same two phases and a lead-off phase
// of eight steps, over inputs 1 to 23 of its 24-sample frame (input 24 is read, never
// judged). A step that fails is tried once more; the second attempt decides (the lead-off
// phase keeps one flag that a failing line clears for good). Every phase decides the
// verdict. The image is put back in memory and the unit closed at the end.
//
// Runs on the recording worker; each page goes through the device's locked report and its
// posted event, with a pause after it so that the journal can take it.
class CAfeSelfTest : public CWiredSelfTest
{
public:
    // Mean, extremes, span and standard deviation (the root of the mean squared deviation)
    // of a run of values.
    struct Statistics
    {
        double mean = 0;
        double max = 0;
        double min = 0;
        double span = 0;
        double std_dev = 0;

        // The values value(0) to value(count - 1); all 0 for none.
        static Statistics Of(size_t count, const std::function<double(size_t)>& value);
    };

    explicit CAfeSelfTest(CzvoAfeDevice& device);

    // The whole test; always 0. A unit that is gone or replaced gets a page saying so and a
    // failed verdict.
    int Run();

private:
    using Image = std::array<uint8_t, 65>;

    bool RunEcgUnit();
    bool RunEegUnit();
    bool EcgStep(const wxString& started, bool signal);
    bool EegStep(const wxString& started, bool request4_first, bool signal);
    bool EegLeadOffStep(int step, bool& flag);
    bool EegLines(size_t first_frame, size_t frames, double scale, int driven_step, bool with_mean, bool signal);

    // The start of an attempt: the start requests and the chain role 0.
    void StartEcg();
    void StartEeg(bool request4_first);
    void Halt();
    // Writes the image after setting bytes first to first + count - 1 to value.
    void WriteImageWith(size_t first, size_t count, uint8_t value);
    // The image as it was before the test, back in memory.
    void RestoreImage();
    void Show(const wxString& text);
    void ShowNow();

    CzvoAfeDevice& m_device;
    Image m_saved{};
};
