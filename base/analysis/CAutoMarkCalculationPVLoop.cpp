// CAutoMarkCalculation: the pressure-volume loop row of one heart cycle.
#include "CAutoMarkCalculation.h"

#include "CFirstExtreme.h"
#include "CycleSeries.h"
#include "CRelaxationFit.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using Series = std::deque<float>;

// Joules per mmHg·mL.
constexpr double PV_JOULES_PER_MMHG_ML = 0.000133;

// x / divisor, or 0 when the divisor is 0: a loop without a volume change has no ejection
// fraction, elastance or preload-adjusted power.
double PvRatio(double x, double divisor)
{
    return divisor != 0 ? x / divisor : 0.0;
}

// The trapezoid sum of (V[k-1] - V[k]) (P[k-1] + P[k]) / 2 over k = first + 1 .. last.
double PvSweptArea(const Series& p, const Series& v, int64_t first, int64_t last)
{
    // The sign follows the direction of travel: falling volume adds area and rising volume takes
    // it away, so a volume going from 120 to 110 while the pressure goes from 100 to 110 adds 10 *
    // 210 / 2 = 1050. With first == last the loop does not run and the area is 0.
    double area = 0;
    auto pk = p.begin() + first;
    auto vk = v.begin() + first;
    for (int64_t k = first + 1; k <= last; ++k, ++pk, ++vk)
        area += (static_cast<double>(vk[0]) - vk[1]) * (static_cast<double>(pk[0]) + pk[1]) / 2;
    return area;
}

// The last six samples of a series, oldest first, the samples before the cycle's start
// taken as the one at start; its derivative is the difference of the three-sample sums
// ending at the newest and three samples before, times rate / 9.
class PvSlopeWindow
{
public:
    // Filling the window with the first sample keeps the start of a cycle from looking like a jump
    // from zero: pushing that same sample next gives a derivative of 0.
    explicit PvSlopeWindow(double first) { std::fill(std::begin(m_x), std::end(m_x), first); }

    double Push(double x, double k9)
    {
        std::copy(std::begin(m_x) + 1, std::end(m_x), std::begin(m_x));
        m_x[5] = x;
        // Each sum is three times a mean and the two means lie three samples apart, hence the 9 in
        // the caller's rate / 9. A ramp of 1 per sample gives a difference of 9, so the result is
        // exactly rate units per second. The estimate is centred 2.5 samples before the newest
        // one, which is why indices found from it are later moved back by 3.
        return ((m_x[3] + m_x[4] + m_x[5]) - (m_x[0] + m_x[1] + m_x[2])) * k9;
    }

private:
    double m_x[6];
};

struct PvExtremes
{
    double pmax = 0;
    double pmin = 0;
    double vmax = 0;
    double vmin = 0;
    // Stays at the cycle's start when there is no ECG, so it means something only if an ECG was
    // passed in.
    int64_t r_wave = 0;
};

PvExtremes PvPrePass(const Series& p, const Series& v, const Series* ecg, int64_t start, int64_t end)
{
    PvExtremes x;
    // The extremes start from a real sample and not from 0, so a trace that stays below zero still
    // reports its true maximum. This reads p[start] and v[start], so the caller must have ruled
    // out an empty cycle.
    x.pmax = x.pmin = CycleSample(p, start);
    x.vmax = x.vmin = CycleSample(v, start);
    CFirstExtreme r_wave(ecg ? CycleSample(*ecg, start) : 0.0, start);
    auto pk = p.begin() + start;
    auto vk = v.begin() + start;
    for (int64_t k = start; k < end; ++k, ++pk, ++vk) {
        x.pmax = std::max(x.pmax, static_cast<double>(*pk));
        x.pmin = std::min(x.pmin, static_cast<double>(*pk));
        x.vmax = std::max(x.vmax, static_cast<double>(*vk));
        x.vmin = std::min(x.vmin, static_cast<double>(*vk));
        if (ecg)
            r_wave.TakeLarger(CycleSample(*ecg, k), k);
    }
    x.r_wave = r_wave.Index();
    return x;
}

// What the main pass over the cycle finds: the normalised ratio's extremes (the ES and ED
// candidates), the first indices of the pressure and volume extremes, the derivative
// extremes (indices before the 3-sample lag is taken off), the largest power and the loop's
// swept area; dP of every sample from start.
struct PvMainPass
{
    // The ratio seeds lie outside the 0.5 to 2 that the ratio can reach, so the first measured
    // sample replaces them. The derivative and power seeds of 0 mean that their maxima never drop
    // below 0 and their minima never rise above it. Every index starts at start, which is what
    // remains when nothing beats a seed.
    PvMainPass(const Series& p, const Series& v, int64_t start)
        : ratio_es(0, start), ratio_ed(10000, start), pressure_top(CycleSample(p, start), start),
          pressure_bottom(CycleSample(p, start), start), volume_top(CycleSample(v, start), start),
          volume_bottom(CycleSample(v, start), start), dp_top(0, start), dp_bottom(0, start), dv_top(0, start),
          dv_bottom(0, start), power(0, start)
    {
    }

    CFirstExtreme ratio_es, ratio_ed;
    CFirstExtreme pressure_top, pressure_bottom, volume_top, volume_bottom;
    CFirstExtreme dp_top, dp_bottom, dv_top, dv_bottom;
    CFirstExtreme power;
    double area = 0;
    // Element 0 belongs to sample start, not to sample 0 of the series, so a reader needs start to
    // line it up with the pressure.
    std::vector<double> dp;
};

PvMainPass PvMeasureLoop(const Series& p, const Series& v, float rate, int64_t start, int64_t end, const PvExtremes& x)
{
    PvMainPass m(p, v, start);
    m.dp.reserve(static_cast<size_t>(end - start));
    // A flat pressure or volume has no normalised ratio.
    const bool ratio = x.pmax != x.pmin && x.vmax != x.vmin;
    // For a flat trace the factors are set to 0 instead of dividing by zero, and the ratio step
    // below is skipped. Both ratio indices then stay at start.
    const double a = ratio ? 1 / (x.pmax - x.pmin) : 0.0;
    const double b = ratio ? 1 / (x.vmax - x.vmin) : 0.0;
    const double k9 = static_cast<double>(rate / 9.0f);
    PvSlopeWindow pressure_window(CycleSample(p, start));
    PvSlopeWindow volume_window(CycleSample(v, start));
    auto p_at = p.begin() + start;
    auto v_at = v.begin() + start;
    for (int64_t k = start; k < end; ++k, ++p_at, ++v_at) {
        const double pk = *p_at;
        const double vk = *v_at;
        if (ratio) {
            // Pressure and volume are each mapped to 1 .. 2, the minimum to 1 and the maximum to
            // 2, so the divisor stays clear of zero. The ratio is 2 / 1 = 2 at highest pressure
            // with lowest volume, the end-systolic corner of the loop, and 1 / 2 = 0.5 at lowest
            // pressure with highest volume, the end-diastolic corner.
            const double d = b * vk + (2 - x.vmax * b);
            if (d > 0) {
                const double r = (a * pk + (2 - x.pmax * a)) / d;
                m.ratio_es.TakeLarger(r, k);
                m.ratio_ed.TakeSmaller(r, k);
            }
        }
        m.pressure_top.TakeLarger(pk, k);
        m.pressure_bottom.TakeSmaller(pk, k);
        m.volume_top.TakeLarger(vk, k);
        m.volume_bottom.TakeSmaller(vk, k);
        const double dp = pressure_window.Push(pk, k9);
        const double dv = volume_window.Push(vk, k9);
        m.dp.push_back(dp);
        m.dp_top.TakeLarger(dp, k);
        m.dp_bottom.TakeSmaller(dp, k);
        m.dv_top.TakeLarger(dv, k);
        m.dv_bottom.TakeSmaller(dv, k);
        m.power.TakeLarger(pk * dv, k);
    }
    // The second term is the trapezoid from the last sample back to the first, which closes the
    // loop. For the corners (P, V) = (10, 120), (100, 120), (100, 50), (10, 50) the open path
    // gives 70 * 100 = 7000 and the closing step -70 * 20 / 2 = -700, leaving 6300 = 70 * 90.
    m.area = PvSweptArea(p, v, start, end - 1) +
             (CycleSample(v, end - 1) - CycleSample(v, start)) * (CycleSample(p, start) + CycleSample(p, end - 1)) / 2;
    return m;
}

} // namespace

std::vector<double> CAutoMarkCalculation::CalculatePVLoopParameters(
    const std::deque<float>& p, const std::deque<float>& v, const std::deque<float>& ecg, float rate, int64_t start,
    int64_t end, float fit_limit, int es_offset, int es_algorithm, int ed_offset, int /*unused*/)
{
    std::vector<double> row(PV_ROW_SIZE, 0.0);
    // The cycle is the half-open range [start, end). An empty or out-of-range one gives a row of
    // full size holding only zeros, so callers can still index every column.
    if (start < 0 || end - start < 1 || end > static_cast<int64_t>(p.size()) || end > static_cast<int64_t>(v.size()))
        return row;
    // The comparison is strict: an ECG that stops exactly at end is not used, and end diastole
    // then comes from the pressure-volume ratio.
    const bool use_ecg = static_cast<int64_t>(ecg.size()) > end;
    const PvExtremes x = PvPrePass(p, v, use_ecg ? &ecg : nullptr, start, end);
    const PvMainPass m = PvMeasureLoop(p, v, rate, start, end, x);

    // Every landmark, with the derivatives' lag and the user's offsets, stays in the cycle.
    auto inside = [start, end](int64_t k) { return std::clamp<int64_t>(k, start, end - 1); };
    // With start = 1000 and the steepest rise found at 1002, taking off the lag gives 999, which
    // is brought back to 1000.
    const int64_t max_dp_index = inside(m.dp_top.Index() - 3);
    const int64_t min_dp_index = inside(m.dp_bottom.Index() - 3);
    // The ratio's candidate, one sample early, is the default and also serves any algorithm value
    // not listed below. It may fall before start here; the clamp after the offset corrects that.
    int64_t es = m.ratio_es.Index() - 1;
    switch (es_algorithm) {
    case PV_ES_MAX_PRESSURE:
        es = m.pressure_top.Index();
        break;
    case PV_ES_MIN_DPDT:
        es = min_dp_index;
        break;
    case PV_ES_MAX_DPDT:
        es = max_dp_index;
        break;
    default:
        break;
    }
    es = inside(es + es_offset);
    // The R wave is used as found, while the ratio's candidate is moved one sample later. The
    // user's offset applies to both.
    const int64_t ed = inside((use_ecg ? x.r_wave : m.ratio_ed.Index()) + ed_offset + (use_ecg ? 0 : 1));

    const float esp = static_cast<float>(CycleSample(p, es));
    const float edp = static_cast<float>(CycleSample(p, ed));
    const float esv = static_cast<float>(CycleSample(v, es));
    const float edv = static_cast<float>(CycleSample(v, ed));
    // At 1000 samples per second a cycle of 800 samples gives 60 * 1000 / 800 = 75 beats per
    // minute.
    const float heart_rate = static_cast<float>(60.0 * rate / static_cast<double>(end - start));
    // The absolute value keeps the stroke volume from going negative when the chosen end-systolic
    // volume exceeds the end-diastolic one.
    const float stroke_volume = std::fabs(esv - edv);
    const double max_power = m.power.Value() * PV_JOULES_PER_MMHG_ML;

    row[PV_ROW_BEAT] = 1;
    // Counted from the beginning of the series, not from the start of this cycle.
    row[PV_ROW_TIME] = static_cast<double>(m.pressure_top.Index()) / rate;
    row[PV_ROW_HEART_RATE] = heart_rate;
    row[PV_ROW_ESP] = esp;
    row[PV_ROW_EDP] = edp;
    row[PV_ROW_MAX_PRESSURE] = x.pmax;
    row[PV_ROW_MIN_PRESSURE] = x.pmin;
    row[PV_ROW_MAX_DPDT] = m.dp_top.Value();
    row[PV_ROW_MIN_DPDT] = m.dp_bottom.Value();
    row[PV_ROW_MAX_VOLUME] = x.vmax;
    row[PV_ROW_MIN_VOLUME] = x.vmin;
    row[PV_ROW_ESV] = esv;
    row[PV_ROW_EDV] = edv;
    row[PV_ROW_STROKE_VOLUME] = stroke_volume;
    row[PV_ROW_CARDIAC_OUTPUT] = static_cast<double>(heart_rate) * stroke_volume;
    // In percent: a stroke volume of 70 from an end-diastolic volume of 120 gives 58.3.
    row[PV_ROW_EJECTION_FRACTION] = PvRatio(stroke_volume * 100.0, edv);
    row[PV_ROW_MAX_POWER] = max_power;
    row[PV_ROW_PRELOAD_ADJUSTED_POWER] = PvRatio(max_power, edv * edv);
    row[PV_ROW_ARTERIAL_ELASTANCE] = PvRatio(esp, stroke_volume);
    row[PV_ROW_P_AT_MAX_DPDT] = CycleSample(p, max_dp_index);
    row[PV_ROW_P_AT_MAX_DVDT] = CycleSample(p, inside(m.dv_top.Index() - 3));
    row[PV_ROW_P_AT_MIN_DPDT] = CycleSample(p, min_dp_index);
    row[PV_ROW_P_AT_MIN_DVDT] = CycleSample(p, inside(m.dv_bottom.Index() - 3));
    // The path runs forward from end diastole to end systole, so it has an area only when end
    // systole comes later. Offsets or the choice of algorithm can reverse the two, which gives 0.
    row[PV_ROW_EJECTION_AREA] = es > ed ? std::fabs(PvSweptArea(p, v, ed, es)) : 0.0;
    row[PV_ROW_LOOP_AREA] = std::fabs(m.area);
    // Reads the loop area from the row, so that column must be filled first. An area of 6300
    // mmHg·mL gives about 0.84 J.
    row[PV_ROW_STROKE_WORK] = row[PV_ROW_LOOP_AREA] * PV_JOULES_PER_MMHG_ML;

    // Tau Mirsky: until the pressure has fallen to half the end-systolic pressure.
    row[PV_ROW_TAU_MIRSKY] = -1;
    const float half = esp * 0.5f;
    for (int64_t k = es + 1; k < end; ++k) {
        if (CycleSample(p, k) <= half) {
            // In milliseconds from end systole: 20 samples at 500 per second give 40.
            row[PV_ROW_TAU_MIRSKY] = static_cast<float>(k - es) * 1000.0f / rate;
            break;
        }
    }
    CRelaxationFit fit(rate, x.pmin);
    // The derivative vector begins at start while the other positions count from the beginning of
    // the series, so start is passed along with them. The pressure limit is the end-diastolic
    // pressure plus the caller's margin. Collect has to run before Fit, which is given no samples
    // of its own.
    const int64_t last = fit.Collect(p, m.dp, start, min_dp_index, end, static_cast<float>(edp + fit_limit));
    const CRelaxationFit::Taus taus = fit.Fit();
    row[PV_ROW_TAU_WEISS] = taus.weiss;
    row[PV_ROW_TAU_LOGISTIC] = taus.logistic;
    row[PV_ROW_TAU_GLANTZ] = taus.glantz;
    // A negative result is stored as 0, so a 0 in this column does not by itself point to sample
    // 0.
    row[PV_ROW_LAST_FIT_SAMPLE] = last >= 0 ? static_cast<double>(last) : 0.0;

    // These landmarks are positions in the whole series, not offsets into the cycle. The two dP/dt
    // ones are stored after the lag has been taken off, so they match the pressures reported for
    // them above.
    row[PV_ROW_ES] = static_cast<double>(es);
    row[PV_ROW_ED] = static_cast<double>(ed);
    row[PV_ROW_MAX_DPDT_INDEX] = static_cast<double>(max_dp_index);
    row[PV_ROW_MIN_DPDT_INDEX] = static_cast<double>(min_dp_index);
    row[PV_ROW_PEAK] = static_cast<double>(m.pressure_top.Index());
    row[PV_ROW_MIN_PRESSURE_INDEX] = static_cast<double>(m.pressure_bottom.Index());
    row[PV_ROW_MAX_VOLUME_INDEX] = static_cast<double>(m.volume_top.Index());
    row[PV_ROW_MIN_VOLUME_INDEX] = static_cast<double>(m.volume_bottom.Index());
    return row;
}
