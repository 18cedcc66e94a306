// The offset trims of CZvo648Device's bio-amplifier inputs: measured with the inputs
// shorted, read straight from the unit's stream, and moved until each input reads at
// mid-scale.
#include "CZvo648Device.h"
#include "Zvo648Requests.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The measurement: both inputs at 1000 samples per second, no output or status word;
// 512 pairs of counts, of which pairs 50 to 249 are averaged.
constexpr uint16_t MEASURE_INPUTS_648 = 3;
constexpr uint16_t MEASURE_DELAY_648 = 65338; // 2 - 200000 / 1000
constexpr uint32_t MEASURE_BYTES_648 = 2048;
constexpr size_t MEASURE_FIRST_PAIR_648 = 50;
constexpr size_t MEASURE_PAIRS_648 = 200;
constexpr double MID_SCALE_648 = 32768.0;
// A short read: the measurement is lost and the trims stay.
constexpr int SHORT_MEASUREMENT_648 = 100;
constexpr int MAX_TRIM_648 = 255;
constexpr int MAX_TRIM_STEP_648 = 40;
constexpr uint16_t TRIM_REPLY_648 = 32;
// Filter clock range 10 with count 913, for both inputs; the coupling and gain of the
// firmware-1 adjustment.
constexpr uint16_t TRIM_FILTER_COUNT_648 = 913;
constexpr uint16_t TRIM_FILTER_RANGE_648 = 10;
constexpr uint16_t TRIM_PAIR_CODE_648 = 253;
constexpr int TRIM_START_648 = 46;
constexpr int TRIM_PASS_ITERATIONS_648 = 19;
constexpr int TRIM_PAUSE_648 = 25;
// Units with one trim per setting and input; before, one pair.
constexpr int FIRMWARE_648_TRIM_SLOTS = 2;

double MeanOfInput648(const std::vector<uint8_t>& bytes, size_t input)
{
    double sum = 0;
    for (size_t pair = MEASURE_FIRST_PAIR_648; pair < MEASURE_FIRST_PAIR_648 + MEASURE_PAIRS_648; ++pair) {
        const size_t at = 4 * pair + 2 * input;
        sum += static_cast<double>(bytes[at] | (bytes[at + 1] << 8));
    }
    return sum / static_cast<double>(MEASURE_PAIRS_648);
}

// The distance of a mean from mid-scale in percent of the count range.
float DeviationOf648(double mean)
{
    return static_cast<float>((mean - MID_SCALE_648) * 100.0 / 65536.0);
}

// The trim step that moves an input's mean toward mid-scale: nothing within ±1 %, else a
// thousandth of the distance (at most 40), or a 450th of it when that is less than one.
int TrimStep648(double mean, float deviation)
{
    if (deviation > -1.0f && deviation < 1.0f)
        return 0;
    const double distance = MID_SCALE_648 - mean;
    const int step = std::clamp(static_cast<int>(distance / 1000.0), -MAX_TRIM_STEP_648, MAX_TRIM_STEP_648);
    return step != 0 ? step : static_cast<int>(distance / 450.0);
}

} // namespace

// One pass of SetAllOffsets: the request-12 code of both inputs, the report line, the slots
// it adjusts, the slots that take a copy (-1 none) and the pause after input 2's trim.
struct CZvo648Device::TrimPass
{
    uint16_t code;
    const char* line;
    int slot1;
    int slot2;
    int copy1;
    int copy2;
    int pause_ms;
};

int CZvo648Device::CalculateOffset(int& trim1, int& trim2)
{
    Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, 0);
    Request(zvo648::REQ_CHANNEL_SETUP, 0, MEASURE_INPUTS_648);
    Request(zvo648::REQ_INTER_SAMPLE_DELAY, 0, MEASURE_DELAY_648);
    Request(zvo648::REQ_SYNC_ROLE, 0, 0);
    std::vector<uint8_t> bytes(MEASURE_BYTES_648);
    long got = 0;
    m_usb.UsbDataReadMultipleLoops(MEASURE_BYTES_648, bytes.data(), got);
    if (got < static_cast<long>(MEASURE_BYTES_648))
        return SHORT_MEASUREMENT_648;
    Request(zvo648::REQ_STOP, zvo648::BURST_END_VALUE, zvo648::BURST_END_INDEX);
    Request(zvo648::REQ_OUTPUT_LEVEL, zvo648::OUTPUT1_ZERO, 0);

    const double mean1 = MeanOfInput648(bytes, 0);
    const double mean2 = MeanOfInput648(bytes, 1);
    const float e1 = DeviationOf648(mean1);
    const float e2 = DeviationOf648(mean2);
    int change1 = TrimStep648(mean1, e1);
    const int change2 = TrimStep648(mean2, e2);
    // Input 1 at its lowest trim and near positive full scale: the trim goes round to the
    // other end of its range.
    if (trim1 == 0 && e1 > 49.0f && change1 < 30)
        change1 = MAX_TRIM_648;
    const int old1 = trim1;
    const int old2 = trim2;
    trim1 = std::clamp(trim1 + change1, 0, MAX_TRIM_648);
    trim2 = std::clamp(trim2 + change2, 0, MAX_TRIM_648);
    AppendTestReport(wxString::Format("\t Mean = %0.3f, %0.3f, new %d, %d\t delta %d, %d\n", e1, e2, trim1, trim2,
                                      change1, change2));
    return std::abs(old1 - trim1) + std::abs(old2 - trim2);
}

int CZvo648Device::FindOffset()
{
    uint8_t reply[TRIM_REPLY_648] = {};
    Request(zvo648::REQ_READ_TRIMS, 0, 0, TRIM_REPLY_648, reply);
    int trim1 = reply[0];
    int trim2 = reply[1];
    for (uint16_t input : {0, 1}) {
        Request(zvo648::REQ_FILTER_CLOCK, TRIM_FILTER_COUNT_648,
                static_cast<uint16_t>(TRIM_FILTER_RANGE_648 + 256 * input));
        Request(zvo648::REQ_COUPLING_GAIN, TRIM_PAIR_CODE_648, static_cast<uint16_t>(256 * input));
    }
    CalculateOffset(trim1, trim2);
    // One word sets the pair: input 1 in the low byte.
    Request(zvo648::REQ_SET_TRIM, static_cast<uint16_t>(trim2 * 256 + trim1), 0);
    Sleep(TRIM_PAUSE_648);
    return 0;
}

int CZvo648Device::SetAllOffsets()
{
    if (m_firmware_level < FIRMWARE_648_TRIM_SLOTS)
        return 0;
    SetTestReport(_("Setting Bio Channel Offsets \n "));
    PostTestReportUpdate();
    uint8_t old_trims[TRIM_REPLY_648] = {};
    Request(zvo648::REQ_READ_TRIMS, 0, 0, TRIM_REPLY_648, old_trims);
    for (uint16_t input : {0, 1}) {
        Request(zvo648::REQ_FILTER_CLOCK, TRIM_FILTER_COUNT_648,
                static_cast<uint16_t>(TRIM_FILTER_RANGE_648 + 256 * input));
        Sleep(10);
    }
    for (uint16_t slot = 0; slot < zvo648::TRIM_SLOTS; ++slot) {
        Request(zvo648::REQ_SET_TRIM, TRIM_START_648, slot);
        Sleep(TRIM_PAUSE_648);
    }
    // Gain 6 with the low bit clear, in four couplings; slots 7 and 15 keep their start value.
    static const TrimPass passes[] = {
        {188, wxTRANSLATE("3.3Hz Offset: old: %d, %d"), 6, 14, 3, 11, TRIM_PAUSE_648},
        {156, wxTRANSLATE("DC Offset: old: %d, %d"), 2, 10, -1, -1, TRIM_PAUSE_648},
        {124, wxTRANSLATE("0.3Hz Offset: old: %d, %d"), 5, 13, 1, 9, TRIM_PAUSE_648},
        {60, wxTRANSLATE("0.03Hz Offset: old: %d, %d"), 4, 12, 0, 8, 1000},
    };
    for (const TrimPass& pass : passes)
        CalibrateTrimPass(pass);
    return 0;
}

void CZvo648Device::CalibrateTrimPass(const TrimPass& pass)
{
    int trim1 = TRIM_START_648;
    int trim2 = TRIM_START_648;
    for (int iteration = 0; iteration < TRIM_PASS_ITERATIONS_648; ++iteration) {
        Request(zvo648::REQ_COUPLING_GAIN, pass.code, 0);
        Request(zvo648::REQ_COUPLING_GAIN, pass.code, 256);
        // Each line starts a page of its own, which the journal receives after the pages
        // before it.
        SetTestReport(wxString::Format(wxGetTranslation(pass.line), trim1, trim2));
        const int change = CalculateOffset(trim1, trim2);
        PostTestReportUpdate();
        Request(zvo648::REQ_SET_TRIM, static_cast<uint16_t>(trim1), static_cast<uint16_t>(pass.slot1));
        Sleep(TRIM_PAUSE_648);
        Request(zvo648::REQ_SET_TRIM, static_cast<uint16_t>(trim2), static_cast<uint16_t>(pass.slot2));
        Sleep(pass.pause_ms);
        if (change <= 0)
            break;
    }
    if (pass.copy1 < 0)
        return;
    Request(zvo648::REQ_SET_TRIM, static_cast<uint16_t>(trim1), static_cast<uint16_t>(pass.copy1));
    Sleep(TRIM_PAUSE_648);
    Request(zvo648::REQ_SET_TRIM, static_cast<uint16_t>(trim2), static_cast<uint16_t>(pass.copy2));
    Sleep(TRIM_PAUSE_648);
}
