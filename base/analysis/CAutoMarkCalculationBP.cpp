// CAutoMarkCalculation: the blood-pressure row of one beat, for up to four pressures.
#include "CAutoMarkCalculation.h"

#include "CFirstExtreme.h"
#include "CycleSeries.h"
#include "COfflineCalcData.h"
#include "CRelaxationFit.h"

#include <algorithm>

namespace {

using Series = std::deque<float>;

// The first index of the largest sample of [first, end) clamped to the series; first itself
// when that range is empty.
int64_t BpFirstMax(const Series& x, int64_t first, int64_t end)
{
    first = std::max<int64_t>(first, 0);
    end = std::min(end, CycleSamples(x));
    if (first >= end)
        return first;
    const auto begin = x.begin() + first;
    return first + (std::max_element(begin, x.begin() + end) - begin);
}

// The channel's own measures over the beat: the extremes of pressure and derivative with
// their first indices, and the sum of the pressures.
struct BpBeatPass
{
    double pmax = 0;
    double pmin = 0;
    double sum = 0;
    double max_dp = 0;
    double min_dp = 0;
    int64_t peak = 0;
    int64_t max_dp_index = 0;
    int64_t min_dp_index = 0;
};

// Channel 1 takes its minimum at the beat's start and its derivative extremes from 0; the
// other channels take everything from the samples at start.
BpBeatPass BpMeasureBeat(const Series& p, const Series& d, int64_t start, int64_t end, bool first_channel)
{
    const double first = CycleSample(p, start);
    const double first_slope = first_channel ? 0.0 : static_cast<double>(CycleSample(d, start));
    CFirstExtreme top(first, start);
    CFirstExtreme bottom(first, start);
    CFirstExtreme steepest_rise(first_slope, start);
    CFirstExtreme steepest_fall(first_slope, start);
    BpBeatPass b;
    auto pk = p.begin() + start;
    auto dk = d.begin() + start;
    for (int64_t k = start; k < end; ++k, ++pk, ++dk) {
        b.sum += *pk;
        top.TakeLarger(*pk, k);
        bottom.TakeSmaller(*pk, k);
        steepest_rise.TakeLarger(*dk, k);
        steepest_fall.TakeSmaller(*dk, k);
    }
    b.pmax = top.Value();
    b.peak = top.Index();
    b.pmin = first_channel ? first : bottom.Value();
    b.max_dp = steepest_rise.Value();
    b.max_dp_index = steepest_rise.Index();
    b.min_dp = steepest_fall.Value();
    b.min_dp_index = steepest_fall.Index();
    return b;
}

// The landmarks of channel 1, at which the other channels are read too.
struct BpLandmarks
{
    int64_t lvedp_candidate = 0; // I
    int64_t next_peak = 0;       // c
    int64_t next_lvedp = 0;      // J
    int64_t es = 0;
    int64_t ed = 0;
    int64_t next_ed = 0;
    int64_t lvedp = 0;
    int64_t notch = 0;
    int64_t notch_walk_end = 0; // i of the notch search
    int64_t fill_end = 0;
};

// Steps back from k while k is above start and the fourth derivative is negative there; the
// end-diastolic point is the sample after. A k at the series' end (the next beat's window
// empty at the end of the series) has no sample to test.
int64_t BpEndDiastoleBefore(const Series& fourth, int64_t k, int64_t start)
{
    while (k > start && k < CycleSamples(fourth) && CycleSample(fourth, k) < 0)
        --k;
    return k + 1;
}

// The end-systolic point between the peak and the fastest fall: the largest fourth
// derivative there, moved back over the positive fourth derivatives before it, but not
// past half-way back to the peak.
int64_t BpEndSystole(const Series& fourth, int64_t peak, int64_t min_dp_index)
{
    const int64_t f = BpFirstMax(fourth, peak, min_dp_index);
    const int64_t m = (f + peak) / 2;
    if (f <= m)
        return f;
    int64_t k = f - 1;
    while (CycleSample(fourth, k) > 0 && k > m)
        --k;
    return k;
}

// The dP/dt at the last sample before the peak whose pressure is at or below each level.
void BpLevelSlopes(const Series& p, const Series& d, int64_t peak, int64_t start, double level_a, double level_b,
                   double& slope_a, double& slope_b)
{
    bool found_a = false;
    bool found_b = false;
    for (int64_t k = peak - 1; k > start && !(found_a && found_b); --k) {
        const double v = CycleSample(p, k);
        if (!found_a && v <= level_a) {
            slope_a = CycleSample(d, k);
            found_a = true;
        }
        if (!found_b && v <= level_b) {
            slope_b = CycleSample(d, k);
            found_b = true;
        }
    }
}

class BpBeatCalculator
{
public:
    BpBeatCalculator(const COfflineCalcData& settings, const std::vector<const Series*>& pressures,
                     const std::vector<Series>& derivatives, const Series* ecg, const Series& second,
                     const Series& fourth, float rate, int64_t start, int64_t end, int64_t next_end)
        : m_settings(settings.m_parameters), m_pressures(pressures), m_derivatives(derivatives), m_ecg(ecg),
          m_second(second), m_fourth(fourth), m_rate(rate), m_start(start), m_end(end), m_next_end(next_end),
          m_row(CAutoMarkCalculation::BP_ROW_SIZE, 0.0)
    {
    }

    std::vector<double> Run();

private:
    // The beat's contract: a first pressure holding the beat with its derivatives, and a
    // next beat's window inside it.
    bool Readable() const;
    // Channel c (0-based) is there when its pressure and derivative hold the beat.
    bool ChannelPresent(size_t c) const;
    bool EcgUsed() const;
    double Setting(size_t c, int k) const
    {
        return CAutoMarkCalculation::Setting(m_settings,
                                             static_cast<int>(c) * CAutoMarkCalculation::BP_CHANNEL_SETTINGS + k);
    }
    double& Cell(size_t c, int k)
    {
        return m_row[static_cast<size_t>(CAutoMarkCalculation::BP_ROW_CHANNEL) +
                     c * CAutoMarkCalculation::BP_ROW_CHANNEL_SIZE + static_cast<size_t>(k)];
    }
    double Milliseconds(int64_t samples) const { return static_cast<double>(samples) * 1000.0 / m_rate; }

    void FindLandmarks(const BpBeatPass& b, bool use_ecg);
    void ChannelOneTimes(const BpBeatPass& b);
    void SharedChannelValues(size_t c, const BpBeatPass& b, double esp, double edp);
    void FitTaus(size_t c, const BpBeatPass& b, double edp);
    void BeatValues();

    const std::vector<double>& m_settings;
    const std::vector<const Series*>& m_pressures;
    const std::vector<Series>& m_derivatives;
    const Series* m_ecg;
    const Series& m_second;
    const Series& m_fourth;
    const float m_rate;
    const int64_t m_start;
    const int64_t m_end;
    const int64_t m_next_end;
    std::vector<double> m_row;
    BpLandmarks m_marks;
    int64_t m_r_wave = 0;
};

bool BpBeatCalculator::Readable() const
{
    if (m_end - m_start < 2 || m_start < 0 || m_pressures.empty() || !m_pressures[0] || m_derivatives.empty())
        return false;
    const int64_t n = CycleSamples(*m_pressures[0]);
    return m_end <= n && m_next_end <= n && CycleSamples(m_derivatives[0]) >= m_end && CycleSamples(m_second) >= n &&
           CycleSamples(m_fourth) >= n;
}

bool BpBeatCalculator::ChannelPresent(size_t c) const
{
    return c < m_pressures.size() && m_pressures[c] && CycleSamples(*m_pressures[c]) >= m_end &&
           c < m_derivatives.size() && CycleSamples(m_derivatives[c]) >= m_end;
}

// The ECG's sample at end is read for the next beat's R wave, so it must reach past end.
bool BpBeatCalculator::EcgUsed() const
{
    return m_ecg && CAutoMarkCalculation::Setting(m_settings, CAutoMarkCalculation::BP_USE_ECG_FOR_ED) > 0 &&
           CycleSamples(*m_ecg) > m_end;
}

void BpBeatCalculator::FindLandmarks(const BpBeatPass& b, bool use_ecg)
{
    const Series& p = *m_pressures[0];
    BpLandmarks& l = m_marks;
    l.lvedp_candidate = BpFirstMax(m_second, m_start, b.peak);
    l.next_peak = BpFirstMax(p, m_end, m_next_end);
    l.next_lvedp = BpFirstMax(m_second, m_end, l.next_peak);
    l.es = BpEndSystole(m_fourth, b.peak, b.min_dp_index);
    if (use_ecg) {
        const Series& e = *m_ecg;
        l.ed = m_r_wave;
        CFirstExtreme r_wave(CycleSample(e, m_end), l.next_lvedp);
        for (int64_t k = m_end; k < std::min(l.next_peak, CycleSamples(e)); ++k)
            r_wave.TakeLarger(CycleSample(e, k), k);
        l.next_ed = r_wave.Index();
    } else {
        l.ed = BpEndDiastoleBefore(m_fourth, l.lvedp_candidate, m_start);
        l.next_ed = BpEndDiastoleBefore(m_fourth, l.next_lvedp, m_start);
    }
    l.lvedp = std::max(l.lvedp_candidate, l.ed);
    // The notch: the largest second derivative between the peak and the last fall of the
    // second derivative below 0 before the next beat.
    int64_t i = m_end;
    while (i > b.peak && i < CycleSamples(m_second) && CycleSample(m_second, i) > 0)
        --i;
    l.notch_walk_end = i;
    l.notch = BpFirstMax(m_second, b.peak, i);
}

void BpBeatCalculator::ChannelOneTimes(const BpBeatPass& b)
{
    const Series& p = *m_pressures[0];
    const Series& d = m_derivatives[0];
    const BpLandmarks& l = m_marks;
    using C = CAutoMarkCalculation;
    Cell(0, C::BP_TIME_TO_PEAK) = Milliseconds(b.peak - l.ed);
    Cell(0, C::BP_EJECTION_TIME) = Milliseconds(b.min_dp_index - l.ed);
    Cell(0, C::BP_ISOVOLUMETRIC_TIME) = Milliseconds(b.max_dp_index - l.lvedp);
    double tension = 0;
    for (int64_t k = l.lvedp; k < b.max_dp_index; ++k)
        tension += CycleSample(p, k);
    Cell(0, C::BP_TENSION_TIME_INDEX) = tension;
    // Relaxation time and Tau Mirsky in one walk from the fastest fall.
    if (b.min_dp_index + 1 < m_end) {
        const double relaxation_level = CycleSample(d, b.min_dp_index) * Setting(0, C::BP_RELAXATION_LEVEL) / 100;
        const float mirsky_level = static_cast<float>((CycleSample(p, b.min_dp_index) - b.pmin) * 0.5 + b.pmin);
        bool relaxed = false;
        bool halved = false;
        for (int64_t k = 1; b.min_dp_index + k < m_end && !(relaxed && halved); ++k) {
            const int64_t at = b.min_dp_index + k;
            if (!relaxed && CycleSample(d, at) > relaxation_level) {
                Cell(0, C::BP_RELAXATION_TIME) = Milliseconds(k);
                relaxed = true;
            }
            if (!halved && CycleSample(p, at) < mirsky_level) {
                Cell(0, C::BP_TAU_MIRSKY) = Milliseconds(k);
                halved = true;
            }
        }
    }
    const double recovery_level = b.pmin + (b.pmax - b.pmin) * Setting(0, C::BP_RECOVERY_LEVEL) / 100;
    int64_t k = b.peak + 1;
    while (k < m_end && CycleSample(p, k) > recovery_level)
        ++k;
    Cell(0, C::BP_PCT_RECOVERY) = Milliseconds(k - l.ed);
}

void BpBeatCalculator::SharedChannelValues(size_t c, const BpBeatPass& b, double esp, double edp)
{
    const Series& p = *m_pressures[c];
    using C = CAutoMarkCalculation;
    Cell(c, C::BP_MAX_PRESSURE) = b.pmax;
    Cell(c, C::BP_MIN_PRESSURE) = b.pmin;
    Cell(c, C::BP_MAX_DPDT) = b.max_dp;
    Cell(c, C::BP_MIN_DPDT) = b.min_dp;
    Cell(c, C::BP_MEAN_PRESSURE) = b.sum / static_cast<double>(m_end - m_start);
    Cell(c, C::BP_MAP) = (b.pmax + 2 * b.pmin) / 3;
    const double at_max = CycleSample(p, b.max_dp_index);
    if (at_max != 0)
        Cell(c, C::BP_CONTRACTILITY_INDEX) = b.max_dp / at_max;
    const double at_min = CycleSample(p, b.min_dp_index);
    if (at_min != 0)
        Cell(c, C::BP_RELAXATION_INDEX) = b.min_dp / at_min;
    Cell(c, C::BP_PULSE_HEIGHT) = b.pmax - b.pmin;
    Cell(c, C::BP_END_SYSTOLIC_PRESSURE) = esp;
    Cell(c, C::BP_END_DIASTOLIC_PRESSURE) = edp;
    Cell(c, C::BP_DEVELOPED_PRESSURE) =
        c == 0 ? static_cast<double>(static_cast<float>(esp) - static_cast<float>(edp)) : esp - edp;
    BpLevelSlopes(p, m_derivatives[c], b.peak, m_start, Setting(c, C::BP_LEVEL_A), Setting(c, C::BP_LEVEL_B),
                  Cell(c, C::BP_DPDT_A), Cell(c, C::BP_DPDT_B));
    FitTaus(c, b, edp);
}

// Only a ventricular pressure relaxes as a time constant describes.
void BpBeatCalculator::FitTaus(size_t c, const BpBeatPass& b, double edp)
{
    using C = CAutoMarkCalculation;
    CRelaxationFit::Taus taus;
    if (Setting(c, C::BP_PRESSURE_TYPE) == 1) {
        CRelaxationFit fit(m_rate, b.pmin);
        fit.Collect(*m_pressures[c], m_derivatives[c], 0, std::max<int64_t>(1, b.min_dp_index), m_end,
                    edp + Setting(c, C::BP_FIT_LIMIT));
        taus = fit.Fit();
    }
    Cell(c, C::BP_TAU_WEISS) = taus.weiss;
    Cell(c, C::BP_TAU_LOGISTIC) = taus.logistic;
    Cell(c, C::BP_TAU_GLANTZ) = taus.glantz;
}

void BpBeatCalculator::BeatValues()
{
    using C = CAutoMarkCalculation;
    const double n = static_cast<double>(m_end - m_start);
    m_row[C::BP_ROW_BEAT] = 1;
    m_row[C::BP_ROW_TIME] = static_cast<float>(m_start) / m_rate;
    m_row[C::BP_ROW_HEART_RATE] = static_cast<float>(60.0 * m_rate / n);
}

std::vector<double> BpBeatCalculator::Run()
{
    using C = CAutoMarkCalculation;
    if (!Readable())
        return m_row;
    const Series& p = *m_pressures[0];
    const bool use_ecg = EcgUsed();
    const BpBeatPass b = BpMeasureBeat(p, m_derivatives[0], m_start, m_end, true);
    if (use_ecg)
        m_r_wave = BpFirstMax(*m_ecg, m_start, m_end);
    FindLandmarks(b, use_ecg);
    BpLandmarks& l = m_marks;

    const bool negative = l.ed < 0 || l.es < 0 || l.lvedp < 0;
    double esp = negative ? -1.0 : CycleSample(p, l.es);
    const double edp = negative ? -1.0 : CycleSample(p, l.ed);
    double notch_pressure = CycleSample(p, l.notch);
    // An arterial trace: the end-systolic point is the bottom of the notch's dip, the notch
    // the top after it.
    if (Setting(0, C::BP_PRESSURE_TYPE) == 0) {
        const double level = notch_pressure;
        int64_t lowest = l.notch;
        double low = level;
        for (int64_t k = l.notch - 1; k > b.peak && CycleSample(p, k) <= level; --k) {
            if (k == l.notch - 1 || CycleSample(p, k) < low) {
                low = CycleSample(p, k);
                lowest = k;
            }
        }
        int64_t highest = l.notch;
        double high = level;
        for (int64_t k = l.notch + 1; k < l.notch_walk_end && CycleSample(p, k) >= level; ++k) {
            if (k == l.notch + 1 || CycleSample(p, k) > high) {
                high = CycleSample(p, k);
                highest = k;
            }
        }
        l.es = lowest;
        esp = negative ? -1.0 : low;
        l.notch = highest;
        notch_pressure = high;
    }
    l.fill_end = l.next_ed;
    for (int64_t k = l.es; k < m_end; ++k) {
        if (CycleSample(p, k) <= edp) {
            l.fill_end = k;
            break;
        }
    }

    BeatValues();
    m_row[C::BP_ROW_SYSTOLIC_DURATION] = Milliseconds(b.min_dp_index - l.lvedp);
    m_row[C::BP_ROW_DIASTOLIC_DURATION] = Milliseconds(l.next_lvedp - b.min_dp_index);
    m_row[C::BP_ROW_CYCLE_DURATION] = Milliseconds(l.next_lvedp - l.lvedp);
    m_row[C::BP_ROW_FILL_TIME] = Milliseconds(l.fill_end - l.es);
    m_row[C::BP_ROW_ES_TO_NEXT_ED] = Milliseconds(l.next_ed - l.es);

    SharedChannelValues(0, b, esp, edp);
    Cell(0, C::BP_LVEDP) = CycleSample(p, l.lvedp);
    Cell(0, C::BP_NOTCH_PRESSURE) = notch_pressure;
    ChannelOneTimes(b);

    for (size_t c = 1; c < C::BP_NUM_PRESSURES; ++c) {
        if (!ChannelPresent(c))
            continue;
        const Series& pc = *m_pressures[c];
        const BpBeatPass bc = BpMeasureBeat(pc, m_derivatives[c], m_start, m_end, false);
        SharedChannelValues(c, bc, negative ? -1.0 : CycleSample(pc, l.es), negative ? -1.0 : CycleSample(pc, l.ed));
    }

    m_row[C::BP_ROW_ES] = static_cast<double>(l.es);
    m_row[C::BP_ROW_ED] = static_cast<double>(l.ed);
    m_row[C::BP_ROW_MAX_DPDT] = static_cast<double>(b.max_dp_index);
    m_row[C::BP_ROW_MIN_DPDT] = static_cast<double>(b.min_dp_index);
    m_row[C::BP_ROW_PEAK] = static_cast<double>(b.peak);
    m_row[C::BP_ROW_START] = static_cast<double>(m_start);
    m_row[C::BP_ROW_NOTCH] = static_cast<double>(l.notch);
    m_row[C::BP_ROW_FILL_END] = static_cast<double>(l.fill_end);
    m_row[C::BP_ROW_NEXT_ED] = static_cast<double>(l.next_ed);
    return m_row;
}

} // namespace

std::vector<double> CAutoMarkCalculation::CalculateBPParameters(
    const COfflineCalcData& settings, const std::vector<const std::deque<float>*>& pressures,
    const std::vector<std::deque<float>>& derivatives, const std::deque<float>* ecg, const std::deque<float>& second,
    const std::deque<float>& fourth, float rate, int64_t start, int64_t end, int64_t next_end)
{
    return BpBeatCalculator(settings, pressures, derivatives, ecg, second, fourth, rate, start, end, next_end).Run();
}
