// The positions of twenty electrodes of the 10-20 system on the head.
#pragma once

#include <cstddef>

// Points on the unit sphere: x toward the front of the head, y toward the left ear, z toward
// the vertex. The values are measured ones, so left and right entries are not exact mirror
// images. The EEG recorder gives its first twenty inputs these positions in table order.
class CElectrodePositions1020
{
public:
    struct Entry
    {
        const char* name;
        float x;
        float y;
        float z;
    };

    static constexpr size_t COUNT = 20;

    CElectrodePositions1020() = delete;

    // Entries 0 to COUNT - 1: Fp1, Fp2, F7, F3, Fz, F4, F8, T3, C3, Cz, C4, T4, T5, P3, Pz, P4,
    // T6, O1, O2, Oz; null beyond them.
    static const Entry* At(size_t index);
};
