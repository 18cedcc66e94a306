// The model-44 stream through the transport's reader thread: monitor values in their modes
// with a recorded output's slot at 0, a pause and restart between sweeps, and one recording
// end to end from the host selection's list form with outputs started and stopped from the
// reading thread (an unplugged unit: TestWiredUnplugRecordingThreads).
#include "PavonStimTestBench.h"

#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "CTraceLog.h"
#include "ZvoRecordingRun.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <atomic>
#include <cmath>

namespace {

class PavonStimRecordingThreads : public wiredtest::PavonStimTest
{
protected:
    void TearDown() override
    {
        SimPavonStimUnit::RegisterSimulatedModel();
        wiredtest::PavonStimTest::TearDown();
    }

    // Frames of the running device: wanted of them, waiting while the reader fills the ring.
    int Read(CPavonStimDevice& device, std::vector<float>& values, int wanted)
    {
        int frames = wanted;
        long event_frame = -1;
        wxString event_text;
        const int code =
            device.ReadData(values.data(), static_cast<int>(values.size()), frames, event_frame, m_run, event_text);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(event_frame, -1);
        return frames;
    }

    // The unit of the list form found, its counter moving every sub-sample.
    void FindListed(CAcquisitionModule& module)
    {
        ASSERT_NO_FATAL_FAILURE(FindListedUnit(module, 44, 2, "Pavon-Stimulation", m_listed));
        m_listed->SetFrameLength(1);
    }

    std::atomic<int> m_run{1};
    std::shared_ptr<SimPavonStimUnit> m_listed;
};

// O1 in raw counts (the counter), O2 in volts, O3 in milliamperes; the recorded output S1
// streams nothing and reads 0; no frame is lost.
TEST_F(PavonStimRecordingThreads, MonitorValuesInTheirModes)
{
    auto device = Identified();
    m_sim->SetFrameLength(1);
    device->m_analog_channels[1].SetCurrentChannelMode(1);
    device->m_analog_channels[2].SetCurrentChannelMode(2);
    ASSERT_EQ(Prepare(*device, 0x07, 1000, 0x01), 0);
    EXPECT_EQ(device->m_num_channels_used, 4);
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartUnpaced(*m_sim, *device, 600, 600 * 3 * 2));

    std::vector<float> values(4 * 1000);
    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    EXPECT_EQ(device->ReadData(values.data(), 0, frames, event_frame, m_run, event_text), 0);
    EXPECT_EQ(frames, 0); // no room: nothing taken
    int taken = 0;
    while (taken < 600) {
        const int got = Read(*device, values, 150);
        ASSERT_EQ(got, 150);
        for (int k = 0; k < got; ++k) {
            const float* frame = &values[static_cast<size_t>(4 * k)];
            ASSERT_NEAR(frame[0], static_cast<float>(taken + k), 1e-3f) << taken + k;
            ASSERT_NEAR(frame[1], 2.5f, 1e-4f);
            ASSERT_NEAR(frame[2], 27.75f, 1e-4f);
            ASSERT_EQ(frame[3], 0.0f);
        }
        taken += got;
    }
    EXPECT_EQ(device->m_usb.GetNumOfBytesAvailable(), 0);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_FALSE(m_sim->GetState().supply_on);
}

// Between sweeps the unit is halted and started again: the next sweep's frames come, the
// counter from the new start on.
TEST_F(PavonStimRecordingThreads, PauseThenRestartResumes)
{
    auto device = Identified();
    m_sim->SetFrameLength(1);
    ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
    ASSERT_NO_FATAL_FAILURE(wiredtest::StartUnpaced(*m_sim, *device, 200));
    std::vector<float> values(1000);
    ASSERT_EQ(Read(*device, values, 200), 200);
    EXPECT_EQ(values[199], 199.0f);

    EXPECT_EQ(device->Pause(), 0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return !m_sim->GetState().sampling; }));
    EXPECT_EQ(device->Restart(0), 0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return m_sim->GetState().starts == 2; }));
    ASSERT_EQ(Read(*device, values, 200), 200);
    for (int k = 0; k < 200; ++k)
        ASSERT_EQ(values[static_cast<size_t>(k)], static_cast<float>(k)) << k;
    EXPECT_EQ(device->Stop(), 0);
}

TEST_F(PavonStimRecordingThreads, ListedUnitRecordsAndSwitchesOutputsFromTheReadingThread)
{
    CAcquisitionModule module;
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    FindListed(module);
    zvotest::RecordingRun::Options options;
    options.speed = 1000;
    options.output = true;
    options.start_stimulator = 0x02; // S2 starts with the recording
    std::vector<CDacChannelSettings> protocols(3);
    for (int output : {1, 2}) {
        CDacChannelSettings& p = protocols[static_cast<size_t>(output)];
        p.m_protocol = CDacChannelSettings::PROTOCOL_TRAIN;
        p.m_time_flags.reset();
        p.m_num_pulses = 2;
        p.m_num_trains = 1;
        p.m_on_time = 0.001f;
        p.m_off_time = 0.001f;
        p.m_amplitude = 5.0f;
    }
    options.protocols = protocols;
    ASSERT_EQ(run.Prepare(options), 0);
    std::atomic<int> step{0};
    run.m_on_saved = [&](int64_t saved) {
        if (saved >= 300 && step.load() == 0) {
            module.StartDacs(0x05, true, false);
            step.store(1);
        } else if (saved >= 600 && step.load() == 1) {
            module.StopDacs(0x03);
            step.store(2);
        }
    };
    ASSERT_EQ(run.Start(), 0);
    EXPECT_TRUE(m_listed->GetState().supply_on);
    EXPECT_EQ(m_listed->GetState().running_outputs, 0x02);
    ASSERT_TRUE(usbtest::WaitFor([&] { return step.load() == 2 && run.FramesSaved() >= 2000; }, 10000));
    ASSERT_TRUE(usbtest::WaitFor([&] { return m_listed->GetState().running_outputs == 0x04; }));

    run.Stop();
    const SimPavonStimUnit::State state = m_listed->GetState();
    EXPECT_FALSE(state.sampling);
    EXPECT_FALSE(state.supply_on);

    // Every frame saved, in order: O1 holds the counter, O2 2048 + 256 raw counts, the
    // outputs 0.
    const wxString folder = m_dir.File("blk0");
    const std::vector<double> counter = wiredtest::SavedValues(folder, 0);
    ASSERT_EQ(static_cast<int64_t>(counter.size()), run.FramesSaved());
    for (size_t k = 0; k < counter.size(); ++k)
        ASSERT_EQ(counter[k], std::fmod(counter[0] + static_cast<double>(k), 65536.0)) << k;
    const std::vector<double> second = wiredtest::SavedValues(folder, 1);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back(), 2304.0);
    const std::vector<double> output = wiredtest::SavedValues(folder, CAcquisitionSettings::FIRST_STIM_INDEX);
    ASSERT_EQ(output.size(), counter.size());
    EXPECT_EQ(output.back(), 0.0);
}

// S2 on a voltage train and S3 on a current train, both starting with the recording: their
// monitors O2 and O3 show the pulses at their programmed times (the unit's own sub-samples,
// which O1 counts) and amplitudes, 5 V on the monitor's volt scale and 10 mA on its
// milliampere scale, 0 between them and after the last train.
TEST_F(PavonStimRecordingThreads, TheMonitorsShowTheProgrammedTrains)
{
    CAcquisitionModule module;
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    FindListed(module);
    zvotest::RecordingRun::Options options;
    options.speed = 1000;
    options.start_stimulator = 0x06;
    // 10 ms, then pulses of 2 ms every 50 ms, 4 to a train, two trains 100 ms apart.
    CDacChannelSettings train;
    train.m_protocol = CDacChannelSettings::PROTOCOL_TRAIN;
    train.m_time_flags.reset();
    train.m_delay = 0.01f;
    train.m_amplitude = 5.0f;
    train.m_on_time = 0.002f;
    train.m_off_time = 0.048f;
    train.m_num_pulses = 4;
    train.m_num_trains = 2;
    train.m_intertrain_duration = 0.1f;
    CDacChannelSettings current = train;
    current.m_protocol = CDacChannelSettings::PROTOCOL_HV_TRAIN;
    current.m_amplitude = 10.0f;
    options.protocols = {CDacChannelSettings(), train, current};
    ASSERT_EQ(run.Prepare(options), 0);
    ASSERT_EQ(run.Start(), 0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 800; }, 10000));
    run.Stop();

    const wxString folder = m_dir.File("blk0");
    const auto values = [&](int input) { return wiredtest::SavedValues(folder, input); };
    const std::vector<double> counter = values(0);
    ASSERT_GE(counter.size(), 800u);
    EXPECT_EQ(counter[0], 0.0);
    // Raw counts: 2048 is 0; 4096 is 20 V on the volt scale, 111 mA on the milliampere one.
    struct Monitor
    {
        int input;
        double full_scale;
        double amplitude;
    };
    for (const Monitor& m : {Monitor{1, 20.0, 5.0}, Monitor{2, 111.0, 10.0}}) {
        const std::vector<double> monitor = values(m.input);
        ASSERT_EQ(monitor.size(), counter.size());
        const double half_count = 0.5 * m.full_scale / 2048.0;
        for (size_t k = 0; k < monitor.size(); ++k) {
            const long t = static_cast<long>(counter[k]) - 10; // ms after the delay
            const bool in_pulse = t >= 0 && t < 600 && t % 300 < 200 && t % 50 < 2;
            const double reading = (monitor[k] - 2048.0) * m.full_scale / 2048.0;
            ASSERT_NEAR(reading, in_pulse ? m.amplitude : 0.0, half_count)
                << "O" << m.input + 1 << " sample " << k << " at " << counter[k];
        }
    }
}

// A unit lost in mid-recording: the stream ends, and the stop still asks for the supply to be
// switched off.
TEST_F(PavonStimRecordingThreads, LostUnitIsStillToldToSwitchTheSupplyOff)
{
    CAcquisitionModule module;
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    FindListed(module);
    zvotest::RecordingRun::Options options;
    ASSERT_EQ(run.Prepare(options), 0);
    ASSERT_EQ(run.Start(), 0);
    CUSB& usb = module.m_master_device->m_usb;
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 100; }, 5000));
    m_bus->Unplug(0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return !usb.IsRecording(); }, 3000));

    const wxString log = wxFileName::CreateTempFileName("pavon");
    log_filename = log;
    run.Stop();
    log_filename.clear();
    wxString trace;
    wxFFile(log).ReadAll(&trace);
    wxRemoveFile(log);
    const int stop = trace.Find("CPavonStimDevice::Stop() entered");
    ASSERT_NE(stop, wxNOT_FOUND) << trace;
    EXPECT_NE(trace.Mid(static_cast<size_t>(stop)).Find("Stop HV Power Supply"), wxNOT_FOUND) << trace;
}

} // namespace
