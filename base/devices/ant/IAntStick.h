// What the ANT layer drives: one ANT USB stick, and the host that finds sticks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A message from a stick. A channel event carries the channel and the event code (154,
// broadcast data received, with its eight data bytes; the others without data); a response
// carries the channel, the id of the command answered and the response code in data[0].
struct AntMessage
{
    enum class Kind
    {
        CHANNEL_EVENT,
        RESPONSE,
    };
    Kind kind = Kind::CHANNEL_EVENT;
    uint8_t channel = 0;
    uint8_t code = 0;
    std::array<uint8_t, 8> data{};
};

// The commands the layer sends to an open stick, with the ANT message id of each.
enum class AntCommand : uint8_t
{
    RESET_SYSTEM = 0x4A,
    SET_NETWORK_KEY = 0x46,
    ASSIGN_CHANNEL = 0x42,
    SET_CHANNEL_ID = 0x51,
    SET_SEARCH_TIMEOUT = 0x44,
    SET_RF_FREQ = 0x45,
    OPEN_CHANNEL = 0x4B,
    CLOSE_CHANNEL = 0x4C,
    SEND_BROADCAST = 0x4E,
};

// One open stick. Commands come from any thread but one at a time (the layer serialises
// them); WaitMessage runs on the layer's message thread only.
class IAntStick
{
public:
    virtual ~IAntStick() = default;

    // A command with its argument bytes (the channel first where it has one); false when
    // the stick refuses it or has gone.
    virtual bool Command(AntCommand command, const uint8_t* args, size_t count) = 0;
    // Blocks until the next message (true), or until Interrupt or the loss of the stick
    // (false; every later wait returns false at once).
    virtual bool WaitMessage(AntMessage& message) = 0;
    // Ends a wait in progress and every later one. Any thread.
    virtual void Interrupt() = 0;
};

// Finds sticks by USB device number.
class IAntStickHost
{
public:
    virtual ~IAntStickHost() = default;

    // The stick with this USB device number, opened; null when none answers.
    virtual std::unique_ptr<IAntStick> Open(int usb_device_number, unsigned baud) = 0;
    // Every SDK call, as text, before it runs (for instance "ANT_Init(0, 57600)").
    virtual void OnCall(const std::string& call) { (void)call; }
};
