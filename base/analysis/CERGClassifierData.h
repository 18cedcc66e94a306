// The record of one electroretinogram sweep.
#pragma once

#include <wx/string.h>

#include <cstdint>

// One block of an ERG document, which holds one flash response: where it stands in time
// and in its sweep group, whether it takes part in its group's average, the texts of its
// marks, and the stimulus that evoked it. The document pass fills it; the ERG analysis
// regroups and selects sweeps through group, number_in_group and included. A value type.
class CERGClassifierData
{
public:
    // Seconds from the start of the previous block (for the first block: from the
    // document's reference start time) to the start of this one.
    double start_interval = 0;
    int32_t block_number = 0;
    // The recorded sweep group, from 1; 0 when the block was recorded outside a group.
    int32_t group = 0;
    // The sweep's place in its group, from 1.
    int32_t number_in_group = 0;
    bool included = true;
    // The texts of the block's marks, each followed by "; ".
    wxString mark_texts;
    // The stimulus of the block's first pulse output: its delay, its pulse count and its
    // period (on plus off time), in the output's units.
    float pulse_delay = 0;
    float pulse_count = 0;
    float pulse_period = 0;
    // Seconds between sweeps of the recording.
    float sweep_delay = 0;
};
