/*
 * Measures a unit's input noise and its response to test signals, and reports pass or fail for
 * each input. Run saves the register image, takes the ECG or EEG path by the unit's profile, then
 * closes the unit and puts the image back. A step starts the stream, captures one block, halts the
 * unit and judges statistics of the captured words; a failed step is run once more. The phases
 * share the device's register image, so a setting made in one stays in force until it is
 * overwritten or restored.
 */
#include "CAfeSelfTest.h"
#include "CzvoAfeDevice.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int REPORT_PAUSE_MS = 100;
constexpr int SETTLE_MS = 1000;
constexpr uint8_t INPUTS_SHORTED = 0x61;
constexpr uint8_t INPUTS_TEST_SIGNAL = 0x65;
constexpr uint8_t INPUTS_NORMAL = 0x60;

// Nesbra and Tamrel: eight 16-bit words a frame at 1000 frames/s; inputs 1 to 4 judged over
// frames 100 to 5099.
constexpr uint16_t ECG_DIVIDER = 200;
constexpr uint16_t ECG_ALL_INPUTS = 0xFF;
// 5600 frames of 16 bytes, which covers the 5100 that the judged range reaches.
constexpr uint32_t ECG_BLOCK_BYTES = 89600;
constexpr size_t ECG_FRAME_WORDS = 8;
constexpr size_t ECG_FIRST_FRAME = 100;
constexpr size_t ECG_FRAMES = 5000;
constexpr int ECG_INPUTS = 4;
constexpr uint8_t ECG_TEST_SIGNAL_ON = 0x30;
// One count is about 0.0061 mV, so a span of 4 counts (0.0244) passes and 5 (0.0305) fails.
constexpr double ECG_NOISE_SPAN = 0.025;
constexpr double ECG_MEAN_LIMIT = 1.0;
constexpr double ECG_SIGNAL_LOW = 1.95;
constexpr double ECG_SIGNAL_HIGH = 2.05;

// EEG: 24 signed 32-bit samples a frame at 500 frames/s; inputs 1 to 23 judged.
constexpr uint16_t EEG_DIVIDER = 400;
constexpr uint16_t EEG_MASK_LOW = 0xFFFF;
constexpr uint16_t EEG_MASK_HIGH = 0x00FF;
// About 5066 frames of 96 bytes; the judged range ends at frame 5049, so raising EEG_FRAMES or
// EEG_FIRST_FRAME by more than 16 needs a larger block.
constexpr uint32_t EEG_BLOCK_BYTES = 486400;
// About 1266 frames, of which the first 1050 are needed.
constexpr uint32_t EEG_LEAD_OFF_BYTES = 121600;
constexpr size_t EEG_CAPTURE_BYTES = 2097151;
constexpr size_t EEG_FIRST_FRAME = 50;
constexpr size_t EEG_FRAMES = 5000;
constexpr size_t EEG_LEAD_OFF_FRAMES = 1000;
constexpr int EEG_JUDGED_INPUTS = 23;
constexpr uint8_t EEG_TEST_SIGNAL_ON = 0xD0;
constexpr double EEG_FULL_SCALE_MV = 187.5;
// The largest 24-bit signed sample, moved up 8 bits because it sits in the upper three bytes of
// the 32-bit word.
constexpr double EEG_FULL_SCALE_WORD = 8388607.0 * 256.0;
constexpr double EEG_NOISE_SPAN_UV = 3.0;
constexpr double EEG_SIGNAL_LOW = 3.65;
constexpr double EEG_SIGNAL_HIGH = 3.85;
constexpr double EEG_LEAD_OFF_LOW_UV = 55.0;
constexpr double EEG_LEAD_OFF_HIGH_UV = 75.0;
// The image of the lead-off phase: the unit's defaults with AC lead-off detection.
constexpr uint8_t EEG_LEAD_OFF_SETUP[] = {0x95, 0xC2, 0x65, afe::LEAD_OFF_AC};

const char* const PASSED_TEXT = "Congratulations!!!! Device Passed Test\n";
const char* const FAILED_TEXT = "Device Failed Test\n";
const char* const BANNER = " ********************  TEST PASSED    *****************\n";

double EcgMillivolts(uint16_t word)
{
    // Offset binary: word 0 is -200 mV and 32768 is 0 mV.
    return word * 400.0 / 65536.0 - 200.0;
}

} // namespace

// Takes the values through a callback, so nothing is copied out of the capture. The callback runs
// twice for each index, once for the mean and once for the deviation, and must return the same
// value both times. The deviation divides by count, not count - 1. With count 0 the default
// Statistics come back.
CAfeSelfTest::Statistics CAfeSelfTest::Statistics::Of(size_t count, const std::function<double(size_t)>& value)
{
    Statistics s;
    if (count == 0)
        return s;
    double sum = 0;
    // Starting from the infinities lets the first value set both limits.
    s.max = -std::numeric_limits<double>::infinity();
    s.min = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < count; ++k) {
        const double v = value(k);
        sum += v;
        s.max = std::max(s.max, v);
        s.min = std::min(s.min, v);
    }
    s.mean = sum / static_cast<double>(count);
    double squares = 0;
    for (size_t k = 0; k < count; ++k) {
        const double d = value(k) - s.mean;
        squares += d * d;
    }
    s.span = s.max - s.min;
    s.std_dev = std::sqrt(squares / static_cast<double>(count));
    return s;
}

CAfeSelfTest::CAfeSelfTest(CzvoAfeDevice& device) : CWiredSelfTest(device), m_device(device) {}

// Returns 0 whether the unit passes, fails or is absent; the verdict is only in the report.
int CAfeSelfTest::Run()
{
    if (m_device.CheckDevice() != 0) {
        // Whoever asked for the test learns why nothing was measured.
        Show(_("No Device Found\n"));
        Show(FAILED_TEXT);
        return 0;
    }
    // Must come before the first phase, as the phases overwrite the image and RestoreImage depends
    // on this copy.
    std::copy(std::begin(m_device.m_register_image), std::end(m_device.m_register_image), m_saved.begin());
    const bool eeg = m_device.GetProfile().eeg;
    AllocateCaptureBuffer(eeg ? EEG_CAPTURE_BYTES : DEFAULT_CAPTURE_BYTES);
    const bool passed = eeg ? RunEegUnit() : RunEcgUnit();
    Show(passed ? PASSED_TEXT : FAILED_TEXT);
    FreeCaptureBuffer();
    m_device.m_usb.CloseUsbDev();
    // Runs after the close because it changes only the image in memory and sends nothing.
    RestoreImage();
    return 0;
}

// ---- Nesbra and Tamrel ----------------------------------------------------------------------------

bool CAfeSelfTest::RunEcgUnit()
{
    WriteImageWith(afe::IMAGE_INPUT_SETUP, afe::IMAGE_INPUTS, INPUTS_SHORTED);
    Pause(SETTLE_MS);
    m_device.m_start_value = ECG_DIVIDER;
    Show(wxString("Testing ") + m_device.GetProfile().display_name + " \n " + "SN \t" +
         m_device.GetDeviceSerialNumber() + " \n ");
    bool noise = EcgStep("Testing Input shorted Noise \n ", false);
    // The second result replaces the first, so a unit that settles late can still pass.
    if (!noise)
        noise = EcgStep("Testing Input shorted Noise \n ", false);

    // Set before WriteImageWith, whose single write then carries both this register and the input
    // set-up.
    m_device.m_register_image[afe::IMAGE_TEST_SIGNAL] = ECG_TEST_SIGNAL_ON;
    WriteImageWith(afe::IMAGE_INPUT_SETUP, afe::IMAGE_INPUTS, INPUTS_TEST_SIGNAL);
    Pause(SETTLE_MS);
    Show("Testing Input using internal test signal \n ");
    bool signal = EcgStep("Starting... \n ", true);
    if (!signal)
        signal = EcgStep("Starting... \n ", true);
    // Both phases have run by now, so the report shows the signal result even when the noise
    // failed.
    return noise && signal;
}

// One measurement of the ECG path: start, capture, halt, then one report line per input. With
// signal set, the peak-to-peak span must lie around 2 mV and the mean is not judged; otherwise the
// span must be small and the mean near zero.
bool CAfeSelfTest::EcgStep(const wxString& started, bool signal)
{
    StartEcg();
    Show(started);
    const bool complete = ReadCapture(ECG_BLOCK_BYTES);
    // Halted before the capture is checked, so a short one does not leave the unit streaming.
    Halt();
    if (!complete) {
        Show(ShortCaptureText(ECG_BLOCK_BYTES) + "\n");
        return false;
    }
    // Only written here; ShowNow announces the page once its lines are complete.
    Page("All values in mV\nChannel\tMean\tMax\tMin\tMax-Min\tStdDev\n");
    bool all = true;
    for (int input = 0; input < ECG_INPUTS; ++input) {
        const Statistics s = Statistics::Of(ECG_FRAMES, [this, input](size_t k) {
            // Frame k = 0 of input 2 is word 100 * 8 + 2 = 802. The judged range skips the first
            // 100 frames after the start.
            return EcgMillivolts(Word((ECG_FIRST_FRAME + k) * ECG_FRAME_WORDS + static_cast<size_t>(input)));
        });
        const bool passed = signal ? s.span > ECG_SIGNAL_LOW && s.span < ECG_SIGNAL_HIGH
                                   : s.span < ECG_NOISE_SPAN && s.mean > -ECG_MEAN_LIMIT && s.mean < ECG_MEAN_LIMIT;
        const char* format = signal
                                 ? (passed ? "%d\t%g\t%g\t%g\t%g\t%g : PASSED\n" : "%d\t%g\t%g\t%g\t%g\t%g: FAILED\n")
                                 : (passed ? "%d\t%g\t%g\t%g\t%g\t%g\t PASSED\n" : "%d\t%g\t%g\t%g\t%g\t%g\t FAILED\n");
        Append(wxString::Format(format, input + 1, s.mean, s.max, s.min, s.span, s.std_dev));
        // A failed input does not end the loop, so every judged input gets its line.
        all = all && passed;
    }
    ShowNow();
    return all;
}

void CAfeSelfTest::StartEcg()
{
    m_device.Request(afe::REQ_START, ECG_DIVIDER, ECG_ALL_INPUTS);
    m_device.Request(afe::REQ_SYNC_ROLE, 0, 0);
}

// ---- EEG ------------------------------------------------------------------------------------------

bool CAfeSelfTest::RunEegUnit()
{
    WriteImageWith(afe::IMAGE_INPUT_SETUP, afe::IMAGE_INPUTS, INPUTS_SHORTED);
    Pause(SETTLE_MS);
    m_device.m_start_value = EEG_DIVIDER;
    m_device.m_start_mask_low = EEG_MASK_LOW;
    m_device.m_start_mask_word = EEG_MASK_HIGH;
    Show(wxString("Testing ") + m_device.GetProfile().display_name + " \n ");
    const wxString noise_started = "Testing Input shorted Noise :  This test takes 10 seconds.\n ";
    bool noise = EegStep(noise_started, false, false);
    if (!noise)
        noise = EegStep(noise_started, false, false);

    m_device.m_register_image[afe::IMAGE_TEST_SIGNAL] = EEG_TEST_SIGNAL_ON;
    WriteImageWith(afe::IMAGE_INPUT_SETUP, afe::IMAGE_INPUTS, INPUTS_TEST_SIGNAL);
    Pause(SETTLE_MS);
    Show("Testing Input using internal test signal :  This test takes 10 seconds.\n ");
    const wxString signal_started = "Starting... :  This test takes 10 seconds.\n ";
    bool signal = EegStep(signal_started, true, true);
    if (!signal)
        signal = EegStep(signal_started, true, true);

    // Drops the shorted-input and test-signal settings from the image before the lead-off
    // registers are filled in; nothing reaches the unit until WriteImage in the loop.
    RestoreImage();
    // Fills four consecutive registers from the data rate on, so the order of the bytes must match
    // the image.
    std::copy(std::begin(EEG_LEAD_OFF_SETUP), std::end(EEG_LEAD_OFF_SETUP),
              m_device.m_register_image + afe::IMAGE_DATA_RATE);
    std::fill_n(m_device.m_register_image + afe::IMAGE_INPUT_SETUP, afe::IMAGE_INPUTS, INPUTS_NORMAL);
    m_device.m_register_image[afe::IMAGE_LEAD_OFF_NEGATIVE] = 0x00;
    Show("Testing Input using Lead OFF signal \n ");
    bool lead_off = true;
    for (int step = 1; step <= 8; ++step) {
        // One bit per step: step 1 gives 0x01, step 3 gives 0x04, step 8 gives 0x80.
        m_device.m_register_image[afe::IMAGE_LEAD_OFF_POSITIVE] = static_cast<uint8_t>(1u << (step - 1));
        m_device.WriteImage();
        Pause(SETTLE_MS);
        if (!EegLeadOffStep(step, lead_off))
            EegLeadOffStep(step, lead_off);
    }
    // Every phase decides: a unit whose test signal fails does not pass.
    return noise && signal && lead_off;
}

// One measurement of the EEG path for the noise and test signal phases. request4_first only sets
// the order of the start requests; signal picks the unit of the table, its columns and the limits.
bool CAfeSelfTest::EegStep(const wxString& started, bool request4_first, bool signal)
{
    StartEeg(request4_first);
    Show(started);
    const bool complete = ReadCapture(EEG_BLOCK_BYTES);
    Halt();
    if (!complete) {
        Show(ShortCaptureText(EEG_BLOCK_BYTES) + "\n");
        return false;
    }
    if (signal)
        Page("Max-Min value expected = 3.75 mV\nAll values in mV\nChannel\tADC_Ch\tMean\tMax\tMin\tMax-Min\n");
    else
        Page("Max-Min value should be less than 3uV. \nAll values in uV\nChannel\tADC_Ch\tMax\tMin\tMax-Min\n");
    // Scale 1 keeps mV for the test signal, 1000 gives µV for the noise. Driven step 0 means no
    // input is expected to carry a lead-off signal.
    const bool all = EegLines(EEG_FIRST_FRAME, EEG_FRAMES, signal ? 1.0 : 1000.0, 0, signal, signal);
    if (all)
        Append(BANNER);
    ShowNow();
    return all;
}

bool CAfeSelfTest::EegLeadOffStep(int step, bool& flag)
{
    StartEeg(true);
    Show(wxString::Format("Testing Channel %d.", step));
    const bool complete = ReadCapture(EEG_LEAD_OFF_BYTES);
    Halt();
    if (!complete) {
        flag = false;
        Show(ShortCaptureText(EEG_LEAD_OFF_BYTES) + "\n");
        return false;
    }
    Page("All values in uV\nChannel\tADC_Ch\tMean\tMax\tMin\tMax-Min\n");
    // EegLines stands left of the && so that its lines are written even when flag is already
    // false.
    flag = EegLines(EEG_FIRST_FRAME, EEG_LEAD_OFF_FRAMES, 1000.0, step, true, false) && flag;
    if (flag)
        Append(BANNER);
    ShowNow();
    return flag;
}

// Judges and reports the inputs of a captured block. The limits are fixed numbers, so scale must
// fit the case: mV when signal is set, µV otherwise. The capture must hold first_frame + frames
// whole frames.
bool CAfeSelfTest::EegLines(size_t first_frame, size_t frames, double scale, int driven_step, bool with_mean,
                            bool signal)
{
    bool all = true;
    for (int input = 0; input < EEG_JUDGED_INPUTS; ++input) {
        const Statistics s = Statistics::Of(frames, [this, input, first_frame, scale](size_t k) {
            const int32_t word = SignedWord32((first_frame + k) * afe::EEG_INPUTS + static_cast<size_t>(input));
            // The arithmetic is in double from the first product on, so the 32-bit word cannot
            // overflow. A span of about 42949668 counts gives 3.75 mV.
            return word * EEG_FULL_SCALE_MV / EEG_FULL_SCALE_WORD * scale;
        });
        bool passed = false;
        if (signal)
            passed = s.span > EEG_SIGNAL_LOW && s.span < EEG_SIGNAL_HIGH;
        else if (driven_step > 0 && afe::EegConverterInput(input) == driven_step)
            passed = s.span > EEG_LEAD_OFF_LOW_UV && s.span < EEG_LEAD_OFF_HIGH_UV;
        else
            passed = s.span < EEG_NOISE_SPAN_UV;
        const char* adc = afe::EEG_CONVERTER_INPUTS[input];
        if (with_mean)
            Append(wxString::Format(passed ? "%d\t%s\t%g\t%g\t%g\t%g \t\t PASSED\n"
                                           : "%d\t%s\t%g\t%g\t%g\t%g\t\t\t FAILED\n",
                                    input + 1, adc, s.mean, s.max, s.min, s.span));
        else
            Append(wxString::Format(passed ? "%d\t%s\t%g\t%g\t%g \t\t PASSED\n" : "%d\t%s\t%g\t%g\t%g\t\t\t FAILED\n",
                                    input + 1, adc, s.max, s.min, s.span));
        all = all && passed;
    }
    return all;
}

// Starts the EEG stream. Unlike the ECG start, the divider goes out in a request of its own, and
// the start request carries the two halves of the input mask, high half first.
void CAfeSelfTest::StartEeg(bool request4_first)
{
    uint8_t dropped[afe::START_BLOCK_LENGTH];
    m_device.Request(afe::REQ_START, EEG_MASK_HIGH, EEG_MASK_LOW);
    m_device.Request(afe::REQ_SAMPLE_CLOCK, EEG_DIVIDER, 0);
    if (request4_first)
        m_device.Request(afe::REQ_SYNC_ROLE, 0, 0);
    // The block is read and thrown away so that its bytes do not stand ahead of the samples, where
    // they would shift every word index in the capture.
    m_device.m_usb.UsbDataRead(afe::START_BLOCK_LENGTH, dropped);
    if (!request4_first)
        m_device.Request(afe::REQ_SYNC_ROLE, 0, 0);
}

// ---- Both -----------------------------------------------------------------------------------------

void CAfeSelfTest::Halt()
{
    m_device.Request(afe::REQ_HALT, afe::HALT_VALUE, 0);
}

// Sets a run of image registers to one value and writes the image, including changes made to it
// beforehand.
void CAfeSelfTest::WriteImageWith(size_t first, size_t count, uint8_t value)
{
    std::fill_n(m_device.m_register_image + first, count, value);
    m_device.WriteImage();
}

void CAfeSelfTest::RestoreImage()
{
    std::copy(m_saved.begin(), m_saved.end(), m_device.m_register_image);
}

void CAfeSelfTest::Show(const wxString& text)
{
    Page(text);
    ShowNow();
}

void CAfeSelfTest::ShowNow()
{
    Post();
    // The steps call Show between the start and the capture, so the unit is already streaming
    // during this pause.
    Pause(REPORT_PAUSE_MS);
}
