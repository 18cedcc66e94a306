// The time bounds of a stimulus protocol at its time resolution.
#pragma once

class CDacChannelSettings;
struct CDacToolbarSteps;

// In seconds, from the record's limits multiplied by its time scale: the bounds every time
// field of the stimulator strip and page is kept inside. A record whose limits were never
// set gives zeros.
struct CStimTimeBounds
{
    // One protocol step: the update period at the record's resolution.
    float step = 0;
    // The longest on or off time of Pulse, S1-S2-S3 and Burst Pacing.
    float pulse_max = 0;
    // The longest on or off time of every other protocol.
    float time_max = 0;
    float interval_max = 0;
    // 0 when the output allows no interval at all, else one step.
    float interval_min = 0;

    static CStimTimeBounds Of(const CDacChannelSettings& record);
    // The outputs' time increment grows to one step when it is smaller; it never shrinks,
    // so that a fine output shown after a coarse one keeps the coarse increment.
    void RaiseTimeIncrement(CDacToolbarSteps& steps) const;
};
