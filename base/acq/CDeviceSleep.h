// The pauses that device drivers make between the steps of talking to a unit.
#pragma once

#include <functional>

// Every short sleep of a driver (between set-up requests, while it waits for data) goes
// through here, so that tests can shorten them all at once. The scale multiplies each pause;
// 1 is real time, 0 only yields the thread.
class CDeviceSleep
{
public:
    // Sees every pause asked for, in milliseconds, before it is made (on the caller's thread).
    using Observer = std::function<void(int ms)>;

    CDeviceSleep() = delete;

    static void Milliseconds(int ms);
    // Any thread; tests set it before units are driven and put back 1 afterwards.
    static void SetScale(double scale);
    static double GetScale();
    // Tests watch the pauses a driver makes without waiting for them; an empty observer
    // stops the watching. Set while no other thread pauses.
    static void SetObserver(Observer observer);
};
