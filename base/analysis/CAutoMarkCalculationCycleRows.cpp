// CAutoMarkCalculation: the rows of one action potential, calcium transient, lymphatic
// contraction and breath.
#include "CAutoMarkCalculation.h"

#include "CFirstExtreme.h"
#include "CycleSeries.h"
#include "COfflineCalcData.h"
#include "CRelaxationFit.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <limits>

namespace {

using Series = std::deque<float>;

// The cycle [start, end) of at least two samples lies in every series given.
bool CycleReadable(int64_t start, int64_t end, std::initializer_list<const Series*> series)
{
    // At least two samples means every later division by end - start has a non-zero divisor, and
    // end - 1 is a valid index distinct from start.
    if (start < 0 || end - start < 2)
        return false;
    // Only the length is compared with end, which is enough: start is already known to be
    // non-negative and below end, so every index of the cycle exists. Longer series pass.
    return std::all_of(series.begin(), series.end(), [end](const Series* s) { return CycleSamples(*s) >= end; });
}

double CycleMilliseconds(int64_t samples, float rate)
{
    // The multiplication is done in double, so fractions of a millisecond are kept: 25 samples at
    // a rate of 2000 give 12.5.
    return static_cast<double>(samples) * 1000.0 / rate;
}

// index / rate in single precision.
double CycleSeconds(int64_t samples, float rate)
{
    return static_cast<float>(samples) / rate;
}

} // namespace

// Works in dependent passes: the peak and the fastest rise come first, then the walk back to the
// foot of the upstroke. The foot's value, edv, is the base for the 10 % level and the recovery
// levels, which are then sought forward from the peak. Rise time, recovery times and duration all
// count from the foot, not from start. A cycle that is not readable gives a row of zeros.
std::vector<double> CAutoMarkCalculation::CalculateAPParameters(const COfflineCalcData& settings,
                                                                const std::deque<float>& s, const std::deque<float>& d,
                                                                float rate, int64_t start, int64_t end)
{
    std::vector<double> row(AP_ROW_SIZE, 0.0);
    if (!CycleReadable(start, end, {&s, &d}))
        return row;
    // Both searches are seeded with the cycle's first sample, so value and index are valid even
    // when no later sample exceeds it, and a derivative that is negative throughout still yields
    // its largest value.
    CFirstExtreme highest(CycleSample(s, start), start);
    CFirstExtreme steepest(CycleSample(d, start), start);
    for (int64_t k = start; k < end; ++k) {
        highest.TakeLarger(CycleSample(s, k), k);
        steepest.TakeLarger(CycleSample(d, k), k);
    }
    const double top = highest.Value();
    const int64_t peak = highest.Index();
    const double max_d = steepest.Value();
    const int64_t max_d_index = steepest.Index();
    // The upstroke: back from the fastest rise over the rising samples.
    int64_t upstroke = max_d_index;
    // Stops at the nearest sample with a derivative of 0 or less, or at start. If even the largest
    // derivative is not positive, the walk does not move and the foot is the steepest sample
    // itself.
    while (upstroke > start && CycleSample(d, upstroke) > 0)
        --upstroke;
    const double edv = CycleSample(s, upstroke);
    // With edv at -80 and top at 20 the level is -80 + 100 / 10 = -70.
    const double level10 = edv + (top - edv) / 10;
    // The fastest fall while the signal stays above 10 % of its rise.
    CFirstExtreme fall(max_d, start);
    // The walk ends at the first sample at or below the level, so a steeper fall later in the
    // cycle is not considered. In a flat cycle, where top equals edv, no sample is taken and the
    // seed remains: max_d at start.
    for (int64_t k = peak; k < end && CycleSample(s, k) > level10; ++k)
        fall.TakeSmaller(CycleSample(d, k), k);
    const double min_d = fall.Value();
    const int64_t min_d_index = fall.Index();
    // The plateau after repolarisation; read inside the cycle when the fall lasts to its end.
    int64_t repolarised = min_d_index;
    while (repolarised < end && CycleSample(d, repolarised) < 0)
        ++repolarised;
    // The walk above can stop at end itself, and the series may hold exactly end samples, so the
    // index is pulled back before it is read.
    repolarised = std::min(repolarised, end - 1);
    double plateau = CycleSample(s, repolarised);
    // The plateau is the largest sample from here to the cycle's end, not an average.
    for (int64_t k = repolarised; k < end; ++k)
        plateau = std::max(plateau, CycleSample(s, k));

    double levels[3];
    // An index of 0 is a real position, so -1 marks a level that was not reached.
    int64_t recovered[3] = {-1, -1, -1};
    // The setting is the percentage recovered, so the level is what remains above edv: with edv
    // -80 and top 20, a setting of 90 gives -80 + 10 * 100 / 100 = -70, and a setting of 30 gives
    // -10.
    for (int j = 0; j < 3; ++j)
        levels[j] = edv + (100 - Setting(settings.m_parameters, AP_REC1_SETTING + j)) * (top - edv) / 100;
    int64_t back_to_edv = -1;
    int64_t back_to_10 = -1;
    // One walk serves all the crossings. Each index is written only while still negative, so the
    // first crossing after the peak is kept even if the signal rises above the level again.
    for (int64_t k = peak; k < end; ++k) {
        const double v = CycleSample(s, k);
        for (int j = 0; j < 3; ++j) {
            if (recovered[j] < 0 && v <= levels[j])
                recovered[j] = k;
        }
        if (back_to_edv < 0 && v <= edv)
            back_to_edv = k;
        if (back_to_10 < 0 && v <= level10)
            back_to_10 = k;
    }
    int64_t duration_end = back_to_edv;
    // A cycle that does not come back down to edv is ended at its 10 % crossing instead, extended
    // for as long as the signal keeps falling. The result can equal end; it is only counted with,
    // not read as a sample. Without either crossing it stays -1 and the duration cell stays 0.
    if (duration_end < 0 && back_to_10 >= 0) {
        duration_end = back_to_10;
        while (duration_end < end && CycleSample(d, duration_end) < 0)
            ++duration_end;
    }

    row[AP_ROW_TIME] = CycleSeconds(start, rate);
    row[AP_ROW_PERIOD] = CycleSeconds(end - start, rate);
    row[AP_ROW_FREQUENCY] = 60.0 * rate / static_cast<double>(end - start);
    row[AP_ROW_MAX] = top;
    row[AP_ROW_MIN] = CycleSample(s, start);
    row[AP_ROW_EDV] = edv;
    row[AP_ROW_PLATEAU] = plateau;
    row[AP_ROW_MAX_DADT] = max_d;
    row[AP_ROW_MIN_DADT] = min_d;
    row[AP_ROW_AMP] = plateau - edv;
    for (int j = 0; j < 3; ++j) {
        // A level that was not reached leaves its time at 0, while its index cell receives -1; the
        // index is what tells the two cases apart.
        if (recovered[j] >= 0)
            row[AP_ROW_REC1 + j] = CycleMilliseconds(recovered[j] - upstroke, rate);
        row[AP_ROW_REC1_INDEX + j] = static_cast<double>(recovered[j]);
    }
    row[AP_ROW_RISE_TIME] = CycleMilliseconds(peak - upstroke, rate);
    if (duration_end >= 0)
        row[AP_ROW_DURATION] = static_cast<float>((duration_end - upstroke) * 1000) / rate;
    row[AP_ROW_START] = static_cast<double>(start);
    row[AP_ROW_MAX_DADT_INDEX] = static_cast<double>(max_d_index);
    row[AP_ROW_PEAK] = static_cast<double>(peak);
    row[AP_ROW_MIN_DADT_INDEX] = static_cast<double>(min_d_index);
    row[AP_ROW_UPSTROKE] = static_cast<double>(upstroke);
    row[AP_ROW_DURATION_END] = static_cast<double>(duration_end);
    return row;
}

// A single pass gathers the extremes, the sum and the area; the searches after it start from the
// peak or from the fastest fall it found. The levels and the fit limit arrive as arguments, not
// from the settings.
std::vector<double> CAutoMarkCalculation::CalculateCAParameters(const std::deque<float>& s, const std::deque<float>& d,
                                                                float rate, int64_t start, int64_t end, float fit_limit,
                                                                float level_a, float level_b)
{
    std::vector<double> row(CA_ROW_SIZE, 0.0);
    if (!CycleReadable(start, end, {&s, &d}))
        return row;
    // The first sample is taken as the minimum without a search, so a lower sample later in the
    // cycle does not change it. Amplitude, half level and fit limit all build on this value.
    const double minimum = CycleSample(s, start);
    CFirstExtreme highest(minimum, start);
    // Seeded with 0 rather than a sample: the largest slope cannot come out negative nor the
    // smallest positive. With no slope of the wanted sign, the value is 0 and the index is start.
    CFirstExtreme rise(0, start);
    CFirstExtreme fall(0, start);
    double sum = 0;
    double trapezoid = 0;
    const double interval = 1.0f / rate;
    for (int64_t k = start; k < end; ++k) {
        const double v = CycleSample(s, k);
        highest.TakeLarger(v, k);
        rise.TakeLarger(CycleSample(d, k), k);
        fall.TakeSmaller(CycleSample(d, k), k);
        sum += v;
        // Each trapezoid needs the sample before it, so the first sample adds none and the pass
        // does not read before the cycle.
        if (k > start)
            trapezoid += (CycleSample(s, k - 1) + v) * 0.5 * interval;
    }
    const double top = highest.Value();
    const int64_t peak = highest.Index();
    const int64_t min_d_index = fall.Index();
    const float chord = (static_cast<float>(CycleSample(s, start)) + static_cast<float>(CycleSample(s, end - 1))) *
                        static_cast<float>(end - start) / (2.0f * rate);

    // The two bits of found record which level has been met: 1 for level_a, 2 for level_b, and 3
    // ends the walk. Each cell gets the derivative at the first sample after the peak at or below
    // its level, and stays 0 if there is none.
    for (int64_t k = peak + 1, found = 0; k < end && found != 3; ++k) {
        const double v = CycleSample(s, k);
        if (!(found & 1) && v <= level_a) {
            row[CA_ROW_DPDT_A] = CycleSample(d, k);
            found |= 1;
        }
        if (!(found & 2) && v <= level_b) {
            row[CA_ROW_DPDT_B] = CycleSample(d, k);
            found |= 2;
        }
    }
    if (min_d_index + 1 < end) {
        // Half-way between the value at the fastest fall and the minimum: 300 falling towards 100
        // gives 200. The time is counted from the fastest fall to the first sample strictly below
        // that, and stays 0 if the cycle ends first.
        const float half = static_cast<float>((CycleSample(s, min_d_index) - minimum) * 0.5 + minimum);
        for (int64_t k = 1; min_d_index + k < end; ++k) {
            if (CycleSample(s, min_d_index + k) < half) {
                row[CA_ROW_TAU_MIRSKY] = CycleMilliseconds(k, rate);
                break;
            }
        }
    }
    CRelaxationFit fit(rate, minimum);
    // The fit limit is an offset above the minimum, not an absolute level. The samples have to be
    // collected before Fit is called.
    fit.Collect(s, d, 0, min_d_index, end, minimum + fit_limit);
    const CRelaxationFit::Taus taus = fit.Fit();

    // Set only once the cycle has proved readable, so a 0 here marks a row that was not
    // calculated.
    row[CA_ROW_CYCLE] = 1;
    row[CA_ROW_TIME] = CycleSeconds(start, rate);
    // Beats per minute, as the catalog's unit says.
    row[CA_ROW_FREQUENCY] = 60.0 * rate / static_cast<double>(end - start);
    row[CA_ROW_MAX] = top;
    row[CA_ROW_MIN] = minimum;
    row[CA_ROW_MAX_SLOPE] = rise.Value();
    row[CA_ROW_MIN_SLOPE] = fall.Value();
    row[CA_ROW_MEAN] = sum / static_cast<double>(end - start);
    row[CA_ROW_PULSE_AMPLITUDE] = top - minimum;
    row[CA_ROW_RISE_TIME] = CycleMilliseconds(peak - start, rate);
    row[CA_ROW_FALL_TIME] = CycleMilliseconds(end - peak, rate);
    row[CA_ROW_CYCLE_DURATION] = CycleMilliseconds(end - start, rate);
    row[CA_ROW_AREA] = trapezoid - chord;
    row[CA_ROW_TAU_WEISS] = taus.weiss;
    row[CA_ROW_TAU_LOGISTIC] = taus.logistic;
    row[CA_ROW_TAU_GLANTZ] = taus.glantz;
    row[CA_ROW_START] = static_cast<double>(start);
    row[CA_ROW_MAX_SLOPE_INDEX] = static_cast<double>(rise.Index());
    row[CA_ROW_PEAK] = static_cast<double>(peak);
    row[CA_ROW_MIN_SLOPE_INDEX] = static_cast<double>(min_d_index);
    return row;
}

namespace {

// The start of a contraction whose peak is at peak, over the trough h at trough: back from
// the peak while the force stays above 10 % of the rise, then the first falling derivative
// before that, above the trough; fallback when there is none.
int64_t LcContractionStart(const Series& f, const Series& d, int64_t peak, int64_t trough, double h, double level,
                           int64_t fallback)
{
    int64_t k = peak - 1;
    // The trough is tested first, so when the trough is the peak itself neither loop reads a
    // sample and the fallback is returned.
    while (k > trough && CycleSample(f, k) - h > level)
        --k;
    // The search begins one sample before the point where the first walk stopped. With the trough
    // at 100 and that point at 110, samples 109 down to 101 are tested, and the trough itself is
    // not.
    for (int64_t j = k - 1; j > trough; --j) {
        if (CycleSample(d, j) < 0)
            return j;
    }
    return fallback;
}

// The start of the contraction whose peak is at peak, searched from from: above its trough,
// the lowest force from there up to the peak (first occurrence, the peak's own value first).
int64_t LcStartAfter(const Series& f, const Series& d, int64_t from, int64_t peak)
{
    // When no earlier sample is lower than the peak, or from equals peak, the trough is the peak
    // itself, the level is 0 and the start returned is the peak.
    CFirstExtreme lowest(CycleSample(f, peak), peak);
    for (int64_t k = from; k < peak; ++k)
        lowest.TakeSmaller(CycleSample(f, k), k);
    // A tenth of the rise, compared with the height above the trough: a trough of 2 and a peak of
    // 12 give 1, so the walk back stops at a force of 3 or less.
    const double level = (CycleSample(f, peak) - lowest.Value()) / 10;
    return LcContractionStart(f, d, peak, lowest.Index(), lowest.Value(), level, lowest.Index());
}

} // namespace

std::vector<double> CAutoMarkCalculation::CalculateLCParameters(const COfflineCalcData& settings,
                                                                const std::deque<float>& f, const std::deque<float>& d,
                                                                float rate, int64_t previous, int64_t peak,
                                                                int64_t next)
{
    std::vector<double> row(LC_ROW_SIZE, 0.0);
    // The next peak is read, so it lies inside the series.
    if (previous < 0 || next - previous < 2 || peak < previous || peak >= next || next >= CycleSamples(f) ||
        CycleSamples(d) < next)
        return row;
    const double top = CycleSample(f, peak);
    const int64_t begin = LcStartAfter(f, d, previous, peak);
    // The next start is the one the next contraction's own row finds, over its own trough: the
    // period runs from start to start. Sought over this contraction's trough, a smoothed
    // derivative turned it as many points early as the smoothing reaches, while this start
    // stopped at its trough.
    const int64_t next_begin = LcStartAfter(f, d, peak, next);

    // The seeds lie at the ends of the double range so that the first derivative read replaces
    // both, whatever its sign.
    CFirstExtreme rise(std::numeric_limits<double>::lowest(), begin);
    CFirstExtreme fall(std::numeric_limits<double>::max(), begin);
    for (int64_t k = begin; k < next_begin; ++k) {
        rise.TakeLarger(CycleSample(d, k), k);
        fall.TakeSmaller(CycleSample(d, k), k);
    }
    // The setting is a time in seconds, turned into samples by the rate. A negative one becomes 0,
    // which leaves the sample at begin alone as the baseline.
    const int64_t baseline_samples = std::max<int64_t>(
        SaturatingCast<int64_t>(static_cast<double>(rate) * Setting(settings.m_parameters, LC_BASELINE_SETTING)), 0);
    // The window is cut at the start of the series, and the divisor below follows the cut: 50
    // samples wanted with begin at 30 average the 31 samples from 0 to 30.
    const int64_t baseline_first = std::max<int64_t>(0, begin - std::min(baseline_samples, begin));
    const double baseline = CycleSum(f, baseline_first, begin + 1) / static_cast<double>(begin - baseline_first + 1);

    // The sums of the values plus half the change over the stretch: the trapezoid's area in
    // points, divided by the rate below.
    const double systole = CycleSum(f, begin, peak) + (CycleSample(f, peak) - CycleSample(f, begin)) / 2;
    // For the samples 1, 3, 5 this gives 1 + 3 + (5 - 1) / 2 = 6, the same as the trapezoids 2 +
    // 4. The area reaches down to zero force, not to the baseline. Reading at next_begin is in
    // range because it does not exceed next.
    const double diastole = CycleSum(f, peak, next_begin) + (CycleSample(f, next_begin) - CycleSample(f, peak)) / 2;

    const double period = CycleSeconds(next_begin - begin, rate);
    const double frequency = 60 / period;
    const double amp = top - baseline;
    row[LC_ROW_TIME] = CycleSeconds(begin, rate);
    row[LC_ROW_PERIOD] = period;
    row[LC_ROW_INST_FREQ] = frequency;
    row[LC_ROW_SYSTOLE] = static_cast<double>(peak - begin) / rate;
    row[LC_ROW_DIASTOLE] = static_cast<double>(next_begin - peak) / rate;
    row[LC_ROW_CYCLE_DURATION] = period;
    row[LC_ROW_AMP] = amp;
    row[LC_ROW_MAX_DFDT] = rise.Value();
    row[LC_ROW_MIN_DFDT] = fall.Value();
    row[LC_ROW_AMP_FREQ] = amp * frequency;
    row[LC_ROW_SYSTOLIC_AREA] = systole / rate;
    row[LC_ROW_DIASTOLIC_AREA] = diastole / rate;
    row[LC_ROW_MAX_DFDT_INDEX] = static_cast<double>(rise.Index());
    row[LC_ROW_PEAK] = static_cast<double>(peak);
    row[LC_ROW_MIN_DFDT_INDEX] = static_cast<double>(fall.Index());
    row[LC_ROW_START] = static_cast<double>(begin);
    row[LC_ROW_NEXT_START] = static_cast<double>(next_begin);
    return row;
}

// The volume v sets the breath's peak and with it the split into inspiration and expiration; the
// flow q is read at the same indices. The pressure p is optional and only feeds the cells filled
// last. Samples from end up to search_end are read solely to find where the volume rises again.
std::vector<double>
CAutoMarkCalculation::CalculateRESPParametersForCycle(const COfflineCalcData& settings, const std::deque<float>& v,
                                                      const std::deque<float>& q, const std::deque<float>& p,
                                                      float rate, int64_t start, int64_t end, int64_t search_end)
{
    std::vector<double> row(RESP_ROW_SIZE, 0.0);
    if (!CycleReadable(start, end, {&v, &q}) || search_end > CycleSamples(v))
        return row;
    CFirstExtreme highest(CycleSample(v, start), start);
    double vmin = highest.Value();
    double qmax = CycleSample(q, start), qmin = qmax;
    for (int64_t k = start; k < end; ++k) {
        highest.TakeLarger(CycleSample(v, k), k);
        vmin = std::min(vmin, CycleSample(v, k));
        qmax = std::max(qmax, CycleSample(q, k));
        qmin = std::min(qmin, CycleSample(q, k));
    }
    const double vmax = highest.Value();
    const int64_t peak = highest.Index();
    const double tidal = vmax - vmin;
    const double breath_rate = 60.0 * rate / static_cast<double>(end - start);
    const float inspiration = static_cast<float>(peak - start) / rate;

    // Apnoea: from the volume's fall below the level after the peak to its rise above it
    // after the breath.
    const double apneic_level = vmax * Setting(settings.m_parameters, RESP_APNEIC_LEVEL) / 100;
    int64_t fallen = -1;
    // Starting at the peak keeps the low volumes of the inspiration from being taken for the fall.
    for (int64_t k = peak; k < end && fallen < 0; ++k) {
        if (CycleSample(v, k) < apneic_level)
            fallen = k;
    }
    int64_t risen = -1;
    for (int64_t k = end; k < search_end && risen < 0; ++k) {
        if (CycleSample(v, k) > apneic_level)
            risen = k;
    }

    row[RESP_ROW_CYCLE] = 1;
    row[RESP_ROW_TIME] = CycleSeconds(start, rate);
    row[RESP_ROW_RATE] = breath_rate;
    row[RESP_ROW_MINUTE_VOLUME] = breath_rate * tidal;
    row[RESP_ROW_TIDAL_VOLUME] = tidal;
    // Inspiratory flow is the negative side here, so its peak is the smallest value and the
    // expiratory peak the largest.
    row[RESP_ROW_PEAK_INSPIRATORY_FLOW] = qmin;
    row[RESP_ROW_PEAK_EXPIRATORY_FLOW] = qmax;
    row[RESP_ROW_INSPIRATION_TIME] = inspiration;
    row[RESP_ROW_EXPIRATION_TIME] = CycleSeconds(end - peak, rate);
    // The rate cancels out, leaving the share of samples up to the peak: 160 of 400 give 0.4.
    row[RESP_ROW_FRACTIONAL_INSPIRATORY_TIME] =
        static_cast<double>(inspiration) * rate / static_cast<double>(end - start);
    // An apnoea whose fall or rise is not found has no time: -1, which the table shows as missing.
    row[RESP_ROW_APNEIC_TIME] = fallen >= 0 && risen >= 0 ? CycleSeconds(risen - fallen, rate) : -1.0;
    // Without a pressure that covers the breath the row is still returned with its volume and flow
    // values, and the cells below keep their 0.
    if (CycleSamples(p) < end)
        return row;

    const double pressure_change = CycleSample(p, peak) - CycleSample(p, start);
    if (pressure_change != 0)
        row[RESP_ROW_COMPLIANCE] = tidal / pressure_change;
    // The isovolume points: where the volume rises through the level and then falls through it.
    const double iso_level = vmin + Setting(settings.m_parameters, RESP_ISOVOLUME_LEVEL) * tidal / 100;
    int64_t first = -1, second = -1;
    // The fall is tested only from the sample after the rise was found, so second is always later
    // than first. Both comparisons are strict: a sample exactly on the level counts as neither.
    for (int64_t k = start; k < end && second < 0; ++k) {
        if (first < 0) {
            if (CycleSample(v, k) > iso_level)
                first = k;
        } else if (CycleSample(v, k) < iso_level) {
            second = k;
        }
    }
    row[RESP_ROW_FIRST_ISOVOLUME] = static_cast<double>(first);
    row[RESP_ROW_SECOND_ISOVOLUME] = static_cast<double>(second);
    if (first >= 0 && second >= 0) {
        const double dp = CycleSample(p, second) - CycleSample(p, first);
        const double dq = CycleSample(q, second) - CycleSample(q, first);
        // Each quotient has its own guard because either difference can be zero alone; the cell
        // whose divisor is zero keeps its 0.
        if (dq != 0)
            row[RESP_ROW_RESISTANCE] = dp / dq;
        if (dp != 0)
            row[RESP_ROW_CONDUCTANCE] = dq / dp;
    }
    return row;
}
