/*
 * Computes a smoothed derivative and a curvature filter over sampled data, and searches series for
 * extremes and first minima. The series and raw-array entry points share the same templates but
 * differ in their bounds: series forms clamp to the series' size, array forms rely on the caller's
 * end or count. Filters write into the caller's output, where positions outside the computed range
 * keep what they held. Searches return an index even for an empty range, so a caller must check it
 * against the series before reading a sample there.
 */
#include "CAutoMarkCalculation.h"

#include "CProgressSink.h"
#include "CZvoUiHook.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstddef>
#include <deque>

namespace {

// The 11-tap kernel of the end-diastolic filter around index i.
template <typename Series> float LvedpAt(const Series& x, int64_t i)
{
    auto at = [&x, i](int64_t k) { return static_cast<double>(x[static_cast<size_t>(i + k)]); };
    // The weights are symmetric and sum to zero, so a constant or straight stretch gives 0.
    // Samples equal to k squared give 50 + 64 + 54 - 6 = 162.
    return static_cast<float>(at(-5) + 2 * at(-4) + 3 * at(-3) - 3 * at(-1) - 6 * at(0) - 3 * at(1) + 3 * at(3) +
                              2 * at(4) + at(5));
}

// out[start + 7 .. last - 7] from the kernel, then out[last - 6 .. last - 1] = out[last - 7].
template <typename In, typename Out> void LvedpRange(const In& in, Out& out, int64_t start, int64_t last)
{
    // The kernel reads i - 5 to i + 5, so in and out must be different storage: writing in place
    // would feed results back into later sums.
    for (int64_t i = start + 7; i <= last - 7; ++i)
        out[static_cast<size_t>(i)] = LvedpAt(in, i);
    // A negative index would turn into a huge one in the cast below.
    if (last - 7 < 0)
        return;
    const float value = out[static_cast<size_t>(last - 7)];
    for (int64_t i = last - 6; i < last; ++i)
        out[static_cast<size_t>(i)] = value;
}

// Two overloads let ExtremeIndex walk a deque and a plain array with the same code.
std::deque<float>::const_iterator SeriesAt(const std::deque<float>& data, int64_t i)
{
    return data.begin() + static_cast<std::ptrdiff_t>(i);
}

const float* SeriesAt(const float* data, int64_t i)
{
    return data + i;
}

// The first index of the best value. The series is walked with an iterator and the best value
// kept aside: indexing a deque at every step costs more than the comparison.
template <typename Series, typename Better>
int64_t ExtremeIndex(int64_t first, int64_t end, const Series& data, Better better)
{
    first = std::max<int64_t>(first, 0);
    // Returns before any read, so an empty range may start past the end of the data.
    if (first + 1 >= end)
        return first;
    auto it = SeriesAt(data, first);
    int64_t best = first;
    float best_value = *it;
    for (int64_t i = first + 1; i < end; ++i) {
        const float value = *++it;
        // The comparison is strict, so the earliest of equal samples stays. A NaN in first place
        // also stays, since comparing with it is always false.
        if (better(value, best_value)) {
            best = i;
            best_value = value;
        }
    }
    return best;
}

struct Greater
{
    bool operator()(float a, float b) const { return a > b; }
};

struct Less
{
    bool operator()(float a, float b) const { return a < b; }
};

// The first index of the smallest sample of first .. end - 1; first when empty.
int LowestIn(const std::deque<float>& x, int64_t first, int64_t end)
{
    if (first >= end)
        return static_cast<int>(first);
    return static_cast<int>(ExtremeIndex(first, end, x, Less()));
}

float Sum3(const std::deque<float>& x, int64_t i)
{
    return (x[static_cast<size_t>(i)] + x[static_cast<size_t>(i + 1)]) + x[static_cast<size_t>(i + 2)];
}

} // namespace

bool CAutoMarkCalculation::ClampedRange(const std::deque<float>& in, std::deque<float>& out, int count, int start,
                                        int64_t& first, int64_t& end)
{
    const int64_t size = static_cast<int64_t>(in.size());
    // A negative start does not shorten the count: start -5 with count 20 covers 0 to 19.
    first = std::max(start, 0);
    end = std::min(first + count, size);
    if (end <= first)
        return false;
    if (out.size() < in.size())
        out.resize(in.size(), 0.0f);
    return true;
}

void CAutoMarkCalculation::ReportFoundCycle(CProgressSink* progress, int number)
{
    // The text is translated with its placeholder still in it, so one catalog entry serves every
    // number.
    if (progress && !progress->IsSilent())
        CZvoUiHook::ShowProgress(*progress, wxString::Format(wxGetTranslation("Found cycle# %d"), number));
}

int CAutoMarkCalculation::CalcDerivativeData(const std::deque<float>& in, std::deque<float>& out, int count, float rate,
                                             int start)
{
    if (count < 10)
        return TOO_FEW_POINTS;
    int64_t first = 0;
    int64_t end = 0;
    // This also turns away an empty input, which makes reading in[0] below valid.
    if (!ClampedRange(in, out, count, start, first, end))
        return 0;
    // A ramp rising 1 per sample makes sums three apart differ by 9, so at rate 1000 the result is
    // 1000 per second.
    const float k = rate / 9.0f;
    float x2 = in[0];
    float x1 = in[0];
    // Seeding with the first sample makes the output start at 0 when first is 0. With a later
    // start, the first five outputs still mix in[0] into their sums.
    float sums[3] = {3.0f * in[0], 3.0f * in[0], 3.0f * in[0]}; // S_{j-1}, S_{j-2}, S_{j-3}
    for (int64_t j = first; j < end; ++j) {
        const float x = in[static_cast<size_t>(j)];
        const float s = (x2 + x1) + x;
        out[static_cast<size_t>(j)] = (s - sums[2]) * k;
        // Shift oldest first, otherwise a sum is overwritten before it has moved on.
        sums[2] = sums[1];
        sums[1] = sums[0];
        sums[0] = s;
        x2 = x1;
        x1 = x;
    }
    return 0;
}

int CAutoMarkCalculation::CalcLVEDPData(const std::deque<float>& in, std::deque<float>& out, int count, int start)
{
    if (count < 10)
        return TOO_FEW_POINTS;
    const int64_t size = static_cast<int64_t>(in.size());
    const int64_t first = std::max(start, 0);
    int64_t last = first + count;
    // With 100 samples, start 0 and count 100, last becomes 99: 7 to 92 are computed, 93 to 98
    // repeat the value at 92, and 99 is not written.
    if (last + 1 >= size)
        last = size - 1;
    if (last <= first)
        return 0;
    if (out.size() < in.size())
        out.resize(in.size(), 0.0f);
    LvedpRange(in, out, first, last);
    return 0;
}

int CAutoMarkCalculation::CalcLVEDPData(const float* in, float* out, int count)
{
    if (count < 10)
        return TOO_FEW_POINTS;
    if (!in || !out)
        return 0;
    // Here last is count itself, so with 100 values the copied tail reaches the final one, index
    // 99.
    LvedpRange(in, out, 0, count);
    return 0;
}

int64_t CAutoMarkCalculation::FindMaxIndex(int64_t first, int64_t end, const std::deque<float>& data)
{
    return ExtremeIndex(first, std::min(end, static_cast<int64_t>(data.size())), data, Greater());
}

int64_t CAutoMarkCalculation::FindMaxIndex(int64_t first, int64_t end, const float* data)
{
    // A null array is never read and gives the clamped first, which looks the same as a found
    // index.
    return data ? ExtremeIndex(first, end, data, Greater()) : std::max<int64_t>(first, 0);
}

int64_t CAutoMarkCalculation::FindMinIndex(int64_t first, int64_t end, const std::deque<float>& data)
{
    return ExtremeIndex(first, std::min(end, static_cast<int64_t>(data.size())), data, Less());
}

int64_t CAutoMarkCalculation::FindMinIndex(int64_t first, int64_t end, const float* data)
{
    return data ? ExtremeIndex(first, end, data, Less()) : std::max<int64_t>(first, 0);
}

int CAutoMarkCalculation::FindFirstMin(const std::deque<float>& x, int first, int end, bool forward)
{
    const int64_t size = static_cast<int64_t>(x.size());
    const int64_t stop = std::min<int64_t>(end, size);
    int64_t s = std::max(first, 0);
    // One slope value needs six samples, so a shorter span returns its starting point.
    if (std::llabs(stop - s) < 6)
        return static_cast<int>(s);
    if (forward) {
        // h(i): the sum of the three samples after i minus the sum of i and the two before.
        auto h = [&x](int64_t i) { return Sum3(x, i + 1) - Sum3(x, i - 2); };
        // h reads i - 2 to i + 3, so these limits keep it within s to stop - 1.
        if (s + 2 <= stop - 4) {
            float previous = h(s + 2);
            for (int64_t i = s + 2; i <= stop - 4; ++i) {
                const float slope = h(i);
                // For 5 4 3 2 1 2 3 4 5 from index 0, h is -7, -3, then 3 at index 4, which is
                // returned. A slope of exactly 0 between the signs does not count as a turn.
                if (previous < 0 && slope > 0)
                    return static_cast<int>(i);
                previous = slope;
            }
        }
        return LowestIn(x, s + 2, std::min(stop - 3, size));
    }
    // Backward the scan reads from s down, so s must lie inside the series.
    if (size == 0)
        return static_cast<int>(s);
    s = std::min(s, size - 1);
    // g(p): the sum of the three samples before p - 2 minus the sum of p and the two before.
    auto g = [&x](int64_t p) { return Sum3(x, p - 5) - Sum3(x, p - 2); };
    // g reads back to p - 5, so the floor of 4 keeps that index from going below 0.
    const int64_t low = std::max<int64_t>(stop + 5, 4);
    if (s > low) {
        float previous = g(s);
        for (int64_t p = s; p > low; --p) {
            const float value = g(p);
            if (previous < 0 && value > 0)
                return static_cast<int>(p - 1);
            previous = value;
        }
    }
    // With no turn found, an ordinary backward span ends here: s = 10 and stop = 4 give 8. The
    // search below runs when stop lies after s, or when clamping s brought it close to stop.
    if (stop + 3 < s - 2)
        return static_cast<int>(std::max<int64_t>(s - 2, 0));
    return LowestIn(x, std::max<int64_t>(s - 2, 0), std::min(stop + 3, size));
}
