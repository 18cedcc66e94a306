// The arithmetic of the stimulator strip's protocol fields.
#pragma once

#include "CStimTimeBounds.h"

class CDacChannelSettings;

// What the strip writes into one of its decimal fields, in the field's unit: the range
// first, then the increment, then the value. A range that cannot be formed (a bound that
// divides by a limit that was never set, or a lower bound above the upper one) is left out,
// and the field keeps the range it had.
struct CStimFieldSetting
{
    enum Unit
    {
        MILLISECONDS,
        SECONDS,
        HERTZ,
    };

    Unit unit = SECONDS;
    bool has_range = false;
    double min = 0;
    double max = 0;
    double increment = 0;
    double value = 0;
};

// The time and frequency fields of the strip as they follow from a protocol record, and the
// way back from the fields into the record. Times show in milliseconds unless the record's
// time flags ask for seconds; in frequency mode the off-time field holds the frequency.
// Plain functions, so that they can be checked without a window.
class CStimStripFields
{
public:
    CStimStripFields() = delete;

    // Bits of m_time_flags.
    static constexpr int FREQUENCY_ENTERED = 0;
    static constexpr int WIDTH_IN_SECONDS = 1;
    static constexpr int OFF_TIME_IN_SECONDS = 2;
    static constexpr int INTERVAL_IN_SECONDS = 3;

    // One step to `longest`, stepping by the shared time increment.
    static CStimFieldSetting Width(const CDacChannelSettings& record, const CStimTimeBounds& bounds, float longest);
    // In frequency mode 0.5 / longest to 0.5 / step hertz, stepping by the shared frequency
    // increment; otherwise the off time from one step to `longest`.
    static CStimFieldSetting OffTime(const CDacChannelSettings& record, const CStimTimeBounds& bounds, float longest);
    // The Step protocol's time between steps: from 0 (not one step) to the longest time.
    static CStimFieldSetting InterStepTime(const CDacChannelSettings& record, const CStimTimeBounds& bounds);
    static CStimFieldSetting Interval(const CDacChannelSettings& record, const CStimTimeBounds& bounds);
    // The frequency of a sine (periods 20) or square wave (periods 2): 1 / (periods x the
    // longest pulse time) to 1 / (periods x step) hertz.
    static CStimFieldSetting WaveFrequency(const CDacChannelSettings& record, const CStimTimeBounds& bounds,
                                           double periods);

    // What the width, off-time and interval fields show of the record, in their units.
    static double ShownWidth(const CDacChannelSettings& record);
    static double ShownOffTime(const CDacChannelSettings& record, int protocol);
    static double ShownInterval(const CDacChannelSettings& record);
    // Whether the off-time field holds the frequency: in frequency mode, and always for the
    // sine and square waves, whose forms show nothing else there.
    static bool OffTimeIsFrequency(const CDacChannelSettings& record, int protocol);

    // Every field of the strip, shown or not, as the user left it.
    struct Values
    {
        double amplitude = 0;
        double amplitude2 = 0;
        int count = 0;
        double width = 0;
        double off_time = 0;
        int repeat = 0;
        int s2_count = 0;
        int s3_count = 0;
        double interval = 0;
        // The protocol selector's type; -1 when nothing is selected, which keeps the type.
        int protocol = -1;
        double holding_potential = 0;
        double rise_time = 0;
        double s2_time = 0;
        double s3_time = 0;
    };
    // The fields into the record, times in seconds. The member that follows from the other
    // two (the frequency from on and off time, or the off time from the frequency) keeps its
    // value when its divisor is not above 0, so that an empty field never sends an endless
    // or undefined time to the outputs. The record is not checked here.
    static void Collect(const Values& fields, CDacChannelSettings& record);
};
