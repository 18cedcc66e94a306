/*
 * Tests the recorder with an operator who connects grounding plugs or a fixture, and leaves the
 * verdict in the report pages. Run asks which parts to do, then NoiseAttempt judges the spread of
 * grounded inputs and IoAttempt steps the voltage output and digital lines through IoStep. A
 * capture follows a fixed order: channel set-up, delay, the synchronisation request that starts
 * the stream, a read of fixed size, and the stop request. The parts share the capture buffer,
 * m_analog and m_io_flags; within a part these two are only cleared, so one bad step decides the
 * outcome.
 */
#include "CZvo648SelfTest.h"
#include "CZvo648Device.h"
#include "Zvo648Requests.h"

#include "CZvoQuestionHook.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int DO648_INPUTS = 10;
// The noise capture: 10112 sets of the ten inputs, of which sets 20 to 10019 count.
constexpr uint32_t DO648_NOISE_BYTES = 202240;
constexpr size_t DO648_NOISE_SETS = 10000;
// The input-output capture: sets of the ten inputs and the status word, sets 20 to 519.
constexpr uint32_t DO648_IO_BYTES = 22272;
constexpr size_t DO648_IO_WORDS = 11;
constexpr size_t DO648_IO_SETS = 500;
constexpr size_t DO648_FIRST_SET = 20;
// Steps of 0.5 V from -5 V to +5 V, both ends included.
constexpr int DO648_IO_STEPS = 21;

constexpr uint16_t DO648_OUTPUT_NEAR_ZERO = 0x8000;
constexpr uint16_t DO648_OUTPUT_LOWEST = 0;
constexpr uint16_t DO648_OUTPUT_HIGHEST = 0xFFFF;
// One code below LevelCode(-5.0f), which is 16384; the difference is about 0.3 mV.
constexpr uint16_t DO648_OUTPUT_MINUS_5V = 0x3FFF;
// Bio-amplifier inputs 1 and 2 at clock range 9, count 958 (10000 Hz), DC, gain number 0.
constexpr uint16_t DO648_FILTER_COUNT = 958;
constexpr uint16_t DO648_FILTER_RANGE = 9;
constexpr uint16_t DO648_DC_GAIN0 = 133;
constexpr uint16_t DO648_ALL_INPUTS = 1023;
constexpr uint16_t DO648_STATUS_WORD = 2;
// 10 - 200 is -190, which wraps to 65346 in 16 bits.
constexpr uint16_t DO648_DELAY_1000 = 65346; // 10 - 200000 / 1000

double BioMillivolts(double count)
{
    // Takes a double so that an averaged count keeps its fraction. Mid-scale 32768 gives 0 mV and
    // 49152 gives 500 mV.
    return count * 2000.0 / 65536.0 - 1000.0;
}

double PlainMillivolts(double count)
{
    return count * 20000.0 / 65536.0 - 10000.0;
}

double InputMillivolts(int input, double count)
{
    return input < 2 ? BioMillivolts(count) : PlainMillivolts(count);
}

// A sample in whole millivolts, as the standard deviation takes it.
double WholeMillivolts(int input, uint16_t count)
{
    const double span = input < 2 ? 2000.0 : 20000.0;
    // The floor drops the fraction before the offset is removed: count 32770 on a ±10 V input
    // becomes 0 mV, where InputMillivolts gives 0.61 mV.
    return std::floor(count * span / 65536.0) - span / 2.0;
}

unsigned ExchangedHalves(unsigned pattern)
{
    return ((pattern & 0x0Fu) << 4) | ((pattern >> 4) & 0x0Fu);
}

} // namespace

CZvo648SelfTest::CZvo648SelfTest(CZvo648Device& device) : CWiredSelfTest(device), m_device(device) {}

bool CZvo648SelfTest::DigitalLinesMatch(unsigned sent, unsigned read)
{
    // Each line reads back mirrored within its own half of the byte: 1 returns as 8, 16 as 128.
    // The pairs hold the pattern before ExchangedHalves.
    static const unsigned crossed[][2] = {{1, 8}, {2, 4}, {4, 2}, {8, 1}, {16, 128}, {32, 64}, {64, 32}, {128, 16}};
    if (sent == 0 && read == 0)
        return true;
    for (const auto& pair : crossed) {
        if (pair[0] == sent && pair[1] == read)
            return true;
    }
    return false;
}

uint16_t CZvo648SelfTest::LevelCode(float volts)
{
    // Truncates to a whole code: -4.5 V gives 18022.4, so 18022. +10 V gives 65536, which would
    // wrap to 0 in 16 bits without the clamp.
    const int code = static_cast<int>((volts + 10.0f) * 65536.0f / 20.0f);
    return static_cast<uint16_t>(std::clamp(code, 0, 0xFFFF));
}

int CZvo648SelfTest::Run()
{
    if (m_device.CheckDevice() != 0)
        return 0;
    Request(zvo648::REQ_OUTPUT_LEVEL, DO648_OUTPUT_NEAR_ZERO, 0);
    const wxString title = _("Testing DO648");
    const CZvoQuestionHook::Reply offsets = CZvoQuestionHook::AskYesNoCancel(
        title, _("Connect the Grounding plugs to the DO648\n and press YES to set offsets,\n NO to Test Hardware\n "
                 "CANCEL to quit the Testing."));
    if (offsets == CZvoQuestionHook::Reply::Cancel)
        return 0;
    if (offsets == CZvoQuestionHook::Reply::Yes)
        m_device.SetAllOffsets();

    Page(_("Testing DO648 \n "));
    Post();
    Pause(100);
    Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, 0);
    AllocateCaptureBuffer();

    // A part the operator declines keeps its true and counts as passed.
    bool noise = true;
    if (CZvoQuestionHook::AskYesNo(title, _("Connect the Grounding plugs to the DO648,\n Perform Input Offset Noise "
                                            "Test?."))) {
        noise = NoiseAttempt();
        if (!noise)
            noise = NoiseAttempt();
    }
    // The input-output steps can only clear this, so a failed noise test stays failed in the
    // verdict.
    m_analog = noise;
    bool io = true;
    if (CZvoQuestionHook::AskYesNo(title, _("Connect the Test Fixture to the DO648,\n Perform Input Output Test?."))) {
        Page(_("LV DAC: Value = -10.0 V\n"));
        Request(zvo648::REQ_OUTPUT_LEVEL, DO648_OUTPUT_LOWEST, 0);
        Post();
        Pause(2000);
        Page(_("LV DAC: Value = 10.0 V\n"));
        Request(zvo648::REQ_OUTPUT_LEVEL, DO648_OUTPUT_HIGHEST, 0);
        Post();
        Pause(2000);
        m_io_flags.set();
        io = IoAttempt();
        // The flags stay cleared: a second attempt shows fresh values but cannot pass.
        if (!io)
            io = IoAttempt();
    }
    Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, 0);
    Append(m_analog && io ? _("Congratulations!!!! Device Passed Test\n") : _("Device Failed Test\n"));
    Post();
    m_device.m_usb.CloseUsbDev();
    FreeCaptureBuffer();
    // The result is 0 for a pass and a failure alike; the verdict stands only in the report.
    return 0;
}

bool CZvo648SelfTest::NoiseAttempt()
{
    Request(zvo648::REQ_FILTER_CLOCK, DO648_FILTER_COUNT, DO648_FILTER_RANGE);
    Request(zvo648::REQ_COUPLING_GAIN, DO648_DC_GAIN0, 0);
    // The high byte of the index selects the bio-amplifier input, so adding 256 addresses the
    // second one. IoAttempt sends no filter or gain request of its own and measures with what the
    // unit holds.
    Request(zvo648::REQ_FILTER_CLOCK, DO648_FILTER_COUNT, DO648_FILTER_RANGE + 256);
    Request(zvo648::REQ_COUPLING_GAIN, DO648_DC_GAIN0, 256);
    // Value 0 leaves the status word out, so a set is ten words, the stride used below.
    Request(zvo648::REQ_CHANNEL_SETUP, 0, DO648_ALL_INPUTS);
    Request(zvo648::REQ_INTER_SAMPLE_DELAY, 0, DO648_DELAY_1000);
    Request(zvo648::REQ_SYNC_ROLE, 0, 0);
    Page(_("Analog Input: Offset Noise Test: Values are in mV\n"));
    Post();
    const bool complete = ReadCapture(DO648_NOISE_BYTES);
    Request(zvo648::REQ_STOP, zvo648::BURST_END_VALUE, zvo648::BURST_END_INDEX);

    bool passed = complete;
    if (!complete) {
        Page(ShortCaptureText(DO648_NOISE_BYTES) + _("FAILED\n"));
    } else {
        Page(_("Channel\tMean\tMax\tMin\tMax-Min\tStdDev\n"));
        for (int input = 0; input < DO648_INPUTS; ++input) {
            double sum = 0;
            uint16_t top = 0;
            uint16_t bottom = 0xFFFF;
            for (size_t set = DO648_FIRST_SET; set < DO648_FIRST_SET + DO648_NOISE_SETS; ++set) {
                const uint16_t c = Word(set * DO648_INPUTS + static_cast<size_t>(input));
                sum += c;
                top = std::max(top, c);
                bottom = std::min(bottom, c);
            }
            const double mean = InputMillivolts(input, sum / DO648_NOISE_SETS);
            double squares = 0;
            for (size_t set = DO648_FIRST_SET; set < DO648_FIRST_SET + DO648_NOISE_SETS; ++set) {
                const double x = WholeMillivolts(input, Word(set * DO648_INPUTS + static_cast<size_t>(input)));
                squares += (x - mean) * (x - mean);
            }
            const double deviation = std::sqrt(squares / DO648_NOISE_SETS);
            const double high = InputMillivolts(input, top);
            const double low = InputMillivolts(input, bottom);
            // Only the spread is judged, not the mean or the deviation. Under 2 mV means at most
            // 65 counts on a bio-amplifier input and 6 on a ±10 V input.
            const bool ok = high - low < 2.0;
            const wxString format = ok ? _("%d\t%g\t%g\t%g\t%g\t%g : PASSED\n") : _("%d\t%g\t%g\t%g\t%g\t%g: FAILED\n");
            Append(wxString::Format(format, input + 1, mean, high, low, high - low, deviation));
            passed = passed && ok;
        }
    }
    Post();
    Pause(100);
    return passed;
}

bool CZvo648SelfTest::IoAttempt()
{
    Page(_("Analog I/O Test: Values shown  Error values\n "
           "Value\tCh1\tCh2\tCh3\tCh4\tCh5\tCh6\tCh7\tCh8\tCh9\tCh10\n"));
    Post();
    // Set ahead of the loop because each step measures the level programmed before it.
    Request(zvo648::REQ_OUTPUT_LEVEL, DO648_OUTPUT_MINUS_5V, 0);
    Pause(100);
    float level = -5.0f;
    unsigned pattern = 1;
    for (int step = 0; step < DO648_IO_STEPS; ++step) {
        // One line at a time for the first eight steps, 1 to 128. The ninth pattern, 256, becomes
        // 0, and doubling 0 keeps the lines low for the remaining steps.
        const unsigned sent = pattern <= 128 ? pattern : 0;
        IoStep(level, sent);
        Request(zvo648::REQ_STOP, zvo648::BURST_END_VALUE, zvo648::BURST_END_INDEX);
        level += 0.5f;
        // After the last step this programs 5.5 V, which the next attempt or the end of Run
        // replaces.
        Request(zvo648::REQ_OUTPUT_LEVEL, LevelCode(level), 0);
        Pause(100);
        pattern = 2 * sent;
    }
    Page(_("\nRESULT:\t"));
    for (int flag = 0; flag < IO_FLAGS; ++flag)
        Append(m_io_flags.test(static_cast<size_t>(flag)) ? _("PASS\t") : _("FAIL\t"));
    Append("\n");
    Append(m_io_flags.test(IO_FLAGS - 1) ? _("Digital Input Output Tests: PASS\n")
                                         : _("Digital Input Output Tests: Failed\n"));
    Post();
    Pause(100);
    return m_io_flags.all();
}

void CZvo648SelfTest::IoStep(float level, unsigned sent)
{
    Request(zvo648::REQ_DIGITAL_OUTPUTS, static_cast<uint16_t>(ExchangedHalves(sent)), 0);
    // The status word follows the ten inputs, so a set here is 11 words.
    Request(zvo648::REQ_CHANNEL_SETUP, DO648_STATUS_WORD, DO648_ALL_INPUTS);
    Request(zvo648::REQ_INTER_SAMPLE_DELAY, 0, DO648_DELAY_1000);
    Request(zvo648::REQ_SYNC_ROLE, 0, 0);
    const bool complete = ReadCapture(DO648_IO_BYTES);
    // The first column is the voltage expected at the ±10 V inputs, twice the programmed level.
    wxString line = wxString::Format("\n%g:\t", 2.0 * level);
    if (!complete) {
        // Nothing was measured: every input and the digital lines fail this step.
        m_io_flags.reset();
        m_analog = false;
        Page(line + ShortCaptureText(DO648_IO_BYTES) + _("FAILED\t"));
        Post();
        return;
    }
    // One percent of the level in whole millivolts: 50 at ±5 V, 5 at 0.5 V, 0 at 0 V. With the
    // fixed part, a bio-amplifier input may be off by 150 mV at ±5 V and a ±10 V input by 100 mV.
    const int tolerance = static_cast<int>(std::fabs(level * 10.0f));
    for (int input = 0; input < DO648_INPUTS; ++input) {
        double sum = 0;
        for (size_t set = DO648_FIRST_SET; set < DO648_FIRST_SET + DO648_IO_SETS; ++set)
            sum += Word(set * DO648_IO_WORDS + static_cast<size_t>(input));
        const double mean = sum / DO648_IO_SETS;
        double error = 0;
        double allowed = 0;
        if (input < 2) {
            // The second input expects the opposite sign: at -5 V the pair should give -1000 and
            // +1000 mV. With the 10/9 factor, that is a reading of 900 mV in size, inside the
            // ±1000 mV range.
            const double expected = input == 0 ? 200.0 * level : -200.0 * level;
            error = BioMillivolts(mean) * 10.0 / 9.0 - expected;
            allowed = tolerance + 100;
        } else {
            error = PlainMillivolts(mean) - 2000.0 * level;
            allowed = tolerance + 50;
        }
        if (std::fabs(error) > allowed) {
            m_io_flags.reset(static_cast<size_t>(input));
            m_analog = false;
        }
        line += wxString::Format(input < 2 ? "%.2f:\t" : "%.2f\t", error);
    }
    // The status word of the last averaged set, word 519 * 11 + 10 = 5719; its low byte holds the
    // digital inputs.
    const unsigned read = Word((DO648_FIRST_SET + DO648_IO_SETS - 1) * DO648_IO_WORDS + DO648_INPUTS) & 0xFFu;
    if (!DigitalLinesMatch(sent, read))
        m_io_flags.reset(IO_FLAGS - 1);
    line += wxString::Format("%d:%d\t", static_cast<int>(sent), static_cast<int>(read));
    Page(line);
    Post();
}

bool CZvo648SelfTest::Request(uint8_t request, uint16_t value, uint16_t index)
{
    return m_device.Request(request, value, index);
}
