// The spike analysis's measurements and exports.
#include "SpikeMeasurements.h"

#include "CECGSetupValues.h"
#include "CFixedPointText.h"
#include "CSpikeClassifierData.h"
#include "SpikeSorting.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace spikemeasure {

namespace {

// Both 0 and negative codes give 0, so an excluded spike lands in the UnSorted row and no negative
// code is ever turned into a huge index.
size_t TypeOf(const CSpikeClassifierData& spike)
{
    return spike.m_type_code > 0 ? static_cast<size_t>(spike.m_type_code) : 0;
}

} // namespace

double SpikeHistogram::LargestCount() const
{
    // max_element of an empty vector returns end(), which must not be dereferenced.
    return counts.empty() ? 0.0 : *std::max_element(counts.begin(), counts.end());
}

// The records must be in position order: the bin range comes from the first and last of them, and
// the intervals from neighbours of one type.
SpikeHistogram BuildSpikeHistogram(const std::vector<CSpikeClassifierData>& records, size_t num_types, float speed,
                                   double bin_seconds)
{
    SpikeHistogram h;
    const size_t n = spikesorting::SpikeCount(records);
    const double w = static_cast<double>(speed) * bin_seconds;
    // Written as !(w > 0) so that a NaN width is turned away too; the division by w below relies
    // on this.
    if (n == 0 || num_types == 0 || !(w > 0) || !std::isfinite(w))
        return h;
    const int64_t first = records[0].m_position;
    const int64_t last = records[n - 1].m_position;
    // One bin more than the span needs: spikes from 100 to 1099 at 100 samples a bin give
    // ceil(1000 / 100) + 1 = 11.
    const double bins = std::ceil(static_cast<double>(last - first + 1) / w) + 1.0;
    // Checked while still a double, before the cast to size_t and before the counts are allocated.
    if (!(bins >= 1.0) || bins > MAX_BINS)
        return h;
    h.first = first;
    h.bin_width = w;
    h.num_bins = static_cast<size_t>(bins);
    h.num_types = num_types;
    h.counts.assign(num_types * h.num_bins, 0.0);
    h.type_positions.assign(num_types, {});
    double longest = 0.0;
    double shortest = std::numeric_limits<double>::max();
    for (size_t i = 0; i < n; ++i) {
        const size_t t = TypeOf(records[i]);
        // A type beyond the table is left out of the counts and the intervals alike.
        if (t >= num_types)
            continue;
        const int64_t p = records[i].m_position;
        const auto bin = SaturatingCast<int64_t>(static_cast<double>(p - first) / w);
        if (bin >= 0 && static_cast<size_t>(bin) < h.num_bins)
            h.counts[t * h.num_bins + static_cast<size_t>(bin)] += 1.0;
        std::vector<int64_t>& positions = h.type_positions[t];
        positions.push_back(p);
        // The first spike of a type has no predecessor, so it gives no interval.
        if (positions.size() >= 2) {
            const double interval =
                static_cast<float>(static_cast<double>(p - positions[positions.size() - 2]) / speed);
            longest = std::max(longest, interval);
            shortest = std::min(shortest, interval);
        }
    }
    h.interval_max_ms = longest * 1000.0;
    // Without any interval the minimum keeps its starting value; scaling that by 1000 would
    // overflow to infinity.
    h.interval_min_ms = shortest < std::numeric_limits<double>::max() ? shortest * 1000.0 : shortest;
    return h;
}

MarkWindow WindowAfterMark(double offset, double from, double to, float speed)
{
    MarkWindow window;
    // The negated test also leaves the window unused for a NaN offset.
    if (!(offset >= 0))
        return window;
    const double s = speed;
    // The window's edges become whole samples before the mark is added: at 1000 samples per
    // second, 0.25 s after a mark at 1.5 s gives 250, then a start of 1750.
    const auto f = SaturatingCast<int>(from * s);
    const auto g = SaturatingCast<int>(to * s);
    window.used = true;
    window.start = SaturatingCast<int>(offset * s + f);
    window.end = SaturatingCast<int>(offset * s + g);
    return window;
}

std::vector<double> SpikeTypeRow(int type, const std::deque<float>& average,
                                 const std::vector<CSpikeClassifierData>& records, const MarkWindow (&windows)[3],
                                 float speed, double max_duration)
{
    // Layout: 1 height, 2 width in microseconds, 3 to 5 frequencies, 6 to 8 intervals, 9 to 11
    // counts; entry 0 stays -1 here.
    std::vector<double> row(12, -1.0);
    const double s = speed;
    const int64_t m = SaturatingCast<int64_t>(max_duration * s);
    // The peak is taken to be at the middle of the window: 0.002 s at 10000 samples per second is
    // 20 samples, centre 10.
    const int64_t centre = m / 2;
    if (centre >= 0 && static_cast<size_t>(centre) < average.size() && s > 0) {
        // The width is measured at half the centre value. A centre of 0 or below is not above its
        // own half, so both walks stop at once and the width is 0.
        const float level = average[static_cast<size_t>(centre)] * 0.5f;
        int64_t count = 0;
        for (int64_t k = 0; k < centre && static_cast<size_t>(centre + k) < average.size() &&
                            average[static_cast<size_t>(centre + k)] > level;
             ++k)
            ++count;
        // k may reach centre, which reads sample 0, but no further.
        for (int64_t k = 0; k <= centre && average[static_cast<size_t>(centre - k)] > level; ++k)
            ++count;
        row[1] = average[static_cast<size_t>(centre)];
        row[2] = static_cast<double>(count) * 1e6 / s;
    }
    const size_t n = spikesorting::SpikeCount(records);
    const int64_t origin = n > 0 ? records[0].m_position : 0;
    int64_t counts[3] = {0, 0, 0};
    int64_t firsts[3] = {0, 0, 0};
    int64_t lasts[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        if (TypeOf(records[i]) != static_cast<size_t>(type))
            continue;
        const int64_t p = records[i].m_position - origin;
        // The windows are tested independently, so one spike can count in several that overlap.
        for (int w = 0; w < 3; ++w) {
            if (!windows[w].used || p < windows[w].start || p >= windows[w].end)
                continue;
            if (counts[w] == 0)
                firsts[w] = p;
            lasts[w] = p;
            ++counts[w];
        }
    }
    for (int w = 0; w < 3; ++w) {
        if (!windows[w].used)
            continue;
        row[size_t(9 + w)] = static_cast<double>(counts[w]);
        // The mean interval needs two spikes; with fewer, interval and frequency stay -1. Spikes
        // at 100, 300 and 500 at 1000 per second give 400 / 2 / 1000 = 0.2 s, so 200 ms and 5 Hz.
        if (counts[w] > 1 && s > 0) {
            const double period = static_cast<double>(lasts[w] - firsts[w]) / static_cast<double>(counts[w] - 1) / s;
            row[size_t(6 + w)] = period * 1000.0;
            // Spikes all at one position give an interval of 0 and leave the frequency at -1.
            if (period > 0)
                row[size_t(3 + w)] = 1.0 / period;
        }
    }
    return row;
}

wxString HistogramExportText(const SpikeHistogram& histogram, double bin_seconds)
{
    wxString text = wxGetTranslation("Spike Histogram Data\n");
    text += wxGetTranslation("Time,");
    text += wxGetTranslation("Unsorted,");
    // Type 0 already has its column, so k = 1 gives character 65, "A".
    for (size_t k = 1; k < histogram.num_types; ++k)
        text += wxString::Format(wxGetTranslation("Type %c,"), static_cast<int>(64 + k));
    text += wxT("\n");
    for (size_t i = 0; i < histogram.num_bins; ++i) {
        CFixedPointText::Append(text, static_cast<float>(static_cast<double>(i) * bin_seconds), 6);
        text += wxT(",");
        for (size_t t = 0; t < histogram.num_types; ++t) {
            text += CECGSetupValues::FormatG(histogram.Count(t, i));
            text += wxT(",");
        }
        text += wxT("\n");
    }
    return text;
}

wxString AverageExportText(const std::vector<std::deque<float>>& averages, float speed)
{
    wxString text = wxGetTranslation("Average SPIKE Cycle Data\n");
    text += wxGetTranslation("Time (ms),");
    for (size_t k = 0; k < averages.size(); ++k)
        text += wxString::Format(wxGetTranslation("Group%d,"), static_cast<int>(k + 1));
    text += wxT("\n");
    const size_t samples = averages.empty() ? 0 : averages[0].size();
    // Milliseconds per sample, 2 at a speed of 500; a speed not above 0 puts every line at time 0.
    const float step = speed > 0 ? 1000.0f / speed : 0.0f;
    for (size_t j = 0; j < samples; ++j) {
        CFixedPointText::Append(text, static_cast<float>(static_cast<float>(j) * step), 6);
        text += wxT(",");
        for (const std::deque<float>& average : averages) {
            // A shorter average is filled up with 0 to keep the columns aligned; a longer one is
            // cut at the first one's length.
            CFixedPointText::Append(text, j < average.size() ? average[j] : 0.0f, 6);
            text += wxT(",");
        }
        text += wxT("\n");
    }
    return text;
}

} // namespace spikemeasure
