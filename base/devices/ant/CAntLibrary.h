// The process-wide ANT layer behind the SDK calls of ZvoAntSdk.h.
#pragma once

#include "IAntStick.h"
#include "ZvoAntSdk.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Holds the one initialised stick of the process, its message thread and the registered
// functions, with the rules of ZvoAntSdk.h. The sticks come from the host of
// CAntStickProvider, asked at each initialisation.
//
// Locks: m_life is held through a whole initialisation or close, so the two never overlap;
// m_state guards the stick pointer and is held only to copy it (a command runs on its own
// copy, so a close never waits for a command); m_commands serialises the commands;
// m_dispatch is held while a registered function runs and while a registration changes,
// and is recursive, so that a function may register on the message thread itself.
class CAntLibrary
{
public:
    static CAntLibrary& Instance();
    // Closes a stick still initialised at the end of the program.
    ~CAntLibrary();
    CAntLibrary(const CAntLibrary&) = delete;
    CAntLibrary& operator=(const CAntLibrary&) = delete;

    bool Init(uint8_t usb_device_number, unsigned baud);
    void Close();
    // The command on the initialised stick; false without one.
    bool Command(AntCommand command, const uint8_t* args, size_t count);
    void AssignResponseFunction(AntCallback function, uint8_t* buffer);
    void AssignChannelEventFunction(uint8_t channel, AntCallback function, uint8_t* buffer);

    // The USB device number of the initialised stick, -1 when none is.
    int HeldStick() const;
    // True on the message thread.
    static bool OnMessageThread();
    // Tells the current host of a call about to run.
    static void Note(const std::string& call);

private:
    struct Registration
    {
        AntCallback function;
        uint8_t* buffer = nullptr;
    };

    CAntLibrary() = default;
    void MessageMain(std::shared_ptr<IAntStick> stick);
    void Dispatch(const AntMessage& message);

    std::mutex m_life;
    mutable std::mutex m_state;
    std::mutex m_commands;
    std::recursive_mutex m_dispatch;
    std::shared_ptr<IAntStick> m_stick;
    int m_held = -1;
    std::thread m_thread;
    Registration m_response;
    std::array<Registration, ANT_MAX_CHANNELS> m_channels;
};
