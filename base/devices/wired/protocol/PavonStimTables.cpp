/*
 * Defines the constant mode rows, output limits and starting commands of the stimulator unit; row
 * order matters, since the first monitor row is the default.
 */
#include "PavonStimTables.h"

namespace pavonstim {

namespace {

// Every row: gain index 1, USB value 0 (the unit takes neither), the linear converter.
constexpr int MONITOR_MODE_TYPE = 101;
constexpr int MONITOR_LOW_PASS = 25000;

} // namespace

const std::array<CTevraModeRow, 3> MONITOR_MODES = {{
    {CTevraModeRow::Linear(180, -180, 1, 1, 0, 0), "#", "IM_ADC", 0, MONITOR_LOW_PASS, 0, MONITOR_MODE_TYPE},
    {CTevraModeRow::Linear(180, -180, 20, 4096, 0, 2048), "V", "CV_ADC", 0, MONITOR_LOW_PASS, 0, MONITOR_MODE_TYPE},
    {CTevraModeRow::Linear(100, -100, 111, 4096, 0, 2048), "mA", "CC_ADC", 0, MONITOR_LOW_PASS, 0, MONITOR_MODE_TYPE},
}};

const std::array<CTevraModeRow, 2> OUTPUT_MODES = {{
    {CTevraModeRow::Linear(100, 0, 20, 4096, 0, 2048), "V", "Record", -1, -1, 0, 0},
    {CTevraModeRow::Linear(100, 0, 100, 4096, 0, 2048), "mA", "Record", -1, -1, 0, 0},
}};

// The longest time, 3.275 s, is 65500 steps of 0.00005 s, so these three values must change
// together.
const DAC_Common_Limits dac_PAVONHV_common_limits = {
    1000.0f, -100.0f, 100.0f, 0.5f, 8, 0.00005f, 10.0f, 0.00025f, 65500, 3.275f, 16, 0x00000105u, 0x00010310u,
};

// The levels 2560 and 1536 lie 512 counts either side of the 2048 midpoint, which makes the pulse
// bipolar.
const std::array<uint32_t, RECORD_WORDS> DEFAULT_RECORD = {25, 3, 4, 10, 0, 2560, 1536, 2048};
// The low bits count 50 µs steps: 0x14 is 20 steps, 1 ms, and 100 steps are the 5 ms pause.
const std::array<uint32_t, 3> DEFAULT_PULSES = {0xC0000014u, 0x80000014u, 100u};

} // namespace pavonstim
