/*
 * Translates between the record, which keeps times in seconds, and strip fields that show seconds,
 * milliseconds or hertz. The record's time flags pick the unit in both directions, so Collect must
 * see the same flags the fields were shown with. Off time and frequency describe one period
 * together with the on time, and Collect derives whichever of the two was not entered.
 */
#include "CStimStripFields.h"

#include "CDacChannelSettings.h"
#include "StimConstants.h"

#include <cmath>

using namespace zvostim;

namespace {

// A time field of the record from `lowest` to `longest` seconds, in milliseconds unless
// `seconds`, stepping by the outputs' time increment.
CStimFieldSetting TimeField(const CDacChannelSettings& record, bool seconds, double lowest, double longest,
                            double value)
{
    // One factor scales limits, increment and value alike, so they stay in the same unit: 0.005 s
    // becomes 5 with a 0.005 increment shown as 5 ms steps.
    const double factor = seconds ? 1.0 : MS_PER_SECOND;
    CStimFieldSetting field;
    field.unit = seconds ? CStimFieldSetting::SECONDS : CStimFieldSetting::MILLISECONDS;
    field.min = lowest * factor;
    field.max = longest * factor;
    // Infinite, NaN or reversed limits leave has_range false, while the value and increment are
    // still filled in.
    field.has_range = std::isfinite(field.min) && std::isfinite(field.max) && field.min <= field.max;
    field.increment = record.ToolbarSteps().m_tb_time_step * factor;
    field.value = value * factor;
    return field;
}

CStimFieldSetting FrequencyField(const CDacChannelSettings& record, double lowest, double highest, double value)
{
    CStimFieldSetting field;
    field.unit = CStimFieldSetting::HERTZ;
    field.min = lowest;
    field.max = highest;
    // The limits come from divisions, so a zero time bound arrives here as infinity and turns the
    // range off.
    field.has_range = std::isfinite(lowest) && std::isfinite(highest) && lowest <= highest;
    field.increment = record.ToolbarSteps().m_tb_freq_step;
    field.value = value;
    return field;
}

// Seconds from a field that shows milliseconds unless `seconds`.
double Seconds(double shown, bool seconds)
{
    return seconds ? shown : shown / MS_PER_SECOND;
}

} // namespace

CStimFieldSetting CStimStripFields::Width(const CDacChannelSettings& record, const CStimTimeBounds& bounds,
                                          float longest)
{
    return TimeField(record, record.m_time_flags[WIDTH_IN_SECONDS], bounds.step, longest, record.m_on_time);
}

CStimFieldSetting CStimStripFields::OffTime(const CDacChannelSettings& record, const CStimTimeBounds& bounds,
                                            float longest)
{
    // Limits swap ends because frequency is the reciprocal of time. The 0.5 treats the off time as
    // half a period: a step of 0.001 s allows up to 500 Hz, and a longest time of 10 s goes down
    // to 0.05 Hz.
    if (record.m_time_flags[FREQUENCY_ENTERED])
        return FrequencyField(record, 0.5 / longest, 0.5 / bounds.step, record.m_frequency);
    return TimeField(record, record.m_time_flags[OFF_TIME_IN_SECONDS], bounds.step, longest, record.m_off_time);
}

CStimFieldSetting CStimStripFields::InterStepTime(const CDacChannelSettings& record, const CStimTimeBounds& bounds)
{
    // Shares the record's off time and its unit flag with OffTime, but starts at zero instead of
    // one output step, so steps may follow each other without a gap.
    return TimeField(record, record.m_time_flags[OFF_TIME_IN_SECONDS], 0.0, bounds.time_max, record.m_off_time);
}

CStimFieldSetting CStimStripFields::Interval(const CDacChannelSettings& record, const CStimTimeBounds& bounds)
{
    return TimeField(record, record.m_time_flags[INTERVAL_IN_SECONDS], bounds.interval_min, bounds.interval_max,
                     record.m_intertrain_duration);
}

CStimFieldSetting CStimStripFields::WaveFrequency(const CDacChannelSettings& record, const CStimTimeBounds& bounds,
                                                  double periods)
{
    // One wave lasts periods times the bounding time, so with periods 2 and a step of 0.001 s the
    // highest frequency is 1 / 0.002 = 500 Hz.
    return FrequencyField(record, 1.0 / (periods * bounds.pulse_max), 1.0 / (periods * bounds.step),
                          record.m_frequency);
}

double CStimStripFields::ShownWidth(const CDacChannelSettings& record)
{
    // Only the converted value is used, so the zero limits passed here have no effect.
    return TimeField(record, record.m_time_flags[WIDTH_IN_SECONDS], 0, 0, record.m_on_time).value;
}

bool CStimStripFields::OffTimeIsFrequency(const CDacChannelSettings& record, int protocol)
{
    // Sine and square waves show a frequency even when the flag is clear; ShownOffTime and Collect
    // both ask here, which keeps display and reading in agreement.
    return record.m_time_flags[FREQUENCY_ENTERED] || protocol == CDacChannelSettings::PROTOCOL_SINE ||
           protocol == CDacChannelSettings::PROTOCOL_SQUARE;
}

double CStimStripFields::ShownOffTime(const CDacChannelSettings& record, int protocol)
{
    if (OffTimeIsFrequency(record, protocol))
        return record.m_frequency;
    return TimeField(record, record.m_time_flags[OFF_TIME_IN_SECONDS], 0, 0, record.m_off_time).value;
}

double CStimStripFields::ShownInterval(const CDacChannelSettings& record)
{
    return TimeField(record, record.m_time_flags[INTERVAL_IN_SECONDS], 0, 0, record.m_intertrain_duration).value;
}

void CStimStripFields::Collect(const Values& fields, CDacChannelSettings& record)
{
    record.m_amplitude = static_cast<float>(fields.amplitude);
    record.m_amplitude2 = static_cast<float>(fields.amplitude2);
    record.m_num_pulses = fields.count;
    // The on time must be stored before the off time or frequency, since both are derived from it
    // below.
    record.m_on_time = static_cast<float>(Seconds(fields.width, record.m_time_flags[WIDTH_IN_SECONDS]));
    // The record still holds its old protocol here, so the one picked in the strip decides how the
    // off-time field is read; a negative pick falls back to the record's.
    const int shown_protocol = fields.protocol >= 0 ? fields.protocol : record.m_protocol;
    if (OffTimeIsFrequency(record, shown_protocol)) {
        record.m_frequency = static_cast<float>(fields.off_time);
        // The period less the on time is the off time: 50 Hz with a 0.005 s width gives 0.02 -
        // 0.005 = 0.015 s. A zero or negative frequency keeps the previous off time and avoids the
        // division.
        if (record.m_frequency > 0)
            record.m_off_time = static_cast<float>(1.0 / record.m_frequency - record.m_on_time);
    } else {
        record.m_off_time = static_cast<float>(Seconds(fields.off_time, record.m_time_flags[OFF_TIME_IN_SECONDS]));
        const double period = static_cast<double>(record.m_on_time) + record.m_off_time;
        // The reverse derivation: 0.005 s on and 0.015 s off make a 0.02 s period, hence 50 Hz.
        // With no positive period the previous frequency stays.
        if (period > 0)
            record.m_frequency = static_cast<float>(1.0 / period);
    }
    record.m_num_trains = fields.repeat;
    record.m_num_s2_pulses = fields.s2_count;
    record.m_num_s3_pulses = fields.s3_count;
    record.m_intertrain_duration =
        static_cast<float>(Seconds(fields.interval, record.m_time_flags[INTERVAL_IN_SECONDS]));
    if (fields.protocol >= 0)
        record.m_protocol = fields.protocol;
    // These values are stored without unit conversion, unlike the width, off time and interval.
    record.m_holding_potential = static_cast<float>(fields.holding_potential);
    record.m_rise_time = static_cast<float>(fields.rise_time);
    record.m_s1s2_period = static_cast<float>(fields.s2_time);
    record.m_s2s3_period = static_cast<float>(fields.s3_time);
}
