// The pauses that device drivers make between the steps of talking to a unit.
#pragma once

#include <functional>

// Every short sleep of a driver (between set-up requests, while it waits for data) goes
// through here, so that tests can shorten them all at once or take them over. The scale
// multiplies each pause; 1 is real time, 0 only yields the thread.
class CDeviceSleep
{
public:
    // Takes every pause in place of the thread's own sleep, with the milliseconds a driver
    // asked for (before the scale).
    using Sleeper = std::function<void(int ms)>;

    CDeviceSleep() = delete;

    static void Milliseconds(int ms);
    // Any thread; tests set it before units are driven and put back 1 afterwards.
    static void SetScale(double scale);
    static double GetScale();
    // Any thread; an empty sleeper puts the thread's own sleep back. The sleeper is called
    // from every thread that pauses.
    static void SetSleeper(Sleeper sleeper);
};
