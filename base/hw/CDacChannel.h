// One stimulator output of a unit as its driver sees it.
#pragma once

#include "CDacChannelSettings.h"
#include "CHardwareChannel.h"
#include "DAC_Common_Limits.h"

// The limits of an output whose driver has set none.
inline constexpr DAC_Common_Limits default_dac_common_limits = {0.6f, -5.0f, 5.0f, 0.001f, 15,  0.00001f, 0.5f,
                                                                5.0f, 250,   0.5f, 0,      31u, 0u};

// A hardware channel that holds its output's limits and its stimulus protocol, kept inside
// those limits, and records the largest converted sample of each output frame (no filter,
// no mean).
class CDacChannel : public CHardwareChannel
{
public:
    CDacChannel();
    // A copy has no converter until its calibration is computed again and starts a new
    // maximum; an assigned channel keeps its own maximum.
    CDacChannel(const CDacChannel& other);
    CDacChannel& operator=(const CDacChannel& other);
    void assign(const CDacChannel& other);
    ~CDacChannel() override;

    // The largest value clocked in since the last call (the lowest finite double when none
    // was); a new maximum starts.
    double GetCurrentValue() override;
    int ClockDataIn_int16(unsigned short& raw) override;
    int ClockDataIn_int32(unsigned& raw) override;
    int ClockDataIn_Signed_int16(short& raw) override;
    int ClockDataIn_Signed_int32(int& raw) override;

    // The limits go into the channel and its protocol; nothing is checked.
    void SetParameters(DAC_Common_Limits limits);
    void SetNumTransitions(int transitions);
    // settings receives the output's limits and is clamped in place, then becomes the
    // channel's protocol. Returns 0.
    int SetDacParameters(CDacChannelSettings* settings);
    // The channel's own protocol (not a copy), after its consistency pass.
    CDacChannelSettings* GetDacParameters();
    int ChangeDacSettings(unsigned flags);

    const DAC_Common_Limits& GetCommonLimits() const { return m_common_limits; }

private:
    void KeepMaximum(float raw);

    DAC_Common_Limits m_common_limits;
    CDacChannelSettings m_dac_settings;
    double m_max_value;
};
