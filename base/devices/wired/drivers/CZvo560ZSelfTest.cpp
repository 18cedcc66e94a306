/*
 * Tests a unit on raw counts and reports a pass or fail for each measurement. Run asks for the
 * shorting plugs and takes the noise pass, then asks for the stimulator loop and takes the filter
 * and gain rows. Each measurement sets the unit up by requests, reads one capture into a shared
 * buffer and stops the unit; the samples must be used or copied before the next capture overwrites
 * them. The filter and gain tests share one stimulus block, sent again before each capture. The
 * limits sit in constant tables, and static rule methods judge values without a device.
 */
#include "CZvo560ZSelfTest.h"
#include "CZvo560ZDevice.h"
#include "Zvo560Requests.h"

#include "CIIRBesselFilter.h"
#include "CZvoQuestionHook.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// 10240 samples of the one input; samples 0 to 6999 are looked at.
constexpr uint32_t ZEBRAFISH_CAPTURE_BYTES = 20480;
constexpr size_t ZEBRAFISH_SETTLED = 2000; // the stimulus delay: 200 ms into a capture
constexpr size_t ZEBRAFISH_EVALUATED_END = 7000;
constexpr size_t ZEBRAFISH_SEARCH_END = 6000;
// Samples 2000 to 6999, the ones NoisePass sums: ZEBRAFISH_EVALUATED_END less ZEBRAFISH_SETTLED.
// Changing either bound needs a new value here, or the mean goes wrong.
constexpr double ZEBRAFISH_NOISE_SAMPLES = 5000.0;
// Low-pass index 21 (2000 Hz); wIndex = high-pass bits | (4 × gain + 4).
constexpr uint16_t ZEBRAFISH_LOW_PASS = 21;
// By the rule above gain 6 gives 4 × 6 + 4 = 28, or 0x1C, and the 5 Hz bits 0x60 make it 0x7C.
constexpr uint16_t ZEBRAFISH_FIRST_SETTING = 0x7C; // gain 6, 5 Hz
constexpr uint16_t ZEBRAFISH_NOISE_SETTING = 0x3C; // gain 6, 0.5 Hz
constexpr uint16_t ZEBRAFISH_ONE_INPUT = 1;
// 1 - 20 = -19, which as a 16-bit word is 0xFFED.
constexpr uint16_t ZEBRAFISH_DELAY_10K = 0xFFED; // 1 - 200000 / 10000
constexpr int ZEBRAFISH_PAUSE = 25;
// Low byte of the level word that FillZebrafishStimulus puts at 12; GainTest changes this byte and
// leaves the high byte 0x80 alone.
constexpr size_t ZEBRAFISH_LEVEL_BYTE = 12;

// One high-pass row: its capture, its window and its pass rule. A droop row measures the
// top of the window against the mean of samples 5000 to 5999; a recovery row the index at
// which the input comes back to the window's top, searched from recovery_start.
struct ZebrafishFilterRow
{
    const char* label;
    uint16_t gain_index;
    // Last sample of the window, itself included; the window starts at sample 1500, 500 samples
    // before the stimulus.
    size_t window_last;
    size_t recovery_start; // 0: a droop row
    double low;            // droop: exclusive; recovery: inclusive index
    double high;
    double span_low; // exclusive
    double span_high;
    const char* failure;
};

// Every row measures at gain 0, whose bits are 0x04, so that Millivolts applies. The recovery
// limits are absolute sample numbers: 2301 to 2499 is 301 to 499 samples after the stimulus, the
// 300-500 of the failure text.
const ZebrafishFilterRow zebrafish_filter_rows[CZvo560ZSelfTest::FILTER_ROWS] = {
    {"0.05Hz", 0x04, 2499, 0, 14, 18, 18, 22, wxTRANSLATE("FAILED\t Filter droop 14-18; Diff 18-22\n")},
    {"0.5Hz", 0x24, 2099, 0, 3, 5, 18, 22, wxTRANSLATE("FAILED\t Filter droop 3-5; Diff 18-22\n")},
    {"5Hz", 0x64, 2099, 2100, 2301, 2499, 18, 22, wxTRANSLATE("FAILED\t Filter droop 300-500; Diff 18-22\n")},
    {"30Hz", 0xA4, 2009, 2000, 2051, 2099, 16, 22, wxTRANSLATE("FAILED\t Filter droop 50-100; Diff 16-22\n")},
    {"100Hz", 0xE4, 2009, 2000, 2011, 2049, 11, 15, wxTRANSLATE("FAILED\t Filter droop 10-50; Diff 11-15\n")},
};

// One input range: its line up to the measured value, its capture, its full span in mV,
// the stimulus level byte and its pass rule (exclusive).
struct ZebrafishGainRow
{
    const char* line;
    uint16_t gain_index;
    double span_mv;
    uint8_t level_byte;
    double low;
    double high;
};

// The words carry no high-pass bits, which is the 0.05 Hz setting, and run from gain 1 (8) to gain
// 6 (28). The two most sensitive ranges get a smaller pulse, level byte 1 in place of 6.
const ZebrafishGainRow zebrafish_gain_rows[CZvo560ZSelfTest::GAIN_ROWS] = {
    {"25mV\t2.0\t", 8, 50, 6, 1.9, 2.3},  {"10mV\t2.0\t", 12, 20, 6, 1.9, 2.3}, {"5mV\t2.0\t", 16, 10, 6, 1.9, 2.3},
    {"2.5mV\t2.0\t", 20, 5, 6, 1.9, 2.3}, {"1mV\t0.6\t", 24, 2, 1, 0.4, 0.8},   {"0.5mV\t0.6\t", 28, 1, 1, 0.4, 0.8},
};
constexpr size_t ZEBRAFISH_GAIN_FIRST = 1700;
constexpr size_t ZEBRAFISH_GAIN_LAST = 2499;

// The noise series: the filter's cut-off (0 none), the line's label, the largest span.
struct ZebrafishNoiseSeries
{
    double cutoff;
    const char* label;
    double span;
    const char* failure;
};

const ZebrafishNoiseSeries zebrafish_noise_series[3] = {
    {0, "10K sampling\t", 10, wxTRANSLATE("FAILED\t mean < 20; Diff < 10\n")},
    {0.1, "1K sampling\t", 6, wxTRANSLATE("FAILED\t mean < 20; Diff < 6\n")},
    {0.02, "200 sampling\t", 4, wxTRANSLATE("FAILED\t mean < 20; Diff < 4\n")},
};

// The stimulus: one 500 ms pulse of about +10 mV after a 200 ms delay, 4 ms update steps.
void FillZebrafishStimulus(uint8_t (&block)[64])
{
    std::fill(std::begin(block), std::end(block), uint8_t(0));
    // Writes a word low byte first: 0x8041 at 12 puts 0x41 in byte 12 and 0x80 in byte 13.
    auto put = [&block](size_t at, uint16_t value) {
        block[at] = static_cast<uint8_t>(value & 0xFF);
        block[at + 1] = static_cast<uint8_t>(value >> 8);
    };
    put(1, 125);
    put(3, 125);
    put(9, 1);
    put(12, 0x8041);
    put(15, 0x7FFF);
    put(23, 0x7FFF);
    put(25, 0x7FFF);
    put(27, 1);
    put(29, 1);
    put(31, 50);
    put(33, 0x7FFF);
    put(35, 800);
    block[37] = 0;
    block[38] = 1;
}

} // namespace

CZvo560ZSelfTest::CZvo560ZSelfTest(CZvo560ZDevice& device) : CWiredSelfTest(device), m_device(device) {}

// Spreads 65536 counts over 100 mV: count 0 is -50 mV, 32768 is 0 mV and 49152 is 25 mV.
double CZvo560ZSelfTest::Millivolts(double count)
{
    return count * 100.0 / 65536.0 - 50.0;
}

// The same kind of line for a span of 1000 µV: 32768 is 0 µV, and 10 µV are about 655 counts.
double CZvo560ZSelfTest::Microvolts(double count)
{
    return count * 1000.0 / 65536.0 - 500.0;
}

// The vector must reach past window_last and hold at least 6000 samples, since the search is
// bounded by ZEBRAFISH_SEARCH_END and not by its size. With a top of 40000 first met again at
// sample 2350 the result is 2351.
int CZvo560ZSelfTest::Recovery(const Counts& counts, size_t window_first, size_t window_last, size_t start)
{
    const auto first = counts.begin() + static_cast<std::ptrdiff_t>(window_first);
    const auto last = counts.begin() + static_cast<std::ptrdiff_t>(window_last);
    const uint16_t top = *std::max_element(first, last + 1);
    // The window ends at its top, so there is no dip to recover from. The returned start lies
    // below the low limit of all three recovery rows (2100 under 2301, 2000 under 2051 and 2011),
    // so the row fails.
    if (top <= *last)
        return static_cast<int>(start);
    for (size_t i = start; i < ZEBRAFISH_SEARCH_END; ++i) {
        if (counts[i] >= top)
            return static_cast<int>(i + 1);
    }
    // The top was not reached again: 6000 is above every recovery limit, so this fails too.
    return static_cast<int>(ZEBRAFISH_SEARCH_END);
}

bool CZvo560ZSelfTest::FilterRowPasses(int row, double droop_or_recovery, double span)
{
    const ZebrafishFilterRow& r = zebrafish_filter_rows[row];
    // Droop is a continuous value with open limits, so exactly 3 mV fails the 0.5Hz row; recovery
    // is a whole sample number with closed limits, so 2301 is still accepted in the 5Hz row.
    const bool value_ok = r.recovery_start == 0 ? (droop_or_recovery > r.low && droop_or_recovery < r.high)
                                                : (droop_or_recovery >= r.low && droop_or_recovery <= r.high);
    return value_ok && span > r.span_low && span < r.span_high;
}

bool CZvo560ZSelfTest::GainRowPasses(int row, double out)
{
    const ZebrafishGainRow& r = zebrafish_gain_rows[row];
    return out > r.low && out < r.high;
}

// ---- The run ----------------------------------------------------------------------------------

int CZvo560ZSelfTest::Run()
{
    if (m_device.CheckDevice() != 0)
        return 0;
    Request(zvo560::REQ_GAIN_FILTER, ZEBRAFISH_LOW_PASS, ZEBRAFISH_FIRST_SETTING);
    const wxString title = _("Testing ZV-560Z");
    if (!CZvoQuestionHook::AskYesNo(title, _("Plug the shorting BNC plugs into +ve and -ve inputs.\n and press YES "
                                             "to Test Hardware\n NO to quit the Testing.")))
        return 0;
    Page(_("Testing \tZV560Z \n "));
    Append(_("SN \t") + m_device.GetDeviceSerialNumber() + " \n ");
    Post();
    Pause(100);
    AllocateCaptureBuffer();
    FillZebrafishStimulus(m_block);
    Request(zvo560::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD);
    Pause(ZEBRAFISH_PAUSE);

    // A failing noise pass is repeated once; the second one counts.
    bool noise = NoisePass();
    if (!noise)
        noise = NoisePass();

    if (!CZvoQuestionHook::AskYesNo(title, _("Connect the +ve stim to the +ve input and the -ve stim to the -ve "
                                             "input.\n and press YES to Test Hardware\n NO to quit the Testing.")))
        return 0;
    // Both tests run whatever the noise pass gave, so the report has all its rows even for a
    // failed unit.
    const bool filters = FilterTest();
    const bool gains = GainTest();
    Append(noise && filters && gains ? _("Congratulations!!!! Device Passed Test\n") : _("Device Failed Test\n"));
    Post();
    m_device.m_usb.CloseUsbDev();
    FreeCaptureBuffer();
    return 0;
}

bool CZvo560ZSelfTest::NoisePass()
{
    Request(zvo560::REQ_STIMULATOR_OFF, zvo560::OFF_WORD, 0);
    Pause(ZEBRAFISH_PAUSE);
    Request(zvo560::REQ_GAIN_FILTER, ZEBRAFISH_LOW_PASS, ZEBRAFISH_NOISE_SETTING);
    Request(zvo560::REQ_CHANNEL_SETUP, 0, ZEBRAFISH_ONE_INPUT);
    Pause(ZEBRAFISH_PAUSE);
    Request(zvo560::REQ_INTER_SAMPLE_DELAY, 0, ZEBRAFISH_DELAY_10K);
    Pause(ZEBRAFISH_PAUSE);
    Request(zvo560::REQ_STIMULATOR_OFF, zvo560::OFF_WORD, 0);
    Pause(ZEBRAFISH_PAUSE);
    Request(zvo560::REQ_SYNC_ROLE, 0, 0);
    Page(_("Testing \tInput shorted Noise \n "));
    Post();
    Pause(100);
    const bool complete = ReadStopped();

    Page(_("All values in uV\nSpeed\tMean\tMax\tMin\tMax-Min\n"));
    bool passed = complete;
    if (!complete) {
        for (const ZebrafishNoiseSeries& series : zebrafish_noise_series)
            Append(series.label + ShortCaptureText(ZEBRAFISH_CAPTURE_BYTES) + wxGetTranslation(series.failure));
    } else {
        // For raw counts max starts at the lowest and min above the highest, 65535, so the first
        // sample evaluated sets both.
        struct Statistics
        {
            double sum = 0;
            double max = 0;
            double min = 65536;
        } stats[3];
        CIIRBesselFilter filters[2];
        for (int f = 0; f < 2; ++f) {
            filters[f].Reset();
            // Filter f serves series f + 1, as series 0 is the raw signal.
            filters[f].SetOnlineFilter(zebrafish_noise_series[f + 1].cutoff, 10000, 0, 0);
        }
        for (size_t i = 0; i < ZEBRAFISH_EVALUATED_END; ++i) {
            const double c = Count(i);
            // The filters are clocked from sample 0 although the first 2000 results are dropped,
            // which gives them 200 ms to settle.
            const double values[3] = {c, filters[0].ClockIn(c), filters[1].ClockIn(c)};
            if (i < ZEBRAFISH_SETTLED)
                continue;
            for (int s = 0; s < 3; ++s) {
                stats[s].sum += values[s];
                stats[s].max = std::max(stats[s].max, values[s]);
                stats[s].min = std::min(stats[s].min, values[s]);
            }
        }
        for (int s = 0; s < 3; ++s) {
            const double mean = Microvolts(stats[s].sum / ZEBRAFISH_NOISE_SAMPLES);
            const double span = Microvolts(stats[s].max) - Microvolts(stats[s].min);
            Append(wxString(zebrafish_noise_series[s].label) + wxString::Format("%g\t%g\t%g\t%g\t ", mean,
                                                                                Microvolts(stats[s].max),
                                                                                Microvolts(stats[s].min), span));
            const bool ok = mean > -20 && mean < 20 && span < zebrafish_noise_series[s].span;
            Append(ok ? _("PASSED\n") : wxGetTranslation(zebrafish_noise_series[s].failure));
            passed = passed && ok;
        }
    }
    Post();
    Pause(200);
    return passed;
}

bool CZvo560ZSelfTest::FilterTest()
{
    Page(_("\nTesting \tHigh Pass Filters \n Values in mV\n"));
    Append(_("Filter\tFilter Droop\tMax\tMin\tMax-Min\n"));
    Post();
    Pause(100);
    bool passed = true;
    for (int row = 0; row < FILTER_ROWS; ++row) {
        const ZebrafishFilterRow& r = zebrafish_filter_rows[row];
        const bool complete = StimulusCapture(r.gain_index);
        wxString line = wxString(r.label) + "\t";
        bool ok = false;
        if (!complete) {
            line += ShortCaptureText(ZEBRAFISH_CAPTURE_BYTES);
        } else {
            const Counts counts = Samples();
            const auto first = counts.begin() + 1500;
            const auto last = counts.begin() + static_cast<std::ptrdiff_t>(r.window_last) + 1;
            const double top = Millivolts(*std::max_element(first, last));
            const double bottom = Millivolts(*std::min_element(first, last));
            const double span = top - bottom;
            double value = 0;
            if (r.recovery_start == 0) {
                double sum = 0;
                for (size_t i = 5000; i < 6000; ++i)
                    sum += counts[i];
                // Droop is how far the mean of 1000 samples late in the pulse lies under the
                // window's top.
                value = top - Millivolts(sum / 1000.0);
                ok = FilterRowPasses(row, value, span);
            } else {
                const int t = Recovery(counts, 1500, r.window_last, r.recovery_start);
                ok = FilterRowPasses(row, t, span);
                // The rule takes the absolute sample number; the report shows samples since the
                // stimulus, so 2351 appears as 351, which is 35.1 ms.
                value = t - static_cast<int>(ZEBRAFISH_SETTLED);
            }
            line += wxString::Format("%g\t%g\t%g\t%g\t ", value, top, bottom, span);
        }
        Append(line + (ok ? _("PASSED\n") : wxGetTranslation(r.failure)));
        Post();
        passed = passed && ok;
    }
    return passed;
}

bool CZvo560ZSelfTest::GainTest()
{
    m_block[ZEBRAFISH_LEVEL_BYTE] = 6;
    bool passed = true;
    for (int row = 0; row < GAIN_ROWS; ++row) {
        const ZebrafishGainRow& r = zebrafish_gain_rows[row];
        // StimulusCapture sends the changed block: level word 0x8006 for the first four rows,
        // 0x8001 for the last two.
        m_block[ZEBRAFISH_LEVEL_BYTE] = r.level_byte;
        const bool complete = StimulusCapture(r.gain_index);
        if (row == 0) {
            Page(_("\nTesting \tGain Stages\n Values in mV\n"));
            Append(_("Range\tInput\t Output\n"));
        }
        bool ok = false;
        if (!complete) {
            Append(r.line + ShortCaptureText(ZEBRAFISH_CAPTURE_BYTES));
        } else {
            const Counts counts = Samples();
            const auto first = counts.begin() + ZEBRAFISH_GAIN_FIRST;
            const auto last = counts.begin() + ZEBRAFISH_GAIN_LAST + 1;
            // The span of the counts as a share of the range: in the 25mV row 2621 counts × 50 /
            // 65536 give about 2.0 mV. Only the difference is used, so a constant input offset
            // cancels out.
            const double out = (static_cast<double>(*std::max_element(first, last)) - *std::min_element(first, last)) *
                               r.span_mv / 65536.0;
            ok = GainRowPasses(row, out);
            Append(r.line + wxString::Format("%g\t ", out));
        }
        Append(ok ? _("PASSED\n") : _("FAILED\n"));
        Post();
        if (row + 1 < GAIN_ROWS)
            Pause(1000);
        passed = passed && ok;
    }
    return passed;
}

// ---- Captures ---------------------------------------------------------------------------------

bool CZvo560ZSelfTest::StimulusCapture(uint16_t gain_index)
{
    // Sent anew for each capture, ahead of the set-up requests, so that a level changed by
    // GainTest applies to this capture.
    m_device.m_usb.UsbDataWritePipe(sizeof(m_block), m_block);
    Request(zvo560::REQ_GAIN_FILTER, ZEBRAFISH_LOW_PASS, gain_index);
    Request(zvo560::REQ_CHANNEL_SETUP, 0, ZEBRAFISH_ONE_INPUT);
    Pause(ZEBRAFISH_PAUSE);
    Request(zvo560::REQ_INTER_SAMPLE_DELAY, 0, ZEBRAFISH_DELAY_10K);
    Pause(ZEBRAFISH_PAUSE);
    Request(zvo560::REQ_SYNC_ROLE, 0, 0);
    Pause(ZEBRAFISH_PAUSE);
    Pause(100);
    return ReadStopped();
}

bool CZvo560ZSelfTest::ReadStopped()
{
    const bool complete = ReadCapture(ZEBRAFISH_CAPTURE_BYTES);
    // Sent even after a short read, so that the next set-up does not begin on a running unit.
    Request(zvo560::REQ_STOP, zvo560::STOP_WORD, zvo560::STOP_WORD);
    return complete;
}

double CZvo560ZSelfTest::Count(size_t sample) const
{
    return static_cast<double>(Word(sample));
}

CZvo560ZSelfTest::Counts CZvo560ZSelfTest::Samples() const
{
    // A copy of the first 7000 samples, which stays valid when the buffer is read into again. It
    // is only meaningful after a complete capture.
    Counts counts(ZEBRAFISH_EVALUATED_END);
    for (size_t i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<uint16_t>(Count(i));
    return counts;
}

// ---- The device ------------------------------------------------------------------------------

bool CZvo560ZSelfTest::Request(uint8_t request, uint16_t value, uint16_t index)
{
    return m_device.Request(request, value, index);
}
