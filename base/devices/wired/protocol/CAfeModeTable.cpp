#include "CAfeModeTable.h"

#include "CAnalogInChannel.h"
#include "CChannelMode.h"
#include "CHardwareChannel.h"

#include <wx/intl.h>

#include <iterator>

namespace {

// Counts of the ECG front end: unsigned 24-bit, 0 at the negative end of the range.
constexpr float FULL_24 = 16777215.0f;
constexpr float MID_24 = 8388608.0f;
// Counts of the EEG front end: signed, the 24-bit result in the upper bytes of the word.
constexpr float FULL_EEG = static_cast<float>(0x7FFFFF00);

// ---- Nesbra and Tamrel ------------------------------------------------------------------------

const AfeModeRow RESPIRATION[] = {
    {wxTRANSLATE("Respiration "), wxTRANSLATE("#"), 1200, -1200, 1, 8388610, 0, MID_24, 1, 0x0010, 100, 30, 0, 107},
};

#define AFE_VOLTAGE_RANGES                                                                                             \
    {wxTRANSLATE("200mV"), wxTRANSLATE("mV"), 200, -200, 200, FULL_24, -200, 0, 4, 0x0060, 0, 10000, 0, 0},            \
        {wxTRANSLATE("400mV"), wxTRANSLATE("mV"), 400, -400, 400, FULL_24, -400, 0, 5, 0x0000, 0, 10000, 0, 0},        \
        {wxTRANSLATE("800mV"), wxTRANSLATE("mV"), 800, -800, 800, FULL_24, -800, 0, 6, 0x0030, 0, 10000, 0, 0},        \
        {wxTRANSLATE("1200mV"), wxTRANSLATE("mV"), 1200, -1200, 1200, FULL_24, -1200, 0, 7, 0x0020, 0, 10000, 0, 0},   \
    {                                                                                                                  \
        wxTRANSLATE("2400mV"), wxTRANSLATE("mV"), 2400, -2400, 2400, FULL_24, -2400, 0, 8, 0x0010, 0, 10000, 0, 0      \
    }

const AfeModeRow NESBRA_AMPLIFIER[] = {
    {wxTRANSLATE("ECG"), wxTRANSLATE("mV"), 200, -200, 200, FULL_24, -200, 0, 4, 0x0060, 700, 250, 1, 101},
    AFE_VOLTAGE_RANGES,
};

const AfeModeRow TAMREL_AMPLIFIER[] = {
    {wxTRANSLATE("ECG"), wxTRANSLATE("mV"), 200, -200, 200, FULL_24, -200, 0, 4, 0x0060, 700, 25, 1, 101},
    {wxTRANSLATE("EMG"), wxTRANSLATE("mV"), 200, -200, 200, FULL_24, -200, 0, 4, 0x0060, 7000, 500, 0, 101},
    {wxTRANSLATE("EOG"), wxTRANSLATE("mV"), 200, -200, 200, FULL_24, -200, 0, 4, 0x0060, 0, 35, 0, 101},
    AFE_VOLTAGE_RANGES,
};

#undef AFE_VOLTAGE_RANGES

// The fourth Tamrel input reads with the opposite polarity and serves the accessory.
const AfeModeRow TAMREL_REVERSED[] = {
    {wxTRANSLATE("200mV"), wxTRANSLATE("mV"), 200, -200, -200, FULL_24, 200, 0, 4, 0x0060, 0, 10000, 0, 0},
    {wxTRANSLATE("400mV"), wxTRANSLATE("mV"), 400, -400, -400, FULL_24, 400, 0, 5, 0x0000, 0, 10000, 0, 0},
    {wxTRANSLATE("800mV"), wxTRANSLATE("mV"), 800, -800, -800, FULL_24, 800, 0, 6, 0x0030, 0, 10000, 0, 0},
    {wxTRANSLATE("1200mV"), wxTRANSLATE("mV"), 1200, -1200, -1200, FULL_24, 1200, 0, 7, 0x0020, 0, 10000, 0, 0},
    {wxTRANSLATE("2400mV"), wxTRANSLATE("mV"), 2400, -2400, -2400, FULL_24, 2400, 0, 8, 0x0010, 0, 10000, 0, 0},
    {wxTRANSLATE("EM-640"), wxTRANSLATE("#"), 25, -25, 1, MID_24, 0, 9109504, 1, 0x0810, 0, 10000, 2, 106},
};

const AfeInputGroup NESBRA_GROUPS[] = {
    {0, 1, 1, RESPIRATION, std::size(RESPIRATION)},
    {1, 3, 8, NESBRA_AMPLIFIER, std::size(NESBRA_AMPLIFIER)},
};

const AfeInputGroup TAMREL_GROUPS[] = {
    {0, 1, 1, RESPIRATION, std::size(RESPIRATION)},
    {1, 2, 8, TAMREL_AMPLIFIER, std::size(TAMREL_AMPLIFIER)},
    {3, 1, 6, TAMREL_REVERSED, std::size(TAMREL_REVERSED)},
};

// ---- EEG ----------------------------------------------------------------------------------------

#define AFE_EEG_BANDS                                                                                                  \
    {wxTRANSLATE("DC-250Hz"), wxTRANSLATE("mV"), 180, -180, 187.5f, FULL_EEG, 0, 0, 1, 0x0000, 0, 25000, 0, 101},      \
    {                                                                                                                  \
        wxTRANSLATE("0.5-30Hz"), wxTRANSLATE("mV"), 180, -180, 187.5f, FULL_EEG, 0, 0, 1, 0x0000, 500, 30, 0, 101      \
    }

// A non-zero code word on input 1 puts every EEG input into lead-off measurement.
const AfeModeRow EEG_FIRST[] = {
    AFE_EEG_BANDS,
    {wxTRANSLATE("Lead OFF All Channels"), wxTRANSLATE("kohm"), 180, -180, 23437.5f, FULL_EEG, 0, 0, 1, 0x0001, 0,
     10000, 0, 103},
};

const AfeModeRow EEG_OTHERS[] = {
    AFE_EEG_BANDS,
    {wxTRANSLATE("Lead OFF"), wxTRANSLATE("kohm"), 180, -180, 23437.5f, FULL_EEG, 0, 0, 1, 0x0001, 0, 10000, 0, 103},
};

#undef AFE_EEG_BANDS

const AfeModeRow EEG_GSR[] = {
    {wxTRANSLATE("GSR"), wxTRANSLATE("kohm"), 180, -180, 833.333f, FULL_EEG, 0, 0, 1, 0x0001, 0, 10, 0, 101},
};

const AfeModeRow EEG_EM[] = {
    {wxTRANSLATE("EM"), wxTRANSLATE("V"), 180, -180, 2, FULL_EEG, 0, 0, 1, 0x0000, 0, 10000, 0, 101},
};

const AfeInputGroup EEG_GROUPS[] = {
    {0, 1, 1, EEG_FIRST, std::size(EEG_FIRST)},
    {1, 21, 1, EEG_OTHERS, std::size(EEG_OTHERS)},
    {22, 1, 1, EEG_GSR, std::size(EEG_GSR)},
    {23, 1, 1, EEG_EM, std::size(EEG_EM)},
};

const char* const EEG_LABELS[] = {"FP1", "FP2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz", "C4",  "T4",
                                  "T5",  "P3",  "Pz", "P4", "T6", "O1", "O2", "Oz", "B1", "B2", "GSR", "EM"};

} // namespace

const AfeChannelTable& CAfeModeTable::Nesbra()
{
    static const AfeChannelTable table{NESBRA_GROUPS, std::size(NESBRA_GROUPS), 4, nullptr};
    return table;
}

const AfeChannelTable& CAfeModeTable::Tamrel()
{
    static const AfeChannelTable table{TAMREL_GROUPS, std::size(TAMREL_GROUPS), 4, nullptr};
    return table;
}

const AfeChannelTable& CAfeModeTable::Eeg()
{
    static_assert(std::size(EEG_LABELS) == 24, "one label per EEG input");
    static const AfeChannelTable table{EEG_GROUPS, std::size(EEG_GROUPS), 24, EEG_LABELS};
    return table;
}

void CAfeModeTable::Fill(CHardwareChannel& channel, int reserve, const AfeModeRow* rows, size_t num_rows)
{
    channel.SetNumChModes(reserve, 0);
    for (size_t k = 0; k < num_rows; ++k) {
        const AfeModeRow& row = rows[k];
        const Channel_Mode mode = {row.range_max, row.range_min, row.units1, row.raw1,   row.units2,
                                   row.raw2,      row.gain,      wxString(), wxString(), row.usb_value};
        channel.PushChannelModeSetting(mode, wxGetTranslation(row.units), wxGetTranslation(row.title), row.high_pass,
                                       row.low_pass, row.options, row.mode_type);
    }
}

void CAfeModeTable::FillInputs(std::vector<CAnalogInChannel>& inputs, const AfeChannelTable& table)
{
    inputs.resize(static_cast<size_t>(table.num_inputs));
    for (size_t g = 0; g < table.num_groups; ++g) {
        const AfeInputGroup& group = table.groups[g];
        for (int input = group.first; input < group.first + group.count; ++input)
            Fill(inputs.at(static_cast<size_t>(input)), group.reserve, group.rows, group.num_rows);
    }
}
