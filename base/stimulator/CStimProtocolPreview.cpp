#include "CStimProtocolPreview.h"

#include "StimConstants.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

using Result = CStimProtocolPreview::Result;
using Outcome = CStimProtocolPreview::Outcome;

constexpr int PROTOCOL_DIFFERENTIAL = 12;
// The S1 part of S1-S2-S3 draws at most this many pulses before the last one.
constexpr int MAX_S1_PULSES_BEFORE_LAST = 124;
// A sine period has at most this many points.
constexpr int MAX_SINE_POINTS = 500;
constexpr int SINE_PERIODS = 5;

// The count of whole time steps in a time; 0 for none or a negative time.
size_t Steps(double time, double delta)
{
    const double steps = std::trunc(time / delta);
    return steps > 0.0 ? static_cast<size_t>(steps) : 0;
}

struct Extremes
{
    float max;
    float min;
    void Take(float v)
    {
        max = std::max(max, v);
        min = std::min(min, v);
    }
};

// How a level becomes a height: y = (v - bottom) / span.
struct Frame
{
    double bottom = 0.0;
    double top = 0.0;
    double span = 0.0;
    double Y(double v) const { return (v - bottom) / span; }
};

// The range from the levels met, with a margin of 5 % of 1.1 times their spread; the flat
// range when all levels were equal.
Frame DataFrame(const Extremes& e, double flat_bottom, double flat_top)
{
    if (e.max != e.min) {
        const float span = 1.1f * (e.max - e.min);
        const float margin = 0.05f * span;
        return Frame{e.min - margin, e.max + margin, span};
    }
    return Frame{flat_bottom, flat_top, flat_top - flat_bottom};
}

// The output's range with room above: bottom lo, top hi.
Frame LimitsFrame(const DAC_Common_Limits& limits)
{
    const double lo = limits.min_amplitude;
    const double hi = limits.max_amplitude;
    return Frame{lo, hi, 1.1 * (hi - lo)};
}

// The output's levels, one per time step, never more than the limit.
class SampleQueue
{
public:
    explicit SampleQueue(size_t limit) : m_limit(limit) { m_samples.reserve(std::min<size_t>(limit, 1u << 16)); }
    void Add(size_t count, float level)
    {
        count = std::min(count, Room());
        m_samples.insert(m_samples.end(), count, level);
    }
    bool Full() const { return m_samples.size() >= m_limit; }
    size_t Size() const { return m_samples.size(); }
    const std::vector<float>& Samples() const { return m_samples; }

private:
    size_t Room() const { return m_samples.size() < m_limit ? m_limit - m_samples.size() : 0; }
    std::vector<float> m_samples;
    size_t m_limit;
};

float Quantise(float level, float resolution)
{
    // An output without a resolution takes every level as it is.
    if (!(resolution > 0.0f))
        return level;
    return std::trunc(level / resolution) * resolution;
}

Result Drawn(std::vector<wxPoint2DDouble> points, const Frame& frame)
{
    Result result;
    result.outcome = Outcome::Draw;
    result.points = std::move(points);
    result.bottom = frame.bottom;
    result.top = frame.top;
    result.span = frame.span;
    return result;
}

} // namespace

double CStimProtocolPreview::TimeStep(const CDacChannelSettings& record)
{
    return static_cast<double>(record.m_limits.update_period * record.GetDacTimeScale());
}

CStimProtocolPreview::Result CStimProtocolPreview::Build(CDacChannelSettings& record, double delta)
{
    switch (record.m_protocol) {
    case CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE:
        return CustomVoltage(record);
    case CDacChannelSettings::PROTOCOL_CUSTOM_TIME_VOLTAGE:
        return CustomTimeVoltage(record, delta);
    case CDacChannelSettings::PROTOCOL_S1S2S3:
        return S1S2S3(record);
    case CDacChannelSettings::PROTOCOL_SINE:
        return Sine(record);
    case CDacChannelSettings::PROTOCOL_BURST:
        return Burst(record);
    case zvostim::PROTOCOL_ANALOG_CHANNEL:
    case PROTOCOL_DIFFERENTIAL: {
        Result result;
        result.outcome = Outcome::NoTrace;
        result.bottom = result.top = record.m_off_amplitude;
        return result;
    }
    default:
        return Sampled(record, delta);
    }
}

CStimProtocolPreview::Result CStimProtocolPreview::Undrawable()
{
    Result result;
    result.outcome = Outcome::Undrawable;
    result.has_status = true;
    result.status = _("Status: Not shown: a time, the time step or the range of this protocol is 0");
    return result;
}

CStimProtocolPreview::Result CStimProtocolPreview::Sampled(CDacChannelSettings& record, double delta)
{
    if (!(delta > 0.0))
        return Undrawable();
    const int steps = record.m_num_steps > 0 ? record.m_num_steps : 10;
    const int repeats = record.m_repeat_count > 0 ? record.m_repeat_count : 1;
    const float amplitude = record.m_amplitude;
    const bool triangle = record.m_protocol == CDacChannelSettings::PROTOCOL_TRIANGLE;
    float start = amplitude;
    float duration =
        ((record.m_on_time + record.m_off_time) * steps + record.m_intertrain_duration) * static_cast<float>(repeats);
    if (record.m_protocol == CDacChannelSettings::PROTOCOL_SQUARE) {
        record.m_off_amplitude = record.m_amplitude2 - amplitude;
        start = amplitude + record.m_amplitude2;
    }
    if (triangle) {
        duration *= 2.0f;
        record.m_intertrain_duration = 0.0f;
    }
    const float count = std::trunc(static_cast<float>((duration + record.m_delay) / delta));
    const bool whole = count <= static_cast<float>(LIMIT);
    Result result;
    result.has_status = true;
    result.status = whole ? _("Status: Ok") : _("Status: Delay not shown. Only part of the protocol displayed");
    // A protocol shown whole ends with its two holding samples; the cap of a whole one only
    // catches the rounding of its counts.
    const size_t limit = whole ? (count > 0.0f ? static_cast<size_t>(count) : 0) : static_cast<size_t>(LIMIT);
    SampleQueue queue(whole ? static_cast<size_t>(LIMIT) + 2 : limit);
    if (whole)
        queue.Add(Steps(record.m_delay, delta), record.m_delay_amplitude);

    Extremes extremes{record.m_delay_amplitude, record.m_delay_amplitude};
    extremes.Take(record.m_off_amplitude);
    extremes.Take(record.m_holding_potential);
    const float increment = record.m_step_increment;
    const float resolution = record.m_limits.amplitude_resolution;
    const size_t on = Steps(record.m_on_time, delta);
    const size_t off = Steps(record.m_off_time, delta);
    const size_t interval = Steps(record.m_intertrain_duration, delta);
    // One pulse at level: its quantised samples, both halves when bipolar.
    const auto pulse = [&](float level) {
        const float q = Quantise(level, resolution);
        extremes.Take(level);
        if (record.m_bipolar) {
            const size_t half = on / 2;
            queue.Add(half, q);
            queue.Add(half, -q);
            extremes.Take(-level);
        } else {
            queue.Add(on, q);
        }
        return q;
    };
    // A repetition once begun runs only until the limit: one of a long train could hold
    // millions of samples.
    for (int r = 0; r < repeats && queue.Size() < limit; ++r) {
        float level = start - increment;
        for (int s = 0; s < steps && !queue.Full(); ++s) {
            level += increment;
            pulse(level);
            queue.Add(off, record.m_off_amplitude);
        }
        if (triangle) {
            queue.Add(interval, level);
            for (int s = 0; s < steps && !queue.Full(); ++s) {
                level -= increment;
                queue.Add(off, pulse(level));
            }
        }
        queue.Add(interval, record.m_holding_potential);
    }
    if (record.m_repeat_count > 0 && (whole || queue.Size() < limit))
        queue.Add(2, record.m_holding_potential);

    const Frame frame = DataFrame(extremes, -5.0, 5.0);
    const std::vector<float>& samples = queue.Samples();
    std::vector<wxPoint2DDouble> points;
    points.reserve(samples.size());
    const double dx = samples.empty() ? 0.0 : 1.0 / static_cast<double>(samples.size());
    double x = 0.0;
    for (const float v : samples) {
        points.emplace_back(x, frame.Y(v));
        x += dx;
    }
    Result drawn = Drawn(std::move(points), frame);
    drawn.has_status = true;
    drawn.status = result.status;
    return drawn;
}

CStimProtocolPreview::Result CStimProtocolPreview::CustomVoltage(const CDacChannelSettings& record)
{
    const std::vector<float>& values = record.m_custom_values;
    if (values.size() < 2)
        return Result{};
    Extremes extremes{record.m_limits.min_amplitude, record.m_limits.max_amplitude};
    for (const float v : values)
        extremes.Take(v);
    const Frame frame = DataFrame(extremes, record.m_limits.min_amplitude, record.m_limits.max_amplitude);
    if (!(frame.span > 0.0))
        return Undrawable();
    const double c = static_cast<double>(values.size());
    std::vector<wxPoint2DDouble> points;
    points.reserve(2 * values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const double y = frame.Y(values[i]);
        points.emplace_back(static_cast<double>(i) / c, y);
        points.emplace_back(static_cast<double>(i + 1) / c, y);
    }
    return Drawn(std::move(points), frame);
}

CStimProtocolPreview::Result CStimProtocolPreview::CustomTimeVoltage(const CDacChannelSettings& record, double delta)
{
    const std::vector<float>& values = record.m_custom_values;
    const size_t pairs = values.size() / 2;
    if (pairs < 2)
        return Result{};
    Extremes extremes{record.m_limits.min_amplitude, record.m_limits.max_amplitude};
    double sum = 0.0;
    for (size_t i = 0; i < pairs; ++i) {
        sum += values[2 * i];
        extremes.Take(values[2 * i + 1]);
    }
    const Frame frame = DataFrame(extremes, record.m_limits.min_amplitude, record.m_limits.max_amplitude);
    const double total = delta + record.m_delay + sum;
    if (!(frame.span > 0.0) || !(total > 0.0))
        return Undrawable();
    std::vector<wxPoint2DDouble> points;
    points.reserve(2 * pairs + 2);
    const double y0 = frame.Y(0.0);
    points.emplace_back(0.0, y0);
    points.emplace_back(record.m_delay / total, y0);
    double t = record.m_delay;
    for (size_t i = 0; i < pairs; ++i) {
        const double time = values[2 * i];
        if (!(time > 0.0))
            continue;
        const double y = frame.Y(values[2 * i + 1]);
        points.emplace_back(t / total, y);
        t += time;
        points.emplace_back(t / total, y);
    }
    return Drawn(std::move(points), frame);
}

CStimProtocolPreview::Result CStimProtocolPreview::S1S2S3(const CDacChannelSettings& record)
{
    const Frame frame = LimitsFrame(record.m_limits);
    const double on = record.m_on_time;
    const double off = record.m_off_time;
    const double s1s2 = 0.001 * record.m_s1s2_period;
    const double s2s3 = 0.001 * record.m_s2s3_period;
    const double total = record.m_delay + record.m_num_pulses * (on + off) + s1s2 + s2s3;
    if (!(frame.span > 0.0) || !(total > 0.0))
        return Undrawable();
    std::vector<wxPoint2DDouble> points;
    double x = record.m_delay / total;
    const auto level = [&](float v) { points.emplace_back(x, frame.Y(v)); };
    // Level a, held for time, then level b: the two corners of each.
    const auto hold = [&](float v, double time) {
        level(v);
        x += time / total;
        level(v);
    };
    points.emplace_back(0.0, frame.Y(record.m_delay_amplitude));
    level(record.m_delay_amplitude);
    if (record.m_num_pulses >= 2)
        for (int i = 0; i < std::min(record.m_num_pulses - 1, MAX_S1_PULSES_BEFORE_LAST); ++i) {
            hold(record.m_amplitude, on);
            hold(record.m_off_amplitude, off);
        }
    hold(record.m_amplitude, on);
    const auto extra = [&](double period, int count) {
        if (!(period > 0.0))
            return;
        for (int i = 0; i < count; ++i) {
            hold(record.m_off_amplitude, period);
            hold(record.m_amplitude, on);
        }
    };
    extra(s1s2, record.m_num_s2_pulses);
    extra(s2s3, record.m_num_s3_pulses);
    level(record.m_holding_potential);
    points.emplace_back(1.0, frame.Y(record.m_holding_potential));
    return Drawn(std::move(points), frame);
}

CStimProtocolPreview::Result CStimProtocolPreview::Sine(const CDacChannelSettings& record)
{
    const Frame frame = LimitsFrame(record.m_limits);
    if (!(record.m_frequency > 0.0f) || !(frame.span > 0.0))
        return Undrawable();
    const double per_period = std::trunc(1000.0 / record.m_frequency / 0.05);
    long long m = per_period < 1e12 ? static_cast<long long>(per_period) : 1000000000000LL;
    if (m > MAX_SINE_POINTS)
        m = m / (m / MAX_SINE_POINTS + 1);
    std::vector<wxPoint2DDouble> points;
    if (m <= 0)
        return Drawn(std::move(points), frame);
    const double width = static_cast<double>(SINE_PERIODS * m);
    points.reserve(static_cast<size_t>(SINE_PERIODS * m));
    for (long long p = 0; p < SINE_PERIODS; ++p)
        for (long long j = 0; j < m; ++j) {
            const double v = record.m_amplitude2 + record.m_amplitude * std::sin(j * 6.2831853 / m);
            points.emplace_back(static_cast<double>(p * m + j + 1) / width, frame.Y(v));
        }
    return Drawn(std::move(points), frame);
}

CStimProtocolPreview::Result CStimProtocolPreview::Burst(const CDacChannelSettings& record)
{
    const double amplitude = record.m_amplitude;
    Frame frame;
    frame.top = std::max(amplitude, static_cast<double>(record.m_delay_amplitude));
    frame.bottom = amplitude < 0.0 ? record.m_limits.min_amplitude : 0.0;
    frame.span = 1.1 * (frame.top - frame.bottom);
    const double on = record.m_on_time;
    const double total = static_cast<double>(record.m_num_trains) * record.m_rise_time;
    if (!(frame.span > 0.0) || !(total > 0.0) || !(on + record.m_off_time > 0.0))
        return Undrawable();
    std::vector<wxPoint2DDouble> points;
    double x = record.m_delay / total;
    const auto level = [&](double v) { points.emplace_back(x, frame.Y(v)); };
    points.emplace_back(0.0, frame.Y(record.m_delay_amplitude));
    level(record.m_delay_amplitude);
    const long long budget = static_cast<long long>(record.m_limits.num_transitions) - 3;
    long long transitions = 0;
    double off = record.m_off_time;
    for (int burst = 0; burst < record.m_num_trains; ++burst) {
        // Each burst's off time is longer by the S2-S3 period; one that leaves no time per
        // pulse has no pulses.
        const double period = on + off;
        const double pulses = period > 0.0 ? std::trunc(record.m_rise_time / period) : 0.0;
        for (double p = 0; p < pulses && transitions < budget; ++p) {
            level(amplitude);
            x += on / total;
            level(amplitude);
            level(0.0);
            x += off / total;
            level(0.0);
            transitions += 2;
        }
        off += record.m_s2s3_period / 1000.0;
    }
    Result result = Drawn(std::move(points), frame);
    result.has_status = true;
    result.status = transitions >= budget
                        ? wxString::Format(_("Warning!!!  Number of transitions exceeds %d"), static_cast<int>(budget))
                        : wxString(_("Protocol Displayed below."));
    return result;
}
