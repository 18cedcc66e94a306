// The four fixed EEG bands of the EEG display: the band powers of the montage channels per
// second and the band-power table between the cursors use the same edges.
#pragma once

#include "CMontageChannelData.h"

#include <algorithm>
#include <cmath>

// Alpha 8-12 Hz, beta 12-40 Hz, theta 4-7 Hz and delta 1-3 Hz, each from its lower edge up
// to (not including) its upper edge, in the order of the fields of CEEGPower.
class CMontageBands
{
public:
    static constexpr int NUM_BANDS = 4;
    enum
    {
        ALPHA = 0,
        BETA = 1,
        THETA = 2,
        DELTA = 3,
    };

    // Edges in hertz.
    struct Band
    {
        int from_hz;
        int to_hz;
    };
    // Transform bins first .. end - 1; empty when end <= first.
    struct Bins
    {
        int first;
        int end;
    };

    static constexpr Band BANDS[NUM_BANDS] = {{8, 12}, {12, 40}, {4, 7}, {1, 3}};

    // The bins of band over a one-second transform of n points, where bin k lies at about k
    // hertz; only the bins below n / 2 are real frequencies of the segment, so a band
    // above them is cut there (and left empty at low display speeds).
    static Bins OfSecond(int band, int n)
    {
        const int half = std::max(n, 0) / 2;
        return Bins{BANDS[band].from_hz, std::min(BANDS[band].to_hz, half)};
    }

    // The bin of frequency hz in a spectrum of an n-point transform at speed points per
    // second: the whole part of the single-precision hz * n / speed.
    static int Edge(float hz, int n, float speed)
    {
        const float bin = hz * static_cast<float>(n) / speed;
        // No speed, or a frequency beyond any spectrum: nothing below, everything above.
        if (!(speed > 0) || std::isnan(bin))
            return 0;
        return static_cast<int>(std::clamp(bin, -1e9f, 1e9f));
    }

    // The bins of band in such a spectrum, limited to the bins values it holds.
    static Bins OfSpectrum(int band, int n, float speed, int bins)
    {
        const int first = Edge(static_cast<float>(BANDS[band].from_hz), n, speed);
        const int end = Edge(static_cast<float>(BANDS[band].to_hz), n, speed);
        return Bins{std::max(first, 0), std::min(end, bins)};
    }

    static float& Field(CEEGPower& power, int band)
    {
        switch (band) {
        case ALPHA:
            return power.m_alpha;
        case BETA:
            return power.m_beta;
        case THETA:
            return power.m_theta;
        default:
            return power.m_delta;
        }
    }
    static float Field(const CEEGPower& power, int band) { return Field(const_cast<CEEGPower&>(power), band); }
};
