// What the recording-thread tests of the wired drivers share: reads of a running device
// through its transport's reader thread, and a unit of the host selection's list form
// recording into buffer files.
#pragma once

#include "WiredTestBench.h"
#include "ZvoRecordingRun.h"

#include "CAcquisitionModule.h"
#include "CDevice.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace wiredtest {

// The recording threads of a driver on a bench of its family with the simulation Sim, whose
// simulated model the test's own list form replaces until it ends.
template <class Bench, class Sim> class RecordingThreadsTest : public Bench
{
protected:
    void TearDown() override
    {
        Sim::RegisterSimulatedModel();
        Bench::TearDown();
    }

    // A read with no room for a frame takes none.
    void ExpectEmptyRead(CDevice& device, std::vector<float>& values)
    {
        int frames = 0;
        long event_frame = -1;
        wxString event_text;
        EXPECT_EQ(device.ReadData(values.data(), 0, frames, event_frame, m_run, event_text), 0);
        EXPECT_EQ(frames, 0);
    }

    // The frames of one read into all of values.
    int ReadInto(CDevice& device, std::vector<float>& values)
    {
        int frames = 0;
        long event_frame = -1;
        wxString event_text;
        EXPECT_EQ(
            device.ReadData(values.data(), static_cast<int>(values.size()), frames, event_frame, m_run, event_text), 0);
        return frames;
    }

    // The unit of the list form found and started with the recording (kept in m_listed).
    virtual void StartFromList(CAcquisitionModule& module, zvotest::RecordingRun& run) = 0;

    // The recording of the listed unit into the block folder "blk0" until it saved at least
    // frames frames; stopped, the unit no longer samples.
    void RecordListed(CAcquisitionModule& module, zvotest::RecordingRun& run, int64_t frames)
    {
        ASSERT_NO_FATAL_FAILURE(StartFromList(module, run));
        ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= frames; }, 5000));
        run.Stop();
        EXPECT_FALSE(m_listed->GetState().sampling);
    }

    // The values the recording saved of a channel, by its mapped index.
    std::vector<double> ValuesOf(const zvotest::TempDir& dir, int mapped_index) const
    {
        return SavedValues(dir.File("blk0"), mapped_index);
    }

    std::atomic<int> m_run{1};
    std::shared_ptr<Sim> m_listed;
};

} // namespace wiredtest
