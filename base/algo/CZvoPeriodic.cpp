/*
 * Turns the cycles found on a timing series into measures written per sample. The interval
 * calculations first call FindMaxIndices, which refills the two member lists of maxima and stretch
 * widths, then walk neighbouring maxima as intervals and write through Fill, whose writing
 * position moves from left to right. CalculatePeriodic also uses its output as working space: for
 * the slope subtypes the derivative goes there first, and an interval's slopes are read just
 * before its measure overwrites them. The lists belong to the latest call, so calls on one object
 * must not overlap.
 */
#include "CZvoPeriodic.h"

#include "CCompChannelSettings.h"
#include "CUtilityFunctions.h"
#include "wxCLocaleTextOutputStream.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace {

// The numbers are those the definition stores in m_subtype, so they must keep their values. RATE
// and ENVELOPE are also the ends of the range CalculatePeriodic accepts; a subtype added outside
// them would read as zero.
enum Subtype
{
    RATE = 0,
    FREQUENCY = 1,
    PERIOD = 2,
    CYCLIC_MAX = 3,
    CYCLIC_MIN = 4,
    CYCLIC_MEAN = 5,
    MAX_SLOPE = 6,
    MIN_SLOPE = 7,
    MEAN_SLOPE = 8,
    RMS = 9,
    MAX_MIN = 10,
    COUNT = 11,
    DELTA_PP = 12,
    ON_TIME = 13,
    OFF_TIME = 14,
    DUTY_CYCLE = 15,
    ENVELOPE = 16
};

// CalculateMetabolicOutput reads m_subtype by a numbering of its own: 4 selects carbon dioxide
// there, while CalculatePeriodic takes 4 as CYCLIC_MIN.
constexpr int kSubtypeCO2 = 4;
// The derivative at one sample spans six neighbours, and the edges copy their values from indices
// 3 and n - 4, which both exist and are computed from 7 samples on.
constexpr int kDerivativeMinimum = 7;

// "%g" of the value with a point, whatever the user's locale.
wxString FormatWithPoint(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return wxString::FromUTF8(text.str());
}

// Writes value into out[from .. min(to, n)) and returns the new writing position.
int64_t Fill(std::deque<float>& out, int64_t from, int64_t to, int64_t n, double value)
{
    const int64_t end = std::min(to, n);
    const float v = static_cast<float>(value);
    for (int64_t i = from; i < end; ++i)
        out[static_cast<size_t>(i)] = v;
    // An empty range leaves the position where it was instead of moving it back: from 50 to 30
    // writes nothing and returns 50.
    return std::max(from, end);
}

// First index of the smallest (or, with largest, the largest) value of s[from .. to).
int64_t IndexOfExtreme(const std::deque<float>& s, int64_t from, int64_t to, bool largest)
{
    // An empty range returns from itself, so from must be a valid index for callers that read the
    // value there. The strict comparisons below keep the first of equal extremes.
    int64_t best = from;
    for (int64_t i = from + 1; i < to; ++i)
    {
        const float v = s[static_cast<size_t>(i)];
        if (largest ? v > s[static_cast<size_t>(best)] : v < s[static_cast<size_t>(best)])
            best = i;
    }
    return best;
}

}  // namespace

// Settings 0, 1 and 2 are the sampling rate, the upper and the lower threshold. They are narrowed
// to float, the type of the samples they are compared with.
CZvoPeriodic::CZvoPeriodic(const CCompChannelSettings& definition)
    : m_upper_threshold(static_cast<float>(definition.m_parameters[1])),
      m_lower_threshold(static_cast<float>(definition.m_parameters[2])),
      m_subtype(definition.m_subtype),
      m_sampling_rate(static_cast<float>(definition.m_parameters[0])),
      m_extra_parameters(definition.m_extra_parameters)
{
    m_max_indices.reserve(100);
    m_stretch_widths.reserve(100);
}

CZvoPeriodic::~CZvoPeriodic() = default;

// Two thresholds keep ripple from splitting a cycle. With upper 1.0 and lower 0.5, the timing
// values 0.2, 1.1, 0.7, 0.9, 0.4 give one stretch, samples 1 to 3, of width 3. A stretch still
// open at the last sample is recorded too. Maxima and widths are pushed together, so index i means
// the same cycle in both lists.
int CZvoPeriodic::FindMaxIndices(const std::deque<float>& data, const std::deque<float>& timing, int n)
{
    m_max_indices.clear();
    m_stretch_widths.clear();
    const int64_t count = std::min<int64_t>(n, static_cast<int64_t>(std::min(data.size(), timing.size())));
    const float upper = m_upper_threshold;
    const float lower = m_lower_threshold;
    int64_t i = 0;
    while (i < count)
    {
        // A sample that is not at or above the upper threshold (a not-a-number one
        // included) is passed over: it opens nothing.
        while (i < count && !(timing[static_cast<size_t>(i)] >= upper))
            ++i;
        if (i >= count)
            break;
        const int64_t begin = i;
        float maximum = data[static_cast<size_t>(i)];
        int64_t at = i;
        while (i < count && timing[static_cast<size_t>(i)] >= lower)
        {
            // With >= the last of several equal maxima marks the cycle.
            if (data[static_cast<size_t>(i)] >= maximum)
            {
                maximum = data[static_cast<size_t>(i)];
                at = i;
            }
            ++i;
        }
        // At or above the upper threshold but below the lower one (thresholds the
        // wrong way round): no stretch, step over the sample.
        if (i == begin)
        {
            ++i;
            continue;
        }
        // A maximum at index 0 is dropped. The recorded indices rise strictly, so the interval
        // lengths computed from them are at least 1 and can be divided by.
        if (at > 0 && (m_max_indices.empty() || at > m_max_indices.back()))
        {
            m_max_indices.push_back(at);
            m_stretch_widths.push_back(i - begin);
        }
    }
    return 0;
}

// Options by position: 0 the counting window in seconds, 1 switches the interval limits on, 2 and
// 3 the lowest and highest rate per minute, 4 the missing-beat compensation.
void CZvoPeriodic::ReadPeriodicOptions(int64_t& window)
{
    const std::vector<double>& extra = m_extra_parameters;
    const size_t e = extra.size();
    window = e >= 1 ? static_cast<int64_t>(extra[0] * m_sampling_rate) : 0;
    // The low rate gives the long limit: at 200 samples per second, 40 and 180 per minute become
    // intervals of 300 and about 66.7 samples. Without this the limits stay at plus and minus 1e9,
    // and ordinary intervals pass.
    if (e >= 4 && extra[1] > 0.0)
    {
        m_longest_interval = static_cast<float>(m_sampling_rate * 60.0 / extra[2]);
        m_shortest_interval = static_cast<float>(m_sampling_rate * 60.0 / extra[3]);
    }
    // A list shorter than five entries turns the compensation off, although the member starts as
    // true.
    m_missing_beat_compensation = e >= 5 && extra[4] != 0.0;
}

// The value of one interval e .. s-1 for every subtype but Count and Envelop.
double CZvoPeriodic::IntervalValue(const std::deque<float>& data, const std::deque<float>& out, int64_t e, int64_t s,
                                   int64_t width, double newest) const
{
    const double rate = m_sampling_rate;
    const double length = static_cast<double>(s - e);
    auto d = [&data](int64_t i) { return data[static_cast<size_t>(i)]; };
    auto slope = [&out](int64_t i) { return out[static_cast<size_t>(i)]; };
    switch (m_subtype)
    {
    case RATE: return 60.0 * rate / length;
    case FREQUENCY: return rate / length;
    case PERIOD: return length / rate;
    // e is the maximum that opens the interval, so no search is needed.
    case CYCLIC_MAX: return d(e);
    case CYCLIC_MIN:
    {
        float v = d(e);
        for (int64_t i = e + 1; i < s; ++i)
            v = std::min(v, d(i));
        return v;
    }
    case CYCLIC_MEAN:
    {
        float sum = 0.0f;
        for (int64_t i = e; i < s; ++i)
            sum += d(i);
        return sum / length;
    }
    case MAX_SLOPE:
    {
        // Starting from 0 means that an interval with falling slopes alone gives 0, not its least
        // negative slope. MIN_SLOPE mirrors this.
        float v = 0.0f;
        for (int64_t i = e; i < s; ++i)
            v = std::max(v, slope(i));
        return v;
    }
    case MIN_SLOPE:
    {
        float v = 0.0f;
        for (int64_t i = e; i < s; ++i)
            v = std::min(v, slope(i));
        return v;
    }
    case MEAN_SLOPE:
    {
        float sum = 0.0f;
        for (int64_t i = e; i < s; ++i)
            sum += slope(i);
        return sum / static_cast<float>(s - e);
    }
    case RMS:
    {
        float sum = 0.0f;
        for (int64_t i = e; i < s; ++i)
            sum += d(i) * d(i);
        return std::sqrt(sum / length);
    }
    case MAX_MIN:
    {
        double lo = d(e), hi = d(e);
        for (int64_t i = e + 1; i < s; ++i)
        {
            lo = std::min<double>(lo, d(i));
            hi = std::max<double>(hi, d(i));
        }
        return hi - lo;
    }
    // The change against the preceding interval in milliseconds: 104 samples after 100 at 200 per
    // second give 20. The first interval has no predecessor and gives 0.
    case DELTA_PP: return newest == 0.0 ? 0.0 : (length - newest) * 1000.0 / rate;
    case ON_TIME: return width * 1000.0 / rate;
    case OFF_TIME: return (length - width) * 1000.0 / rate;
    // The stretch width as a percentage of the interval: width 30 in 120 samples gives 3000 / 120
    // = 25.
    case DUTY_CYCLE: return static_cast<double>(static_cast<int64_t>(100 * width)) / length;
    default: return 0.0;
    }
}

// Without a window the output is a running count that steps up at each maximum. With one, the
// samples of a closed window get its total: for window 100 and maxima at 30, 60 and 120, samples 0
// to 99 read 2 and the rest read 1.
void CZvoPeriodic::CalculateCount(std::deque<float>& out, int64_t n, int64_t window) const
{
    int64_t p = 0;
    int64_t c = 0;
    int64_t window_end = window;
    for (const int64_t x : m_max_indices)
    {
        const double v = static_cast<double>(c);
        if (window <= 0)
            p = Fill(out, p, x, n, v);
        else if (x > window_end)
        {
            p = Fill(out, p, window_end, n, v);
            window_end += window;
            c = 0;
        }
        // The maximum is counted after the filling, so when it closes a window it becomes the
        // first of the next one.
        ++c;
    }
    Fill(out, p, n, n, static_cast<double>(c));
}

int CZvoPeriodic::CalculatePeriodic(const std::deque<float>& data, const std::deque<float>& timing,
                                    std::deque<float>& out, int n)
{
    if (n <= 0)
        return 0;
    // Writing stops at the size of out, while the cycle search clips n to the input series by
    // itself.
    const int64_t count = std::min<int64_t>(n, static_cast<int64_t>(out.size()));
    FindMaxIndices(data, timing, n);
    const bool slopes = m_subtype == MAX_SLOPE || m_subtype == MIN_SLOPE || m_subtype == MEAN_SLOPE;
    if (slopes)
    {
        // Too short a record for the derivative: it reads as zero everywhere.
        if (n < kDerivativeMinimum)
            Fill(out, 0, count, count, 0.0);
        else
            CalculateDerivative(data, out, n);
    }
    const size_t maxima = m_max_indices.size();
    if (maxima == 0)
    {
        // Unlike the other paths, this one resizes out to n samples.
        out.clear();
        out.resize(static_cast<size_t>(n), 0.0f);
        return 0;
    }
    int64_t window = 0;
    ReadPeriodicOptions(window);
    if (m_subtype == COUNT)
    {
        CalculateCount(out, count, window);
        return 0;
    }
    if (maxima < 2 || m_subtype < RATE || m_subtype > ENVELOPE)
    {
        Fill(out, 0, count, count, 0.0);
        return 0;
    }
    int64_t p = 0;
    double v = 0.0;
    double oldest = 0.0, middle = 0.0, newest = 0.0;
    double previous_amplitude = 0.0;
    int64_t e = m_max_indices[0];
    for (size_t i = 1; i < maxima; ++i)
    {
        int64_t s = m_max_indices[i];
        double length = static_cast<double>(s - e);
        // oldest stays 0 until earlier intervals have moved through all three places, so no beat
        // is inserted before there is a history to compare with.
        if (m_missing_beat_compensation && oldest > 0.0)
        {
            const float r = static_cast<float>((oldest + middle + newest) / 3.0);
            // With a mean of 100 samples, an interval of 210 lies between 180 and 250 and is cut
            // in 2: a virtual maximum at e + 105, then the remaining 105. From 6.5 times the mean
            // on, k stays 0 and the interval is taken whole.
            if (length > 1.8 * r)
            {
                int k = 0;
                if (length < 2.5 * r)
                    k = 2;
                else if (length < 3.5 * r)
                    k = 3;
                else if (length < 4.5 * r)
                    k = 4;
                else if (length < 5.5 * r)
                    k = 5;
                else if (length < 6.5 * r)
                    k = 6;
                // The step must be at least one sample. Otherwise e would not move while i is set
                // back, and the loop would not end.
                if (k > 0 && static_cast<int64_t>(length / k) > 0)
                {
                    // A missed beat: a virtual maximum splits the interval, and the real
                    // maximum closes the next one again.
                    s = e + static_cast<int64_t>(length / k);
                    length = static_cast<double>(s - e);
                    --i;
                }
            }
        }
        const int64_t width = m_stretch_widths[i];
        // An interval outside the limits leaves v alone, so its samples repeat the last accepted
        // value.
        if (m_shortest_interval < length && length < m_longest_interval)
        {
            if (m_subtype == ENVELOPE)
            {
                double lo = data[static_cast<size_t>(e)], hi = lo;
                for (int64_t t = e + 1; t < s; ++t)
                {
                    lo = std::min<double>(lo, data[static_cast<size_t>(t)]);
                    hi = std::max<double>(hi, data[static_cast<size_t>(t)]);
                }
                const double amplitude = hi - lo;
                for (; p < s && p < count; ++p)
                {
                    // x runs from -2 to nearly 2 over the interval, so the error function blends
                    // smoothly from the previous amplitude to this one; halfway, x is 0 and the
                    // value is their mean. Samples before the first maximum have x below -2 and
                    // stay near the starting amplitude of 0.
                    const double x = static_cast<double>(4 * (p - e)) / length - 2.0;
                    const float value = static_cast<float>(
                        previous_amplitude + (amplitude - previous_amplitude) * (1.0 + CUtilityFunctions::erf(x)) / 2.0);
                    out[static_cast<size_t>(p)] = value;
                    v = value;
                }
                previous_amplitude = amplitude;
            }
            else
                v = IntervalValue(data, out, e, s, width, newest);
            // An accepted interval shifts the history. A rejected one just replaces newest, so the
            // two older lengths remain.
            oldest = middle;
            middle = newest;
            newest = length;
        }
        else
            newest = length;
        // An interval's value covers its own samples, and the first one also fills from sample 0.
        // After an envelope p has already reached s, and nothing more is written.
        p = Fill(out, p, s, count, v);
        e = s;
    }
    Fill(out, p, count, count, v);
    return 0;
}

// Data and out must be different series, because a step rereads two samples behind the one it
// writes.
int CZvoPeriodic::CalculateDerivative(const std::deque<float>& data, std::deque<float>& out, int n)
{
    if (n < kDerivativeMinimum || static_cast<int64_t>(data.size()) < n || static_cast<int64_t>(out.size()) < n)
        return 0;
    const float rate = m_sampling_rate;
    auto d = [&data](int m) { return data[static_cast<size_t>(m)]; };
    for (int m = 2; m <= n - 4; ++m)
    {
        // The difference of two three-sample sums, divided by 3 for the means and by 3 for their
        // distance. A ramp rising 1 per sample gives a sum of 9, hence a slope equal to the
        // sampling rate.
        const float sum = d(m + 1) + d(m + 2) + d(m + 3) - d(m - 2) - d(m - 1) - d(m);
        out[static_cast<size_t>(m)] = sum * rate / 9.0f;
    }
    for (int m = 0; m < 3; ++m)
    {
        out[static_cast<size_t>(m)] = out[3];
        out[static_cast<size_t>(n - 1 - m)] = out[static_cast<size_t>(n - 4)];
    }
    return 0;
}

// The series serves as its own timing. Maxima at 100 and 300 with 250 samples per second give 800
// ms, written to samples 0 to 299.
int CZvoPeriodic::CalculateDeltaRR(const std::deque<float>& data, std::deque<float>& out, int n)
{
    if (n <= 0)
        return 0;
    const int64_t count = std::min<int64_t>(n, static_cast<int64_t>(out.size()));
    FindMaxIndices(data, data, n);
    int64_t p = 0;
    for (size_t j = 1; j < m_max_indices.size(); ++j)
    {
        const float v = static_cast<float>(m_max_indices[j] - m_max_indices[j - 1]) * 1000.0f / m_sampling_rate;
        p = Fill(out, p, m_max_indices[j], count, v);
    }
    Fill(out, p, count, count, 0.0);
    return 0;
}

// Gas does the timing and the largest volume marks the breath. Fewer than three breaths leave out
// untouched, since the delay is measured between the second and third maximum.
int CZvoPeriodic::CalculateMetabolicOutput(const std::deque<float>& gas, const std::deque<float>& volume,
                                           std::deque<float>& out, int n)
{
    const int64_t count = static_cast<int64_t>(std::min(gas.size(), volume.size()));
    const int64_t limit = std::min<int64_t>(n, static_cast<int64_t>(out.size()));
    double weight = 1.0;
    double inhaled = 0.0;
    if (m_extra_parameters.size() >= 2)
    {
        weight = std::max(1.0, m_extra_parameters[0]);
        inhaled = m_extra_parameters[1];
    }
    FindMaxIndices(volume, gas, static_cast<int>(std::min<int64_t>(count, INT32_MAX)));
    const std::vector<int64_t>& x = m_max_indices;
    const size_t breaths = x.size();
    if (breaths < 3)
        return 0;
    const bool co2 = m_subtype == kSubtypeCO2;
    // Transport delay from the volume peak to the gas extreme of the second breath.
    const int64_t delay = IndexOfExtreme(gas, x[1], x[2], !co2) - x[1];
    // Gas is read up to c + delay, so a breath may be used just while its closing maximum is not
    // beyond this index.
    const int64_t last = count - delay;
    if (x[1] > last)
        return 0;
    int64_t p = 0;
    double h = 0.0;
    for (size_t i = 1; i < breaths; ++i)
    {
        const int64_t l = x[i - 1];
        const int64_t c = x[i];
        const int64_t q = IndexOfExtreme(volume, l, c, false);
        const double tidal = static_cast<double>(volume[static_cast<size_t>(l)]) - volume[static_cast<size_t>(q)];
        // When the volume does not fall after the opening maximum there is no tidal volume, and h
        // keeps the previous breath's value.
        if (q > l)
        {
            // Breaths per minute: 400 samples at 100 per second give 15.
            float f = static_cast<float>(60.0 * m_sampling_rate / static_cast<float>(c - l));
            f = f * 10.0f;
            const int64_t g = IndexOfExtreme(gas, l + delay, c + delay, co2);
            const double exhaled = gas[static_cast<size_t>(g)];
            h = std::fabs(f * (inhaled - exhaled) * tidal) / weight;
        }
        p = Fill(out, p, std::min(c, last), limit, h);
        if (i + 1 == breaths)
            break;
        // Leaving here keeps the samples after the last usable breath as the caller passed them.
        if (x[i + 1] > last)
            return 0;
    }
    Fill(out, p, limit, limit, h);
    return 0;
}

int CZvoPeriodic::ExportRRIntervals(const std::deque<float>& data, wxOutputStream& stream)
{
    FindMaxIndices(data, data, static_cast<int>(std::min<size_t>(data.size(), INT32_MAX)));
    if (m_max_indices.size() < 2)
        return 0;
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    for (size_t k = 1; k < m_max_indices.size(); ++k)
    {
        const float seconds = static_cast<float>(m_max_indices[k] - m_max_indices[k - 1]) / m_sampling_rate;
        text.WriteString(FormatWithPoint(static_cast<double>(seconds)) + "\n");
    }
    return 0;
}
