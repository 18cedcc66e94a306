/*
 * Holds the input modes of the K7V line as constant rows and picks the set that belongs to a model
 * number. Small constexpr helpers build rows that differ in a few values, arrays gather the rows
 * one kind of input can offer, groups tie an array to a run of inputs, and a channel table joins
 * the groups of one model. ForModel only chooses among finished tables, so callers share read-only
 * data that lasts as long as the program. wxTRANSLATE marks a text for the catalogue but leaves it
 * untranslated, so the rows hold the source strings.
 */
#include "CK7VModeTable.h"

#include <wx/intl.h>

#include <iterator>

namespace {

// The line's samples run from 0 to 65535, 0 at the negative end of a range.
constexpr float V_FULL_16 = 65535.0f;
// V_GSR and V_TM_VYR both use this code, so a change here reaches both modes.
constexpr uint32_t V_GSR_CODE = (1u << 20) + 0x0B10;

// The scale is two pairs of value and sample: range at 65535 and -range at 0. For V_DC_25 that
// spreads 50 mV over 65535 steps, about 0.00076 mV a step.
constexpr AfeModeRow V_Direct(const char* title, float range, int gain, uint32_t code)
{
    return {title, wxTRANSLATE("mV"), range, -range, range, V_FULL_16, -range, 0, gain, code, 0, 10000, 0, 4};
}

// high_pass is in millihertz but low_pass in hertz: 500 and 30 make the 0.5-30Hz row, 100000 and
// 10000 the 100-10kHz one. Range, gain and code equal those of V_DC_25, so a change to them there
// has to be repeated here.
constexpr AfeModeRow V_Band(const char* title, int high_pass, int low_pass, unsigned options = 0)
{
    return {title, wxTRANSLATE("mV"), 25, -25, 25, V_FULL_16, -25, 0, 1, 0x560, high_pass, low_pass, options, 4};
}

constexpr AfeModeRow V_Respiration(const char* title, int high_pass)
{
    return {title, wxTRANSLATE("mV"), 1200, -1200, 1200, V_FULL_16, -1200, 0, 1, 0x810, high_pass, 10, 1, 102};
}

// The gain argument climbs with the range from 0 to 8, but the codes do not climb with it (0x860
// is followed by 0x800, 0x830, 0x820, 0x810), so a code cannot be computed from its neighbour.
constexpr AfeModeRow V_DC_12 = V_Direct(wxTRANSLATE("DC-10kHz 12mV"), 12.5f, 0, 0x460);
constexpr AfeModeRow V_DC_25 = V_Direct(wxTRANSLATE("DC-10kHz 25mV"), 25, 1, 0x560);
constexpr AfeModeRow V_DC_50 = V_Direct(wxTRANSLATE("DC-10kHz 50mV"), 50, 2, 0x660);
constexpr AfeModeRow V_DC_100 = V_Direct(wxTRANSLATE("DC-10kHz 100mV"), 100, 3, 0x760);
constexpr AfeModeRow V_DC_200 = V_Direct(wxTRANSLATE("DC-10kHz 200mV"), 200, 4, 0x860);
constexpr AfeModeRow V_DC_400 = V_Direct(wxTRANSLATE("DC-10kHz 400mV"), 400, 5, 0x800);
constexpr AfeModeRow V_DC_800 = V_Direct(wxTRANSLATE("DC-10kHz 800mV"), 800, 6, 0x830);
constexpr AfeModeRow V_DC_1200 = V_Direct(wxTRANSLATE("DC-10kHz 1200mV"), 1200, 7, 0x820);
constexpr AfeModeRow V_DC_2400 = V_Direct(wxTRANSLATE("DC-10kHz 2400mV"), 2400, 8, 0x810);

constexpr AfeModeRow V_BAND_05_30 = V_Band(wxTRANSLATE("0.5-30Hz 25mV"), 500, 30);
constexpr AfeModeRow V_BAND_01_150 = V_Band(wxTRANSLATE("0.1-150Hz 25mV"), 100, 150);
constexpr AfeModeRow V_BAND_5_10K = V_Band(wxTRANSLATE("5-10kHz 25mV"), 5000, 10000);
constexpr AfeModeRow V_BAND_100_10K = V_Band(wxTRANSLATE("100-10kHz 25mV"), 100000, 10000);
constexpr AfeModeRow V_BAND_05_150 = V_Band(wxTRANSLATE("0.5-150Hz 25mV"), 500, 150);
constexpr AfeModeRow V_BAND_1_150 = V_Band(wxTRANSLATE("1-150Hz 25mV"), 1000, 150);
constexpr AfeModeRow V_BAND_05_300 = V_Band(wxTRANSLATE("0.5-300Hz 25mV"), 500, 300);
constexpr AfeModeRow V_BAND_1_300 = V_Band(wxTRANSLATE("1-300Hz 25mV"), 1000, 300);
// The filters are those of V_BAND_05_30; the options value and the title set this row apart.
constexpr AfeModeRow V_ECG = V_Band(wxTRANSLATE("ECG"), 500, 30, 1);
constexpr AfeModeRow V_HUMAN_ECG = V_Band(wxTRANSLATE("Human ECG"), 500, 30, 1);
constexpr AfeModeRow V_RODENT_ECG = V_Band(wxTRANSLATE("Rodent ECG"), 1000, 150);
constexpr AfeModeRow V_EMG = V_Band(wxTRANSLATE("EMG 25mV"), 100000, 10000, 2);

// The scale pairs 10000 ohm with sample 48900 and 0 ohm with 47000, so 1900 steps cover 10000 ohm,
// about 5.26 ohm a step.
constexpr AfeModeRow V_TM_VYR_OHM = {
    wxTRANSLATE("TM-VYR ohm"), wxTRANSLATE("ohm"), 25, -25, 10000, 48900, 0, 47000, 1, 0x560, 0, 10, 2, 105};
// This scale falls as the sample rises: 0 lies at 65535 and 1 at 32917.
constexpr AfeModeRow V_EM_VYR = {
    wxTRANSLATE("EM-VYR"), wxTRANSLATE("#"), 25, -25, 1, 32917, 0, V_FULL_16, 1, 0x810, 0, 10000, 2, 105};
constexpr AfeModeRow V_GN_VYR = {
    wxTRANSLATE("GN-VYR"), wxTRANSLATE("ohm"), 25, -25, 10000, 48900, 0, 47000, 1, 0x560, 0, 1000, 2, 105};
constexpr AfeModeRow V_RM_VYR = {
    wxTRANSLATE("RM-VYR"), wxTRANSLATE("#"), 25, -25, 25, V_FULL_16, -25, 0, 1, 0x560, 0, 3, 0, 107};
// Pairing 1 with 1 and 0 with 0 makes the scale one to one.
constexpr AfeModeRow V_GSR = {wxTRANSLATE("GSR"), wxTRANSLATE("uS"), 50, 0, 1, 1, 0, 0, 1, V_GSR_CODE, -1, 8, 0, 102};
// Samples 0 and 1 are paired with -644 and about -642.415, a slope of about 1.5846 deg C a step,
// so 0 deg C falls near sample 406.
constexpr AfeModeRow V_TM_VYR = {wxTRANSLATE("TM-VYR"),
                                 wxTRANSLATE("deg C"),
                                 1200,
                                 -1200,
                                 -642.4154052734375f,
                                 1,
                                 -644,
                                 0,
                                 1,
                                 V_GSR_CODE,
                                 -1,
                                 8,
                                 2,
                                 104};

#define K7V_DC_ROWS V_DC_12, V_DC_25, V_DC_50, V_DC_100, V_DC_200, V_DC_400, V_DC_800, V_DC_1200, V_DC_2400
// VYR_AMPLIFIER appends V_EMG after these rows, so the shared modes keep the same positions in
// both arrays. Inserting a row in the middle shifts the later ones in both.
#define K7V_AMPLIFIER_ROWS                                                                                             \
    V_BAND_05_30, V_BAND_01_150, V_BAND_5_10K, V_BAND_100_10K, K7V_DC_ROWS, V_ECG, V_TM_VYR_OHM, V_EM_VYR, V_GN_VYR,   \
        V_RM_VYR

const AfeModeRow K7V_SENSOR[] = {V_GSR,
                                 V_Respiration(wxTRANSLATE("Resp 0.01-10"), 10),
                                 V_Respiration(wxTRANSLATE("Resp 0.02-10"), 20),
                                 V_Respiration(wxTRANSLATE("Resp 0.05-10"), 50),
                                 V_Respiration(wxTRANSLATE("Resp 0.1-10"), 100),
                                 V_TM_VYR,
                                 V_GN_VYR};
const AfeModeRow K7V_AMPLIFIER[] = {K7V_AMPLIFIER_ROWS};
const AfeModeRow VYR_AMPLIFIER[] = {K7V_AMPLIFIER_ROWS, V_EMG};
const AfeModeRow ECG12_AMPLIFIER[] = {V_BAND_05_30,  V_BAND_01_150, K7V_DC_ROWS,   V_HUMAN_ECG,
                                      V_BAND_05_150, V_BAND_1_150,  V_BAND_05_300, V_BAND_1_300};
// The same modes in the same order as K7V_SENSOR; only the titles of the respiration rows differ.
const AfeModeRow GSR_SENSOR[] = {V_GSR,
                                 V_Respiration(wxTRANSLATE("Resp1 "), 10),
                                 V_Respiration(wxTRANSLATE("Resp2"), 20),
                                 V_Respiration(wxTRANSLATE("Resp3"), 50),
                                 V_Respiration(wxTRANSLATE("Resp4"), 100),
                                 V_TM_VYR,
                                 V_GN_VYR};
const AfeModeRow ECG6_AMPLIFIER[] = {V_HUMAN_ECG, V_RODENT_ECG, V_DC_25, V_DC_50, V_DC_100};

#undef K7V_AMPLIFIER_ROWS
#undef K7V_DC_ROWS

// N is deduced from the array, so a row added to a table is counted without a change here. count
// is the number of neighbouring inputs, from first on, that share the rows.
template <size_t N> constexpr AfeInputGroup V_Group(int first, int count, const AfeModeRow (&rows)[N])
{
    return {first, count, static_cast<int>(N), rows, N};
}

// Input 0 gets the sensor modes and inputs 1 to 3 the amplifier modes.
const AfeInputGroup K7V_GROUPS[] = {V_Group(0, 1, K7V_SENSOR), V_Group(1, 3, K7V_AMPLIFIER)};
const AfeInputGroup ECG12_GROUPS[] = {V_Group(0, 8, ECG12_AMPLIFIER)};
const AfeInputGroup VYR8_GROUPS[] = {V_Group(0, 8, VYR_AMPLIFIER)};
const AfeInputGroup VYR4_GROUPS[] = {V_Group(0, 4, VYR_AMPLIFIER)};
const AfeInputGroup GSR_GROUPS[] = {V_Group(0, 1, GSR_SENSOR)};
const AfeInputGroup ECG6_GROUPS[] = {V_Group(0, 2, ECG6_AMPLIFIER)};

// inputs has to equal the sum of the group counts, as 1 + 3 = 4 does for K7V_GROUPS; nothing here
// checks it.
template <size_t N> constexpr AfeChannelTable V_Table(const AfeInputGroup (&groups)[N], int inputs)
{
    return {groups, N, inputs, nullptr};
}

} // namespace

const AfeChannelTable& CK7VModeTable::ForModel(int model)
{
    static const AfeChannelTable k7v = V_Table(K7V_GROUPS, 4);
    static const AfeChannelTable ecg12 = V_Table(ECG12_GROUPS, 8);
    static const AfeChannelTable vyr8 = V_Table(VYR8_GROUPS, 8);
    static const AfeChannelTable vyr4 = V_Table(VYR4_GROUPS, 4);
    static const AfeChannelTable gsr = V_Table(GSR_GROUPS, 1);
    static const AfeChannelTable ecg6 = V_Table(ECG6_GROUPS, 2);
    switch (model) {
    case 25:
        return ecg12;
    case 26:
        return vyr8;
    case 27:
        return vyr4;
    case 34:
        return gsr;
    case 36:
        return ecg6;
    // Model 24 has no case of its own and arrives here too, so a new model without a case silently
    // gets the four-input tables.
    default:
        return k7v;
    }
}
