// The online on time, off time and duty cycle of the periodic function.
#pragma once

#include "CZvoOnlinePeriodicFn.h"

// Times the parts of each cycle of the timing channel ch2: on is the stretch from an
// upward crossing to the next downward crossing (the move from above the upper threshold
// to below the lower one), off the rest of the cycle. Subtype 13 gives the on time and 14
// the off time in milliseconds, 15 the duty cycle in whole percent (on·100 / length,
// truncated); the subtype is the one it was built with.
class CZvoOnlineDutyCycleData final : public CZvoOnlinePeriodicFn
{
public:
    enum Subtype
    {
        ON_TIME = 13,
        OFF_TIME = 14,
        DUTY_CYCLE = 15,
    };

    explicit CZvoOnlineDutyCycleData(CCompChannelSettings* settings);
    ~CZvoOnlineDutyCycleData() override;

    float Eval(const float* frame) override;
    int GetSubtype() const { return m_subtype; }

private:
    void CompleteCycle();
    void FollowLevelFromAbove(double v);

    int64_t m_last_downward_crossing; // the frame of the last downward crossing, 0 before the first
    int m_subtype;
};
