// Synthetic ECG series for the detector tests: piecewise-linear waves around R positions.
#pragma once

#include "CMobdStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

namespace zvotest {

// A triangle of the given height and half width, offset samples from each R wave.
struct EcgWave
{
    int offset;
    double height;
    int half_width;
};

// The R wave: one unit high, five samples up and five down.
inline const EcgWave R_WAVE{0, 1.0, 5};

// The waves at every R position, on a constant baseline, over n samples.
inline std::deque<float> EcgTrain(size_t n, const std::vector<int>& r_positions, const std::vector<EcgWave>& waves,
                                  double baseline = 0)
{
    std::vector<double> x(n, baseline);
    for (int r : r_positions) {
        for (const EcgWave& w : waves) {
            for (int k = -w.half_width; k <= w.half_width; ++k) {
                const int i = r + w.offset + k;
                if (i >= 0 && i < static_cast<int>(n))
                    x[static_cast<size_t>(i)] += w.height * (w.half_width - std::abs(k)) / w.half_width;
            }
        }
    }
    return std::deque<float>(x.begin(), x.end());
}

// R positions from first on, every `interval` samples, while below end.
inline std::vector<int> EveryInterval(int first, int interval, int end)
{
    std::vector<int> r;
    for (int i = first; i < end; i += interval)
        r.push_back(i);
    return r;
}

// The largest value of the R search's own smoothed MOBD stream over the series.
inline double MobdMaximum(const std::deque<float>& x)
{
    CMobdStream mobd;
    double largest = 0;
    for (float v : x)
        largest = std::max(largest, static_cast<double>(mobd.Consume(v)));
    return largest;
}

// A lead as a recording shows it: P, Q, R, S and T waves shaped by the QRS width and the
// P-R and R-T spans, a heart rate that varies by a few percent from beat to beat, baseline
// wander and a little noise, all from a fixed seed. The R waves are one unit high before
// the amplitude factor.
struct EcgLead
{
    double sample_rate = 1000;
    double heart_rate = 72; // beats per minute
    double qrs_ms = 80;
    double pr_ms = 160;
    double rt_ms = 280;
    double seconds = 300;
    // The amplitude at the start and at the end; the factor runs linearly between them.
    double amplitude_start = 1.0;
    double amplitude_end = 1.0;

    std::deque<float> samples;
    std::vector<int64_t> r_positions;

    void Generate()
    {
        const int64_t n = int64_t(seconds * sample_rate);
        std::vector<double> x(size_t(n), 0.0);
        uint32_t seed = 12345;
        auto uniform = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24) - 0.5;
        };
        const double qrs = qrs_ms * sample_rate / 1000;
        const std::vector<EcgWave> waves = {
            {-int(pr_ms * sample_rate / 1000), 0.12, std::max(1, int(qrs / 2))},
            {-int(qrs / 4), -0.1, std::max(1, int(qrs / 8))},
            {0, 1.0, std::max(2, int(qrs / 4))},
            {int(qrs / 4), -0.25, std::max(1, int(qrs / 8))},
            {int(rt_ms * sample_rate / 1000), 0.3, std::max(2, int(qrs))},
        };
        const double interval = 60.0 * sample_rate / heart_rate;
        r_positions.clear();
        for (double r = interval; r < double(n) - interval; r += interval * (1.0 + 0.08 * uniform()))
            r_positions.push_back(int64_t(r));
        for (int64_t r : r_positions) {
            const double factor =
                amplitude_start + (amplitude_end - amplitude_start) * double(r) / double(std::max<int64_t>(n, 1));
            for (const EcgWave& w : waves) {
                for (int k = -w.half_width; k <= w.half_width; ++k) {
                    const int64_t i = r + w.offset + k;
                    if (i >= 0 && i < n)
                        x[size_t(i)] += factor * w.height * (w.half_width - std::abs(k)) / w.half_width;
                }
            }
        }
        for (int64_t i = 0; i < n; ++i)
            x[size_t(i)] += 0.1 * std::sin(2 * M_PI * 0.25 * double(i) / sample_rate) + 0.01 * uniform();
        samples.assign(x.begin(), x.end());
    }

    // An artefact at sample `at`: a jump of `height` over two samples that decays back with
    // a time constant of 50 ms, as an electrode pop or a cable knock leaves it.
    void AddArtefact(int64_t at, double height)
    {
        const double tau = 0.05 * sample_rate;
        for (int64_t i = at; i < int64_t(samples.size()); ++i) {
            const double rise = i == at ? 0.5 : 1.0;
            const double decay = std::exp(-double(i - at - 1) / tau);
            if (decay < 1e-6)
                break;
            samples[size_t(i)] += float(height * rise * std::min(1.0, decay));
        }
    }
};

// Found and missed beats of a detection against the lead's R positions: a detection within
// `window` samples of a beat not taken yet finds it. The first and the last beat count
// neither way, as the search cannot close a cycle around them.
struct EcgBeatScore
{
    int found = 0;
    int missed = 0;
    int false_beats = 0;
    double Sensitivity() const { return found / double(std::max(found + missed, 1)); }
    double Predictivity() const { return found / double(std::max(found + false_beats, 1)); }
};

inline EcgBeatScore ScoreBeats(const std::vector<int64_t>& detections, const std::vector<int64_t>& beats,
                               int64_t window)
{
    EcgBeatScore score;
    std::vector<bool> taken(beats.size(), false);
    auto counted = [&beats](size_t b) { return b > 0 && b + 1 < beats.size(); };
    for (int64_t d : detections) {
        size_t b = 0;
        while (b < beats.size() && (taken[b] || std::llabs(beats[b] - d) > window))
            ++b;
        if (b == beats.size()) {
            ++score.false_beats;
            continue;
        }
        taken[b] = true;
        if (counted(b))
            ++score.found;
    }
    for (size_t b = 0; b < beats.size(); ++b) {
        if (counted(b) && !taken[b])
            ++score.missed;
    }
    return score;
}

} // namespace zvotest
