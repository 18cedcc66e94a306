// Curves, ranges and labels of the electroretinogram graphs.
#include "CERGGraphCurves.h"

#include "CERGGroupAnalysis.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>

namespace {

// Maps sample curves into the chart's unit square and turns a measured row into labels.
// ExtendRange grows a range over a curve, and Curve then divides by that range's span; both need
// the same limit, subtract and add for the points to stay within 0 to 1. GroupLabels takes the
// sample indices CERGGroupAnalysis left in the row and looks their values up in the average or its
// band-passed copy. Curve points are not clamped, label shares are.
double ErgShare(double v, const CERGGraphCurves::Range& range)
{
    return std::clamp((v - range.min) / range.Span(), 0.0, 1.0);
}

// The value at a row's index, the index held inside the curve.
double ErgValueAt(const std::deque<float>& curve, double index)
{
    // The curve must hold a sample: an empty one would make last -1 and cross the clamp's bounds.
    // GroupLabels returns before that.
    const int64_t last = static_cast<int64_t>(curve.size()) - 1;
    return curve[size_t(std::clamp<int64_t>(SaturatingCast<int64_t>(index), 0, last))];
}

} // namespace

void CERGGraphCurves::Range::Extend(double v)
{
    max = std::max(max, v);
    min = std::min(min, v);
}

double CERGGraphCurves::Range::Span() const
{
    const double span = max - min;
    return span == 0 ? 1.0 : span;
}

CERGGraphCurves::Series CERGGraphCurves::Curve(const std::deque<float>& values, int64_t limit, double subtract,
                                               double add, const Frame& frame)
{
    // Clamped while still signed: a negative limit cast to size_t would become a huge count, here
    // it gives an empty series.
    const size_t n = size_t(std::clamp<int64_t>(limit, 0, int64_t(values.size())));
    Series out(n);
    const double x_span = frame.x.Span();
    const double y_span = frame.y.Span();
    auto it = values.begin();
    for (size_t j = 0; j < n; ++j, ++it) {
        // With x from 100 to 300, sample 150 lands at 0.25 and sample 50 at -0.25.
        out[j].x = (double(j) - frame.x.min) / x_span;
        out[j].y = (double(*it) - subtract + add - frame.y.min) / y_span;
    }
    return out;
}

void CERGGraphCurves::ExtendRange(Range& range, const std::deque<float>& values, int64_t limit, double subtract,
                                  double add)
{
    const size_t n = size_t(std::clamp<int64_t>(limit, 0, int64_t(values.size())));
    auto it = values.begin();
    for (size_t j = 0; j < n; ++j, ++it)
        range.Extend(double(*it) - subtract + add);
}

CERGGraphCurves::Labels CERGGraphCurves::GroupLabels(const std::vector<double>& row, bool a_missing, bool b_missing,
                                                     const std::deque<float>& average, const std::deque<float>* op,
                                                     const Frame& frame)
{
    Labels labels;
    if (row.size() < CERGGroupAnalysis::ROW_LENGTH || average.empty())
        return labels;
    const double x0 = double(SaturatingCast<int64_t>(frame.x.min));
    auto add = [&](double index, const wxString& text, double y) {
        labels.x.push_back(float(index - x0));
        labels.texts.push_back(text);
        labels.y.push_back(float(y));
    };
    if (!a_missing) {
        const double index = row[CERGGroupAnalysis::ROW_A_INDEX];
        // The sign selects the side: -30 in a range of -40 to 60 is a share of 0.1, so y is -0.1.
        add(index, wxT("A"), -ErgShare(ErgValueAt(average, index), frame.y));
    }
    if (!b_missing) {
        const double index = row[CERGGroupAnalysis::ROW_B_INDEX];
        add(index, wxT("B"), ErgShare(ErgValueAt(average, index), frame.y));
    }
    if (!op)
        return labels;
    for (int i = 0; i < CERGGroupAnalysis::MAX_OP_POINTS; ++i) {
        const int64_t p = SaturatingCast<int64_t>(row[size_t(CERGGroupAnalysis::ROW_FIRST_OP_INDEX + i)]);
        // The search leaves 0 or -1 where it found no point, so index 0 cannot stand for one.
        if (p <= 0 || p >= int64_t(op->size()))
            continue;
        const double v = ErgShare((*op)[size_t(p)], frame.y);
        // Odd i are troughs: i = 1 gives N2, i = 2 gives P3.
        if (i % 2 == 1)
            add(double(p), wxString::Format(wxT("N%d"), i + 1), -v);
        else
            add(double(p), wxString::Format(wxT("P%d"), i + 1), v);
    }
    return labels;
}
