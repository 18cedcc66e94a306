#include "CAntLibrary.h"

#include "CAntStickProvider.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

thread_local bool t_on_message_thread = false;

} // namespace

CAntLibrary& CAntLibrary::Instance()
{
    static CAntLibrary library;
    return library;
}

CAntLibrary::~CAntLibrary()
{
    Close();
}

bool CAntLibrary::OnMessageThread()
{
    return t_on_message_thread;
}

void CAntLibrary::Note(const std::string& call)
{
    if (std::shared_ptr<IAntStickHost> host = CAntStickProvider::Get())
        host->OnCall(call);
}

int CAntLibrary::HeldStick() const
{
    std::lock_guard<std::mutex> guard(m_state);
    return m_held;
}

bool CAntLibrary::Init(uint8_t usb_device_number, unsigned baud)
{
    if (OnMessageThread())
        return false;
    std::lock_guard<std::mutex> life(m_life);
    {
        std::lock_guard<std::mutex> guard(m_state);
        if (m_stick)
            return false;
    }
    if (usb_device_number > ANT_MAX_USB_DEVICE_NUMBER)
        return false;
    std::shared_ptr<IAntStickHost> host = CAntStickProvider::Get();
    std::unique_ptr<IAntStick> opened = host ? host->Open(usb_device_number, baud) : nullptr;
    if (!opened)
        return false;
    std::shared_ptr<IAntStick> stick(std::move(opened));
    try {
        std::thread thread(&CAntLibrary::MessageMain, this, stick);
        std::lock_guard<std::mutex> guard(m_state);
        m_stick = stick;
        m_held = usb_device_number;
        m_thread = std::move(thread);
    } catch (const std::system_error&) {
        stick->Interrupt();
        return false;
    }
    return true;
}

void CAntLibrary::Close()
{
    if (OnMessageThread())
        return;
    std::lock_guard<std::mutex> life(m_life);
    std::shared_ptr<IAntStick> stick;
    std::thread thread;
    {
        std::lock_guard<std::mutex> guard(m_state);
        stick = std::move(m_stick);
        m_stick.reset();
        m_held = -1;
        thread = std::move(m_thread);
    }
    if (!stick)
        return;
    stick->Interrupt();
    if (thread.joinable())
        thread.join();
}

bool CAntLibrary::Command(AntCommand command, const uint8_t* args, size_t count)
{
    std::shared_ptr<IAntStick> stick;
    {
        std::lock_guard<std::mutex> guard(m_state);
        stick = m_stick;
    }
    if (!stick)
        return false;
    std::lock_guard<std::mutex> serial(m_commands);
    return stick->Command(command, args, count);
}

void CAntLibrary::AssignResponseFunction(AntCallback function, uint8_t* buffer)
{
    std::lock_guard<std::recursive_mutex> guard(m_dispatch);
    m_response = Registration{std::move(function), buffer};
}

void CAntLibrary::AssignChannelEventFunction(uint8_t channel, AntCallback function, uint8_t* buffer)
{
    if (channel >= ANT_MAX_CHANNELS)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_dispatch);
    m_channels[channel] = Registration{std::move(function), buffer};
}

void CAntLibrary::MessageMain(std::shared_ptr<IAntStick> stick)
{
    t_on_message_thread = true;
    AntMessage message;
    while (stick->WaitMessage(message))
        Dispatch(message);
}

void CAntLibrary::Dispatch(const AntMessage& message)
{
    std::lock_guard<std::recursive_mutex> guard(m_dispatch);
    const bool response = message.kind == AntMessage::Kind::RESPONSE;
    if (!response && message.channel >= ANT_MAX_CHANNELS)
        return;
    const Registration& registration = response ? m_response : m_channels[message.channel];
    if (!registration.function)
        return;
    if (uint8_t* buffer = registration.buffer) {
        std::fill(buffer, buffer + ANT_MESSAGE_BUFFER_BYTES, uint8_t(0));
        buffer[0] = message.channel;
        if (response) {
            buffer[1] = message.code;
            buffer[2] = message.data[0];
        } else if (message.code == ANT_EVENT_RX_BROADCAST) {
            std::copy(message.data.begin(), message.data.end(), buffer + 1);
        }
    }
    // A copy: the function may replace its own registration.
    const AntCallback function = registration.function;
    function(message.channel, message.code);
}
