// Recordings of the data module in the tests: a scripted device whose reads return prepared
// frames, trigger indices and codes (or block until released), platform hooks that record
// every sleep on a clock of their own, a wait dialog that can be cancelled, and a console
// application that receives the data module's events on the test thread.
#pragma once

#include "../display/DisplayChannelTestSupport.h"
#include "DataModuleTestPeer.h"

#include "CDataModuleThread.h"
#include "CDevice.h"
#include "CRecordingHooks.h"
#include "ISelfTest.h"
#include "IStimulatorOutputs.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoTestSupport.h"
#include "ZvoUiRecorder.h"
#include "ZvoLogCapture.h"

#include <wx/app.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace rectest {

using P = CDataModuleTestPeer;

// What one read returns.
struct ReadStep
{
    int frames = 0;
    long trigger = -1;
    wxString text;
    int code = 0;
    // The read throws a standard exception instead of answering.
    bool throws = false;
};

// A shared, ordered log of what the worker did: "R<frames>" for each read that returned,
// "S<ms>" for each sleep of the worker.
class WorkerLog
{
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> Entries() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// A unit with `analog` inputs whose reads follow a script: with the script empty a read
// delivers nothing and answers -3 ("waiting for data"). Frame t of the recording holds t in
// every channel, or the value of a wave set for the recording. A blocking read waits until Release() or the unit's
// Stop, ignoring the run state, then writes its whole buffer, so that a buffer freed under it shows.
class ScriptedReader : public CDevice, public IStimulatorOutputs, public ISelfTest
{
public:
    ScriptedReader(std::string id, WorkerLog* log, int analog = 2) : CDevice(0), m_id(std::move(id)), m_log(log)
    {
        m_analog_channels.resize(static_cast<size_t>(analog));
        m_max_speed = 100000;
        m_serial_number = wxString::FromUTF8(m_id.c_str());
        SetDeviceName(wxT("Scripted"));
    }

    void Push(const ReadStep& step)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_script.push_back(step);
    }
    void PushFrames(int frames, int times = 1)
    {
        for (int k = 0; k < times; ++k)
            Push(ReadStep{frames, -1, wxString(), 0});
    }
    // Frame t of channel j holds wave(t, j) instead of t; set before the recording starts.
    void SetWave(std::function<float(int64_t, int)> wave)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wave = std::move(wave);
    }
    // The next read blocks.
    void BlockNextRead()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_block_next = true;
        m_released = false;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_cv.notify_all();
    }
    bool InBlockedRead() const { return m_in_blocked_read.load(); }
    // The unit was stopped while a read of it blocked.
    bool StoppedDuringRead() const { return m_stopped_during_read.load(); }
    bool ScriptEmpty() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_script.empty();
    }
    // Read calls begun so far.
    int Reads() const { return m_reads.load(); }
    int Count(const std::string& operation) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), operation));
    }
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // The digital lines to switch on of each output change, in order.
    std::vector<unsigned long> OutputChanges() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_output_changes;
    }
    // Each output change as it was handed over, in order.
    std::vector<CSequenceMessage> OutputMessages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_output_messages;
    }
    std::vector<size_t> StimChanges() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stim_changes;
    }
    // Codes of the operations other than reads; 0 for any not listed. Set before a start.
    void SetCode(const std::string& operation, int code)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_codes[operation] = code;
    }

    int PreStartSetup(CProgressSink*) override { return Call("PreStartSetup"); }
    int StartAcquisition(int) override { return Call("StartAcquisition"); }
    int Stop() override
    {
        if (m_in_blocked_read)
            m_stopped_during_read = true;
        Release();
        return Call("Stop");
    }
    int Pause() override { return Call("Pause"); }
    int Restart(unsigned) override { return Call("Restart"); }
    int StartDacs(unsigned, bool, bool) override { return Call("StartDacs"); }
    int StopDacs(unsigned) override { return Call("StopDacs"); }
    int TestDevice() override { return Call("TestDevice"); }
    int ChangeOutputSetting(const CSequenceMessage& message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_output_changes.push_back(message.m_dout_on.to_ulong());
        m_output_messages.push_back(message);
        return CallLocked("ChangeOutputSetting");
    }
    int ChangeStimSettings(CMacroStimUpdateData& changes) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stim_changes.push_back(changes.m_values.size());
        return CallLocked("ChangeStimSettings");
    }
    int ReadData(float* frames, int capacity, int& num_frames, long& trigger_position, std::atomic<int>&,
                 wxString& trigger_text) override
    {
        m_reads.fetch_add(1);
        ReadStep step;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_block_next) {
                m_block_next = false;
                m_in_blocked_read = true;
                m_cv.wait(lock, [this] { return m_released; });
                m_in_blocked_read = false;
                std::fill(frames, frames + capacity, -1.0f);
                num_frames = 0;
                return 0;
            }
            if (m_script.empty()) {
                num_frames = 0;
                Log("R0");
                return -3;
            }
            step = m_script.front();
            m_script.pop_front();
        }
        if (step.throws)
            throw std::length_error("scripted read");
        const int channels = std::max(m_num_channels_used, 1);
        const int n = std::min(step.frames, capacity / channels);
        for (int t = 0; t < n; ++t) {
            for (int j = 0; j < channels; ++j)
                frames[static_cast<size_t>(t) * channels + j] =
                    m_wave ? m_wave(m_counter + t, j) : static_cast<float>(m_counter + t);
        }
        m_counter += n;
        num_frames = n;
        trigger_position = step.trigger;
        trigger_text = step.text;
        Log("R" + std::to_string(n));
        return step.code;
    }

    std::string m_id;

private:
    int Call(const std::string& operation)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return CallLocked(operation);
    }
    int CallLocked(const std::string& operation)
    {
        m_calls.push_back(operation);
        const auto code = m_codes.find(operation);
        return code == m_codes.end() ? 0 : code->second;
    }
    void Log(const std::string& entry)
    {
        if (m_log)
            m_log->Add(entry);
    }

    WorkerLog* m_log;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::function<float(int64_t, int)> m_wave;
    std::deque<ReadStep> m_script;
    bool m_block_next = false;
    bool m_released = false;
    std::atomic<bool> m_in_blocked_read{false};
    std::atomic<bool> m_stopped_during_read{false};
    std::atomic<int> m_reads{0};
    int64_t m_counter = 0;
    std::vector<std::string> m_calls;
    std::map<std::string, int> m_codes;
    std::vector<unsigned long> m_output_changes;
    std::vector<CSequenceMessage> m_output_messages;
    std::vector<size_t> m_stim_changes;
};

// Sleeps recorded on a clock of the hooks' own: the GUI thread's sleeps move the clock by
// what they ask for and take a few microseconds; the worker's are logged and take 100 µs.
// The wait dialog counts its updates and is cancelled at a chosen one.
class HookRecorder
{
public:
    explicit HookRecorder(WorkerLog& log) : m_log(log), m_gui(std::this_thread::get_id())
    {
        CRecordingHooks::Callbacks callbacks;
        callbacks.sleep = [this](int ms) { Sleep(ms); };
        callbacks.yield = [] {
            if (wxAppConsole* app = wxAppConsole::GetInstance())
                app->ProcessPendingEvents();
        };
        callbacks.now_us = [this] { return m_clock_us.load(); };
        callbacks.delay_dialog = [this](const wxString&, const wxString&, int range) {
            return std::unique_ptr<CRecordingHooks::DelayDialog>(new Dialog(*this, range));
        };
        callbacks.thread_available = [this] { return threads_available.load(); };
        CRecordingHooks::Install(callbacks);
    }
    ~HookRecorder() { CRecordingHooks::Uninstall(); }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    void Advance(int64_t ms) { m_clock_us += ms * 1000; }
    std::vector<int> GuiSleeps() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_gui_sleeps;
    }
    int64_t GuiSleptMs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int64_t sum = 0;
        for (int ms : m_gui_sleeps)
            sum += ms;
        return sum;
    }

    std::atomic<bool> threads_available{true};
    // The dialog's update (counted from 1 over all dialogs) that answers "cancelled"; 0 none.
    int cancel_at_update = 0;
    int dialogs = 0;
    std::vector<int> dialog_ranges;
    std::vector<int> updates;

private:
    class Dialog : public CRecordingHooks::DelayDialog
    {
    public:
        Dialog(HookRecorder& owner, int range) : m_owner(owner)
        {
            ++owner.dialogs;
            owner.dialog_ranges.push_back(range);
        }
        bool Update(int value) override
        {
            m_owner.updates.push_back(value);
            return m_owner.cancel_at_update != static_cast<int>(m_owner.updates.size());
        }

    private:
        HookRecorder& m_owner;
    };

    void Sleep(int ms)
    {
        if (std::this_thread::get_id() == m_gui) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_gui_sleeps.push_back(ms);
            }
            m_clock_us += static_cast<int64_t>(ms) * 1000;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            return;
        }
        m_log.Add("S" + std::to_string(ms));
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    WorkerLog& m_log;
    std::thread::id m_gui;
    mutable std::mutex m_mutex;
    std::vector<int> m_gui_sleeps;
    std::atomic<int64_t> m_clock_us{1000000};
};

// Receives every event the data module posts, on the test thread; a sweep event goes to
// on_sweep when set (the application's part handler).
// The application object before it comes back when it goes (the restorer is its first base,
// so it is destroyed after the toolkit's application).
class EventApp : private zvotest::RestoreAppInstance, public wxAppConsole
{
public:
    EventApp()
    {
        wxAppConsole::SetInstance(this);
        for (wxEventType type : Types())
            Bind(wxEventTypeTag<wxThreadEvent>(type), &EventApp::OnEvent, this);
    }
    int OnRun() override { return 0; }

    int Count(wxEventType type) const { return static_cast<int>(std::count(received.begin(), received.end(), type)); }

    std::vector<wxEventType> received;
    std::function<void()> on_sweep;

private:
    static std::vector<wxEventType> Types()
    {
        return {wxEVT_ZVO_ON_RECORDING_STARTED, wxEVT_ZVO_ON_PREVIEW_STARTED,
                wxEVT_ZVO_ON_RECORDING_STOPPED, wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED,
                wxEVT_ZVO_ON_DATA_ACQUIRED,     wxEVT_ZVO_ON_ACQ_SETTING_CHANGED,
                wxEVT_ZVO_ON_SWEEP_ACQUIRED,    wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED};
    }
    void OnEvent(wxThreadEvent& event)
    {
        received.push_back(event.GetEventType());
        if (event.GetEventType() == wxEVT_ZVO_ON_SWEEP_ACQUIRED && on_sweep)
            on_sweep();
    }
};

// A data module of its own recording into dir's "cur_file", which has looked for the devices
// of the host; count: how many it found.
inline std::unique_ptr<CDataModule> ModuleFindingDevices(const zvotest::TempDir& dir, int& count)
{
    auto module = std::make_unique<CDataModule>();
    P::m_current_file_folder(*module) = dir.File("cur_file");
    count = 0;
    module->FindDevices(count, false);
    return module;
}

// Processes the application's pending events while the started module records, until it has
// counted the points or 20 s have passed; whether it counted them.
inline bool RecordPoints(CDataModule& module, wxAppConsole& app, int64_t points)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (module.GetRecordedPointCount() < points && std::chrono::steady_clock::now() < end) {
        app.ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return module.GetRecordedPointCount() >= points;
}

// The data module of the recording tests, which counts the events queued on it by type,
// from whatever thread: a test can wait until the worker has posted an event while the event
// stays queued, unhandled.
class CountingDataModule : public CDataModule
{
public:
    // The worker calls QueueEvent until it is joined: it ends before this object's part
    // (its counts and their mutex) goes, as the data module's own destructor ends it first.
    ~CountingDataModule() override { CDataModuleTestPeer::EndWorker(*this); }
    void QueueEvent(wxEvent* event) override
    {
        const wxEventType type = event->GetEventType();
        CDataModule::QueueEvent(event);
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_queued[type];
    }
    // Events of the type queued so far, handled or not.
    int Queued(wxEventType type) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_queued.find(type);
        return found == m_queued.end() ? 0 : found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<wxEventType, int> m_queued;
};

// Collects the toolkit's informational log messages while it lives.
using MessageCatcher = zvotest::MessageLog;

// One data module recording from scripted readers into a temporary current-file folder.
class RecordingTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CountingDataModule>();
        P::m_current_file_folder(*module) = dir.File("cur_file");
    }
    void TearDown() override
    {
        module.reset();
        zvodisplaytest::ResetSharedState();
    }

    CAcquisitionSettings& Settings() { return module->GetAcquisitionSettings(); }
    CAcquisitionModule& Acquisition() { return P::m_acquisition_module(*module); }

    // A reader added to the units and the current devices; the first is the master. Only
    // logged readers write into the worker log.
    ScriptedReader& AddReader(const std::string& id, int analog = 2, bool logged = true)
    {
        auto* reader = new ScriptedReader(id, logged ? &log : nullptr, analog);
        CAcquisitionModule& acquisition = Acquisition();
        acquisition.m_devices.push_back(reader);
        acquisition.m_current_devices.push_back(reader);
        acquisition.m_master_device = acquisition.m_devices.front();
        return *reader;
    }
    // The readers' channels into the settings, the first `used` analog inputs in use, at
    // speed samples per second in mode.
    void Publish(int mode = 0, int used = 1, double speed = 1000)
    {
        ASSERT_EQ(module->UpdateDeviceAcquisitionSettings(false), 0);
        CAcquisitionSettings& s = Settings();
        for (size_t i = 0; i < s.m_ain_calibration.size(); ++i)
            s.m_ain_calibration[i].m_mode_index = static_cast<int>(i) < used ? 0 : -1;
        s.m_speed = speed;
        s.m_acquisition_mode = mode;
        module->OnAcquisitionSettingsChanged(false);
    }
    int StartRecording(int request = 65, double display_time = 1.0)
    {
        double time = display_time;
        return module->Start(request, time, false);
    }

    // Waits up to 20 s without handling events: what the worker posts meanwhile stays queued.
    static bool WaitUnhandled(const std::function<bool()>& condition)
    {
        return WaitUpTo20s(condition, [] {});
    }
    // Waits up to 20 s, handling the module's events meanwhile.
    bool WaitFor(const std::function<bool()>& condition)
    {
        if (!WaitUpTo20s(condition, [this] { app.ProcessPendingEvents(); }))
            return false;
        app.ProcessPendingEvents();
        return true;
    }
    // Waits until the reads the reader has so far are followed by `passes` more complete
    // passes (the pass of a read is over once the next read begins).
    bool WaitForPasses(const ScriptedReader& reader, int passes = 1)
    {
        const int target = reader.Reads() + passes + 1;
        return WaitFor([&] { return reader.Reads() >= target; });
    }
    // Gives the reader a step and waits until the pass that took it is over.
    bool Feed(ScriptedReader& reader, const ReadStep& step)
    {
        reader.Push(step);
        return WaitFor([&] { return reader.ScriptEmpty(); }) && WaitForPasses(reader, 1);
    }
    bool WorkerGone()
    {
        return WaitFor([&] { return !P::m_thread(*module) || P::m_thread(*module)->HasFinished(); });
    }
    COnlineBlock* LastBlock()
    {
        return P::m_block_list(*module).empty() ? nullptr : P::m_block_list(*module).back().get();
    }
    int Record() { return P::m_record(*module).load(); }
    // The marks of the last block, taken under its marks mutex.
    std::vector<CMark> BlockMarks()
    {
        COnlineBlock* block = LastBlock();
        std::lock_guard<std::mutex> lock(block->GetMarksMutex());
        return block->m_marks;
    }
    wxString CurrentFile(const wxString& name) const { return dir.File("cur_file") + wxFILE_SEP_PATH + name; }

private:
    // Calls meanwhile between the checks of the condition until it holds or 20 s are over.
    static bool WaitUpTo20s(const std::function<bool()>& condition, const std::function<void()>& meanwhile)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            meanwhile();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

public:
    zvotest::TempDir dir;
    WorkerLog log;
    EventApp app;
    HookRecorder hooks{log};
    zvotest::UiRecorder ui;
    std::unique_ptr<CountingDataModule> module;
};

} // namespace rectest
