// The channel and mode tables of the analog-front-end recorders, as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CAnalogInChannel;
class CHardwareChannel;

// One mode of an input in the columns every amplifier unit's table has: title, units, the
// display range, two calibration points (units at a raw count), the gain index, the code
// word sent for the mode, the filter codes (high-pass in thousandths of a hertz, low-pass in
// hertz or tenths by mode type), the options code and the mode type that chooses the
// converter.
struct AfeModeRow
{
    const char* title;
    const char* units;
    float range_max;
    float range_min;
    float units1;
    float raw1;
    float units2;
    float raw2;
    int gain;
    uint32_t usb_value;
    int high_pass;
    int low_pass;
    unsigned options;
    int mode_type;
};

// The modes of a run of inputs: inputs first to first + count - 1 (counted from 0) each get
// `reserve` places and the rows in order.
struct AfeInputGroup
{
    int first;
    int count;
    int reserve;
    const AfeModeRow* rows;
    size_t num_rows;
};

// The tables of one model: its input groups in input order; for the EEG unit also the
// electrode label of every input.
struct AfeChannelTable
{
    const AfeInputGroup* groups;
    size_t num_groups;
    int num_inputs;
    const char* const* labels; // num_inputs labels, or null
};

class CAfeModeTable
{
public:
    CAfeModeTable() = delete;

    static const AfeChannelTable& Nesbra();
    static const AfeChannelTable& Tamrel();
    static const AfeChannelTable& Eeg();

    // Empties the channel's table with room for `reserve` modes and appends the rows, title
    // and units through the message catalog; the first row ends up current.
    static void Fill(CHardwareChannel& channel, int reserve, const AfeModeRow* rows, size_t num_rows);
    // Sizes the inputs to the table's count (existing ones stay) and fills every group.
    static void FillInputs(std::vector<CAnalogInChannel>& inputs, const AfeChannelTable& table);
};
