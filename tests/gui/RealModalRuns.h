// Lets a test run a dialog's own modal loop: while an object of this type lives, the
// GUI test program's guard against unexpected modal dialogs lets every dialog through.
// The test must end the run itself (a CallAfter that presses a button, say); the guard's
// timer ends a run that nothing ends, so that a fault fails the test instead of hanging it.
#pragma once

namespace zvotest {

class RealModalRuns
{
public:
    RealModalRuns() { ++Count(); }
    ~RealModalRuns() { --Count(); }
    RealModalRuns(const RealModalRuns&) = delete;
    RealModalRuns& operator=(const RealModalRuns&) = delete;

    static bool Allowed() { return Count() > 0; }

    // The result a run gets when nothing else ended it in time.
    static constexpr int TIMED_OUT = -77;

private:
    static int& Count()
    {
        static int count = 0;
        return count;
    }
};

} // namespace zvotest
