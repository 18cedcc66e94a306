// An independent device for tests: each pass of its thread is logged and answered from a
// script, and a pass can be held until the test lets it go.
#pragma once

#include "CzvoIndependentDevice.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedIndependentDevice : public CzvoIndependentDevice
{
public:
    struct Entry
    {
        std::thread::id thread;
        char what; // 'P' a pass, 'X' the thread's end
    };

    ScriptedIndependentDevice() : CzvoIndependentDevice(10015) {}
    ~ScriptedIndependentDevice() override
    {
        Release();
        JoinThread();
    }

    // The pass with this number (from 1, counted over all runs) answers code.
    void FailAtPass(int pass, int code)
    {
        m_fail_pass.store(pass);
        m_fail_code.store(code);
    }
    // The pass with this number waits until Release.
    void HoldAtPass(int pass) { m_hold_pass.store(pass); }
    bool IsHeld() const { return m_held.load(); }
    void Release()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_released = true;
        m_wake.notify_all();
    }

    int Passes() const { return m_passes.load(); }
    int Exits() const { return m_exits.load(); }
    std::vector<Entry> Log()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_log;
    }

    // Logged on the calling thread.
    std::function<void(const char*)> on_call;
    int prestart_code = 0;

    int PreStartSetup(CProgressSink*) override
    {
        if (on_call)
            on_call("PreStartSetup");
        return prestart_code;
    }
    int RecordDataFromDevice() override
    {
        const int pass = m_passes.fetch_add(1) + 1;
        Note('P');
        if (pass == m_hold_pass.load()) {
            m_held.store(true);
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_released; });
        }
        return pass == m_fail_pass.load() ? m_fail_code.load() : 0;
    }
    int OnExitingThread() override
    {
        m_exits.fetch_add(1);
        Note('X');
        return 0;
    }
    int Stop() override
    {
        if (on_call)
            on_call("Stop");
        m_recording.store(false);
        return CleanUpAfterStopRecording();
    }

private:
    void Note(char what)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_log.push_back({std::this_thread::get_id(), what});
    }

    std::atomic<int> m_passes{0};
    std::atomic<int> m_exits{0};
    std::atomic<int> m_fail_pass{-1};
    std::atomic<int> m_fail_code{0};
    std::atomic<int> m_hold_pass{-1};
    std::atomic<bool> m_held{false};
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_released = false;
    std::vector<Entry> m_log;
};
