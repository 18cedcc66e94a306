// The model-31 stream through the transport's reader thread: signed counts per frame after
// the drain read; one recording end to end from the host selection's list form at 10000
// samples per second with the frame counter in the analog word (an unplugged unit:
// TestWiredUnplugRecordingThreads).
#include "WiredRecordingTestBench.h"
#include "Zvo570ZTestBench.h"

#include <cmath>

namespace {

// The drain read before a start takes 128 bytes of the stream: 64 analog words.
constexpr int64_t IMPEDANCE_DRAINED_WORDS = 64;

class Zvo570ZRecordingThreads : public wiredtest::RecordingThreadsTest<wiredtest::Zvo570ZTest, SimZvo570ZUnit>
{
protected:

    // The unit of the list form found and recording its input at 10000 samples per second
    // (no oversampling), the counter moving every sub-sample.
    void StartFromList(CAcquisitionModule& module, zvotest::RecordingRun& run) override
    {
        ASSERT_NO_FATAL_FAILURE(FindListedUnit(module, 31, -1, "ZV-560F", m_listed));
        m_listed->SetFrameLength(1);
        zvotest::RecordingRun::Options options;
        options.speed = 10000;
        ASSERT_EQ(run.Prepare(options), 0);
        EXPECT_EQ(module.m_master_device->m_oversampling, 1);
        ASSERT_EQ(run.Start(), 0);
    }

    // The counts of the saved "ZebraFish" values (-5000/65535 µV per count).
    std::vector<double> SavedCounts(const zvotest::TempDir& dir) const
    {
        std::vector<double> counts = wiredtest::SavedValues(dir.File("blk0"), 0);
        for (double& v : counts)
            v = std::round(v * 65535.0 / -5000.0);
        return counts;
    }
};

TEST_F(Zvo570ZRecordingThreads, SignedWordsThroughTheReader)
{
    const struct
    {
        int mode;
        uint16_t word;
        float value;
    } cases[] = {{0, 0x8000, 2500.04f},
                 {0, 0x7FFF, -2499.96f},
                 {2, 0xFFFF, 5000.0f / 65535.0f},
                 {1, 0, 10398484.0f / 16777216.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto device = Identified();
        ASSERT_EQ(device->m_analog_channels[0].SetCurrentChannelMode(c.mode), 0);
        const uint16_t word = c.word;
        m_sim->SetAnalogSource([word](uint64_t) { return word; });
        ASSERT_EQ(Prepare(*device, true, 1000.0), 0);
        ASSERT_NO_FATAL_FAILURE(wiredtest::StartUnpaced(*m_sim, *device, IMPEDANCE_DRAINED_WORDS + 10 * 40, 2 * 400));

        std::vector<float> values(64);
        ExpectEmptyRead(*device, values);
        const int frames = ReadInto(*device, values);
        ASSERT_EQ(frames, 40);
        for (int k = 0; k < frames; ++k)
            ASSERT_NEAR(values[k], c.value, 0.01f) << k;
        EXPECT_EQ(device->Stop(), 0);
    }
}

TEST_F(Zvo570ZRecordingThreads, ListedUnitToBufferFiles)
{
    CAcquisitionModule module;
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    ASSERT_NO_FATAL_FAILURE(RecordListed(module, run, 3000));

    const std::vector<double> counts = SavedCounts(m_dir);
    ASSERT_EQ(static_cast<int64_t>(counts.size()), run.FramesSaved());
    ASSERT_FALSE(counts.empty());
    // The drain took the first words of the stream; from there on every frame is there.
    EXPECT_GE(counts[0], 0.0);
    EXPECT_LE(counts[0], static_cast<double>(IMPEDANCE_DRAINED_WORDS));
    for (size_t k = 0; k < counts.size(); ++k)
        ASSERT_EQ(counts[k], counts[0] + static_cast<double>(k)) << k;
}

} // namespace
