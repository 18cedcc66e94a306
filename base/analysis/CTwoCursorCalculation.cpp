/*
 * Measures the samples between two cursors as one of four kinds and leaves a number and a display
 * text for each parameter of that kind. The constructor settles which samples count and fills both
 * lists with placeholders; Run then chooses the branch by kind. Each branch first looks for its
 * landmarks and afterwards writes through SetNumber and SetClock, at positions that match the name
 * lists. When landmarks are not found, the branch returns false before its first write, so the
 * lists stay as they were.
 */
#include "CTwoCursorCalculation.h"

#include "CAutoMarkCalculation.h"
#include "CZvoPeakParameters.h"

#include <wx/translation.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

// clang-format off
const wxString CTwoCursorCalculation::spiro_str[NUM_SPIRO] = {
    "TV", "IRV", "ERV", "FEV1", "FEV3", "VC", "PEF", "PIF", "TFR", "IC", "EC"};

// The position in each of these lists is the index used in the SetNumber and SetClock calls, so
// the names and those calls must change together.
const wxString CTwoCursorCalculation::ecg_str[NUM_ECG] = {
    _("Time at R"), _("PR Interval"), _("P Duration"), _("QRS Duration"),
    _("QT Interval"), _("ST Segment"), _("T Duration"), _("TP Duration")};

const wxString CTwoCursorCalculation::bp_str[NUM_BP] = {
    _("LVEDP pressure"), _("Time at LVEDP"), _("Max Pressure"), _("Time at Max"),
    _("Min. Pressure"), _("Time at min"), _("Notch Pressure"), _("Time at Notch"),
    _("Max dP/dT"), _("Time at Max dP/dT"), _("Min dP/dT"), _("Time at Min dP/dT"),
    _("Mean Pressure"), _("Contractility Index"), _("Systolic Duration"),
    _("Diastolic Duration"), _("Cycle Duration"), _("Relaxation Index"), _("Tau (Mirsky)")};

const wxString CTwoCursorCalculation::peak_str[NUM_PEAK] = {
    _("Max"), _("Min"), _("Max-Min"), _("Mid Amp."), _("Low Width"), _("Mid Width"),
    _("Top Width"), _("Latency"), _("Rise Time"), _("Fall Time"), _("Leading Slope"),
    _("Trailing Slope"), _("Max Slope"), _("Min Slope"), _("T @Max Slope"), _("T @Min Slope")};
// clang-format on

namespace {

const wxString TWO_CURSOR_NO_VALUE = "-";

// ECG landmarks in the order EcgLandmarks writes them.
enum TwoCursorEcgPoint
{
    ECG_R,
    ECG_P_END,
    ECG_QRS_ONSET,
    ECG_S_END,
    ECG_T_ONSET,
    // Counts the landmarks above it and sizes the array in Ecg, so it has to stay last.
    ECG_POINTS
};

std::deque<float> TwoCursorTrimmed(const std::deque<float>& values, long count)
{
    // Nothing is copied unless count really shortens the values: 5 of 8 gives the first five,
    // while 8 of 8 gives an empty list and the constructor uses the values themselves.
    if (count < 0 || static_cast<size_t>(count) >= values.size())
        return {};
    return std::deque<float>(values.begin(), values.begin() + count);
}

} // namespace

const wxString* CTwoCursorCalculation::Names(int kind)
{
    // Indexed by kind, so the order here and in NumParams must be that of the kind constants.
    static const wxString* const lists[NUM_KINDS] = {spiro_str, ecg_str, bp_str, peak_str};
    return kind >= 0 && kind < NUM_KINDS ? lists[kind] : nullptr;
}

int CTwoCursorCalculation::NumParams(int kind)
{
    static const int counts[NUM_KINDS] = {NUM_SPIRO, NUM_ECG, NUM_BP, NUM_PEAK};
    return kind >= 0 && kind < NUM_KINDS ? counts[kind] : 0;
}

wxString CTwoCursorCalculation::NumberFormat(int precision)
{
    // The doubled percent sign becomes a single one: a precision of 3 gives "%.3f".
    return wxString::Format("%%.%df", precision);
}

// The choice for m_data repeats the test in TwoCursorTrimmed and must stay equal to it, or an
// empty list would be measured. m_data needs m_trimmed, and m_count needs m_data; members are
// initialised in the order the class declares them. An unknown kind has no parameters and gets
// empty lists.
CTwoCursorCalculation::CTwoCursorCalculation(const std::deque<float>& values, long count, float rate, Clock clock,
                                             const wxString& format, int kind)
    : m_trimmed(TwoCursorTrimmed(values, count)),
      m_data(count >= 0 && static_cast<size_t>(count) < values.size() ? m_trimmed : values),
      m_count(static_cast<long>(m_data.size())), m_rate(rate), m_clock(std::move(clock)), m_format(format),
      m_kind(kind), m_texts(static_cast<size_t>(NumParams(kind)), TWO_CURSOR_NO_VALUE),
      m_values(static_cast<size_t>(NumParams(kind)), 0.0)
{
}

void CTwoCursorCalculation::SetNumber(int j, double value)
{
    m_values[static_cast<size_t>(j)] = value;
    m_texts[static_cast<size_t>(j)] = wxString::Format(m_format, value);
}

void CTwoCursorCalculation::SetClock(int j, long point, double value)
{
    m_values[static_cast<size_t>(j)] = value;
    // Without a clock the text is the placeholder, but the number is still stored.
    m_texts[static_cast<size_t>(j)] = m_clock ? m_clock(point) : TWO_CURSOR_NO_VALUE;
}

bool CTwoCursorCalculation::Run(long start, long end, const std::vector<double>& setup)
{
    switch (m_kind) {
    case SPIROMETRY:
        return Spirometry(start, end);
    case ECG:
        return Ecg(start, end);
    case BLOOD_PRESSURE:
        return BloodPressure(start, end);
    case PEAK:
        return Peak(start, end, setup);
    default:
        return false;
    }
}

// d(i) = (S(i) - S(i-3)) * r / 9 with S(i) the sum of three points ending at i, the points
// before 0 equal to point 0. Over a contiguous copy, so that a long buffer costs one
// tight pass.
std::vector<float> CTwoCursorCalculation::SlopesFromStart(const std::vector<float>& x) const
{
    const size_t n = x.size();
    std::vector<float> d(n, 0.0f);
    // The two sums of three lie three samples apart, hence 3 * 3 = 9. A ramp rising 1 per sample
    // gives a difference of 9 and so a slope equal to the rate.
    const float scale = m_rate / 9.0f;
    auto at = [&x](size_t i, size_t back) { return i >= back ? x[i - back] : x[0]; };
    // Just the first five points can reach back before point 0; from 5 on, i - 5 is a valid index
    // and the loop needs no test.
    const size_t edge = std::min<size_t>(n, 5);
    for (size_t i = 0; i < edge; ++i)
        d[i] = ((at(i, 2) + at(i, 1) + x[i]) - (at(i, 5) + at(i, 4) + at(i, 3))) * scale;
    const float* v = x.data();
    for (size_t i = edge; i < n; ++i)
        d[i] = ((v[i - 2] + v[i - 1] + v[i]) - (v[i - 5] + v[i - 4] + v[i - 3])) * scale;
    return d;
}

bool CTwoCursorCalculation::Spirometry(long start, long end)
{
    const std::vector<float> values(m_data.begin(), m_data.begin() + m_count);
    const std::vector<float> d = SlopesFromStart(values);
    // This and vol answer 0 outside the held points, so cursors beyond the data cause no read past
    // the arrays.
    auto slope = [&d](long i) { return i >= 0 && static_cast<size_t>(i) < d.size() ? d[static_cast<size_t>(i)] : 0; };
    auto vol = [&values](long i) {
        return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : 0.0f;
    };
    float maximum = vol(start);
    float minimum = vol(start);
    long imax = start;
    float most = 0;
    float least = 0;
    // The loop stays inside the held points and reads the arrays directly; the part of the region
    // beyond them is settled once after it.
    const long inside = std::min(end, m_count);
    for (long i = std::max(start, 0L); i < inside; ++i) {
        const float v = values[static_cast<size_t>(i)];
        const float di = d[static_cast<size_t>(i)];
        if (v > maximum) {
            maximum = v;
            imax = i;
        }
        minimum = std::min(minimum, v);
        most = std::max(most, di);
        least = std::min(least, di);
    }
    // Points beyond those held read as 0, and so does their slope.
    if (end > inside) {
        minimum = std::min(minimum, 0.0f);
        if (0.0f > maximum) {
            maximum = 0;
            imax = inside;
        }
    }
    // The tidal breath is searched before the maximum, so a maximum at the start cursor leaves
    // nothing to search.
    if (imax <= start)
        return false;
    // The steepest tidal expiration before the maximum; point 0 means none was found.
    float steepest = 0;
    long k = 0;
    for (long i = start; i < imax; ++i)
        if (slope(i) < steepest) {
            steepest = slope(i);
            k = i;
        }
    if (k == 0)
        return false;
    // From the steepest fall onward, the lowest point before the maximum ends the tidal
    // expiration.
    long trough = k;
    for (long i = k; i < imax; ++i)
        if (vol(i) < vol(trough))
            trough = i;
    // The highest point before the trough is the top of the tidal breath.
    long peak = k;
    for (long i = start; i < trough; ++i)
        if (vol(i) > vol(peak))
            peak = i;
    // With peak 2.5, trough 2.0, maximum 5.0 and minimum 1.0, tv is 0.5, irv 2.5 and erv 1.0. The
    // three add up to entry 5, maximum less minimum, which is 4.0.
    const double tv = static_cast<double>(vol(peak)) - vol(trough);
    const double irv = static_cast<double>(maximum) - vol(peak);
    const double erv = static_cast<double>(vol(trough)) - minimum;
    SetNumber(0, tv);
    SetNumber(1, irv);
    SetNumber(2, erv);
    // A volume one or three seconds after the maximum exists only inside the values held.
    const long one_second = imax + static_cast<long>(std::trunc(m_rate));
    const long three_seconds = imax + static_cast<long>(std::trunc(3.0f * m_rate));
    // Set back first, so that a number from an earlier run does not remain when the recording ends
    // too soon after the maximum.
    m_texts[3] = m_texts[4] = TWO_CURSOR_NO_VALUE;
    m_values[3] = m_values[4] = 0;
    if (one_second < m_count)
        SetNumber(3, static_cast<double>(maximum) - vol(one_second));
    if (three_seconds < m_count)
        SetNumber(4, static_cast<double>(maximum) - vol(three_seconds));
    SetNumber(5, static_cast<double>(maximum) - minimum);
    // The steepest fall keeps its sign, so this entry is negative or 0, and the next one is
    // positive or 0.
    SetNumber(6, least);
    SetNumber(7, most);
    m_texts[8] = TWO_CURSOR_NO_VALUE;
    m_values[8] = 0;
    // The mean slope needs at least one point before the peak; otherwise the divisor would be 0.
    if (peak > start) {
        double sum = 0;
        for (long i = start; i < peak; ++i)
            sum += slope(i);
        SetNumber(8, sum / static_cast<double>(peak - start));
    }
    SetNumber(9, tv + irv);
    SetNumber(10, tv + erv);
    return true;
}

// R peak, end of P, QRS onset, end of S and T onset of the beat start .. end - 1.
bool CTwoCursorCalculation::EcgLandmarks(long start, long end, long* points) const
{
    const std::deque<float>& D = m_data;
    long rp = start;
    // Of equal maxima the first one is kept.
    for (long i = start; i < end; ++i)
        if (X(i) > X(rp))
            rp = i;
    CAutoMarkCalculation engine;
    // The two searches leave the R peak in opposite directions, this one towards the end and the
    // next towards the start.
    const long s = engine.FindFirstMin(D, static_cast<int>(rp), static_cast<int>(end), true);
    const long q = engine.FindFirstMin(D, static_cast<int>(rp), static_cast<int>(start), false);
    // An index of 0 or below counts as not found, as does one past the held points.
    if (s < 1 || q < 1 || s >= m_count || q >= m_count)
        return false;
    const long p = static_cast<long>(CAutoMarkCalculation::FindMaxIndex(start, q, D));
    const long tp = static_cast<long>(CAutoMarkCalculation::FindMaxIndex(s, end, D));
    if (p < 0 || tp < p || tp >= m_count)
        return false;
    const float base = X(start);
    // Stays at q when the trace does not come down to within 7% of the P height above the start
    // value. With a base of 0 and a P of 0.2, the first point at or below 0.014 ends P.
    long pe = q;
    for (long i = p + 1; i < q; ++i)
        if (X(i) <= base + 0.07f * (X(p) - base)) {
            pe = i;
            break;
        }
    // From q - 2 leftwards while the trace keeps rising to the left.
    long m = q - 2;
    if (pe < m) {
        // The comparison starts from the value at q and moves along with m; the walk stops at the
        // first point that is not higher than the one before it, or at the end of P.
        float c = X(q);
        do {
            if (X(m) <= c)
                break;
            c = X(m);
            --m;
        } while (pe < m);
    }
    // Goes left from the T peak to the first point within 7% of its height above the base, and no
    // further than s.
    long t_onset = tp;
    if (s < tp) {
        do {
            --t_onset;
            if (X(t_onset) <= base + 0.07f * (X(tp) - base))
                break;
        } while (s < t_onset);
    }
    // Goes right from s until the trace is back to within 7% of the dip's depth: with a base of 0
    // and an S of -0.5, at -0.035 or above. The T onset is its limit and so has to be found first.
    long s_end = s;
    if (s < t_onset) {
        do {
            ++s_end;
            if (X(s_end) >= base - 0.07f * std::fabs(X(s) - base))
                break;
        } while (s_end < t_onset);
    }
    // The caller's array is written after all checks have passed.
    points[ECG_R] = rp;
    points[ECG_P_END] = pe;
    points[ECG_QRS_ONSET] = m;
    points[ECG_S_END] = s_end;
    points[ECG_T_ONSET] = t_onset;
    return true;
}

bool CTwoCursorCalculation::Ecg(long start, long end)
{
    long points[ECG_POINTS] = {};
    if (!EcgLandmarks(start, end, points))
        return false;
    // Sample distances become milliseconds: 40 samples at 500 per second are 80 ms.
    auto ms = [this](long from, long to) { return static_cast<float>((to - from) * 1000) / m_rate; };
    const long qo = points[ECG_QRS_ONSET];
    // The R time counts from sample 0 of the data, while the durations below are differences
    // between points.
    SetClock(0, points[ECG_R], points[ECG_R] / static_cast<double>(m_rate));
    // The start cursor serves as the onset of P and the end cursor as the end of T, so these
    // durations change directly with the cursors.
    SetNumber(1, ms(start, qo));
    SetNumber(2, ms(start, points[ECG_P_END]));
    SetNumber(3, ms(qo, points[ECG_S_END]));
    SetNumber(4, ms(qo, end));
    SetNumber(5, ms(points[ECG_S_END], points[ECG_T_ONSET]));
    SetNumber(6, ms(points[ECG_T_ONSET], end));
    SetNumber(7, ms(start, end));
    return true;
}

bool CTwoCursorCalculation::BloodPressure(long start, long end)
{
    // Contiguous copies let the engine's array forms run over a long buffer in tight loops.
    const std::vector<float> D(m_data.begin(), m_data.begin() + m_count);
    const int n_points = static_cast<int>(m_count);
    // Slopes, extremes and the mean of the region in double precision, the points before
    // start counted as equal to it.
    const double first = X(start);
    // Filled with the first value, so the region does not open with a false jump from 0. For 80
    // followed by 83, the first slope is 0 and the second 3 * scale.
    double window[6] = {first, first, first, first, first, first};
    // The first slope replaces both starting values, so id and ir point into the region as soon as
    // it has a point.
    double most = -FLT_MAX;
    double least = FLT_MAX;
    double maximum = first;
    long id = start;
    long ir = start;
    long im = start;
    double sum = 0;
    long n = 0;
    const double scale = m_rate / 9.0;
    for (long i = start; i < end; ++i) {
        window[0] = window[1];
        window[1] = window[2];
        window[2] = window[3];
        window[3] = window[4];
        window[4] = window[5];
        window[5] = i >= 0 && i < m_count ? D[static_cast<size_t>(i)] : 0.0f;
        const double d = ((window[3] + window[4] + window[5]) - (window[0] + window[1] + window[2])) * scale;
        if (d > most) {
            most = d;
            id = i;
        }
        if (d < least) {
            least = d;
            ir = i;
        }
        if (window[5] > maximum) {
            maximum = window[5];
            im = i;
        }
        sum += window[5];
        ++n;
    }
    // The end-diastolic transform over the points held, never the final one.
    std::vector<float> E(static_cast<size_t>(m_count) + 10, 0.0f);
    if (n_points > 1)
        CAutoMarkCalculation::CalcLVEDPData(D.data(), E.data(), n_points - 1);
    // The two levels lie at 70% and 50% of the way from the first value to the maximum: 80 and 60
    // for a rise from 10 to 110.
    const float hi = static_cast<float>(first + 0.7 * (maximum - first));
    const float lo = static_cast<float>(first + 0.5 * (maximum - first));
    std::vector<int> mins;
    // The whole buffer is searched, not just the region, so the minima around the maximum may lie
    // outside the cursors.
    if (n_points > 0)
        CAutoMarkCalculation::FindMinIndices(D.data(), D.data(), mins, n_points, hi, lo, 0, n_points);
    long m0 = -1;
    long m1 = -1;
    // Neighbouring minima on both sides of the maximum bound the beat. Writing k + 1 on the left
    // keeps an empty list from wrapping below 0; with fewer than two minima m0 stays -1 and the
    // run fails.
    for (size_t k = 0; k + 1 < mins.size(); ++k)
        if (mins[k] < im && im < mins[k + 1]) {
            m0 = mins[k];
            m1 = mins[k + 1];
        }
    if (m0 < 0)
        return false;
    const long e_size = static_cast<long>(E.size());
    auto e = [&E](long i) { return i >= 0 && static_cast<size_t>(i) < E.size() ? E[static_cast<size_t>(i)] : 0.0f; };
    auto max_e = [&E, e_size](long from, long to) {
        return static_cast<long>(CAutoMarkCalculation::FindMaxIndex(from, std::min(to, e_size), E.data()));
    };
    // The end-diastole is taken where the transform is largest between the first minimum and the
    // maximum; the next beat's is searched from the second minimum to the end cursor.
    const long lv = max_e(m0, im);
    const long lv2 = max_e(m1, end);
    // Moves left off the positive stretch of the transform that reaches m1, so that the notch
    // search between the maximum and g leaves it out. It stops at the maximum at the latest.
    long g = m1;
    while (im < g && e(g) > 0)
        --g;
    const long nt = max_e(im, g);
    const double rate = m_rate;
    auto at = [rate](long i) { return i / rate; };
    SetNumber(0, X(lv));
    SetClock(1, lv, at(lv));
    SetNumber(2, maximum);
    SetClock(3, im, at(im));
    SetNumber(4, X(m1));
    SetClock(5, m1, at(m1));
    SetNumber(6, X(nt));
    SetClock(7, nt, at(nt));
    SetNumber(8, most);
    SetClock(9, id, at(id));
    SetNumber(10, least);
    SetClock(11, ir, at(ir));
    // An empty region has no points to divide by and gives 0.
    SetNumber(12, n > 0 ? sum / static_cast<double>(n) : 0.0);
    SetNumber(13, X(id) != 0 ? most / X(id) : 0.0);
    // Systole runs from the end-diastole to the steepest fall and diastole from there to the next
    // end-diastole, so the two add up to entry 16. With lv 100, ir 160 and lv2 300 at 200 samples
    // per second they are 300 and 700 ms of 1000.
    SetNumber(14, (ir - lv) * 1000.0 / rate);
    SetNumber(15, (lv2 - ir) * 1000.0 / rate);
    SetNumber(16, (lv2 - lv) * 1000.0 / rate);
    SetNumber(17, X(ir) != 0 ? least / X(ir) : 0.0);
    // Stays without a value unless the pressure falls to half of its level at the steepest fall
    // before the second minimum.
    m_texts[18] = TWO_CURSOR_NO_VALUE;
    m_values[18] = 0;
    for (long j = 0; ir + 1 + j < m1; ++j)
        if (X(ir + 1 + j) <= 0.5 * X(ir)) {
            // j counts from the sample after ir, hence the added 1: a first match 8 samples after
            // ir at 200 per second gives 40 ms.
            SetNumber(18, (j + 1) * 1000.0 / rate);
            break;
        }
    return true;
}

bool CTwoCursorCalculation::Peak(long start, long end, const std::vector<double>& setup)
{
    // The held part of the region is cut out here; the two steps below put zeros where points are
    // not held, so the window has exactly end - start values.
    const long first = std::clamp(start, 0L, m_count);
    const long last = std::clamp(end, first, m_count);
    std::deque<float> window(m_data.begin() + first, m_data.begin() + last);
    // Zeros for the points before 0. With start -3, end 10 and 8 points held, 3 zeros go in front,
    // and the resize adds 2 behind to reach 13.
    window.insert(window.begin(), static_cast<size_t>(std::max(0L, std::min(end, 0L) - start)), 0.0f);
    window.resize(static_cast<size_t>(std::max(0L, end - start)), 0.0f);
    const CZvoPeakParameters peak(window, static_cast<int>(end - start), &setup, m_rate, 0);
    const double r = m_rate;
    SetNumber(0, peak.m_max_amplitude);
    SetNumber(1, peak.m_min_amplitude);
    SetNumber(2, peak.m_max_amplitude - peak.m_min_amplitude);
    SetNumber(3, peak.m_mid_amplitude);
    // Widths and times are divided by the rate, which turns sample counts into seconds.
    SetNumber(4, peak.m_low_width / r);
    SetNumber(5, peak.m_mid_width / r);
    SetNumber(6, peak.m_top_width / r);
    SetNumber(7, peak.m_latency / r);
    SetNumber(8, peak.m_rise_time / r);
    SetNumber(9, peak.m_fall_time / r);
    SetNumber(10, peak.m_leading_slope);
    SetNumber(11, peak.m_trailing_slope);
    SetNumber(12, peak.m_max_slope);
    SetNumber(13, peak.m_min_slope);
    // The peak's times count from the window's first value; adding start gives the index in the
    // data that the clock needs.
    const long max_slope_at = start + static_cast<long>(peak.m_max_slope_time);
    const long min_slope_at = start + static_cast<long>(peak.m_min_slope_time);
    SetClock(14, max_slope_at, max_slope_at / r);
    SetClock(15, min_slope_at, min_slope_at / r);
    return true;
}
