// The start of a recording builds the computed channels' evaluators before it learns the
// barometric pressure the master unit measured; a spirometer volume that asks for the
// measured pressure must still use this recording's, not the previous one's.
#include "RecordingTestBench.h"

#include <vector>

namespace {

using namespace rectest;

class SpirometerPressureInRecording : public RecordingTest
{
protected:
    // A recording of 60 frames of constant flow; the last volume of the computed channel.
    float RecordVolume(ScriptedReader& reader, int pressure)
    {
        reader.m_barometric_pressure = pressure;
        EXPECT_EQ(StartRecording(), 0);
        reader.PushFrames(60);
        EXPECT_TRUE(WaitFor([&] { return reader.ScriptEmpty(); }));
        EXPECT_TRUE(WaitForPasses(reader, 1));
        EXPECT_EQ(module->Stop(true), 0);
        EXPECT_TRUE(WorkerGone());
        const CComputedDataChannel& volume = LastBlock()->m_comp_channels.at(0);
        EXPECT_EQ(volume.GetNumPointsInChannel(), 60u);
        return volume.GetData(59);
    }
};

TEST_F(SpirometerPressureInRecording, EachRecordingUsesThePressureMeasuredAtItsStart)
{
    ScriptedReader& reader = AddReader("a");
    reader.SetWave([](int64_t, int) { return 0.5f; });
    Publish(0, 1, 100);
    CAcquisitionSettings& s = Settings();
    CCompChannelSettings volume;
    volume.m_function_type = 4; // spirometry
    volume.m_subtype = 2;       // STPD volume
    volume.m_source_channels[0] = 0;
    // Room air at 22 degC with 9.5 mmHg of vapour; the recorder's spirometer (extra 10) with
    // the measured pressure (extra 11).
    volume.m_extra_parameters = {760, 22, 9.5, 0, 34, 50, 0, 0, 0, 0, 1, 1};
    s.m_comp_settings = {volume};
    s.m_comp_calibration.assign(1, CChannelUnitsSettings());
    module->OnAcquisitionSettingsChanged(false);

    // The scale of the STPD volume is proportional to P - X, and the vapour ratio of expired
    // flow does not enter a constant inspiration.
    const float at_650 = RecordVolume(reader, 650);
    const float at_700 = RecordVolume(reader, 700);
    const float at_700_again = RecordVolume(reader, 700);
    ASSERT_NE(at_650, 0);
    EXPECT_NEAR(at_700 / at_650, (700 - 9.5) / (650 - 9.5), 1e-6);
    EXPECT_EQ(at_700_again, at_700);
    // A unit that measures nothing reports the standard 760 mmHg.
    EXPECT_NEAR(RecordVolume(reader, -1) / at_650, (760 - 9.5) / (650 - 9.5), 1e-6);
}

} // namespace
