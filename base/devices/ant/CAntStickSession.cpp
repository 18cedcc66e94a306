/*
 * Counts the devices that share one ANT stick. The first Join opens it and the last Leave closes
 * it, with one mutex held over both the count and the library calls, so no device can join a stick
 * that is just closing.
 */
#include "CAntStickSession.h"

#include "CAntNetworkKey.h"
#include "ZvoAntSdk.h"

#include <mutex>

namespace {

struct Session
{
    std::mutex lock;
    int users = 0;
};

Session& TheSession()
{
    static Session session;
    return session;
}

bool OpenStick(int port)
{
    if (!ANT_SYSTEM_RESET) {
        ANT_ResetSystem();
        ANT_Nap(1000);
        ANT_SYSTEM_RESET = true;
    }
    const uint8_t number = static_cast<uint8_t>(port);
    if (!ANT_Init(number, ANT_BAUD_RATE) && !ANT_Init(static_cast<uint8_t>(number + 1), ANT_BAUD_RATE))
        return false;
    const CAntNetworkKey::Key key = CAntNetworkKey::Load();
    ANT_SetNetworkKey(0, key.data());
    return true;
}

} // namespace

bool CAntStickSession::Join(int port)
{
    Session& session = TheSession();
    std::lock_guard<std::mutex> guard(session.lock);
    // A negative port is tried as 0. The count rises only after a successful open, so a failed
    // Join needs no Leave.
    if (session.users == 0 && !OpenStick(port < 0 ? 0 : port))
        return false;
    ++session.users;
    return true;
}

void CAntStickSession::Leave()
{
    Session& session = TheSession();
    std::lock_guard<std::mutex> guard(session.lock);
    // A surplus Leave is ignored, which keeps the count from going below zero.
    if (session.users == 0)
        return;
    if (--session.users == 0)
        ANT_Close();
}

int CAntStickSession::Users()
{
    Session& session = TheSession();
    std::lock_guard<std::mutex> guard(session.lock);
    return session.users;
}
