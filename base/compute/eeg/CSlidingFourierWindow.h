// The windowed spectra of a signal that arrives one sample at a time.
#pragma once

#include "CZvoFFT.h"

#include <climits>
#include <cstdint>
#include <vector>

// The online band powers' spectra: samples go into a ring of ten windows of N samples; the
// first spectrum comes at the (N + hop)-th sample, from the oldest N samples, and then one
// every hop = N / 5 samples (at least 1) from the window moved on by hop. So a spectrum
// lags the newest sample by hop samples plus the window. Each window is weighted by the
// Blackman window of period N and transformed by CZvoFFT::RealFft (fft of real values,
// scaled by 2 / N); bin m is the frequency m * fs / N.
//
// All storage is allocated at construction; Push allocates nothing. A window of fewer than
// two samples, or one whose length the transform refuses, gives no spectrum.
class CSlidingFourierWindow
{
public:
    explicit CSlidingFourierWindow(int64_t window_length);

    bool HasSpectra() const { return m_usable; }
    int Length() const { return m_length; }
    int Hop() const { return m_hop; }

    // Stores x; true when it completes a window, whose spectrum Re and Im then hold.
    bool Push(float x)
    {
        if (!m_usable)
            return false;
        m_ring[static_cast<size_t>(m_write)] = x;
        if (++m_write == m_capacity)
            m_write = 0;
        if (m_countdown-- >= 2)
            return false;
        m_countdown = m_hop;
        Transform();
        return true;
    }

    // The spectrum's reader reads bins 0 .. last alone (at first every bin).
    void ReadsBinsUpTo(int last) { m_last_bin = last; }
    const double* Re() const { return m_re.data(); }
    const double* Im() const { return m_im.data(); }

    // The Blackman window of period n at k: 0.42 - 0.5 cos(2 pi k / n) + 0.08 cos(4 pi k / n).
    static double BlackmanWeight(int k, int n);

private:
    void Transform();

    CZvoFFT m_fft;
    bool m_usable = false;
    int m_length = 0;   // N
    int m_capacity = 0; // 10 N
    int m_hop = 0;
    int m_countdown = 0;
    int m_write = 0;
    int m_read = 0;
    int m_last_bin = INT_MAX;
    std::vector<float> m_ring;
    std::vector<double> m_window;
    std::vector<double> m_re;
    std::vector<double> m_im;
};
