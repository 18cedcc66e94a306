// A data module listener that writes down each call it receives, with the thread it ran on.
#pragma once

#include "IDataModuleListener.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace zvotest {

// Turns each notification into one string, with its argument in brackets, so a test can compare
// whole sequences of calls. The list has no lock: notifications must come one at a time, and a
// test reads the list while none is arriving.
class NewsRecorder : public IDataModuleListener
{
public:
    struct Call
    {
        std::string what;
        std::thread::id thread;
    };

    void RecordingStarted(bool saving) override
    {
        Note(saving ? "RecordingStarted(saving)" : "RecordingStarted(preview)");
    }
    void RecordingStopped() override { Note("RecordingStopped"); }
    void RecordingThreadStopped(int code) override { Note("RecordingThreadStopped(" + std::to_string(code) + ")"); }
    void DataAcquired() override { Note("DataAcquired"); }
    void DataChanged() override { Note("DataChanged"); }
    void DisplayDataChanged() override { Note("DisplayDataChanged"); }
    void AcquisitionSettingsChanged() override { Note("AcquisitionSettingsChanged"); }
    void SweepAcquired() override { Note("SweepAcquired"); }
    void StimulatorChanged() override { Note("StimulatorChanged"); }
    void ImageToShow() override { Note("ImageToShow"); }
    void MediaToPlay() override { Note("MediaToPlay"); }
    void ColourToShow() override { Note("ColourToShow"); }
    void SaveModeChanged(bool saving) override
    {
        Note(saving ? "SaveModeChanged(saving)" : "SaveModeChanged(preview)");
    }

    // Compares the full string, argument included: "RecordingStarted" counts nothing,
    // "RecordingStarted(saving)" does.
    int Count(const std::string& what) const
    {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& call) { return call.what == what; }));
    }
    // Keeps the order of arrival and drops the threads, which can differ from run to run.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(call.what);
        return names;
    }

    std::vector<Call> calls;

private:
    // Runs inside the listener call itself, so the id is that of the thread which delivered the
    // news.
    void Note(const std::string& what) { calls.push_back({what, std::this_thread::get_id()}); }
};

} // namespace zvotest
