#include "BlockFixtures.h"
#include "ZvoErrorCodes.h"
#include "CBlock.h"
#include "ZvoUiRecorder.h"

#include <thread>
#include <vector>

using zvotest::StoreOf;

namespace {

constexpr int CHANNEL_INFORMATION = 22;

CCompChannelSettings RawCopy(int source)
{
    CCompChannelSettings d;
    d.m_function_type = 0;
    d.m_source_channels[0] = source;
    return d;
}

// A document whose computed channels copy the given sources, each with units record
// slope 1 and offset 0.
CAcquisitionSettings Document(std::initializer_list<int> sources)
{
    CAcquisitionSettings document = zvotest::Settings(4, 0, 0, {0, 1, 2, 3});
    for (int source : sources) {
        document.m_comp_settings.push_back(RawCopy(source));
        document.m_comp_calibration.push_back(zvotest::Units(1, 0));
    }
    return document;
}

// Block 0, just read: four analog inputs of 10 samples (input j holds 10 j, 10 j + 1 ...)
// and no computed channels.
CBlock ReadBlock()
{
    CBlock block(0);
    block.m_acq_settings = zvotest::Settings(4, 0, 0, {0, 1, 2, 3});
    block.SetupDataChannels();
    for (size_t j = 0; j < 4; ++j)
        zvotest::Fill(block.m_analog_channels[j], 10, 10.0 * j);
    return block;
}

std::vector<float> Range(float first, int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(first + static_cast<float>(i));
    return values;
}

} // namespace

TEST(BlockRecompute, FirstPassCreatesAndComputesEveryChannel)
{
    zvotest::UiRecorder ui;
    CAcquisitionSettings document = Document({1, 128});
    CBlock block = ReadBlock();
    block.m_acq_settings.m_barometric_pressure = 745;
    EXPECT_EQ(block.UpdateChannelData(document, &ui), 0);

    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Calculating data for Block 1: Computed Channel 1",
                                               "Calculating data for Block 1: Computed Channel 2",
                                               "Done Calculating data for Block 1"}));
    EXPECT_EQ(ui.fields, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ui.gauge, (std::vector<int>{100, 100, 0}));
    EXPECT_EQ(ui.wake_ups, 2);
    EXPECT_EQ(ui.busy_calls, 2);
    EXPECT_EQ(ui.busy_depth, 0);
    ASSERT_EQ(block.m_comp_channels.size(), 2u);
    EXPECT_EQ(block.m_comp_channels[1].GetChannelIndex(), 129);
    EXPECT_EQ(block.m_acq_settings.m_comp_calibration.size(), 2u);
    EXPECT_EQ(StoreOf(block.m_display_data[128]), Range(10, 10));
    EXPECT_EQ(StoreOf(block.m_display_data[129]), Range(10, 10)); // computed from channel 128
    EXPECT_TRUE(block.m_changed_channels.test(128) && block.m_changed_channels.test(129));
    EXPECT_EQ(block.m_channel_delays.size(), 256u);
    EXPECT_EQ(document.m_comp_settings[0].m_start_barometric_pressure, 745);

    // Without a status bar nothing is shown; an idle pass recomputes nothing.
    ui.texts.clear();
    EXPECT_EQ(block.UpdateChannelData(document, nullptr), 0);
    EXPECT_TRUE(ui.texts.empty());
    EXPECT_FALSE(block.m_changed_channels.test(128) || block.m_changed_channels.test(129));
    EXPECT_EQ(StoreOf(block.m_display_data[129]), Range(10, 10));
    float speed = 0;
    EXPECT_EQ(block.GetConstDataVector(129, speed), block.m_display_data[129]);
    EXPECT_EQ(speed, 100.0f);
}

TEST(BlockRecompute, ChangedSourceRecomputesOnlyItsDependants)
{
    CAcquisitionSettings document = Document({0, 1, 128});
    CBlock block = ReadBlock();
    block.UpdateChannelData(document, nullptr);
    block.UpdateChannelData(document, nullptr);
    ASSERT_EQ(block.SetCalibrationFunction(zvotest::Units(2, 1), CBlock::ANALOG, 0, false), 0);
    block.UpdateChannelData(document, nullptr);
    EXPECT_TRUE(block.m_changed_channels.test(0));
    EXPECT_TRUE(block.m_changed_channels.test(128));
    EXPECT_FALSE(block.m_changed_channels.test(129));
    EXPECT_TRUE(block.m_changed_channels.test(130));
    std::vector<float> doubled;
    for (float v : Range(0, 10))
        doubled.push_back(2 * v + 1);
    EXPECT_EQ(StoreOf(block.m_display_data[130]), doubled);
}

TEST(BlockRecompute, RemovedDefinitionDropsItsChannelAndForcesTheRest)
{
    CAcquisitionSettings document = Document({0, 1});
    CBlock block = ReadBlock();
    block.UpdateChannelData(document, nullptr);
    document.m_comp_settings.pop_back();
    document.m_comp_calibration.pop_back();
    block.UpdateChannelData(document, nullptr);
    EXPECT_EQ(block.m_comp_channels.size(), 1u);
    EXPECT_TRUE(block.m_changed_channels.test(128));
    EXPECT_EQ(block.m_display_data[129], nullptr);
    EXPECT_EQ(block.m_acq_settings.m_comp_calibration.size(), 2u); // never shortened here
}

TEST(BlockRecompute, ResultIsTheFirstNewPositiveCode)
{
    CAcquisitionSettings document = Document({0});
    // A lead that no formula names: 11, "Device does not support this function".
    document.m_comp_settings[0].m_function_type = 11;
    document.m_comp_settings[0].m_subtype = -1;
    document.m_comp_settings[0].m_source_channels[1] = 1;
    CBlock block = ReadBlock();
    EXPECT_EQ(block.UpdateChannelData(document, nullptr), 11);
    EXPECT_EQ(block.m_display_data[128], nullptr);
    // Forced again by a change of the eye-tracking settings, the same code is passed over.
    block.m_gaze_data.UserSettings().m_settings_changed = true;
    EXPECT_EQ(block.UpdateChannelData(document, nullptr), 0);
    EXPECT_TRUE(block.m_changed_channels.test(128));
    EXPECT_EQ(block.m_last_calc_result, 0);
    block.ResetPointers();
    EXPECT_TRUE(block.m_comp_channels.empty());
    float speed = 0;
    EXPECT_EQ(block.GetConstDataVector(0, speed), nullptr); // the table waits for the next pass
    EXPECT_EQ(block.UpdateChannelData(document, nullptr), 11);
}

TEST(BlockRecompute, CalibrationChangesRewriteTheStore)
{
    CBlock block = ReadBlock();
    CAcquisitionSettings document = Document({});
    block.UpdateChannelData(document, nullptr);
    ASSERT_EQ(block.SetCalibrationFunction(zvotest::Units(2, 1), CBlock::ANALOG, 3, false), 0);
    EXPECT_EQ(block.m_analog_channels[3].GetData(0), 61.0f); // 30 becomes 61
    EXPECT_EQ(block.m_acq_settings.m_ain_calibration[3].m_slope, 2);
    block.UpdateChannelData(document, nullptr);
    EXPECT_FALSE(block.m_analog_channels[3].IsDataChanged());
    ASSERT_EQ(block.SetCalibrationFunction(zvotest::Units(2, 1), CBlock::ANALOG, 3, false), 0);
    EXPECT_FALSE(block.m_analog_channels[3].IsDataChanged());
    ASSERT_EQ(block.SetCalibrationFunction(zvotest::Units(2, 1), CBlock::ANALOG, 3, true), 0);
    EXPECT_TRUE(block.m_analog_channels[3].IsDataChanged());
    EXPECT_EQ(block.m_analog_channels[3].GetData(0), 61.0f);

    struct Refused
    {
        int category, channel;
        double slope;
        int result;
    };
    const Refused refused[] = {{CBlock::ANALOG, 7, 2, CHANNEL_INFORMATION},
                               {CBlock::ANALOG, -1, 2, CHANNEL_INFORMATION},
                               {CBlock::STIMULATOR, 0, 2, CHANNEL_INFORMATION},
                               {CBlock::ANALOG, 1, 0, CHANNEL_INFORMATION},
                               {9, 0, 2, 0}};
    for (const Refused& r : refused) {
        EXPECT_EQ(block.SetCalibrationFunction(zvotest::Units(r.slope, 0), r.category, r.channel, true), r.result);
        EXPECT_EQ(block.m_acq_settings.m_ain_calibration[1].m_slope, 1);
        EXPECT_EQ(block.m_analog_channels[1].GetData(0), 10.0f);
    }
}

TEST(BlockRecompute, BaselineOverTheSpanHeldByEachStore)
{
    struct Case
    {
        const char* name;
        int mapped_index, category;
        double t1, t2;
        int result;
        float first_after; // sample 0 of the channel afterwards
    };
    // Channel 1 holds 10, 11, ... 19; at 100 samples per second sample i lies at i / 100 s.
    const Case cases[] = {
        {"mean of 10 ... 13 is 11.5", 1, CBlock::ANALOG, 0, 0.04, 0, -1.5f},
        {"a span beyond the store uses what it holds", 1, CBlock::ANALOG, 0.05, 5, 0, -7},
        {"an empty span", 1, CBlock::ANALOG, 0.03, 0.03, 0, 10},
        {"a span entirely past the store", 1, CBlock::ANALOG, 1, 2, 0, 10},
        {"no store at that index", 40, CBlock::ANALOG, 0, 0.04, 0, 10},
        {"an index beyond the tables", 300, CBlock::ANALOG, 0, 0.04, 0, 10},
        {"a category without that record", 1, CBlock::STIMULATOR, 0, 0.04, CHANNEL_INFORMATION, 10},
        {"a category outside the four", 1, 7, 0, 0.04, 0, 10},
    };
    for (const Case& c : cases) {
        CBlock block = ReadBlock();
        CAcquisitionSettings document = Document({});
        block.UpdateChannelData(document, nullptr);
        EXPECT_EQ(block.SetBaselineForAllSweeps(c.mapped_index, c.t1, c.t2, 0, c.category), c.result) << c.name;
        EXPECT_EQ(block.m_analog_channels[1].GetData(0), c.first_after) << c.name;
        EXPECT_EQ(block.m_acq_settings.m_ain_calibration[1].m_offset, c.first_after - 10.0) << c.name;
    }
    // Stimulator and computed channels are addressed by their mapped index the same way.
    CBlock block = ReadBlock();
    block.m_acq_settings = zvotest::Settings(4, 2, 0, {0, 1, 2, 3}, {1});
    block.SetupDataChannels();
    zvotest::Fill(block.m_dac_channels[0], 4, 1); // 1, 2, 3, 4
    CAcquisitionSettings document = Document({66});
    block.UpdateChannelData(document, nullptr);
    const CChannelUnitsSettings before = block.m_acq_settings.m_dac_calibration[1];
    EXPECT_EQ(block.SetBaselineForAllSweeps(66, 0, 0.04, 0, CBlock::STIMULATOR), 0);
    EXPECT_EQ(StoreOf(block.m_dac_channels[0]), (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
    EXPECT_EQ(block.m_acq_settings.m_dac_calibration[1].m_display_max, before.m_display_max - 2.5);
    EXPECT_EQ(block.m_acq_settings.m_dac_calibration[1].m_display_min, before.m_display_min - 2.5);
    // The computed copy still holds 1, 2, 3, 4 until the next pass; 1 and 2 have mean 1.5.
    EXPECT_EQ(block.SetBaselineForAllSweeps(128, 0, 0.02, 10, CBlock::COMPUTED), 0);
    EXPECT_EQ(StoreOf(block.m_comp_channels[0]), (std::vector<float>{9.5f, 10.5f, 11.5f, 12.5f}));
}

TEST(BlockRecompute, InversionNegatesTheChannel)
{
    CBlock block = ReadBlock();
    block.InvertChannel(CBlock::ANALOG, 2, false);
    std::vector<float> negated;
    for (float v : Range(20, 10))
        negated.push_back(-v);
    EXPECT_EQ(StoreOf(block.m_analog_channels[2]), negated);
    EXPECT_EQ(block.m_acq_settings.m_ain_calibration[2].m_slope, -1);
    for (const auto& args : {std::pair<int, int>{CBlock::STIMULATOR, 60}, {CBlock::ANALOG, 9}, {5, 2}}) {
        block.InvertChannel(args.first, args.second, true);
        EXPECT_EQ(block.m_analog_channels[2].GetData(0), -20.0f);
    }
}

TEST(BlockRecompute, StoreTableLookups)
{
    CBlock block = ReadBlock();
    float speed = 0;
    EXPECT_EQ(block.GetConstDataVector(0, speed), nullptr); // before the first pass
    EXPECT_EQ(speed, 100.0f);
    CAcquisitionSettings document = Document({});
    block.UpdateChannelData(document, nullptr);
    EXPECT_EQ(StoreOf(block.GetConstDataVector(2, speed)), Range(20, 10));
    for (int index : {64, 200, -1, 256, 300}) {
        speed = 0;
        EXPECT_EQ(block.GetConstDataVector(index, speed), nullptr) << index;
        EXPECT_EQ(speed, 100.0f);
    }
}

TEST(BlockRecomputeThreads, BlockBeingRecordedIsReadOnlyWhilePaused)
{
    CAcquisitionSettings document = Document({0, 1});
    CBlock block = ReadBlock();
    block.UpdateChannelData(document, nullptr);
    document.m_comp_settings.push_back(RawCopy(2)); // would force a resize if not recorded
    std::vector<CMark> marks;
    for (CDataChannel* channel : block.m_all_channels)
        channel->CreateOnlineCircularBuffer(100, 1);
    for (CComputedDataChannel& channel : block.m_comp_channels) {
        channel.CreateOnlineCircularBuffer(100, 1);
        channel.SetOnlineCompChannelSettings(document.m_comp_settings[0], 100, &marks);
    }
    ASSERT_TRUE(block.IsBeingRecorded());
    EXPECT_EQ(block.UpdateChannelData(document, nullptr), ERROR_RECORDING_NOT_STOPPED);
    EXPECT_EQ(block.SetBaselineForAllSweeps(1, 0, 0.04, 0, CBlock::ANALOG), ERROR_RECORDING_NOT_STOPPED);

    // The worker takes the pause with its next frame.
    for (CDataChannel* channel : block.m_all_channels)
        channel->PauseData();
    for (CComputedDataChannel& channel : block.m_comp_channels)
        channel.PauseData();
    std::thread worker([&block] {
        float frame[256] = {};
        for (CDataChannel* channel : block.m_all_channels)
            frame[channel->GetChannelIndex()] = channel->WriteDataToOnlineBuffer(1.0f, 0);
        for (CComputedDataChannel& channel : block.m_comp_channels)
            channel.WriteCompDataToOnlineBuffer(frame, 0);
    });
    worker.join();
    ASSERT_TRUE(block.IsPausedForReading());
    EXPECT_EQ(block.UpdateChannelData(document, nullptr), 0);
    EXPECT_EQ(block.m_comp_channels.size(), 2u);
    EXPECT_TRUE(block.m_comp_channels[1].HasOnlineFunction());
    EXPECT_EQ(StoreOf(block.m_display_data[1]), Range(10, 10));
    EXPECT_EQ(StoreOf(block.m_display_data[129]), Range(10, 10));
    EXPECT_EQ(block.SetBaselineForAllSweeps(1, 0, 0.04, 0, CBlock::ANALOG), 0);

    for (CDataChannel* channel : block.m_all_channels)
        channel->DeleteOnlineCircularBuffer();
    for (CComputedDataChannel& channel : block.m_comp_channels)
        channel.DeleteOnlineCircularBuffer();
    EXPECT_FALSE(block.IsBeingRecorded());
    EXPECT_EQ(block.m_analog_channels[1].GetNumPointsInChannel(), 11u);
}
