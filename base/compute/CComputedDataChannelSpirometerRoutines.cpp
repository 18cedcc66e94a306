// The offline routines of CComputedDataChannel for the spirometer volumes: the human-body
// volumes, the syringe and the mixing chamber, recomputed over the stored flow signal. They
// see the whole record: they smooth it first, take the baseline over it, and write every
// sample, so their results differ from what the online evaluators recorded.
#include "CComputedDataChannel.h"

#include "CSampleIndex.h"
#include "CSpirometerIntegration.h"
#include "CSpirometerTable.h"
#include "CSpirometerVolumeRules.h"
#include "CZvoFilter.h"

#include <algorithm>
#include <climits>

namespace {

using Rules = CSpirometerVolumeRules;

// Below this the measured pressure is taken for a failed measurement.
constexpr double LOWEST_RECOMPUTED_PRESSURE = 400;
constexpr double SPIROMETER_NO_MINIMUM = 1000000;

// What the three routines prepare alike.
struct SpirometerRecomputePlan
{
    const Rules::Quartic* quartic = nullptr; // spirometer models 1 and 2; else the cubic curve
    double scale = 1;                        // before G
    bool calibrated = false;                 // flowhead type 3 with a table
    CSpirometerTable table;
    size_t smoothing = 0; // M: the moving averages have 2M + 1 taps
};

// Flowhead type 4 resets the scale to 1 in the human-body routine only.
SpirometerRecomputePlan PlanSpirometerRecompute(const CCompChannelSettings& s, size_t n, bool flowhead4_resets)
{
    SpirometerRecomputePlan plan;
    const std::vector<double>& extra = s.m_extra_parameters;
    if (extra.size() > Rules::MODEL) {
        if (extra[Rules::MODEL] == 1)
            plan.quartic = &Rules::ZV_TA_CURVE;
        else if (extra[Rules::MODEL] == 2)
            plan.quartic = &Rules::SPN_704_CURVE;
    }
    plan.table = CSpirometerTable(s);
    plan.scale = plan.quartic ? 1.0 : Rules::CubicCalibration(s.m_parameters[4]);
    if (extra.size() > Rules::FLOWHEAD) {
        const double flowhead = extra[Rules::FLOWHEAD];
        if (flowhead == 1)
            plan.scale *= 5;
        else if (flowhead == 2)
            plan.scale /= 0.264;
        else if (flowhead == Rules::CALIBRATED_FLOWHEAD)
            plan.scale = plan.table.GetScale();
        else if (flowhead == 4 && flowhead4_resets)
            plan.scale = 1;
    }
    plan.calibrated = extra.size() > Rules::TABLE && extra[Rules::FLOWHEAD] == Rules::CALIBRATED_FLOWHEAD;
    const int64_t m = CSampleIndex::Truncated32(6 * s.m_parameters[0] / 100);
    plan.smoothing = m > 0 && static_cast<uint64_t>(m) <= n ? static_cast<size_t>(m) : 0;
    return plan;
}

// The centred moving average of 2M + 1 samples, summed and divided in single precision, each
// sum taking its pairs outward from the centre; the first and last M samples stay raw.
// Positions go in blocks so that the sums of neighbouring positions run side by side.
std::vector<float> CentredSpirometerAverage(const std::deque<float>& in, size_t n, size_t m)
{
    std::vector<float> raw(in.begin(), in.begin() + static_cast<long>(n));
    std::vector<float> out(raw);
    if (m == 0 || n < 2 * m + 1)
        return out;
    const float width = static_cast<float>(2 * m + 1);
    constexpr size_t BLOCK = 256;
    float sums[BLOCK];
    for (size_t b = m; b < n - m; b += BLOCK) {
        const size_t count = std::min(BLOCK, n - m - b);
        const float* centre = raw.data() + b;
        for (size_t i = 0; i < count; ++i)
            sums[i] = centre[i];
        for (size_t j = 1; j <= m; ++j) {
            const float* before = centre - j;
            const float* after = centre + j;
            for (size_t i = 0; i < count; ++i)
                sums[i] += before[i] + after[i];
        }
        for (size_t i = 0; i < count; ++i)
            out[b + i] = sums[i] / width;
    }
    return out;
}

// Each sample in order through a running average of 2M + 1 taps, whose first M values pass
// unchanged.
std::vector<float> RunningSpirometerAverage(const std::deque<float>& in, size_t n, size_t m)
{
    CZvoFilter average(static_cast<int>(std::min<size_t>(2 * m + 1, INT_MAX)));
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(average.FilterData(in[i]));
    return out;
}

// The calibrated curve's baseline: samples K to E - 1 (E = min(N, n)) stay 0, their values
// divided by E - K in single precision and summed in double give the offset.
double SpirometerTableBaseline(const std::vector<float>& y, const CSpirometerIntegration& setup, size_t n)
{
    const int64_t end = std::min<int64_t>(setup.m_baseline_samples, static_cast<int64_t>(n));
    const int64_t first = std::max<int64_t>(setup.m_skipped_samples, 0);
    double offset = setup.m_offset;
    if (end <= first)
        return offset;
    const float count = static_cast<float>(end - first);
    for (int64_t i = first; i < end; ++i)
        offset += static_cast<double>(y[static_cast<size_t>(i)] / count);
    return offset;
}

// The mixing chamber's baseline after the first 300 s: every later window of 5 s raises it
// to the window's lowest value when that is higher.
struct SpirometerWindowMinimum
{
    explicit SpirometerWindowMinimum(double fs)
        : countdown(CSampleIndex::Truncated32(300 * fs)), window(CSampleIndex::Truncated32(5 * fs))
    {
    }
    void Step(double y, double& offset)
    {
        if (countdown < 2) {
            countdown = window;
            offset = std::max(offset, minimum);
            minimum = SPIROMETER_NO_MINIMUM;
        } else {
            --countdown;
            minimum = std::min(minimum, y);
        }
    }
    int64_t countdown;
    int64_t window;
    double minimum = SPIROMETER_NO_MINIMUM;
};

// The volume steps of the fixed curves: the quartic by rectangles, the cubic by trapezoids.
struct SpirometerCurveSteps
{
    double Step(double d, double expired_factor)
    {
        if (quartic) {
            double q = (*quartic)(d);
            if (d < 0)
                q *= expired_factor;
            return q / fs;
        }
        double q = Rules::Cubic(d);
        if (d < 0)
            q *= expired_factor;
        const double step = (previous + q) / (2 * fs);
        previous = q;
        return step;
    }
    const Rules::Quartic* quartic;
    double fs;
    double previous = 0;
};

} // namespace

// Subtypes 0, 2, 7 and any other without a routine of its own: the centred average, the
// baseline as the mean of the baseline seconds (no baseline phase: every sample is
// integrated), the reset modes, and the table, the quartic or the cubic curve with the
// subtype's corrections.
int CComputedDataChannel::GetSpirometerData(const SourceTable& sources, size_t n)
{
    const CCompChannelSettings& s = m_comp_settings;
    const int first = s.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const SpirometerRecomputePlan plan = PlanSpirometerRecompute(s, n, true);
    const Rules::Corrections c =
        Rules::ForSubtype(s, Rules::Pressure(s, s.m_start_barometric_pressure, LOWEST_RECOMPUTED_PRESSURE));
    const double expired = c.temperature_ratio * c.vapour_ratio;
    const double scale = plan.scale * c.gas_law;
    const std::vector<float> y = CentredSpirometerAverage(*sources[static_cast<size_t>(first)], n, plan.smoothing);

    CSpirometerIntegration run(s);
    const int64_t end = std::min<int64_t>(run.m_baseline_samples, static_cast<int64_t>(n));
    if (end > 0) {
        double sum = 0;
        for (int64_t i = run.m_skipped_samples; i < end; ++i)
            sum += y[static_cast<size_t>(i)];
        run.m_offset = end > run.m_skipped_samples ? sum / static_cast<double>(end - run.m_skipped_samples) : 0.0;
    }
    run.m_baseline_samples = 0;
    const double fs = s.m_parameters[0];
    SpirometerCurveSteps curve{plan.quartic, fs};
    for (size_t i = 0; i < n; ++i) {
        run.InBaseline(y[i]);
        const double d = run.Corrected(y[i]);
        run.m_volume += plan.calibrated ? plan.table.Increment(d, expired) / fs : curve.Step(d, expired);
        m_samples[i] = static_cast<float>(scale * run.m_volume);
    }
    return 0;
}

// Subtype 1: a running average, no corrections and no reset modes. The calibrated curve
// averages a baseline over the baseline seconds (which read 0) and integrates the table with
// factor 1 in both directions; the fixed curves integrate from the first sample with the
// fixed baseline or none.
int CComputedDataChannel::GetSpirometerATPSyringData(const SourceTable& sources, size_t n)
{
    const CCompChannelSettings& s = m_comp_settings;
    const int first = s.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const SpirometerRecomputePlan plan = PlanSpirometerRecompute(s, n, false);
    const std::vector<float> y = RunningSpirometerAverage(*sources[static_cast<size_t>(first)], n, plan.smoothing);
    const CSpirometerIntegration setup(s);
    const double fs = s.m_parameters[0];
    if (plan.calibrated) {
        const double offset = SpirometerTableBaseline(y, setup, n);
        double volume = 0;
        for (int64_t i = std::max<int64_t>(setup.m_baseline_samples, 0); i < static_cast<int64_t>(n); ++i) {
            volume += plan.table.Increment(y[static_cast<size_t>(i)] - offset, 1.0) / fs;
            m_samples[static_cast<size_t>(i)] = static_cast<float>(plan.scale * volume);
        }
        return 0;
    }
    SpirometerCurveSteps curve{plan.quartic, fs};
    double volume = 0;
    for (size_t i = 0; i < n; ++i) {
        volume += curve.Step(y[i] - setup.m_offset, 1.0);
        m_samples[i] = static_cast<float>(plan.scale * volume);
    }
    return 0;
}

// Subtype 8: a running average and the chamber's corrections; the baseline follows the
// window minimum upward, with 5 s windows after the first 300 s. The calibrated curve first
// averages a baseline as the syringe does and then adds whole flow steps only, so a signal
// less than one step from the baseline adds nothing.
int CComputedDataChannel::GetSpirometerSTDPMixingChamberData(const SourceTable& sources, size_t n)
{
    const CCompChannelSettings& s = m_comp_settings;
    const int first = s.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const SpirometerRecomputePlan plan = PlanSpirometerRecompute(s, n, false);
    const Rules::Corrections c =
        Rules::ForMixingChamber(s, Rules::Pressure(s, s.m_start_barometric_pressure, LOWEST_RECOMPUTED_PRESSURE));
    const double expired = c.temperature_ratio * c.vapour_ratio;
    const double scale = plan.scale * c.gas_law;
    const std::vector<float> y = RunningSpirometerAverage(*sources[static_cast<size_t>(first)], n, plan.smoothing);
    const CSpirometerIntegration setup(s);
    const double fs = s.m_parameters[0];
    SpirometerWindowMinimum window(fs);
    if (plan.calibrated) {
        double offset = SpirometerTableBaseline(y, setup, n);
        double volume = 0;
        for (int64_t i = std::max<int64_t>(setup.m_baseline_samples, 0); i < static_cast<int64_t>(n); ++i) {
            const double value = y[static_cast<size_t>(i)];
            window.Step(value, offset);
            double r;
            int64_t steps;
            if (plan.table.Steps(value - offset, r, steps) && steps != 0) {
                const int row = plan.table.Row(steps);
                if (row >= 0)
                    volume +=
                        static_cast<double>(steps) * (steps < 0 ? expired : 1.0) * plan.table.Gain(row) * scale / fs;
            }
            m_samples[static_cast<size_t>(i)] = static_cast<float>(volume);
        }
        return 0;
    }
    double offset = setup.m_offset;
    SpirometerCurveSteps curve{plan.quartic, fs};
    double volume = 0;
    for (size_t i = 0; i < n; ++i) {
        window.Step(y[i], offset);
        volume += curve.Step(y[i] - offset, expired);
        m_samples[i] = static_cast<float>(scale * volume);
    }
    return 0;
}
