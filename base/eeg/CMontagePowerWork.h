// The transform of one-second segments of montage channels into their EEG band powers.
#pragma once

#include "CMontageChannelData.h"
#include "CZvoFFT.h"

#include <vector>

class CDisplayChannel;

// The window and work arrays of one power run, made once for every segment of every
// channel of the run: a segment is one second of display points, so all channels share
// the length.
class CMontagePowerWork
{
public:
    // Segments of the display speed (points per second) truncated toward zero.
    explicit CMontagePowerWork(float display_speed);

    // Channels shown in millivolts are analysed in microvolts: 1000 for a unit text that
    // holds "mv" in any case, else 1.
    static float UnitFactor(const CDisplayChannel& channel);
    // The segment length; below 1 there is no segment.
    int Length() const { return m_n; }

    // The band powers of the segment of n points from start: active minus reference (the
    // active values alone without a reference), times factor, less its mean, under the Blackman window,
    // transformed and squared bin by bin. False, with power untouched, when the transform
    // cannot factor the length.
    bool Segment(const CDisplayChannel& active, const CDisplayChannel* reference, int start, float factor,
                 CEEGPower& power);

    // Adds the bin powers 0 .. n / 2 - 1 of the same transform to spectrum (which holds at
    // least n / 2 entries). False, with spectrum untouched, when the transform cannot factor
    // the length.
    bool AddSpectrum(const CDisplayChannel& active, const CDisplayChannel* reference, int start, float factor,
                     std::vector<double>& spectrum);

private:
    // The windowed segment into m_re and m_im, transformed; false when it cannot be.
    bool Transform(const CDisplayChannel& active, const CDisplayChannel* reference, int start, float factor);
    // The display values start .. start + n - 1 of a channel, 0 beyond its buffer.
    void Read(const CDisplayChannel& channel, int start, std::vector<float>& values) const;

    int m_n = 0;
    std::vector<double> m_window;
    std::vector<double> m_re;
    std::vector<double> m_im;
    std::vector<float> m_active;
    std::vector<float> m_reference;
    CZvoFFT m_fft;
};
