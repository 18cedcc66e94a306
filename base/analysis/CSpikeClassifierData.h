// The record of one detected spike.
#pragma once

#include <cstdint>

// One spike found by the spike search: its height and half-height width, where it lies in
// its block and in the recording, and the type the spike analysis sorts it into. A list of
// records always ends with two summaries, the smallest and then the largest height and
// width over the spikes; their other fields stay as the first call of the search left
// them. A value type.
class CSpikeClassifierData
{
public:
    // The sample at the spike's peak, in channel units.
    double m_height = 0;
    // Microseconds the spike stays above half its height.
    double m_width = 0;
    // Not used by the search; 0 in a spike, the starting extreme in a summary.
    double m_reserved = 0;
    // The peak's sample index in its block.
    int64_t m_block_index = 0;
    // The spike's type, 0 for none; the spike analysis writes it.
    int32_t m_type_code = 0;
    // The peak's position in samples from the start of the recording.
    int64_t m_position = 0;
};
