#include "DoseResponseTimeCourse.h"

#include "CDoseResponseData.h"

#include <algorithm>
#include <cmath>

namespace {

// The first sample, the end and the number of samples D of the shown range for one record;
// false when the range holds no sample.
bool TimeCourseSamples(const CDoseResponseData& record, const DoseResponseTimeCourseView& view, int64_t& first,
                       int64_t& end, int64_t& shown)
{
    const double r = record.m_sampling_rate;
    const double e = std::trunc(view.x_min * r);
    const double l = std::trunc(r * view.x_max - 1);
    const double d = std::trunc(view.duration * r);
    if (!std::isfinite(e) || !std::isfinite(l) || !std::isfinite(d) || !(l - std::max(e, 0.0) > 0) || l > 9e15)
        return false;
    first = std::max<int64_t>(0, static_cast<int64_t>(e));
    const int64_t limit = static_cast<int64_t>(l);
    end = std::min({static_cast<int64_t>(std::max(d, 0.0)), static_cast<int64_t>(record.m_data.size()), limit});
    shown = limit - first;
    return true;
}

// The points of one series of count values, at x = k / shown, y as a fraction of the shown
// range: every point, or those the view's thinning keeps.
void TimeCourseSeries(const double* values, int64_t count, int64_t shown, const DoseResponseTimeCourseView& view,
                      double y_per_unit, std::vector<DoseResponseChartPoint>& points)
{
    points.clear();
    const double per_sample = 1.0 / static_cast<double>(shown);
    const auto add = [&](int64_t k) {
        points.push_back({static_cast<double>(k) * per_sample, (values[k] - view.y_min) * y_per_unit});
    };
    if (count <= 0)
        return;
    if (view.thin) {
        const std::vector<int64_t>& kept = view.thin(values, count, shown);
        points.reserve(kept.size());
        for (const int64_t k : kept)
            if (k >= 0 && k < count)
                add(k);
        return;
    }
    points.reserve(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; ++k)
        add(k);
}

} // namespace

void BuildDoseResponseTimeCourse(const std::vector<CDoseResponseData>& records, const DoseResponseTimeCourseView& view,
                                 DoseResponseTimeCourse& out)
{
    out.trace_records.clear();
    out.highlight.clear();
    out.average.clear();
    size_t used = 0;
    const auto nothing = [&out] { out = DoseResponseTimeCourse(); };
    if (!DoseResponseRangeDrawable(view.x_min, view.x_max) || !DoseResponseRangeDrawable(view.y_min, view.y_max))
        return nothing();
    const double y_span = view.y_max - view.y_min;
    const double y_per_unit = 1.0 / y_span;
    std::vector<double> sums;
    bool average = true;
    int64_t average_length = -1;
    int taken = 0;
    int number = -1;
    for (size_t index = 0; index < records.size(); ++index) {
        const CDoseResponseData& record = records[index];
        if (view.shown_conc >= 0 && record.m_concentration != view.shown_conc)
            continue;
        ++number;
        const bool ticked = static_cast<size_t>(number) < view.ticked.size() && view.ticked[number];
        const bool highlighted = number == view.highlighted;
        if (!ticked && !highlighted)
            continue;
        int64_t first = 0, end = 0, shown = 0;
        if (!TimeCourseSamples(record, view, first, end, shown))
            return nothing();
        if (average_length < 0) {
            average_length = shown;
            sums.assign(static_cast<size_t>(shown), 0.0);
        } else if (shown != average_length) {
            average = false;
        }
        // A ticked selection fills its own slot, whose memory the last pass left.
        if (ticked && used == out.traces.size())
            out.traces.emplace_back();
        std::vector<DoseResponseChartPoint>& points = ticked ? out.traces[used] : out.highlight;
        const int64_t count = std::max<int64_t>(0, end - first);
        const double* values = count > 0 ? record.m_data.data() + first : record.m_data.data();
        if (average)
            for (int64_t k = 0; k < count; ++k)
                sums[static_cast<size_t>(k)] += values[k];
        TimeCourseSeries(values, count, shown, view, y_per_unit, points);
        ++taken;
        if (ticked) {
            if (highlighted)
                out.highlight = points;
            out.trace_records.push_back(index);
            ++used;
        }
    }
    out.traces.resize(used);
    if (average && taken > 0) {
        for (double& sum : sums)
            sum /= taken;
        TimeCourseSeries(sums.data(), static_cast<int64_t>(sums.size()), static_cast<int64_t>(sums.size()), view,
                         y_per_unit, out.average);
    }
}

DoseResponseTimeCourse BuildDoseResponseTimeCourse(const std::vector<CDoseResponseData>& records,
                                                   const DoseResponseTimeCourseView& view)
{
    DoseResponseTimeCourse out;
    BuildDoseResponseTimeCourse(records, view, out);
    return out;
}
