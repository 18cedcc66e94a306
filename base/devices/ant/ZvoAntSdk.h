// The ANT SDK calls the ANT+ devices and the trainer make, by their SDK names, on the ANT
// layer of this program (CAntLibrary).
//
// One stick is initialised per process. ANT_Init opens the stick with a USB device number
// from 0 to 3 and starts the layer's message thread; it is refused (false, nothing changes)
// while a stick is initialised and when called from the message thread itself. ANT_Close
// stops the message thread, waits for it to end and closes the stick; it does nothing when
// no stick is initialised, and from the message thread (which cannot wait for itself). The
// registrations of the response function and of the channel event functions stay in force
// across ANT_Close and ANT_Init; a registration replaced or removed (an empty function)
// waits for a call of it in progress on the message thread, so that nothing calls the old
// function once the registration has returned.
//
// On the message thread the layer copies each message into the buffer registered with its
// function and then calls the function with the channel and the code: for a channel event
// the buffer holds the channel in byte 0 and, for received broadcast data (event 154), the
// eight data bytes in bytes 1 to 8; for a response, byte 0 the channel, byte 1 the id of
// the command answered, byte 2 the response code, and the function gets the command's id.
// A registered buffer holds ANT_MESSAGE_BUFFER_BYTES bytes.
//
// The configuration and channel calls answer false when no stick is initialised or the
// stick refuses them; ANT_CloseChannel and ANT_ResetSystem are then harmless.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

constexpr unsigned ANT_BAUD_RATE = 57600;
constexpr int ANT_MAX_USB_DEVICE_NUMBER = 3;
constexpr int ANT_MESSAGE_BUFFER_BYTES = 48;
constexpr int ANT_NETWORK_KEY_BYTES = 8;
constexpr int ANT_BROADCAST_BYTES = 8;
constexpr uint8_t ANT_MAX_CHANNELS = 8;
// Channel event codes.
constexpr uint8_t ANT_EVENT_RX_SEARCH_TIMEOUT = 0x01;
constexpr uint8_t ANT_EVENT_RX_FAIL = 0x02;
constexpr uint8_t ANT_EVENT_CHANNEL_CLOSED = 0x07;
constexpr uint8_t ANT_EVENT_RX_BROADCAST = 0x9A;

// A registered function: (channel, event code or command id); its result is not used.
using AntCallback = std::function<bool(uint8_t channel, uint8_t code)>;

// Set once the first connection of the run has reset the system; shared by the ANT+
// devices and the trainer.
extern std::atomic<bool> ANT_SYSTEM_RESET;

bool ANT_Init(uint8_t usb_device_number, unsigned baud);
void ANT_Close();
void ANT_ResetSystem();
// Sleeps that many milliseconds (the devices' sleep, which tests scale).
void ANT_Nap(unsigned milliseconds);
bool ANT_SetNetworkKey(uint8_t network, const uint8_t* key);
bool ANT_AssignChannel(uint8_t channel, uint8_t channel_type, uint8_t network);
bool ANT_SetChannelId(uint8_t channel, uint16_t device_number, uint8_t device_type, uint8_t transmission_type);
bool ANT_SetChannelSearchTimeout(uint8_t channel, uint8_t timeout);
bool ANT_SetChannelRFFreq(uint8_t channel, uint8_t frequency);
bool ANT_OpenChannel(uint8_t channel);
bool ANT_CloseChannel(uint8_t channel);
// buffer: ANT_MESSAGE_BUFFER_BYTES bytes that outlive the registration.
void ANT_AssignResponseFunction(AntCallback function, uint8_t* buffer);
void ANT_AssignChannelEventFunction(uint8_t channel, AntCallback function, uint8_t* buffer);
// The eight bytes of data go out on the channel; false when they were not sent.
bool ANT_SendBroadcastData(uint8_t channel, const uint8_t* data);
