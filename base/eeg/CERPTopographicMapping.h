// What the EEG window's band-power table and head map show.
#pragma once

#include <cstdint>

// The display type with four windows or bands: start and stop of window or band k belong
// to head k of the head map and to column k of the band-power table. Types 1 and 2 read
// them as milliseconds after cursor 1, type 3 as frequencies in hertz; type 0 shows the
// fixed EEG bands and does not use them. A plain value record.
struct CERPTopographicMapping
{
    enum
    {
        POWER = 0,
        MEAN_AMPLITUDE = 1,
        MAX_MIN_AMPLITUDE = 2,
        CUSTOM_POWER = 3,
    };
    static constexpr int NUM_WINDOWS = 4;

    float m_start[NUM_WINDOWS] = {100, 200, 300, 400};
    float m_stop[NUM_WINDOWS] = {200, 300, 400, 500};
    int32_t m_display_type = POWER;
};
