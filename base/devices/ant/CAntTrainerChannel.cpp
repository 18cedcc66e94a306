/*
 * Runs the trainer's channel on the shared stick: Connect joins the session once and sets the
 * channel up, Send needs that membership, and Disconnect, which the destructor also calls, gives
 * it back.
 */
#include "CAntTrainerChannel.h"

#include "CAntNetworkKey.h"
#include "CAntStickSession.h"
#include "ZvoAntSdk.h"

CAntTrainerChannel::~CAntTrainerChannel()
{
    Disconnect();
}

CAntTrainerChannel::Connection CAntTrainerChannel::Connect()
{
    CAntNetworkKey::Key key{};
    if (!CAntNetworkKey::LoadUserKey(key)) {
        Disconnect();
        return Connection::NO_KEY;
    }
    ANT_CloseChannel(CHANNEL);
    // A repeated Connect keeps its membership, because a second Join would need a second Leave.
    if (!m_in_session) {
        if (!CAntStickSession::Join(STICK_PORT))
            return Connection::NO_STICK;
        m_in_session = true;
    }
    ANT_AssignChannel(CHANNEL, 0, 0);
    ANT_SetChannelId(CHANNEL, 0, DEVICE_TYPE, 0);
    ANT_SetChannelSearchTimeout(CHANNEL, SEARCH_TIMEOUT);
    ANT_SetChannelRFFreq(CHANNEL, RF_FREQUENCY);
    ANT_OpenChannel(CHANNEL);
    return Connection::OPEN;
}

void CAntTrainerChannel::Disconnect()
{
    if (!m_in_session)
        return;
    m_in_session = false;
    // The channel goes first, since Leave may close the stick under it.
    ANT_CloseChannel(CHANNEL);
    CAntStickSession::Leave();
}

bool CAntTrainerChannel::Send(const std::array<uint8_t, 8>& page)
{
    return m_in_session && ANT_SendBroadcastData(CHANNEL, page.data());
}
