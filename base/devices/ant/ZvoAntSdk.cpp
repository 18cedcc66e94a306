#include "ZvoAntSdk.h"

#include "CAntLibrary.h"
#include "CDeviceSleep.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

std::atomic<bool> ANT_SYSTEM_RESET{false};

namespace {

std::string Numbers(std::initializer_list<unsigned> values)
{
    std::string text;
    for (unsigned value : values) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(value);
    }
    return text;
}

void Note(const char* call, std::initializer_list<unsigned> values)
{
    CAntLibrary::Note(std::string(call) + "(" + Numbers(values) + ")");
}

std::string Hex(const uint8_t* bytes, int count)
{
    std::string text;
    char pair[3];
    for (int i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes ? bytes[i] : 0u);
        text += pair;
    }
    return text;
}

bool Send(AntCommand command, std::initializer_list<uint8_t> args)
{
    return CAntLibrary::Instance().Command(command, args.begin(), args.size());
}

} // namespace

bool ANT_Init(uint8_t usb_device_number, unsigned baud)
{
    Note("ANT_Init", {usb_device_number, baud});
    return CAntLibrary::Instance().Init(usb_device_number, baud);
}

void ANT_Close()
{
    Note("ANT_Close", {});
    CAntLibrary::Instance().Close();
}

void ANT_ResetSystem()
{
    Note("ANT_ResetSystem", {});
    Send(AntCommand::RESET_SYSTEM, {0});
}

void ANT_Nap(unsigned milliseconds)
{
    Note("ANT_Nap", {milliseconds});
    CDeviceSleep::Milliseconds(static_cast<int>(milliseconds));
}

bool ANT_SetNetworkKey(uint8_t network, const uint8_t* key)
{
    CAntLibrary::Note("ANT_SetNetworkKey(" + std::to_string(network) + ", " + Hex(key, ANT_NETWORK_KEY_BYTES) + ")");
    if (!key)
        return false;
    uint8_t args[1 + ANT_NETWORK_KEY_BYTES] = {network};
    std::copy(key, key + ANT_NETWORK_KEY_BYTES, args + 1);
    return CAntLibrary::Instance().Command(AntCommand::SET_NETWORK_KEY, args, sizeof args);
}

bool ANT_AssignChannel(uint8_t channel, uint8_t channel_type, uint8_t network)
{
    Note("ANT_AssignChannel", {channel, channel_type, network});
    return Send(AntCommand::ASSIGN_CHANNEL, {channel, channel_type, network});
}

bool ANT_SetChannelId(uint8_t channel, uint16_t device_number, uint8_t device_type, uint8_t transmission_type)
{
    Note("ANT_SetChannelId", {channel, device_number, device_type, transmission_type});
    return Send(AntCommand::SET_CHANNEL_ID, {channel, static_cast<uint8_t>(device_number & 0xFF),
                                             static_cast<uint8_t>(device_number >> 8), device_type, transmission_type});
}

bool ANT_SetChannelSearchTimeout(uint8_t channel, uint8_t timeout)
{
    Note("ANT_SetChannelSearchTimeout", {channel, timeout});
    return Send(AntCommand::SET_SEARCH_TIMEOUT, {channel, timeout});
}

bool ANT_SetChannelRFFreq(uint8_t channel, uint8_t frequency)
{
    Note("ANT_SetChannelRFFreq", {channel, frequency});
    return Send(AntCommand::SET_RF_FREQ, {channel, frequency});
}

bool ANT_OpenChannel(uint8_t channel)
{
    Note("ANT_OpenChannel", {channel});
    return Send(AntCommand::OPEN_CHANNEL, {channel});
}

bool ANT_CloseChannel(uint8_t channel)
{
    Note("ANT_CloseChannel", {channel});
    return Send(AntCommand::CLOSE_CHANNEL, {channel});
}

void ANT_AssignResponseFunction(AntCallback function, uint8_t* buffer)
{
    Note("ANT_AssignResponseFunction", {});
    CAntLibrary::Instance().AssignResponseFunction(std::move(function), buffer);
}

void ANT_AssignChannelEventFunction(uint8_t channel, AntCallback function, uint8_t* buffer)
{
    Note("ANT_AssignChannelEventFunction", {channel});
    CAntLibrary::Instance().AssignChannelEventFunction(channel, std::move(function), buffer);
}

bool ANT_SendBroadcastData(uint8_t channel, const uint8_t* data)
{
    CAntLibrary::Note("ANT_SendBroadcastData(" + std::to_string(channel) + ", " + Hex(data, ANT_BROADCAST_BYTES) + ")");
    if (!data)
        return false;
    uint8_t args[1 + ANT_BROADCAST_BYTES] = {channel};
    std::copy(data, data + ANT_BROADCAST_BYTES, args + 1);
    return CAntLibrary::Instance().Command(AntCommand::SEND_BROADCAST, args, sizeof args);
}
