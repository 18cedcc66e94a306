// The channel of an ANT+ fitness-equipment trainer (an exercise bike whose load is set).
#pragma once

#include <array>
#include <cstdint>

// Channel 3 of the stick the ANT+ devices share (CAntStickSession), paired with the first
// fitness equipment (device type 17) it hears, over which data pages are sent to the
// trainer. It opens and closes only its own channel; the stick stays with the session, so
// the heart-rate, power and muscle-oxygen sensors keep theirs. Trainer control needs the
// user's ANT+ network key (CAntNetworkKey): without it the channel is not opened. GUI thread.
class CAntTrainerChannel
{
public:
    static constexpr uint8_t CHANNEL = 3;
    static constexpr uint8_t DEVICE_TYPE = 17; // fitness equipment
    static constexpr uint8_t SEARCH_TIMEOUT = 232;
    static constexpr uint8_t RF_FREQUENCY = 57; // 2457 MHz
    // The USB device number tried first (the next one after it).
    static constexpr int STICK_PORT = 0;

    enum class Connection
    {
        OPEN,
        NO_KEY,   // the user has set no network key
        NO_STICK, // neither stick answered
    };

    CAntTrainerChannel() = default;
    CAntTrainerChannel(const CAntTrainerChannel&) = delete;
    CAntTrainerChannel& operator=(const CAntTrainerChannel&) = delete;
    // Closes the channel.
    ~CAntTrainerChannel();

    // The channel (closed first) set up and opened; the stick is joined when this channel
    // is not in the session yet.
    Connection Connect();
    // Closes the channel and leaves the stick.
    void Disconnect();
    bool IsOpen() const { return m_in_session; }
    // Broadcasts one data page; false when the channel is not open or the page was not sent.
    bool Send(const std::array<uint8_t, 8>& page);

private:
    bool m_in_session = false;
};
