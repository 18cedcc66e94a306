// The ANT stick as the ANT+ devices share it.
#pragma once

// One stick serves every ANT+ device at once (the ANT library keeps one per process). The
// first device that joins opens it: the system reset once per run of the program
// (ANT_SYSTEM_RESET), ANT_Init on the device's port or else on the number after it, and the
// network key of the user (CAntNetworkKey) for network 0. Later devices join the open stick,
// whatever their port; each opens and closes only its own channel. The last device to leave
// closes the stick. Any thread; the session's calls run one at a time.
class CAntStickSession
{
public:
    CAntStickSession() = delete;

    // True when a stick is open for the caller, which must Leave once.
    static bool Join(int port);
    static void Leave();
    // The devices in the session.
    static int Users();
};
