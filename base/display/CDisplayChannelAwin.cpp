// The analysis window's row of values of one channel and the artifact test over a region (the
// maximum search over the visible data is the analysis's: CDisplayChannelCycles.cpp).
#include "CDisplayChannel.h"

#include "CUtilityFunctions.h"
#include "FN_STRUCT.h"
#include "MarkType.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace {

// The function counts of the analysis-window categories: General, Derivative,
// Integral(Area), NIBP.
constexpr int AWIN_NUM_CATEGORIES = 4;
// Each count is the number of cases in the category's function plus its default, which serves the
// last index: AwinGeneral has cases 0 to 20 and answers 21 by default. A function added there
// needs its count raised here, or GetAwinValueVector passes over it.
constexpr int AWIN_CATEGORY_SIZES[AWIN_NUM_CATEGORIES] = {22, 5, 6, 3};
// A power of two.
constexpr long AWIN_SQUARE_BLOCK = 64;

// The measures of one region scan.
struct AwinRegion
{
    double baseline = 0;
    double maximum = 0;
    double minimum = 0;
    long imax = 0;
    long imin = 0;
    double sum = 0;
    double abs_sum = 0;
    long double square_sum = 0;
    long n = 0;
    int zero_crossings = 0;
    double max_slope = -3.4028234663852886e38;
    double min_slope = 3.4028234663852886e38;
    double slope_sum = 0;
};

// More decimals at higher rates keep neighbouring points apart in the text: at 10000 points a
// second they lie 0.0001 s apart, which five decimals show.
int AwinTimeDecimals(float speed)
{
    if (speed >= 10000)
        return 5;
    return speed >= 1000 ? 4 : 3;
}

// Baseline: the mean over the baseline window before cursor 1 (summed in single
// precision), or the value at cursor 1 when the window is empty.
double AwinBaseline(const std::deque<float>& data, long c1, float seconds, float speed)
{
    // In single precision, as the baseline length and the speed are held.
    const float points = std::trunc(seconds * speed);
    // An infinite or NaN product, which has no defined conversion to long, and a negative one both
    // give no baseline points; 0.5 s at 1000 points a second gives 500.
    const long nb = std::isfinite(points) ? static_cast<long>(std::clamp(points, 0.0f, 1.0e15f)) : 0;
    const long first = std::max(c1 - nb, 0L);
    if (first >= c1)
        return data[static_cast<size_t>(c1)];
    float sum = 0;
    for (auto it = data.begin() + first, end = data.begin() + c1; it != end; ++it)
        sum += *it;
    // The divisor is the count really summed: with cursor 1 at 200 and a window of 500 points, the
    // mean is over the 200 there are.
    return sum / static_cast<float>(c1 - first);
}

// The scan from cursor 1 to cursor 2 (inclusive), never past `last`. The slopes are
// tracked as differences of three-point sums and scaled once at the end (the scale is
// positive, so the extremes are the same points); their sum telescopes to the last three
// sums less the three seeded ones.
void AwinScan(const std::deque<float>& data, long c1, long last, float speed, AwinRegion& r)
{
    // The extremes start from the baseline rather than the first value, so a region lying wholly
    // below it reports the baseline as its maximum, with imax left at 0. Both offsets count from
    // cursor 1.
    r.maximum = r.baseline;
    r.minimum = r.baseline;
    if (last < c1)
        return;
    // The two points before cursor 1 are taken as equal to it, so the slopes start from a flat
    // trace and nothing before the region enters them.
    const double seed = data[static_cast<size_t>(c1)];
    double prev1 = seed;
    double prev2 = seed;
    double s1 = 3 * seed;
    double s2 = 3 * seed;
    double s3 = 3 * seed;
    bool positive = true;
    int crossings = 0;
    double max_delta = -std::numeric_limits<double>::infinity();
    double min_delta = std::numeric_limits<double>::infinity();
    double maximum = r.maximum;
    double minimum = r.minimum;
    long imax = 0;
    long imin = 0;
    double sum = 0;
    double abs_sum = 0;
    // The squares (exact in double, the values being floats) are summed in double over
    // blocks of AWIN_SQUARE_BLOCK points, and the blocks in extended precision: as close
    // as summing every square in extended precision, without its slow arithmetic per point.
    long double square_sum = 0;
    double square_block = 0;
    long j = 0;
    for (auto it = data.begin() + c1, end = data.begin() + last + 1; it != end; ++it, ++j) {
        const double v = *it;
        if (v > maximum) {
            maximum = v;
            imax = j;
        }
        if (v < minimum) {
            minimum = v;
            imin = j;
        }
        sum += v;
        abs_sum += std::fabs(v);
        square_block += v * v;
        // True at j = 63, 127 and so on, when the low six bits are all set; this mask works only
        // for a power of two. The unfinished last block is added after the loop.
        if ((j & (AWIN_SQUARE_BLOCK - 1)) == AWIN_SQUARE_BLOCK - 1) {
            square_sum += square_block;
            square_block = 0;
        }
        // Only rises count, and 0 is not positive: 1, -1, 0, 2 has one crossing, at the 2. As
        // `positive` starts true, a region that begins above 0 does not count its first point.
        const bool now_positive = v > 0;
        crossings += static_cast<int>(now_positive && !positive);
        positive = now_positive;
        const double s = v + prev1 + prev2;
        // s ends at this point and s3 three points earlier, so delta compares two adjoining
        // triples. On the ramp 0, 1, 2, 3, 4, 5 the last delta is 12 - 3 = 9, and speed / 9 turns
        // that into one unit per point times the speed.
        const double delta = s - s3;
        max_delta = std::max(max_delta, delta);
        min_delta = std::min(min_delta, delta);
        s3 = s2;
        s2 = s1;
        s1 = s;
        prev2 = prev1;
        prev1 = v;
    }
    const double factor = static_cast<double>(speed) / 9.0;
    r.maximum = maximum;
    r.minimum = minimum;
    r.imax = imax;
    r.imin = imin;
    r.sum = sum;
    r.abs_sum = abs_sum;
    r.square_sum = square_sum + square_block;
    r.zero_crossings = crossings;
    r.n = j;
    // A negative factor would turn the largest difference into the smallest slope, hence the
    // exchanged pair.
    r.max_slope = std::max(r.max_slope, factor >= 0 ? max_delta * factor : min_delta * factor);
    r.min_slope = std::min(r.min_slope, factor >= 0 ? min_delta * factor : max_delta * factor);
    r.slope_sum = (s1 + s2 + s3 - 9 * seed) * factor;
}

// What one analysis-window function shows: a number, or a text given already.
struct AwinCell
{
    bool is_text = false;
    double number = 0;
    wxString text;
};

struct AwinInputs
{
    const AwinRegion* r;
    double v1;
    double v2;
    double v1_next;
    double v2_before;
    double speed;
    long c1;
    long c2;
    wxString t1_text;
    wxString t2_text;
    wxString tmax_text;
    wxString tmin_text;
    wxString marks;
    wxString units;
};

AwinCell AwinNumber(double value)
{
    AwinCell cell;
    cell.number = value;
    return cell;
}

AwinCell AwinText(const wxString& text)
{
    AwinCell cell;
    cell.is_text = true;
    cell.text = text;
    return cell;
}

AwinCell AwinGeneral(int fn, const AwinInputs& in)
{
    const AwinRegion& r = *in.r;
    const double n = static_cast<double>(r.n);
    switch (fn) {
    case 0:
        return AwinNumber(in.v1);
    case 1:
        return AwinNumber(in.v2);
    case 2:
        return AwinText(in.t1_text);
    case 3:
        return AwinText(in.t2_text);
    case 4:
        return AwinNumber(in.v2 - in.v1);
    case 5:
        return AwinNumber(static_cast<double>(in.c2 - in.c1) / in.speed);
    case 6:
        return AwinNumber(r.maximum);
    case 7:
        return AwinNumber(r.minimum);
    case 8:
        return AwinNumber(r.n < 1 ? 0.0 : r.sum / n);
    case 9:
        return AwinNumber(r.maximum - r.minimum);
    case 10:
        return AwinText(in.marks);
    case 11:
        return AwinText(in.units);
    case 12:
        return AwinNumber(r.n < 1 ? 0.0 : std::sqrt(static_cast<double>(r.square_sum / r.n)));
    case 13: {
        // One point has no spread, and the divisor n - 1 would be 0. For 1, 2, 3 the squares sum
        // to 14, less 6 * 6 / 3 = 12 leaves 2, and the root of 2 / 2 is 1.
        if (r.n <= 1)
            return AwinNumber(0);
        // Rounding can leave the difference a little below 0 for a flat region.
        const long double spread = r.square_sum - static_cast<long double>(r.sum) * r.sum / r.n;
        return AwinNumber(std::sqrt(std::max(0.0, static_cast<double>(spread / (r.n - 1)))));
    }
    case 14:
        return AwinNumber(r.zero_crossings);
    case 15:
        return AwinText(in.tmax_text);
    case 16:
        return AwinText(in.tmin_text);
    case 17:
        return AwinNumber(r.maximum - r.baseline);
    case 18:
        return AwinNumber(r.minimum - r.baseline);
    case 19:
        return AwinNumber(static_cast<double>(r.imax) / in.speed);
    case 20:
        return AwinNumber(static_cast<double>(r.imin) / in.speed);
    default:
        return AwinNumber(r.baseline);
    }
}

AwinCell AwinDerivative(int fn, const AwinInputs& in)
{
    const AwinRegion& r = *in.r;
    switch (fn) {
    case 0:
        return AwinNumber((in.v1_next - in.v1) * in.speed);
    case 1:
        return AwinNumber((in.v2 - in.v2_before) * in.speed);
    case 2:
        return AwinNumber(r.max_slope);
    case 3:
        return AwinNumber(r.min_slope);
    default:
        return AwinNumber(r.n < 1 ? 0.0 : r.slope_sum / static_cast<double>(r.n));
    }
}

AwinCell AwinIntegral(int fn, const AwinInputs& in)
{
    const AwinRegion& r = *in.r;
    const double n = static_cast<double>(r.n);
    const double b = r.baseline;
    switch (fn) {
    case 0:
        return AwinNumber((r.sum - n * b) / in.speed);
    case 1:
        // The magnitudes are taken before the baseline comes off, so this is not the area of |v -
        // b|: with baseline 2, the values -2 and 2 give 4 - 4 = 0.
        return AwinNumber((r.abs_sum - n * std::fabs(b)) / in.speed);
    case 2:
        // Taking off half of each end value makes the sum a trapezoid area, the baseline serving
        // as the start value: 2, 3, 4 with baseline 2 gives 9 - 3 = 6 before the division.
        return AwinNumber((r.sum - (in.v2 + b) / 2) / in.speed);
    case 3:
        return AwinNumber((r.abs_sum - (std::fabs(in.v2) + std::fabs(b)) / 2) / in.speed);
    case 4:
        // Takes off the area under a straight line from the baseline to v2, so 2, 3, 4 with
        // baseline 2 gives 9 - 9 = 0.
        return AwinNumber((r.sum - n * (in.v2 + b) / 2) / in.speed);
    default:
        return AwinNumber((r.abs_sum - n * (std::fabs(in.v2) + std::fabs(b)) / 2) / in.speed);
    }
}

AwinCell AwinPressure(int fn, const AwinInputs& in)
{
    switch (fn) {
    case 0:
        return AwinNumber(in.v1);
    case 1:
        return AwinNumber(in.v2);
    default:
        // Solves v2 = x + (v1 - x) / 3 for x: 120 and 90 give (270 - 120) / 2 = 75, and 75 + 45 /
        // 3 is 90 again.
        return AwinNumber((3 * in.v2 - in.v1) * 0.5);
    }
}

AwinCell AwinFunction(int category, int fn, const AwinInputs& in)
{
    switch (category) {
    case 0:
        return AwinGeneral(fn, in);
    case 1:
        return AwinDerivative(fn, in);
    case 2:
        return AwinIntegral(fn, in);
    default:
        return AwinPressure(fn, in);
    }
}

} // namespace

void CDisplayChannel::GetAwinValueVector(double t1, double t2, int time_mode, const wxDateTime* start_time,
                                         wxArrayString& texts) const
{
    const float speed = m_window->m_current_display_speed;
    const int decimals = AwinTimeDecimals(speed);
    const long c1 = m_window->m_cursor1_point_index;
    const long c2 = m_window->m_cursor2_point_index;
    const std::vector<FN_STRUCT>* functions = m_window->p_awin_fn_struct_vector;
    if (functions)
        texts.reserve(texts.size() + functions->size());

    AwinInputs in;
    if (m_window->p_mark_vector) {
        const std::unique_lock<std::mutex> lock = m_window->LockMarks();
        for (const CMark& mark : *m_window->p_mark_vector)
            if ((mark.m_channel < 0 || mark.m_channel == m_mapped_index) && mark.m_display_index >= c1 &&
                mark.m_display_index <= c2)
                in.marks += mark.m_text;
    }
    const long held = static_cast<long>(m_display_count);
    // AwinBaseline and AwinScan index the buffer at c1 unchecked, so the point must be held before
    // they run; otherwise texts gets nothing.
    if (c1 < 0 || c1 >= held || !functions)
        return;

    AwinRegion r;
    r.baseline = AwinBaseline(m_display_data, c1, m_window->m_awin_baseline, speed);
    // Cursor 2 and both point counts limit the scan. With cursor 2 before cursor 1 it takes no
    // points, n stays 0 and the means come out as 0.
    const long last = std::min({c2, static_cast<long>(m_window->m_num_data_points) - 1, held - 1});
    AwinScan(m_display_data, c1, last, speed, r);

    in.r = &r;
    in.v1 = DisplayValue(c1);
    in.v2 = DisplayValue(c2);
    in.v1_next = DisplayValue(c1 + 1);
    in.v2_before = c2 >= 1 ? DisplayValue(c2 - 1) : 0.0;
    in.speed = speed;
    in.c1 = c1;
    in.c2 = c2;
    in.t1_text = CUtilityFunctions::MyFormatTime(t1, false, start_time, time_mode, decimals);
    in.t2_text = CUtilityFunctions::MyFormatTime(t2, false, start_time, time_mode, decimals);
    // imax counts from cursor 1, so t1 must be that cursor's time: t1 = 2 s and imax = 250 at 1000
    // points a second name 2.25 s.
    in.tmax_text = CUtilityFunctions::MyFormatTime(t1 + r.imax / static_cast<double>(speed), false, start_time,
                                                   time_mode, decimals);
    in.tmin_text = CUtilityFunctions::MyFormatTime(t1 + r.imin / static_cast<double>(speed), false, start_time,
                                                   time_mode, decimals);
    in.units = m_units;

    for (const FN_STRUCT& fn : *functions) {
        if (fn.category_index < 0 || fn.category_index >= AWIN_NUM_CATEGORIES) {
            texts.Add(wxT("-"));
            continue;
        }
        if (fn.subtype_index < 0 || fn.subtype_index >= AWIN_CATEGORY_SIZES[fn.category_index])
            continue;
        const AwinCell cell = AwinFunction(fn.category_index, fn.subtype_index, in);
        texts.Add(cell.is_text ? cell.text : wxString::Format(m_window->m_value_format_str, cell.number));
    }
}

// True when an artifact mark lies in the region, limits included, or when an artifact covers it
// whole. An end mark is paired with the begin walked before it, so the result depends on the order
// of the marks in the vector.
bool CDisplayChannel::DoesRegionContainArtifact(long first, long last) const
{
    if (!m_window->p_mark_vector)
        return false;
    const std::unique_lock<std::mutex> lock = m_window->LockMarks();
    long start = -1;
    for (const CMark& mark : *m_window->p_mark_vector) {
        // Marks carry the mapped channel index, whatever the channel's type.
        if (mark.m_channel != m_mapped_index && mark.m_channel != -1)
            continue;
        if (mark.m_type != MARK_ARTIFACT_BEGIN && mark.m_type != MARK_ARTIFACT_END)
            continue;
        const long at = static_cast<long>(mark.m_display_index);
        if (at >= first && at <= last)
            return true;
        if (mark.m_type == MARK_ARTIFACT_BEGIN) {
            if (at <= first)
                start = at;
        } else {
            // An end that gets here with at >= first lies past `last`: region 100 to 200 with a
            // begin at 50 and an end at 300 is covered. With the end at 80, start is cleared
            // instead and the walk goes on.
            if (at >= first && start >= 0)
                return true;
            start = -1;
        }
    }
    return false;
}
