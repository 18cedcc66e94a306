// What the ANT stick hands the program, for the harness of its messages and for the writer
// of their seeds: the program's side of the stick (the three ANT+ sensor devices and the
// trainer channel, as the acquisition module and the metabolic panel drive them), a stick
// that hands the messages of the input to the ANT layer's own message thread one at a time,
// and a host in front of the simulated stick that records what it answers and hands out in
// the same form.
//
// The form: byte 0 says which USB device numbers have a stick (bits 0 to 3). Then records,
// each opened by a tag byte T:
// - T even: a message of the stick, 11 bytes: bit 0 of the first set for a response (else a
//   channel event), the channel, the code (the event, or the id of the command answered),
//   eight data bytes. The open stick hands it to the message thread, and the next record
//   waits until the thread has done with it; without an open stick it is lost.
// - T odd: a program action, AntAction (T >> 1) % ANT_ACTION_COUNT, and its argument byte.
// Every command the program sends to the open stick takes the next byte as the stick's
// answer: 0 accepts it, anything else refuses it; once the input is used up, and after the
// stick is pulled out, every command is refused without taking a byte.
#pragma once

#include "CAntLibrary.h"
#include "CAntNetworkKey.h"
#include "CAntStickProvider.h"
#include "CAntStickSession.h"
#include "CAntTrainerChannel.h"
#include "CDeviceSleep.h"
#include "CProtocolRunSteps.h"
#include "CSimAntStickHost.h"
#include "CzvoAntPlusBikePowerDevice.h"
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"
#include "FuzzHarness.h"
#include "ZvoAntSdk.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zvofuzz {

constexpr size_t ANT_MESSAGE_RECORD_BYTES = 11;
constexpr uint8_t ANT_ACCEPTED = 0;
constexpr uint8_t ANT_STICK_NUMBERS = 0x0F;

enum class AntAction : uint8_t
{
    CONNECT,         // the device (argument % 3) before a recording (PreStartSetup)
    RESTART,         // the device after a pause
    STOP,            // the device at the end of a recording
    PORT,            // the set-up dialog: the device (argument % 4, 3 all) gets the port argument >> 2 as signed
    TRAINER_CONNECT, // the metabolic panel's trainer
    TRAINER_SEND,    // a target-power page of argument × 4 watts
    TRAINER_DISCONNECT,
    UNPLUG, // the open stick pulled out
    PLUG,   // every stick of byte 0 back in
    TEAR_DOWN,
};
constexpr uint8_t ANT_ACTION_COUNT = 10;

// What both hosts let the program's side do to them, and the record of what it did.
class AntStickControl
{
public:
    virtual ~AntStickControl() = default;
    virtual void Unplug() = 0;
    virtual void Plug() = 0;
    // Kept, in order, with the SDK calls.
    virtual void Log(const std::string& line) = 0;
};

// The network key of the user in a home folder of the scratch folder, so that the trainer
// connects; once per process.
inline void UseScratchHome()
{
    static const bool done = [] {
        wxSetEnv("HOME", ScratchFolder());
        const wxString path = CAntNetworkKey::DefaultPath();
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile file(path, "wb");
        if (!file.IsOpened() || !file.Write(wxString("B9 A5 21 FB BD 72 C3 45")))
            std::abort();
        return true;
    }();
    (void)done;
}

// The program's side: the three sensor devices (built as the acquisition module builds
// them, so each registers its channel) and the trainer channel of the metabolic panel.
class AntProgram
{
public:
    explicit AntProgram(AntStickControl& sticks) : m_sticks(sticks) {}
    ~AntProgram() { TearDown(); }
    AntProgram(const AntProgram&) = delete;
    AntProgram& operator=(const AntProgram&) = delete;

    void Act(AntAction action, uint8_t argument)
    {
        m_sticks.Log(Values());
        CzvoAntPlusDevice& device = *m_devices[argument % m_devices.size()];
        switch (action) {
        case AntAction::CONNECT:
            device.PreStartSetup(nullptr);
            break;
        case AntAction::RESTART:
            device.Restart(0);
            break;
        case AntAction::STOP:
            device.Stop();
            break;
        case AntAction::PORT:
            SetPort(argument);
            break;
        case AntAction::TRAINER_CONNECT:
            m_trainer.Connect();
            break;
        case AntAction::TRAINER_SEND: {
            std::array<uint8_t, 8> page{};
            if (CProtocolRunSteps::TargetPowerPage(argument * 4.0, page))
                m_trainer.Send(page);
            break;
        }
        case AntAction::TRAINER_DISCONNECT:
            m_trainer.Disconnect();
            break;
        case AntAction::UNPLUG:
            m_sticks.Unplug();
            break;
        case AntAction::PLUG:
            m_sticks.Plug();
            break;
        case AntAction::TEAR_DOWN:
            TearDown();
            break;
        }
    }

    // The newest value of every input, as the recording clocks them, and who holds the stick.
    std::string Values() const
    {
        std::string text = "values";
        char value[32];
        for (const auto& device : m_devices)
            for (int input = 0; input < device->GetProfile().num_inputs; ++input) {
                std::snprintf(value, sizeof value, " %g", static_cast<double>(device->NewestValue(input)));
                text += value;
            }
        return text + " users " + std::to_string(CAntStickSession::Users()) + " stick " +
               std::to_string(CAntLibrary::Instance().HeldStick());
    }

private:
    void SetPort(uint8_t argument)
    {
        const int port = static_cast<int8_t>(argument) >> 2;
        for (size_t index = 0; index < m_devices.size(); ++index)
            if (argument % 4 == 3 || argument % 4 == index)
                m_devices[index]->m_ant_port = port;
    }

    void TearDown()
    {
        for (const auto& device : m_devices)
            device->Stop();
        m_trainer.Disconnect();
    }

    AntStickControl& m_sticks;
    std::array<std::unique_ptr<CzvoAntPlusDevice>, 3> m_devices = {std::make_unique<CzvoAntPlusHRDevice>(),
                                                                   std::make_unique<CzvoAntPlusBikePowerDevice>(),
                                                                   std::make_unique<CzvoAntPlusMuscleOxygenDevice>()};
    CAntTrainerChannel m_trainer;
};

// For its lifetime the ANT layer finds its sticks on host, the naps are yields, the first
// connection resets the system again, and a response function (as the layer's own tests
// register one) takes the responses; afterwards the stick is closed and all of it undone.
class AntRun
{
public:
    explicit AntRun(std::shared_ptr<IAntStickHost> host)
    {
        UseScratchHome();
        CDeviceSleep::SetScale(0);
        ANT_SYSTEM_RESET = false;
        CAntStickProvider::Set(std::move(host));
        ANT_AssignResponseFunction([this](uint8_t, uint8_t) { return m_response[2] == ANT_ACCEPTED; },
                                   m_response.data());
    }
    ~AntRun()
    {
        ANT_Close();
        ANT_AssignResponseFunction(AntCallback(), nullptr);
        ANT_SYSTEM_RESET = false;
        CAntStickProvider::Set(nullptr);
    }
    AntRun(const AntRun&) = delete;
    AntRun& operator=(const AntRun&) = delete;

private:
    std::array<uint8_t, ANT_MESSAGE_BUFFER_BYTES> m_response{};
};

// The stick's side of its line to the message thread.
struct AntLine
{
    std::mutex lock;
    std::condition_variable changed;
    std::deque<AntMessage> queue;
    // A message handed out and not yet done with.
    bool in_flight = false;
    bool ended = false;
};

// The sticks of the input.
class ScriptedAntHost : public IAntStickHost, public AntStickControl
{
public:
    ScriptedAntHost(const uint8_t* data, size_t size) : m_data(data), m_size(size)
    {
        m_numbers = Take() & ANT_STICK_NUMBERS;
        m_plugged = m_numbers;
    }

    std::unique_ptr<IAntStick> Open(int usb_device_number, unsigned) override;
    void OnCall(const std::string& call) override { Log(call); }
    void Unplug() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const std::shared_ptr<AntLine> line = m_open.lock();
        if (!line)
            return;
        m_plugged &= static_cast<uint8_t>(~(1u << m_open_number));
        std::lock_guard<std::mutex> ended(line->lock);
        line->ended = true;
        line->changed.notify_all();
    }
    void Plug() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_plugged = m_numbers;
    }
    void Log(const std::string& line) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log += line + "\n";
    }
    std::string Logged() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_log;
    }

    // The stick's answer to a command: the next byte, refused once none is left.
    bool Answer()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_size > 0 && Take() == ANT_ACCEPTED;
    }

    // The records of the input, in turn, to their end.
    void Run(AntProgram& program)
    {
        while (m_size > 0) {
            const uint8_t tag = Take();
            if (tag % 2 == 0) {
                if (m_size < ANT_MESSAGE_RECORD_BYTES)
                    return;
                Deliver(TakeMessage());
            } else {
                if (m_size < 1)
                    return;
                const uint8_t argument = Take();
                program.Act(static_cast<AntAction>((tag >> 1) % ANT_ACTION_COUNT), argument);
            }
        }
    }

private:
    uint8_t Take()
    {
        --m_size;
        return *m_data++;
    }

    AntMessage TakeMessage()
    {
        AntMessage message;
        message.kind = (Take() & 1) ? AntMessage::Kind::RESPONSE : AntMessage::Kind::CHANNEL_EVENT;
        message.channel = Take();
        message.code = Take();
        for (uint8_t& byte : message.data)
            byte = Take();
        return message;
    }

    // Hands the message to the open stick's message thread and waits until the thread has
    // done with it (or the stick has gone).
    void Deliver(const AntMessage& message)
    {
        std::shared_ptr<AntLine> line;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            line = m_open.lock();
        }
        if (!line)
            return;
        std::unique_lock<std::mutex> guard(line->lock);
        if (line->ended)
            return;
        line->queue.push_back(message);
        line->changed.notify_all();
        line->changed.wait(guard, [&] { return line->ended || (line->queue.empty() && !line->in_flight); });
    }

    mutable std::mutex m_lock;
    const uint8_t* m_data;
    size_t m_size;
    uint8_t m_numbers = 0;
    uint8_t m_plugged = 0;
    std::weak_ptr<AntLine> m_open;
    int m_open_number = 0;
    std::string m_log;
};

// An open stick of the input.
class ScriptedAntStick : public IAntStick
{
public:
    ScriptedAntStick(ScriptedAntHost& host, std::shared_ptr<AntLine> line) : m_host(host), m_line(std::move(line)) {}
    ~ScriptedAntStick() override { Interrupt(); }

    bool Command(AntCommand, const uint8_t*, size_t) override
    {
        {
            std::lock_guard<std::mutex> guard(m_line->lock);
            if (m_line->ended)
                return false;
        }
        return m_host.Answer();
    }

    bool WaitMessage(AntMessage& message) override
    {
        std::unique_lock<std::mutex> guard(m_line->lock);
        m_line->in_flight = false;
        m_line->changed.notify_all();
        m_line->changed.wait(guard, [&] { return m_line->ended || !m_line->queue.empty(); });
        if (m_line->ended)
            return false;
        message = m_line->queue.front();
        m_line->queue.pop_front();
        m_line->in_flight = true;
        return true;
    }

    void Interrupt() override
    {
        std::lock_guard<std::mutex> guard(m_line->lock);
        m_line->ended = true;
        m_line->changed.notify_all();
    }

private:
    ScriptedAntHost& m_host;
    std::shared_ptr<AntLine> m_line;
};

inline std::unique_ptr<IAntStick> ScriptedAntHost::Open(int usb_device_number, unsigned)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (usb_device_number < 0 || usb_device_number > ANT_MAX_USB_DEVICE_NUMBER ||
        !(m_plugged & (1u << usb_device_number)) || !m_open.expired())
        return nullptr;
    auto line = std::make_shared<AntLine>();
    m_open = line;
    m_open_number = usb_device_number;
    return std::make_unique<ScriptedAntStick>(*this, line);
}

// The input through the program's side, the ANT layer and its message thread; the SDK
// calls the program made and the values it held before each action.
inline std::string RunAntInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return std::string();
    auto host = std::make_shared<ScriptedAntHost>(data, size);
    {
        AntRun run(host);
        AntProgram program(*host);
        host->Run(program);
    }
    return host->Logged();
}

} // namespace zvofuzz
