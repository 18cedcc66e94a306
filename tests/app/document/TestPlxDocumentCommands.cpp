// The document's commands on the open recording: the forwarders with their busy cursor,
// and the commands that decide with the user: hiding and deleting channels, the baseline,
// the warning about an empty file and the rescaling of every channel.
#include "CPlxDocument.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../../base/datamodule/RecordedBlocks.h"
#include "DocumentUiRecorder.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

constexpr int DIGITAL_INPUT_0 = 96;

// Analog channel c of block b: 1000 b + 100 c + i % 10; digital input 0: (i / 5) % 2.
double CommandValue(int block, int channel, int64_t i)
{
    return 1000.0 * block + 100.0 * channel + static_cast<double>(i % 10);
}

// Two analog inputs and digital input 0 at 100/s with units records; in the document's
// settings and in every block.
void CommandSettings(CAcquisitionSettings& s)
{
    zvotest::RecordedSettings(s, 100, 0, 2);
    for (CChannelUnitsSettings& units : s.m_ain_calibration) {
        units.m_mode_index = 0;
        // Input option 0 switches the input off, option 1 takes mode 0.
        units.m_options.Add(wxT("Off"));
        units.m_options.Add(wxT("DC"));
    }
    CChannelUnitsSettings door;
    door.m_slope = 1;
    door.m_offset = 0;
    door.m_mode_index = 0;
    door.SetTitle(wxT("Door"));
    s.m_din_calibration.assign(1, door);
    s.m_din_used.set(0);
}

// Two blocks of 5 s and a user view ("Pair": analog 1 and digital 0); the window shows the
// first 10 s at 100 points per second, the cursors at 1 s and 3 s.
struct CommandDocument
{
    CommandDocument()
    {
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        ui = recorder.get();
        doc.SetUi(std::move(recorder));
        CDataModule& dm = doc.DataModule();
        CommandSettings(dm.GetAcquisitionSettings());
        for (int b = 0; b < 2; ++b) {
            auto block = std::make_unique<COnlineBlock>();
            block->m_block_number = b;
            CommandSettings(block->m_acq_settings);
            block->m_acq_settings.m_num_points = 500;
            block->SetupDataChannels();
            for (int64_t i = 0; i < 500; ++i) {
                for (int c = 0; c < 2; ++c)
                    block->m_analog_channels.at(static_cast<size_t>(c))
                        .AppendToOfflineDisplayData(CommandValue(b, c, i));
                block->m_din_channels.at(0).AppendToOfflineDisplayData(static_cast<double>((i / 5) % 2));
            }
            block->AddMark(wxString::Format("m%d", b), static_cast<long>(100), -1);
            P::m_block_list(dm).push_back(std::move(block));
        }
        dm.UpdateBlockList();
        dm.OnAcquisitionSettingsChanged(false);
        doc.OnAcquisitionSettingsChanged();
        doc.CreateNewView();
        CMainWinChView& pair = doc.MainWindowViews().at(1);
        pair.m_view_name = wxT("Pair");
        pair.m_chart_channels.clear();
        pair.m_chart_channels.emplace_back(1);
        pair.m_chart_channels.emplace_back(DIGITAL_INPUT_0);
        doc.UpdateCurrentView();
        doc.SetCurrentViewIndex(0);
        doc.SetDisplayStart(0);
        EXPECT_EQ(doc.SetDisplayTime(10), 0);
        doc.GetDisplayWindow().m_num_cursors = 2;
        doc.GetDisplayWindow().m_cursor1_point_index = 100;
        doc.GetDisplayWindow().m_cursor2_point_index = 300;
        ui->busy_periods = 0;
    }
    ~CommandDocument()
    {
        doc.GetDisplayWindow().m_block_separator_vector.clear();
        doc.GetDisplayWindow().p_mark_vector = nullptr;
    }

    CPlxDocument doc;
    zvotest::DocumentUiRecorder* ui = nullptr;
};

class DocumentCommands : public ::testing::Test
{
protected:
    DocumentCommands() { Rebuild(); }

    void Rebuild()
    {
        m_world.reset();
        m_world = std::make_unique<CommandDocument>();
        ui = m_world->ui;
    }
    CPlxDocument& Doc() { return m_world->doc; }
    CDataModule& Module() { return m_world->doc.DataModule(); }
    void Cursors(long c1, long c2)
    {
        Doc().GetDisplayWindow().m_num_cursors = 2;
        Doc().GetDisplayWindow().m_cursor1_point_index = c1;
        Doc().GetDisplayWindow().m_cursor2_point_index = c2;
    }
    COnlineBlock& Block(size_t k) { return **std::next(P::m_block_list(Module()).begin(), static_cast<long>(k)); }
    CDisplayChannel* Channel(int mapped) { return Module().FindDsplChannelByMappedIndex(mapped); }
    static std::vector<int> Entries(const std::vector<Dspl_Channel_info>& entries)
    {
        std::vector<int> indices;
        for (const Dspl_Channel_info& entry : entries)
            indices.push_back(entry.m_ch_index);
        return indices;
    }

    zvotest::DocumentUiRecorder* ui = nullptr;

private:
    std::unique_ptr<CommandDocument> m_world;
};

// Each forwarder reaches the data module's member (seen by what that member does or gives),
// with the busy cursor around it exactly where the document shows one.
TEST_F(DocumentCommands, ForwardersReachTheDataModuleWithTheirBusyCursor)
{
    struct Case
    {
        const char* member;
        bool busy;
        std::function<void()> call;
    };
    CDataModule& dm = Module();
    const Case cases[] = {
        {"FindDsplChannelByMappedIndex", false,
         [&] { EXPECT_EQ(Doc().FindDsplChannelByMappedIndex(DIGITAL_INPUT_0), Channel(DIGITAL_INPUT_0)); }},
        {"GetDisplayChPointerVector", false, [&] { EXPECT_EQ(Doc().GetDisplayChPointerVector().size(), 3u); }},
        {"GetSamplingSpeed", false, [&] { EXPECT_EQ(Doc().GetSamplingSpeed(), 100.0f); }},
        {"GetTimeLabel", false,
         [&] {
             wxString a, b, c, d;
             EXPECT_EQ(Doc().GetTimeLabel(a, b), dm.GetTimeLabel(c, d));
         }},
        {"AddOfflineMark", false,
         [&] {
             EXPECT_EQ(Doc().AddOfflineMark(wxT("doc mark"), -1), 0);
             EXPECT_TRUE(Block(0).m_marks.back().m_text.Contains("doc mark"));
         }},
        {"InvertChannel", true,
         [&] {
             const float before = Block(1).m_analog_channels[0].GetData(3);
             Doc().InvertChannel(0, 0);
             EXPECT_NE(Block(1).m_analog_channels[0].GetData(3), before);
         }},
        {"GetPresetMarksVector", true, [&] { EXPECT_EQ(&Doc().GetPresetMarksVector(), &dm.GetPresetMarksVector()); }},
        {"GetBlockNameVector", false, [&] { EXPECT_EQ(Doc().GetBlockNameVector().size(), 2u); }},
        // Without both cursors the data module has no block to calibrate.
        {"SetCalibrationFunction", true,
         [&] {
             Cursors(-1, -1);
             EXPECT_EQ(Doc().SetCalibrationFunction(CChannelUnitsSettings(), 0, 0, -1, -1, false, false), 37);
             Cursors(100, 300);
         }},
        {"GetCompChannelSettings", true,
         [&] {
             CChannelUnitsSettings units;
             Doc().GetCompChannelSettings(0, 0, &units);
         }},
        {"GetMarkContainer", false, [&] { EXPECT_EQ(&Doc().GetMarkContainer(), &dm.GetMarkContainer()); }},
        {"GetMarkTimeVector", true, [&] { EXPECT_EQ(Doc().GetMarkTimeVector(true).size(), 2u); }},
        {"SetMarkPosition", true, [&] { EXPECT_EQ(Doc().SetMarkPosition(99, 0, 0.5), 42); }},
        {"ResetDisplayedMarksLocation", true, [&] { Doc().ResetDisplayedMarksLocation(); }},
        {"GetDacSettingsVector", false, [&] { EXPECT_EQ(&Doc().GetDacSettingsVector(), &dm.GetDacSettingsVector()); }},
        {"SetDacSettingsVector", true,
         [&] {
             std::vector<CDacChannelSettings> outputs(2);
             Doc().SetDacSettingsVector(outputs, 0, false);
             EXPECT_EQ(dm.GetAcquisitionSettings().m_dac_settings.size(), 2u);
         }},
        {"GetChTitlesMap", true,
         [&] {
             std::map<int, wxString> titles;
             Doc().GetChTitlesMap(titles);
             EXPECT_EQ(titles[DIGITAL_INPUT_0], "Door");
         }},
        {"UpdateMarksinBlocks", true, [&] { Doc().UpdateMarksinBlocks(); }},
        {"DeleteMark", true, [&] { EXPECT_EQ(Doc().DeleteMark(99), dm.DeleteMark(99)); }},
        {"GetAwinFnMap", false, [&] { EXPECT_EQ(&Doc().GetAwinFnMap(), &dm.GetAwinFnMap()); }},
        // The document's column comes first, the data module's function id first.
        {"AddReplaceAwinFn", false,
         [&] {
             const size_t before = dm.GetAwinFnMap().size();
             Doc().AddReplaceAwinFn(-1, 20109);
             ASSERT_EQ(dm.GetAwinFnMap().size(), before + 1);
             EXPECT_EQ(dm.GetAwinFnMap().back().function_name, "Mean");
             Doc().AddReplaceAwinFn(static_cast<int>(before), -1);
             EXPECT_EQ(dm.GetAwinFnMap().size(), before);
         }},
        {"SetSweepGroupVector", true,
         [&] {
             CSweepGroup group;
             group.m_name = wxT("Tetanus");
             group.m_sweeps = {0, 1};
             Doc().SetSweepGroupVector({group});
             ASSERT_EQ(dm.GetSweepGroupVector().size(), 1u);
             EXPECT_EQ(dm.GetSweepGroupVector()[0].m_name, "Tetanus");
             EXPECT_NE(dm.GetChangedFlags() & 0x10, 0);
         }},
        {"GetSweepGroupVector", true, [&] { EXPECT_EQ(Doc().GetSweepGroupVector().size(), 1u); }},
        {"AddAutomarks", true,
         [&] {
             CAutoMarkData data;
             wxString report;
             EXPECT_EQ(Doc().AddAutomarks(data, report), 0);
         }},
        {"GetTotalTimeInFile", false, [&] { EXPECT_EQ(Doc().GetTotalTimeInFile(), 10.0); }},
        // Last: the display channels are rebuilt after it.
        {"SetInputMode", false,
         [&] {
             Doc().SetInputMode(1, 0);
             EXPECT_EQ(dm.GetAcquisitionSettings().m_ain_calibration[1].m_mode_index, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        ui->busy_periods = 0;
        c.call();
        EXPECT_EQ(ui->busy_periods, c.busy ? 1 : 0);
        EXPECT_EQ(ui->busy_depth, 0);
    }
}

TEST_F(DocumentCommands, HidingInAUserViewLeavesTheChannelRecordedAndTheOtherViews)
{
    Doc().SetCurrentViewIndex(1);
    Doc().MainWindowViews()[1].m_chart_channels.emplace_back(1);
    const auto displayed = Module().GetDisplayedChannelsIndices();
    Doc().MainWindowViews()[1].m_chart_channels[1].m_p_dspl_channel = nullptr;
    EXPECT_EQ(Doc().HideChannel(1), 0);
    EXPECT_TRUE(ui->boxes.empty());
    EXPECT_EQ(Entries(Doc().MainWindowViews()[1].m_chart_channels), (std::vector<int>{DIGITAL_INPUT_0, 1}));
    EXPECT_EQ(Doc().MainWindowViews()[1].m_chart_channels[0].m_p_dspl_channel, Channel(DIGITAL_INPUT_0));
    EXPECT_EQ(Module().GetDisplayedChannelsIndices(), displayed);
    EXPECT_EQ(Entries(Doc().MainWindowViews()[0].m_chart_channels), (std::vector<int>{0, 1, DIGITAL_INPUT_0}));
}

TEST_F(DocumentCommands, HidingInTheDefaultViewAsksAndTakesTheChannelOffEveryView)
{
    ui->answers = {wxNO};
    EXPECT_EQ(Doc().HideChannel(1), 0);
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text,
              "Hiding a Channel in Default view will disable the channel for all view\n Do you want to continue ?");
    EXPECT_EQ(ui->boxes[0].title, "Hide Channel Dialog");
    EXPECT_EQ(ui->boxes[0].style, wxYES_NO);
    EXPECT_TRUE(Module().GetDisplayedChannelsIndices().test(1));
    EXPECT_EQ(Entries(Doc().MainWindowViews()[0].m_chart_channels), (std::vector<int>{0, 1, DIGITAL_INPUT_0}));

    ui->answers = {wxYES};
    EXPECT_EQ(Doc().HideChannel(1), 0);
    EXPECT_FALSE(Module().GetDisplayedChannelsIndices().test(1));
    EXPECT_EQ(Entries(Doc().MainWindowViews()[0].m_chart_channels), (std::vector<int>{0, DIGITAL_INPUT_0}));
    EXPECT_EQ(Entries(Doc().MainWindowViews()[0].m_voltmeter_channels), (std::vector<int>{0, DIGITAL_INPUT_0}));
}

TEST_F(DocumentCommands, AComputedChannelGoesOnlyAfterAYes)
{
    for (int answer : {wxNO, wxCANCEL, wxYES}) {
        SCOPED_TRACE(answer);
        ui->boxes.clear();
        ui->answers = {answer};
        // There is no computed channel 0: the data module's answer comes back.
        EXPECT_EQ(Doc().DeleteCompChannel(0), answer == wxYES ? 41 : 0);
        ASSERT_EQ(ui->boxes.size(), 1u);
        EXPECT_EQ(ui->boxes[0].text, "Are you sure you want to delete this Computed Channel?");
        EXPECT_EQ(ui->boxes[0].title, "Delete Channel");
        EXPECT_EQ(ui->boxes[0].style, wxYES_NO | wxICON_QUESTION);
    }
}

// The cursors stand at 1 s and 3 s of the first block: analog 1's mean there is 104.5 in
// the first block and 1104.5 in the second; digital 0 alternates every 5 samples.
TEST_F(DocumentCommands, TheBaselineGoesWhereTheUserChoosesEachChannelByItsOwnKindAndMean)
{
    struct Case
    {
        const char* what;
        int mapped;
        int view;
        zvotest::DocumentUiRecorder::OffsetAnswer answer;
        // Offsets after the call: block 0 and block 1 of analog 1 and of digital 0, then
        // the document's analog 1 and digital 0 (the next recorded block's).
        std::vector<double> offsets;
    };
    const double door_mean = Channel(DIGITAL_INPUT_0)->GetMeanValue(100, 300);
    ASSERT_NEAR(door_mean, 0.5, 1e-12);
    const Case cases[] = {
        {"this block", 1, 0, {5, false, 0}, {5 - 104.5, 0, 0, 0, 0, 0}},
        {"this block and the next recorded", DIGITAL_INPUT_0, 0, {2, true, 0}, {0, 0, 1.5, 0, 0, 1.5}},
        {"all blocks", 1, 0, {5, false, 1}, {5 - 104.5, 5 - 104.5, 0, 0, 0, 0}},
        {"each block by its own mean", 1, 0, {7, false, 2}, {7 - 104.5, 7 - 1104.5, 0, 0, 0, 0}},
        {"each channel of the view by its own mean", 1, 1, {10, true, 3}, {10 - 104.5, 0, 9.5, 0, 10 - 104.5, 9.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        Doc().SetCurrentViewIndex(c.view);
        ui->offset_answers = {c.answer};
        const double display_max = Channel(c.mapped)->m_units_settings->m_display_max;
        EXPECT_EQ(Doc().SetBaseline(Channel(c.mapped), c.mapped, 100, 300), 0);
        ASSERT_EQ(ui->offset_means.size(), 1u);
        EXPECT_NEAR(ui->offset_means[0], c.mapped == 1 ? 104.5 : door_mean, 1e-9);
        const std::vector<double> offsets = {Block(0).m_acq_settings.m_ain_calibration[1].m_offset,
                                             Block(1).m_acq_settings.m_ain_calibration[1].m_offset,
                                             Block(0).m_acq_settings.m_din_calibration[0].m_offset,
                                             Block(1).m_acq_settings.m_din_calibration[0].m_offset,
                                             Module().GetAcquisitionSettings().m_ain_calibration[1].m_offset,
                                             Module().GetAcquisitionSettings().m_din_calibration[0].m_offset};
        for (size_t k = 0; k < offsets.size(); ++k)
            EXPECT_NEAR(offsets[k], c.offsets[k], 1e-6) << k;
        // The display range moves with the offset; the slope stays.
        if (c.answer.choice < 2) {
            const CChannelUnitsSettings& units = c.mapped == 1 ? Block(0).m_acq_settings.m_ain_calibration[1]
                                                               : Block(0).m_acq_settings.m_din_calibration[0];
            EXPECT_NEAR(units.m_display_max, display_max + (c.answer.value - ui->offset_means[0]), 1e-6);
            EXPECT_EQ(units.m_slope, 1.0);
        }
    }
}

TEST_F(DocumentCommands, ACancelledOrMissingBaselineChangesNothing)
{
    EXPECT_EQ(Doc().SetBaseline(Channel(1), 1, 100, 300), 0);
    EXPECT_EQ(ui->offset_means.size(), 1u);
    EXPECT_EQ(Doc().SetBaseline(nullptr, 1, 100, 300), 0);
    EXPECT_EQ(ui->offset_means.size(), 1u);
    // A place beyond the offset question's four, and choice 3 without a valid view.
    ui->offset_answers = {{3, false, 4}, {3, false, 3}};
    EXPECT_EQ(Doc().SetBaseline(Channel(1), 1, 100, 300), 0);
    Doc().SetCurrentViewIndex(7);
    EXPECT_EQ(Doc().SetBaseline(Channel(1), 1, 100, 300), 0);
    for (size_t b = 0; b < 2; ++b)
        EXPECT_EQ(Block(b).m_acq_settings.m_ain_calibration[1].m_offset, 0.0);
}

TEST_F(DocumentCommands, AnEmptyFileIsReportedOnlyWhenAsked)
{
    EXPECT_TRUE(Doc().IsThereDataInFile(true));
    P::m_block_list(Module()).clear();
    Module().UpdateBlockList();
    EXPECT_FALSE(Doc().IsThereDataInFile(false));
    EXPECT_TRUE(ui->boxes.empty());
    EXPECT_FALSE(Doc().IsThereDataInFile(true));
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, "Warning!!!. No data recorded in file.");
    EXPECT_EQ(ui->boxes[0].title, "Message");
    EXPECT_EQ(ui->boxes[0].style, wxOK);
}

// Stopped, every displayed channel is scaled from its display data; while an acquisition
// runs from its online data, which these channels do not have.
TEST_F(DocumentCommands, AutoScaleAllRescalesEveryDisplayedChannelFromTheRightData)
{
    Doc().SetCurrentViewIndex(1);
    for (CDisplayChannel* channel : Module().GetDisplayChPointerVector())
        channel->SetScale(5000, -5000);
    P::m_record(Module()) = CDataModule::RECORD_LIVE;
    Doc().OnAutoScaleAll();
    P::m_record(Module()) = 0;
    for (CDisplayChannel* channel : Module().GetDisplayChPointerVector())
        EXPECT_EQ(channel->GetYMax(), 5000) << channel->m_mapped_index;
    Doc().OnAutoScaleAll();
    // Analog 0 holds 0 to 1009 in the window: its range closes in around them.
    for (CDisplayChannel* channel : Module().GetDisplayChPointerVector()) {
        SCOPED_TRACE(channel->m_mapped_index);
        EXPECT_LT(channel->GetYMax(), 5000);
        EXPECT_GT(channel->GetYMin(), -5000);
    }
    EXPECT_GE(Channel(0)->GetYMax(), 1009);
    EXPECT_LT(Channel(0)->GetYMax(), 2000);

    // With no displayed channel nothing is rescaled.
    for (CDisplayChannel* channel : Module().GetDisplayChPointerVector())
        channel->SetScale(5000, -5000);
    Module().GetAcquisitionSettings().m_displayed.reset();
    Doc().OnAutoScaleAll();
    EXPECT_EQ(Channel(0)->GetYMax(), 5000);
}

} // namespace
