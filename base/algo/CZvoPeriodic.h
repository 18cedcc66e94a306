// Cycle measures over stored channels: rates, periods, cyclic extremes, counts,
// envelopes, beat intervals and breath-by-breath uptake.
#pragma once

#include <wx/stream.h>

#include <cstdint>
#include <deque>
#include <vector>

class CCompChannelSettings;

// Finds cycles with a two-level threshold on a timing series (a cycle opens where the
// timing rises to the upper threshold and ends where it falls below the lower one),
// marks each by the largest data value within it, and turns the cycles into per-sample
// output series. Built from a definition for one computation; one thread at a time.
class CZvoPeriodic
{
public:
    explicit CZvoPeriodic(const CCompChannelSettings& definition);
    virtual ~CZvoPeriodic();
    CZvoPeriodic(const CZvoPeriodic&) = delete;
    CZvoPeriodic& operator=(const CZvoPeriodic&) = delete;

    // Rebuilds the cycle maxima and stretch widths from the first n samples.
    int FindMaxIndices(const std::deque<float>& data, const std::deque<float>& timing, int n);
    // The measure of the definition's subtype, per sample, into out[0..n).
    int CalculatePeriodic(const std::deque<float>& data, const std::deque<float>& timing, std::deque<float>& out,
                          int n);
    // Smoothed first derivative in data units per second (nothing below 7 samples).
    int CalculateDerivative(const std::deque<float>& data, std::deque<float>& out, int n);
    // Beat intervals in milliseconds; 0 after the last beat.
    int CalculateDeltaRR(const std::deque<float>& data, std::deque<float>& out, int n);
    // Breath-by-breath oxygen uptake (or carbon dioxide output for subtype 4).
    int CalculateMetabolicOutput(const std::deque<float>& gas, const std::deque<float>& volume,
                                 std::deque<float>& out, int n);
    // One beat-to-beat interval in seconds per line.
    int ExportRRIntervals(const std::deque<float>& data, wxOutputStream& stream);

    const std::vector<int64_t>& GetMaxIndices() const { return m_max_indices; }
    const std::vector<int64_t>& GetStretchWidths() const { return m_stretch_widths; }

private:
    void ReadPeriodicOptions(int64_t& window);
    double IntervalValue(const std::deque<float>& data, const std::deque<float>& out, int64_t e, int64_t s,
                         int64_t width, double newest) const;
    void CalculateCount(std::deque<float>& out, int64_t n, int64_t window) const;

    float m_upper_threshold = 0.0f;
    float m_lower_threshold = 0.0f;
    bool m_missing_beat_compensation = true;
    int m_subtype = 0;
    float m_sampling_rate = 0.0f;
    std::vector<int64_t> m_max_indices;
    std::vector<int64_t> m_stretch_widths;
    float m_longest_interval = 1.0e9f;
    float m_shortest_interval = -1.0e9f;
    std::vector<double> m_extra_parameters;
};
