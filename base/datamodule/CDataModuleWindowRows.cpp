// The value rows of the XY, online XY and FFT windows between their cursors.
#include "CDataModule.h"

#include <algorithm>
#include <cmath>

namespace {

const wxChar* const NO_WINDOW_VALUE = wxT("-");
const wxChar* const INFINITE_SLOPE = wxT("Inf.");

// These values are compared with category_index, which is the position of a category in the XY
// catalogue, so they must follow the catalogue's order. An entry of no category has -1 and matches
// none of them.
enum XYCategory
{
    XY_GENERAL = 0,
    XY_DERIVATIVE = 1,
    XY_INTEGRAL = 2
};
// Bound to the order of the FFT catalogue in the same way.
enum FFTCategory
{
    FFT_GENERAL = 0,
    FFT_INTEGRAL = 1
};

// What the walk over the points from the first cursor up to the second gathers.
struct XYWalkSums
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // The two areas differ where x runs backwards: abs_area adds such a segment by its width,
    // signed_area lets it cancel what was gathered on the way out.
    double abs_area = 0, signed_area = 0, length = 0;
    double max_slope = 0, min_slope = 0, slope_sum = 0;
    long slope_count = 0;
    // Set when x repeats after a first slope was found; the maximum and mean slopes are then shown
    // as infinite.
    bool infinite_slope = false;
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0, sum_x = 0, sum_y = 0;
    // The number of points visited, which is the divisor of the means; the second cursor's point
    // is not among them.
    long walked = 0;
};

// The points of a channel read one by one through its accessor: the walk's way through an
// online ring, or over a span that reaches past the values held.
template <typename Value> class XYIndexedPoints
{
public:
    XYIndexedPoints(const Value& value, long index) : m_value(value), m_index(index) {}
    double operator*() const { return m_value(m_index); }
    XYIndexedPoints& operator++()
    {
        ++m_index;
        return *this;
    }

private:
    // Held by reference, so the accessor must outlive the walk.
    const Value& m_value;
    long m_index;
};

// Walks count points from the first cursor on; xs and ys stand at the first cursor's point.
// The sums start from the cursors' own points, which the caller has set.
template <typename XPoints, typename YPoints> void WalkXYPoints(long count, XPoints xs, YPoints ys, XYWalkSums& s)
{
    // Seeding with the first cursor's point gives an empty walk sensible extremes: minimum and
    // maximum are both that point.
    s.min_x = s.max_x = s.x1;
    s.min_y = s.max_y = s.y1;
    double x_prev = s.x1, y_prev = s.y1;
    double x_last = s.x1, y_last = s.y1;
    // The walk stops short of the second cursor: cursors at 10 and 15 visit points 10 to 14, so
    // the second cursor's own value does not enter the extremes, sums or slopes.
    for (long j = 0; j < count; ++j, ++xs, ++ys) {
        const double xp = *xs;
        const double yp = *ys;
        // The segment from the first walked point to the second does not count.
        if (j >= 2) {
            // Trapezoid rule, with the mean of the two heights times the step in x. Five walked
            // points add three segments here.
            const double dx = xp - x_prev;
            s.abs_area += 0.5 * (y_prev + yp) * std::fabs(dx);
            s.signed_area += 0.5 * (y_prev + yp) * dx;
            s.length += std::sqrt(dx * dx + (yp - y_prev) * (yp - y_prev));
        }
        // Slopes are taken from the last point at which x changed, which avoids a division by
        // zero. For (0,0), (1,1), (1,5), (2,3) the slopes are 1 and 2: the second is measured from
        // (1,1), and (1,5) sets infinite_slope.
        if (xp != x_last) {
            const double slope = (yp - y_last) / (xp - x_last);
            // The first slope seeds both extremes; starting from 0 would give a wrong minimum when
            // all slopes are positive.
            if (s.slope_count == 0) {
                s.max_slope = s.min_slope = slope;
            } else {
                s.max_slope = std::max(s.max_slope, slope);
                s.min_slope = std::min(s.min_slope, slope);
            }
            s.slope_sum += slope;
            ++s.slope_count;
            x_last = xp;
            y_last = yp;
        } else if (s.slope_count > 0) {
            // The first walked point is the cursor's own and has the same x as the seed, so
            // without the test on slope_count every non-empty walk would count as vertical.
            s.infinite_slope = true;
        }
        s.min_x = std::min(s.min_x, xp);
        s.max_x = std::max(s.max_x, xp);
        s.min_y = std::min(s.min_y, yp);
        s.max_y = std::max(s.max_y, yp);
        s.sum_x += xp;
        s.sum_y += yp;
        x_prev = xp;
        y_prev = yp;
    }
    // A second cursor left of the first gives a negative count: nothing is walked and the means
    // fall back to 0.
    s.walked = std::max(count, 0L);
}

// The cursors' own points, read one by one.
template <typename XValue, typename YValue>
XYWalkSums XYCursorPoints(long c1, long c2, const XValue& x, const YValue& y)
{
    XYWalkSums s;
    s.x1 = x(c1);
    s.x2 = x(c2);
    s.y1 = y(c1);
    s.y2 = y(c2);
    return s;
}

// Walks the span through the accessors alone.
template <typename XValue, typename YValue> XYWalkSums WalkXYByIndex(long c1, long c2, const XValue& x, const YValue& y)
{
    // The cursors' points have to be read first, since the walk seeds its extremes and its
    // previous point from them.
    XYWalkSums s = XYCursorPoints(c1, c2, x, y);
    WalkXYPoints(c2 - c1, XYIndexedPoints<XValue>(x, c1), XYIndexedPoints<YValue>(y, c1), s);
    return s;
}

wxString WindowValueText(const wxString& format, double value)
{
    // The format must hold exactly one floating-point conversion, as the value is its only
    // argument.
    return wxString::Format(format, value);
}

// A slope at one cursor to the point after it; a vertical step has no number.
wxString CursorSlopeText(const wxString& format, double x0, double y0, double x1, double y1)
{
    return x1 == x0 ? wxString(INFINITE_SLOPE) : WindowValueText(format, (y1 - y0) / (x1 - x0));
}

// Adds one text for each entry, in list order, so that text k belongs to column k; an entry that
// no case knows keeps the dash. It appends to out, which the caller has cleared.
template <typename XValue, typename YValue>
void FillXYRow(const wxString& format, const std::vector<FN_STRUCT>& functions, long c1, long c2, const XValue& x,
               const YValue& y, const XYWalkSums& s, wxArrayString& out)
{
    const long n = s.walked;
    // Means are over the visited points and not weighted by the distance in x.
    const double mean_x = n > 0 ? s.sum_x / static_cast<double>(n) : 0;
    const double mean_y = n > 0 ? s.sum_y / static_cast<double>(n) : 0;
    const double mean_slope = s.slope_count > 0 ? s.slope_sum / static_cast<double>(s.slope_count) : 0;
    for (const FN_STRUCT& entry : functions) {
        wxString text = NO_WINDOW_VALUE;
        const int f = entry.subtype_index;
        if (entry.category_index == XY_GENERAL) {
            // The position in this table is the subtype index, that is, the order of the names in
            // the catalogue's category: 4 is the difference in y, 14 the path length. Inserting or
            // moving an element shifts what existing columns show.
            const double general[] = {s.y1,        s.y2,
                                      s.x1,        s.x2,
                                      s.y2 - s.y1, s.x2 - s.x1,
                                      s.max_y,     s.min_y,
                                      mean_y,      s.max_y - s.min_y,
                                      s.max_x,     s.min_x,
                                      mean_x,      s.max_x - s.min_x,
                                      s.length};
            if (f >= 0 && f < static_cast<int>(sizeof(general) / sizeof(general[0])))
                text = WindowValueText(format, general[f]);
        } else if (entry.category_index == XY_DERIVATIVE) {
            // Both cursor slopes read one point beyond their cursor, so for the second cursor the
            // accessor is asked for an index past the span that was walked.
            if (f == 0)
                text = CursorSlopeText(format, s.x1, s.y1, x(c1 + 1), y(c1 + 1));
            else if (f == 1)
                text = CursorSlopeText(format, s.x2, s.y2, x(c2 + 1), y(c2 + 1));
            else if (f == 2)
                text = s.infinite_slope ? wxString(INFINITE_SLOPE) : WindowValueText(format, s.max_slope);
            else if (f == 3)
                text = WindowValueText(format, s.min_slope);
            else if (f == 4)
                text = s.infinite_slope ? wxString(INFINITE_SLOPE) : WindowValueText(format, mean_slope);
        } else if (entry.category_index == XY_INTEGRAL) {
            if (f == 0)
                text = WindowValueText(format, s.abs_area - static_cast<double>(c2 - c1 - 1) * s.min_y);
            else if (f == 1)
                text = WindowValueText(format, s.abs_area);
            else if (f == 2)
                text = WindowValueText(format, s.abs_area - static_cast<double>(n - 1) * s.y1);
            else if (f == 3)
                text = WindowValueText(format, s.signed_area);
        }
        out.Add(text);
    }
}

// How many points from the display start GetOfflineValueAtCursor answers with a held value.
long OfflineXYValuesHeld(const CDisplayChannel& channel)
{
    return std::min(static_cast<long>(channel.Window().m_num_data_points), channel.GetNumPointsInDisplayBuffer());
}

void FillNoWindowValues(size_t count, wxArrayString& out)
{
    // A full row of dashes keeps the number of texts equal to the number of functions, so the
    // columns still line up.
    for (size_t k = 0; k < count; ++k)
        out.Add(NO_WINDOW_VALUE);
}

// What the FFT row gathers over the bins from the first cursor up to the end cursor.
struct FFTBinSums
{
    double p_max = 0, p_min = 0, sum = 0, mean = 0, centroid = 0;
    // Bin positions count from the start of the spectrum, not from the first cursor; dispersion is
    // a width in bins.
    long i_max = 0, i_min = 0, median = 0, dispersion = 0;
};

// first must be a valid bin and end, which is exclusive, at most the size of p. For p = {1, 4, 2,
// 1} over 0 to 4 the sum is 8, the mean 2, the centroid 11 / 8 = 1.375, the median bin 1 and the
// dispersion 2. An empty range leaves the sums at 0 and both extremes at the power of the first
// bin.
FFTBinSums SumSpectrumBins(const std::vector<double>& p, long first, long end)
{
    FFTBinSums s;
    s.p_max = s.p_min = p[static_cast<size_t>(first)];
    s.i_max = s.i_min = first;
    double weighted = 0;
    for (long i = first; i < end; ++i) {
        const double v = p[static_cast<size_t>(i)];
        // The strict comparison keeps the earliest bin when several share the extreme.
        if (v > s.p_max) {
            s.p_max = v;
            s.i_max = i;
        }
        if (v < s.p_min) {
            s.p_min = v;
            s.i_min = i;
        }
        s.sum += v;
        weighted += static_cast<double>(i) * v;
    }
    // Guards both divisions: an empty range has no mean, and a spectrum that sums to 0 has no
    // centroid.
    if (first < end) {
        s.mean = s.sum / static_cast<double>(end - first);
        s.centroid = s.sum != 0 ? weighted / s.sum : 0;
    }
    double running = 0;
    const double half = s.sum / 2;
    for (long m = first; m < end; ++m) {
        const double before = running;
        running += p[static_cast<size_t>(m)];
        // The median is the bin in which the running sum reaches half the total. In {1, 4, 2, 1}
        // half is 4, and the sum goes from 1 to 5 in bin 1.
        if (before <= half && running >= half) {
            s.median = m;
            break;
        }
    }
    // The width of the peak at half its power: each walk stops at the first bin not above it.
    const long last = static_cast<long>(p.size()) - 1;
    // The walks start at the peak found between the cursors but may leave the cursor range; only
    // the ends of the spectrum stop them.
    const double half_max = s.p_max / 2;
    long right = s.i_max;
    while (right < last && p[static_cast<size_t>(right)] > half_max)
        ++right;
    long left = s.i_max;
    while (left > 0 && p[static_cast<size_t>(left)] > half_max)
        --left;
    s.dispersion = right - left;
    return s;
}

} // namespace

// The returned reference is to a member that the next call refills. A missing channel gives an
// empty row, while an unset cursor gives a row of dashes.
wxArrayString& CDataModule::GetXYwinValueVector(CDisplayChannel* x, CDisplayChannel* y)
{
    m_xy_values.Clear();
    if (x == nullptr || y == nullptr)
        return m_xy_values;
    m_xy_values.reserve(m_xy_functions.size());
    const long c1 = m_display_window.m_cursor1_point_index;
    const long c2 = m_display_window.m_cursor2_point_index;
    if (c1 < 0 || c2 < 0) {
        FillNoWindowValues(m_xy_functions.size(), m_xy_values);
        return m_xy_values;
    }
    const auto x_value = [x](long i) { return x->GetOfflineValueAtCursor(i); };
    const auto y_value = [y](long i) { return y->GetOfflineValueAtCursor(i); };
    XYWalkSums sums;
    // The walk ends at c2 - 1, so c2 may equal the number of held values: with 100 held, a span
    // from 10 to 100 reads up to index 99. A larger c2 would run the iterators off the buffer.
    if (c1 < c2 && c2 <= OfflineXYValuesHeld(*x) && c2 <= OfflineXYValuesHeld(*y)) {
        // The whole span is held: the walk reads the display buffers in place.
        sums = XYCursorPoints(c1, c2, x_value, y_value);
        // Both iterators are moved to c1 so that they stand at the same point as the sums'
        // starting values.
        WalkXYPoints(c2 - c1, x->GetDisplayData().begin() + c1, y->GetDisplayData().begin() + c1, sums);
    } else {
        // Also taken when the second cursor is at or left of the first; then nothing is walked,
        // and the row has the cursors' own values with areas and means of 0.
        sums = WalkXYByIndex(c1, c2, x_value, y_value);
    }
    FillXYRow(m_display_window.m_value_format_str, m_xy_functions, c1, c2, x_value, y_value, sums, m_xy_values);
    return m_xy_values;
}

wxArrayString& CDataModule::GetOnlineXYwinValueVector(CDisplayChannel* x, CDisplayChannel* y)
{
    m_online_xy_values.Clear();
    if (x == nullptr || y == nullptr)
        return m_online_xy_values;
    m_online_xy_values.reserve(m_online_xy_functions.size());
    long c1 = -1;
    long c2 = -1;
    // The positions start at -1, so cursors that this call leaves alone are treated as unset.
    m_display_window.GetCursorPosition(c1, c2);
    if (c1 < 0 || c2 < 0) {
        FillNoWindowValues(m_online_xy_functions.size(), m_online_xy_values);
        return m_online_xy_values;
    }
    const auto x_value = [x](long i) { return x->GetOnlineValueAtCursor(i); };
    const auto y_value = [y](long i) { return y->GetOnlineValueAtCursor(i); };
    // The ring is read through the accessor throughout, because its values need not lie in one
    // straight run that plain iterators could follow.
    FillXYRow(m_display_window.m_value_format_str, m_online_xy_functions, c1, c2, x_value, y_value,
              WalkXYByIndex(c1, c2, x_value, y_value), m_online_xy_values);
    return m_online_xy_values;
}

// The spectrum holds one power per bin, and first and end are the bins of the two cursors. The
// returned row is a member that the next call overwrites.
wxArrayString& CDataModule::GetFFTwinValueVector(CDisplayChannel* channel, std::vector<double>& spectrum, long first,
                                                 long end)
{
    m_fft_values.Clear();
    m_fft_values.reserve(m_fft_functions.size());
    const long bins = static_cast<long>(spectrum.size());
    // A first cursor past the spectrum has no power to show either.
    if (channel == nullptr || first < 0 || end < 0 || bins == 0 || first >= bins) {
        FillNoWindowValues(m_fft_functions.size(), m_fft_values);
        return m_fft_values;
    }
    // An end cursor past the spectrum is moved to the last bin so that p_end can be read: with 512
    // bins, 600 becomes 511, and the sums then cover bins up to 510.
    end = std::min(end, bins - 1);
    // With the end cursor left of the first, the larger of the two makes the summed range empty
    // instead of negative. The row still uses the real end for its power and for the differences,
    // which can then be negative.
    const FFTBinSums s = SumSpectrumBins(spectrum, first, std::max(first, end));
    const double speed = DisplaySpeed();
    // The bins spread evenly from 0 to half the speed: at speed 1000 with 500 bins, bin 250 is
    // 250. The mapping has no offset, so it also serves for a distance between bins and for the
    // fractional centroid.
    const auto frequency = [speed, bins](double bin) { return speed * bin / (2.0 * static_cast<double>(bins)); };
    const wxString& format = m_display_window.m_value_format_str;
    const double p_first = spectrum[static_cast<size_t>(first)];
    const double p_end = spectrum[static_cast<size_t>(end)];
    for (const FN_STRUCT& entry : m_fft_functions) {
        wxString text = NO_WINDOW_VALUE;
        const int f = entry.subtype_index;
        if (entry.category_index == FFT_GENERAL) {
            // As in the XY row, the position in the table is the subtype index. The last element
            // stays a count of bins and is not turned into a frequency.
            const double general[] = {p_first,
                                      p_end,
                                      frequency(static_cast<double>(first)),
                                      frequency(static_cast<double>(end)),
                                      p_end - p_first,
                                      frequency(static_cast<double>(end - first)),
                                      s.p_max,
                                      s.p_min,
                                      s.mean,
                                      s.p_max - s.p_min,
                                      frequency(static_cast<double>(s.i_max)),
                                      frequency(static_cast<double>(s.i_min)),
                                      frequency(s.centroid),
                                      frequency(static_cast<double>(s.median)),
                                      static_cast<double>(s.dispersion)};
            if (f >= 0 && f < static_cast<int>(sizeof(general) / sizeof(general[0])))
                text = WindowValueText(format, general[f]);
        } else if (entry.category_index == FFT_INTEGRAL && f == 0) {
            // The plain sum of the bin powers, not multiplied by the bin width; the end cursor's
            // bin is left out.
            text = WindowValueText(format, s.sum);
        }
        m_fft_values.Add(text);
    }
    return m_fft_values;
}
