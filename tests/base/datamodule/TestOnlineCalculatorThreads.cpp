// A blood-pressure calculator on the recording worker while the GUI thread reads its
// published rows and stores an edited record: every row read is whole, and the edit
// leaves the results to the worker until the recording stops.
#include "RecordingTestBench.h"

#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineCalcData.h"

#include <cmath>
#include <vector>

namespace {

using namespace rectest;
using Out = CZvoOnlineBPCalc::Output;

constexpr int BEAT_FRAMES = 50;
constexpr double BEAT_RATE = 1000;

// Beat j (from frame 50 j) is high for 20 frames at 110 + j % 37, then at 60: every
// value of its row follows from its beat number.
float BeatPressure(int64_t t, int)
{
    const int64_t beat = t / BEAT_FRAMES;
    return t % BEAT_FRAMES < 20 ? static_cast<float>(110 + beat % 37) : 60.0f;
}

// The row of beat j, which ends at the crossing that starts beat j + 1.
void ExpectWholeBeatRow(const double* row)
{
    const double beat = row[Out::BEAT];
    ASSERT_EQ(beat, std::floor(beat));
    ASSERT_GE(beat, 1);
    const double peak = 110 + std::fmod(beat, 37);
    EXPECT_DOUBLE_EQ(row[Out::TIME], (beat + 1) * BEAT_FRAMES / BEAT_RATE);
    EXPECT_DOUBLE_EQ(row[Out::HEART_RATE], 60 * BEAT_RATE / BEAT_FRAMES);
    EXPECT_EQ(row[Out::MAX_PRESSURE], peak);
    EXPECT_EQ(row[Out::MIN_PRESSURE], 60);
    EXPECT_EQ(row[Out::PULSE_HEIGHT], peak - 60);
    EXPECT_DOUBLE_EQ(row[Out::MEAN_PRESSURE], (19 * peak + 30 * 60 + (110 + std::fmod(beat + 1, 37))) / 50);
}

class OnlineCalculatorThreads : public RecordingTest
{
};

TEST_F(OnlineCalculatorThreads, RowsReachTheGuiWholeAndEditsWaitForTheStop)
{
    ScriptedReader& reader = AddReader("a");
    reader.SetWave(BeatPressure);
    Publish(0, 1, BEAT_RATE);
    CZvoOnlineCalcData& record = module->GetOnlineData(CZvoOnlineCalcData::TYPE_BP_FIRST);
    record.m_type = CZvoOnlineCalcData::TYPE_BP_FIRST;
    record.m_enabled = 1;
    record.m_channels = {0};
    record.m_params = {0, 100, 80};
    record.m_average = 1;
    record.PresetData(17);
    ASSERT_EQ(StartRecording(), 0);
    const double* results = record.m_values.data();

    // The set-up dialog's record: other settings, a short result list.
    CZvoOnlineCalcData edited(record);
    edited.m_params = {0, 130, 70};
    edited.m_channels = {1};
    edited.m_export_file = wxT("edited.csv");
    edited.m_values = {-1, -2, -3};

    // About 1160 beats in all, in reads that end anywhere in a beat. The edit is stored
    // once the first part's rows have come, whatever the pace of the two threads.
    reader.PushFrames(97, 60);
    ASSERT_TRUE(WaitFor([&] { return reader.ScriptEmpty(); }) && WaitForPasses(reader, 1));
    double row[CZvoPublishedRow::CAPACITY];
    ASSERT_EQ(record.ReadPublishedRow(row, CZvoPublishedRow::CAPACITY), 17);
    ExpectWholeBeatRow(row);
    double last_beat = row[Out::BEAT];
    ASSERT_GE(last_beat, 3);
    int rows_read = 1;
    module->SetOnlineData(edited, CZvoOnlineCalcData::TYPE_BP_FIRST);
    // The settings are the edit's; the results keep their size and storage.
    EXPECT_EQ(record.m_params, edited.m_params);
    EXPECT_EQ(record.m_channels, edited.m_channels);
    EXPECT_EQ(record.m_export_file, edited.m_export_file);
    EXPECT_EQ(record.m_values.size(), 17u);
    EXPECT_EQ(record.m_values.data(), results);

    reader.PushFrames(97, 540);
    while (!reader.ScriptEmpty()) {
        if (record.ReadPublishedRow(row, CZvoPublishedRow::CAPACITY) == 17) {
            ExpectWholeBeatRow(row);
            EXPECT_GE(row[Out::BEAT], last_beat) << "rows arrive in order";
            last_beat = row[Out::BEAT];
            ++rows_read;
        }
        app.ProcessPendingEvents();
    }
    ASSERT_TRUE(WaitForPasses(reader, 1));
    // The last row: the beat that ended at the last crossing, measured with the settings
    // the calculator was built with.
    const int64_t frames = 97 * 600;
    const double last = static_cast<double>((frames - 1) / BEAT_FRAMES - 1);
    ASSERT_EQ(record.ReadPublishedRow(row, CZvoPublishedRow::CAPACITY), 17);
    EXPECT_EQ(row[Out::BEAT], last);
    ExpectWholeBeatRow(row);
    EXPECT_GT(rows_read, 0);

    ASSERT_EQ(module->Stop(true), 0);
    ASSERT_TRUE(WorkerGone());
    // The worker's results stay until the next edit, which now copies everything.
    EXPECT_EQ(record.m_values[Out::BEAT], last);
    module->SetOnlineData(edited, CZvoOnlineCalcData::TYPE_BP_FIRST);
    EXPECT_EQ(record.m_values, edited.m_values);
    EXPECT_EQ(record.m_params, edited.m_params);
}

} // namespace
