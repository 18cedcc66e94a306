/*
 * Describes the Kondel recorder's six inputs and its one audio output as constant mode rows,
 * together with the output's limits. Inputs hands out one shared table built from a group per
 * input, while FillOutput passes the single output row on to CAfeModeTable::Fill.
 */
#include "CKondelModeTable.h"

#include "CDacChannel.h"

#include <wx/intl.h>

#include <iterator>

namespace {

// The front end's unsigned 24-bit counts, 0 at the negative end of the range.
constexpr float K_FULL_24 = 16777215.0f;
constexpr uint32_t K_GSR_CODE = (1u << 20) + 0x0B10;

constexpr AfeModeRow K_Biopotential(const char* title, int high_pass, int low_pass, unsigned options, int mode_type)
{
    return {title,  wxTRANSLATE("mV"), 200,      -200,    200,      K_FULL_24, -200, 0, 4,
            0x0060, high_pass,         low_pass, options, mode_type};
}

constexpr AfeModeRow K_ECG = K_Biopotential(wxTRANSLATE("ECG"), 700, 25, 1, 114);
constexpr AfeModeRow K_EOG = K_Biopotential(wxTRANSLATE("EOG"), 0, 35, 0, 101);
// The scale is in microvolts, so it spans 200000 to -200000 where K_Biopotential has 200 to -200
// mV. Gain and code are the same, and one count is about 0.024 uV.
constexpr AfeModeRow K_EEG = {
    wxTRANSLATE("EEG"), wxTRANSLATE("uV"), 200, -200, 200000, K_FULL_24, -200000, 0, 4, 0x0060, 500, 35, 1, 114};
constexpr AfeModeRow K_SHORTED = K_Biopotential(wxTRANSLATE("InputShorted"), 0, 10000, 0, 112);
constexpr AfeModeRow K_CALIBRATION = K_Biopotential(wxTRANSLATE("CalSignal"), 0, 10000, 0, 113);
constexpr AfeModeRow K_ADC = {
    wxTRANSLATE("ADC"), wxTRANSLATE("mV"), 2400, -2400, 1, 1, 0, 0, 8, 0x0010, 0, 10000, 0, 101};

// Two rows here have scales centred away from zero. Respiration falls by 1 for each count above
// 8192000; GSR rises by 1 uS for every 2 counts above 8388608, which is half of the 24-bit span.
const AfeModeRow K_INPUT_1[] = {
    K_ECG,
    K_Biopotential(wxTRANSLATE("EMG"), 70000, 10000, 1, 114),
    K_EOG,
    {wxTRANSLATE("Respiration "), wxTRANSLATE("#"), 1200, -1200, -1, 8192001, 0, 8192000, 1, 0x0010, 0, 5, 1, 119},
    {wxTRANSLATE("GSR "), wxTRANSLATE("uS"), 50, 0, 1, 8388610, 0, 8388608, 1, K_GSR_CODE, -1, 3, 0, 102},
    K_EEG,
    K_SHORTED,
    K_CALIBRATION,
    K_ADC,
};
// Input 2's EMG mode leaves the FIR filter's option off.
const AfeModeRow K_INPUT_2[] = {
    K_ECG, K_Biopotential(wxTRANSLATE("EMG"), 70000, 10000, 0, 114), K_EOG, K_EEG, K_SHORTED, K_CALIBRATION, K_ADC,
};
// 0 PSI lies at a tenth of the 24-bit span and 25 PSI at nine tenths, about 536871 counts per PSI.
const AfeModeRow K_PRESSURE[] = {
    {wxTRANSLATE("Pressure"), wxTRANSLATE("PSI"), 10000, 0, 25, 15099494, 0, 1677722, 1, 0, 0, 25, 0, 101}};
// The scale is inverted: 1 V lies 1536 counts below the middle count 8388608.
const AfeModeRow K_PULSE[] = {
    {wxTRANSLATE("Pulse"), wxTRANSLATE("V"), 4, -4, 1, 8387072, 0, 8388608, 1, 0, 0, 5, 0, 118}};
const AfeModeRow K_SPO2[] = {{wxTRANSLATE("SPO2"), wxTRANSLATE("#"), 10, -10, 1, 1, 0, 0, 1, 0, 0, 1, 0, 117}};
const AfeModeRow K_EVENT[] = {{wxTRANSLATE("Event"), wxTRANSLATE("#"), 10, -10, 1, 8388608, 0, 0, 1, 0, -1, -1, 0, 0}};
const AfeModeRow K_RECORD[] = {{wxTRANSLATE("Record"), wxTRANSLATE("Volts"), 3, 0, 100, 63, 0, 0, 1, 0, -1, -1, 0, 0}};

// Each input has its own array here, so the group always covers one input.
template <size_t N> constexpr AfeInputGroup K_Group(int input, const AfeModeRow (&rows)[N])
{
    return {input, 1, static_cast<int>(N), rows, N};
}

const AfeInputGroup K_GROUPS[] = {K_Group(0, K_INPUT_1), K_Group(1, K_INPUT_2), K_Group(2, K_PRESSURE),
                                  K_Group(3, K_PULSE),   K_Group(4, K_SPO2),    K_Group(5, K_EVENT)};

} // namespace

// The values are positional and must follow the member order of DAC_Common_Limits. The extern
// declaration in the header gives this const external linkage.
const DAC_Common_Limits dac_KONDEL_common_limits = {
    1000.0f, 0.0f, 100.0f, 0.001f, 330, 0.00005f, 3.275f, 3.275f, 30000, 3.275f, 2240, 0x00010001u, 0x0000FF7Fu,
};

const AfeChannelTable& CKondelModeTable::Inputs()
{
    // K_GROUPS must cover inputs 0 to NUM_INPUTS - 1; a new input needs both changed.
    static const AfeChannelTable table{K_GROUPS, std::size(K_GROUPS), NUM_INPUTS, nullptr};
    return table;
}

void CKondelModeTable::FillOutput(CDacChannel& output)
{
    CAfeModeTable::Fill(output, 1, K_RECORD, std::size(K_RECORD));
}
