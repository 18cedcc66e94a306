// The two-point gas calibration: the dialog's cursor pairs placed from the calibration
// marks, its arithmetic and range check; the document's run of it over an online
// calculation's O2 and CO2 channels with OK, Cancel, the out-of-range warning and a fit
// that gives no number.
#include "CGasUnitsCalDialog.h"

#include "../../base/display/DisplayChannelTestSupport.h"
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CHtmlMsgDialog.h"
#include "CMark.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "ZvoDialogPicture.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// The index goes to the constructor and again to SetDisplayIndex, so the mark stands at
// display_index whatever the constructor makes of its own argument.
CMark GasMarkAt(long display_index, MARK_TYPE type)
{
    CMark mark(wxT("gas"), 0, display_index, -1, true, type);
    mark.SetDisplayIndex(display_index);
    return mark;
}

// Two channels of n points: values `room` before the middle and `cal` from it on, in
// units of slope and offset.
struct GasChannels
{
    // The four levels are raw values. O2 is stored as raw × 2 + 1, so raw 4.0 is held as 9.0 and
    // raw 2.0 as 5.0; CO2 is stored as given. A test that expects raw means must therefore see the
    // dialog undo the O2 conversion first.
    GasChannels(int n, double o2_room, double o2_cal, double co2_room, double co2_cal)
    {
        // The display window is shared between tests, so it is reset here and again in the
        // destructor. Anything a test sets on the window, such as its speed or marks, has to be
        // set after this constructor has run.
        zvodisplaytest::ResetSharedState();
        o2_units = zvodisplaytest::MakeUnits(25, 15);
        o2_units.m_slope = 2.0;
        o2_units.m_offset = 1.0;
        co2_units = zvodisplaytest::MakeUnits(10, 0);
        o2.m_units_settings = &o2_units;
        co2.m_units_settings = &co2_units;
        o2.ReserveDataSize(n, 1);
        co2.ReserveDataSize(n, 1);
        // The step lies at n / 2: with 600 points, 0 to 299 hold room air and 300 to 599 hold
        // calibration gas.
        for (int i = 0; i < n; ++i) {
            // The display holds values in units: raw × slope + offset.
            o2.AddData(static_cast<float>((i < n / 2 ? o2_room : o2_cal) * 2.0 + 1.0));
            co2.AddData(static_cast<float>(i < n / 2 ? co2_room : co2_cal));
        }
        TestDisplayWindow().m_num_data_points = n;
    }
    ~GasChannels() { zvodisplaytest::ResetSharedState(); }

    // The channels keep pointers to these settings. Declared before the channels, they are
    // destroyed after them, so the pointers stay valid for the channels' whole life.
    CChannelUnitsSettings o2_units;
    CChannelUnitsSettings co2_units;
    CDisplayChannel o2{TestDisplayWindow()};
    CDisplayChannel co2{TestDisplayWindow()};
};

// Reads the cursors back from the chart rather than from m_cursor_positions, so a test can check
// that the two agree. The mode and the count are outputs the call demands and are dropped here.
std::vector<float> GasCursors(CGasUnitsCalDialog& dialog)
{
    int mode = 0;
    int count = 0;
    std::vector<float> located;
    dialog.m_chart->GetCursorLocations(mode, located, count);
    return located;
}

// Each pair spans one second either side of its centre: at speed 50 a room-air mark at 300 gives
// 250 and 350. Without marks the centres are a quarter and three quarters of the data, 150 and 450
// of 600 points. The ordinary mark at 300 in the last case adds no pair.
TEST(GasUnitsCalDialog, CursorPairsComeFromTheCalibrationMarksInListOrder)
{
    const struct
    {
        const char* what;
        std::vector<CMark> marks;
        std::vector<float> positions;
    } cases[] = {
        {"no marks", {}, {100, 200, 400, 500}},
        {"room air alone", {GasMarkAt(300, MARK_ROOM_AIR)}, {250, 350, 100, 200}},
        {"calibration alone comes first", {GasMarkAt(420, MARK_CAL_AIR)}, {370, 470, 400, 500}},
        {"two room-air marks",
         {GasMarkAt(120, MARK_ROOM_AIR), GasMarkAt(480, MARK_ROOM_AIR), GasMarkAt(300, MARK_ORDINARY)},
         {70, 170, 430, 530, 100, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GasChannels channels(600, 4.0, 2.0, 0.0, 1.0);
        // The speed sets the half-width of the cursor pairs, so it must be in place before
        // SetDialogParameters computes them.
        TestDisplayWindow().m_current_display_speed = 50.0f;
        // The window takes a pointer to a vector it may change, hence the local copy of the const
        // case. The pointer is cleared at the end of the pass, before this copy goes out of scope.
        std::vector<CMark> marks = c.marks;
        TestDisplayWindow().p_mark_vector = &marks;
        CGasUnitsCalDialog dialog(nullptr, CGasUnitsCalDialog::ID_CGASUNITSCALDIALOG, wxT("Gas"));
        dialog.SetDialogParameters(&channels.o2, &channels.co2);
        EXPECT_EQ(dialog.m_cursor_positions, c.positions);
        EXPECT_EQ(GasCursors(dialog), c.positions);
        EXPECT_EQ(dialog.m_o2_trace.size(), 600u);
        EXPECT_FLOAT_EQ(dialog.m_o2_trace[0], (9.0f - 15.0f) / 10.0f) << "scaled to the displayed range";
        TestDisplayWindow().p_mark_vector = nullptr;
    }
}

// Two points fix each line. For O2 the slope is (20.98 - 12.0) / (4 - 2) = 4.49 and the offset
// 20.98 - 4.49 × 4 = 3.02. For CO2 the slope is (5.0 - 0.04) / (1 - 0) = 4.96, and the offset is
// 0.04 because room air has raw value 0.
TEST(GasUnitsCalDialog, TwoPointFitOfBothGases)
{
    // Room air raw 4.0 and 0.0, calibration gas raw 2.0 and 1.0.
    GasChannels channels(600, 4.0, 2.0, 0.0, 1.0);
    TestDisplayWindow().m_current_display_speed = 50.0f;
    CGasUnitsCalDialog dialog(nullptr, CGasUnitsCalDialog::ID_CGASUNITSCALDIALOG, wxT("Gas"));
    EXPECT_EQ(dialog.m_room_air_o2->GetValue(), "20.93");
    EXPECT_EQ(dialog.m_room_air_co2->GetValue(), "0.04");
    EXPECT_EQ(dialog.m_cal_gas_o2->GetValue(), "12.0");
    EXPECT_EQ(dialog.m_cal_gas_co2->GetValue(), "5.0");
    dialog.SetDialogParameters(&channels.o2, &channels.co2);
    // Copies, so that the check on channels.o2_units further down can show that the dialog writes
    // only to what it is handed.
    CChannelUnitsSettings o2 = channels.o2_units;
    CChannelUnitsSettings co2 = channels.co2_units;
    // A marker value: the dialog fills in slope, offset, units and display range, and must leave
    // the title alone.
    o2.m_title = "kept";
    int first = 0;
    int last = 0;
    // Starts at -1, which is neither outcome, so the 0 expected below proves that the call wrote
    // it.
    int out_of_range = -1;
    dialog.GetDialogParameters(o2, co2, first, last, out_of_range);
    EXPECT_NEAR(o2.m_slope, 4.49, 1e-9);
    EXPECT_NEAR(o2.m_offset, 3.02, 1e-9);
    EXPECT_NEAR(co2.m_slope, 4.96, 1e-9);
    EXPECT_NEAR(co2.m_offset, 0.04, 1e-9);
    EXPECT_EQ(o2.m_units, "%O2");
    EXPECT_EQ(co2.m_units, "%CO2");
    // The fixture's ranges of 25 to 15 and 10 to 0 are replaced by ranges that suit the two gases.
    EXPECT_DOUBLE_EQ(o2.m_display_max, 22.0);
    EXPECT_DOUBLE_EQ(o2.m_display_min, 10.0);
    EXPECT_DOUBLE_EQ(co2.m_display_max, 6.0);
    EXPECT_DOUBLE_EQ(co2.m_display_min, -0.5);
    EXPECT_EQ(o2.m_title, "kept");
    // The points handed back are the calibration gas pair, not the room-air one; the document
    // later puts its own two cursors there.
    EXPECT_EQ(first, 400);
    EXPECT_EQ(last, 500);
    EXPECT_EQ(out_of_range, 0) << "2 × 100 / 8.93 and 1 × 100 / 4.96 are not below 20";
    EXPECT_DOUBLE_EQ(channels.o2_units.m_slope, 2.0) << "the channel's own calibration is not touched";

    // A calibration gas of 0 % oxygen: 2 × 100 / 20.93 lies below 20. Text after the
    // number is ignored.
    dialog.m_cal_gas_o2->ChangeValue(wxT("0 %"));
    // o2 now carries the slope 4.49 from the first call, yet the result is still based on raw 4
    // and 2. The raw means come from the channel's own conversion, not from the settings passed
    // in, so repeated calls do not build on each other.
    dialog.GetDialogParameters(o2, co2, first, last, out_of_range);
    EXPECT_EQ(out_of_range, 1);
    EXPECT_NEAR(o2.m_slope, 20.98 / 2.0, 1e-9);
}

TEST(GasUnitsCalDialog, DraggedCursorsArePulledBackAndOrdered)
{
    // No speed is set here, since the cursors placed by SetDialogParameters are replaced by the
    // dragged ones before anything is read.
    GasChannels channels(600, 4.0, 2.0, 0.0, 1.0);
    CGasUnitsCalDialog dialog(nullptr, CGasUnitsCalDialog::ID_CGASUNITSCALDIALOG, wxT("Gas"));
    dialog.SetDialogParameters(&channels.o2, &channels.co2);
    std::vector<wxString> labels;
    // Room air reversed and partly before the data, calibration gas past its end.
    dialog.m_chart->SetMultipleCursors(1, {250.0f, -40.0f, 450.0f, 900.0f}, 600, labels, true, {}, *wxBLUE);
    CChannelUnitsSettings o2 = channels.o2_units;
    CChannelUnitsSettings co2 = channels.co2_units;
    int first = 0;
    int last = 0;
    int out_of_range = 0;
    dialog.GetDialogParameters(o2, co2, first, last, out_of_range);
    // -40 is pulled up to 1 and 900 down to 599, the last of 600 points; then each pair is put in
    // ascending order, which turns 250, 1 into 1, 250. The dialog stores the corrected positions.
    EXPECT_EQ(dialog.m_cursor_positions, (std::vector<float>{1, 250, 450, 599}));
    EXPECT_EQ(first, 450);
    EXPECT_EQ(last, 599);
    // Points 1 to 249 are all room air and those from 450 on all calibration gas, so the corrected
    // pairs give the same slope as the undisturbed ones.
    EXPECT_NEAR(o2.m_slope, 4.49, 1e-9);

    // Both calibration-gas cursors on one point: that mean is 0, and so its raw value is
    // -offset / slope.
    dialog.m_chart->SetMultipleCursors(1, {100.0f, 200.0f, 450.0f, 450.0f}, 600, labels, true, {}, *wxBLUE);
    dialog.GetDialogParameters(o2, co2, first, last, out_of_range);
    // The raw value is (0 - 1) / 2 = -0.5, which makes the expected slope 8.98 / 4.5, about 1.996.
    // An empty pair thus still gives a finite fit.
    const double raw_cal = (0.0 - 1.0) / 2.0;
    EXPECT_NEAR(o2.m_slope, (20.98 - 12.0) / (4.0 - raw_cal), 1e-9);
}

// ---- The document's calibration over an online calculation's channels.

// One block of 10 s at 100/s with two analog inputs: O2 raw 4 then 2, CO2 raw 0 then 1
// (the change at 5 s), the online calculation 11 on inputs 0 and 1.
struct GasDocument
{
    GasDocument()
    {
        CDataModule& dm = doc.DataModule();
        zvotest::RecordedSettings(dm.GetAcquisitionSettings(), 100, 0, 2);
        for (int c = 0; c < 2; ++c)
            dm.GetAcquisitionSettings().m_ain_calibration[static_cast<size_t>(c)].m_mode_index = 0;
        auto block = std::make_unique<COnlineBlock>();
        zvotest::RecordedSettings(block->m_acq_settings, 100, 1000, 2);
        // The settings are filled in before the channels are set up, and the samples are appended
        // only after that.
        block->SetupDataChannels();
        for (int64_t i = 0; i < 1000; ++i) {
            block->m_analog_channels[0].AppendToOfflineDisplayData(i < 500 ? 4.0 : 2.0);
            block->m_analog_channels[1].AppendToOfflineDisplayData(i < 500 ? 0.0 : 1.0);
        }
        // The block is moved into the list, so the local pointer must not be used afterwards. The
        // list update and the two settings notifications follow, so that they see the block in
        // place.
        P::m_block_list(dm).push_back(std::move(block));
        dm.UpdateBlockList();
        dm.OnAcquisitionSettingsChanged(false);
        doc.OnAcquisitionSettingsChanged();
        Sources({0, 1});
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        // The plain pointer is taken before ownership passes to the document; it stays usable for
        // as long as the document keeps this recorder.
        ui = recorder.get();
        doc.SetUi(std::move(recorder));
        doc.SetDisplayStart(0);
        // 10 s at 100/s puts all 1000 points on display, so display indices and sample indices
        // coincide in the tests below.
        EXPECT_EQ(doc.SetDisplayTime(10.0), 0);
    }
    // Runs ahead of the member destructors, so the window's separators and mark pointer are
    // cleared while the document still exists.
    ~GasDocument()
    {
        doc.GetDisplayWindow().m_block_separator_vector.clear();
        doc.GetDisplayWindow().p_mark_vector = nullptr;
    }
    // The mixing chamber's online calculation takes the metabolic analysis' channels.
    void Sources(const std::vector<int32_t>& channels)
    {
        P::m_offline_calcs(doc.DataModule())[CDataModule::MIXING_CHAMBER_ANALYSIS].m_channels = channels;
    }
    // Dereferences the lookup without a check, so call it only with an index that has a channel, 0
    // or 1 here.
    CDisplayChannel& Channel(int index) { return *doc.DataModule().FindDsplChannelByMappedIndex(index); }
    double BlockSlope(int channel)
    {
        return P::m_block_list(doc.DataModule())
            .front()
            ->m_acq_settings.m_ain_calibration[static_cast<size_t>(channel)]
            .m_slope;
    }

    // Declared ahead of the document, so the application environment exists before the document is
    // built and outlasts it.
    zvotest::AppEnvironment environment;
    CPlxDocument doc;
    zvotest::DocumentUiRecorder* ui = nullptr;
};

// Dragged cursors stand between points: the mean is the plain mean of the values summed,
// from the whole part of the lower cursor while below the upper one.
TEST(GasUnitsCalDialog, FractionalCursorsGiveThePlainMean)
{
    // With 100 points the step lies at 50. The span 48.5 to 52 sums points 48, 49, 50 and 51: the
    // lower cursor is cut to its whole part and the upper one is excluded.
    GasChannels gas(100, 20, 0, 0, 4);
    // CO2 points 0 to 49 hold 0, 50 to 99 hold 4.
    EXPECT_DOUBLE_EQ(CGasUnitsCalDialog::PairMean(gas.co2, 48.5f, 52.0f), (0.0 + 0 + 4 + 4) / 4);
    EXPECT_DOUBLE_EQ(CGasUnitsCalDialog::PairMean(gas.co2, 49.0f, 50.5f), (0.0 + 4) / 2);
    // Only point 60 is summed, as 61 is not below the upper cursor.
    EXPECT_DOUBLE_EQ(CGasUnitsCalDialog::PairMean(gas.co2, 60.25f, 61.0f), 4.0);
    // Equal cursors cover no point; the mean is then 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(CGasUnitsCalDialog::PairMean(gas.co2, 30.0f, 30.0f), 0.0);
}

TEST(PlxDocumentGasCalibration, OkAppliesBothConversionsAndPlacesTheCursors)
{
    GasDocument world;
    world.Channel(0).SetScale(25, 15);
    world.Channel(1).SetScale(10, 0);
    wxTEST_DIALOG(world.doc.CalibrateGasChannels(11, nullptr),
                  zvotest::ExpectDriven<CGasUnitsCalDialog>([](CGasUnitsCalDialog& d) {
                      EXPECT_EQ(d.GetTitle(), "Advanced Units Conversion Dialog");
                      EXPECT_EQ(d.GetId(), 10484);
                      // A quarter and three quarters of 1000 points are 250 and 750, with one
                      // second, 100 points, to either side.
                      EXPECT_EQ(d.m_cursor_positions, (std::vector<float>{150, 350, 650, 850}));
                      return wxID_OK;
                  }));
    EXPECT_TRUE(world.ui->boxes.empty());
    EXPECT_NEAR(world.Channel(0).m_units_settings->m_slope, 4.49, 1e-6);
    EXPECT_NEAR(world.Channel(0).m_units_settings->m_offset, 3.02, 1e-6);
    EXPECT_NEAR(world.Channel(1).m_units_settings->m_slope, 4.96, 1e-6);
    EXPECT_EQ(world.Channel(0).m_units_settings->m_units, "%O2");
    // The conversion has to reach three places: the displayed channel, the recorded blocks and the
    // settings for later recordings.
    EXPECT_NEAR(world.BlockSlope(0), 4.49, 1e-6) << "every block";
    EXPECT_NEAR(world.BlockSlope(1), 4.96, 1e-6);
    EXPECT_NEAR(world.doc.DataModule().GetAcquisitionSettings().m_ain_calibration[0].m_slope, 4.49, 1e-6)
        << "and the blocks recorded next";
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor1_point_index, 650);
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor2_point_index, 850);
}

TEST(PlxDocumentGasCalibration, CancelKeepsAllButTheWidenedRanges)
{
    GasDocument world;
    world.Channel(0).SetScale(25, 15);
    world.Channel(1).SetScale(10, 0);
    const double slope = world.Channel(0).m_units_settings->m_slope;
    wxTEST_DIALOG(world.doc.CalibrateGasChannels(11, nullptr),
                  zvotest::ExpectDriven<CGasUnitsCalDialog>([](CGasUnitsCalDialog&) { return wxID_CANCEL; }));
    // The ranges are widened before the dialog opens, so a cancel does not undo it. Only limits
    // that fall short move: O2 keeps its top of 25 and its bottom goes from 15 to 10, while CO2
    // keeps 10 and goes from 0 to -0.5.
    EXPECT_DOUBLE_EQ(world.Channel(0).GetYMax(), 25);
    EXPECT_DOUBLE_EQ(world.Channel(0).GetYMin(), 10);
    EXPECT_DOUBLE_EQ(world.Channel(1).GetYMax(), 10);
    EXPECT_DOUBLE_EQ(world.Channel(1).GetYMin(), -0.5);
    EXPECT_DOUBLE_EQ(world.Channel(0).m_units_settings->m_slope, slope);
}

TEST(PlxDocumentGasCalibration, AMissingChannelEndsItBeforeAnyChange)
{
    GasDocument world;
    world.Channel(0).SetScale(25, 15);
    // No channel has index 200. The list further down has no second entry at all. In both cases
    // the O2 minimum stays at 15 instead of 10, which shows that the run ended before the ranges
    // were widened.
    world.Sources({0, 200});
    world.doc.CalibrateGasChannels(11, nullptr); // no dialog opens
    EXPECT_DOUBLE_EQ(world.Channel(0).GetYMin(), 15);
    world.Sources({0});
    world.doc.CalibrateGasChannels(11, nullptr);
    EXPECT_DOUBLE_EQ(world.Channel(0).GetYMin(), 15);
}

TEST(PlxDocumentGasCalibration, OutOfRangeWarnsOnlyWithAGasAnalyser)
{
    for (bool analyser : {false, true}) {
        for (int answer : {wxNO, wxYES}) {
            // Without an analyser no question is asked, so a second answer would only repeat the
            // same run.
            if (!analyser && answer == wxYES)
                continue;
            SCOPED_TRACE(analyser ? (answer == wxYES ? "analyser, yes" : "analyser, no") : "no analyser");
            GasDocument world;
            CDevice unit(0);
            unit.m_is_gas_analyser = analyser;
            // The module keeps a plain pointer to this local device. The device is destroyed
            // before the document, so the pointer is set back to null right after the run.
            P::m_acquisition_module(world.doc.DataModule()).m_master_device = &unit;
            world.ui->answers = {answer};
            bool checklist = false;
            auto run = [&] {
                wxTEST_DIALOG(world.doc.CalibrateGasChannels(11, nullptr),
                              zvotest::ExpectDriven<CGasUnitsCalDialog>([](CGasUnitsCalDialog& d) {
                                  // With 0 % oxygen the check gives 2 × 100 / 20.93, about 9.6,
                                  // which is below the limit of 20.
                                  d.m_cal_gas_o2->ChangeValue(wxT("0"));
                                  return wxID_OK;
                              }),
                              zvotest::ExpectDriven<CHtmlMsgDialog>([&](CHtmlMsgDialog& h) {
                                  // The expectation is optional and passes whether or not the
                                  // dialog opens, so this flag is what tells the two cases apart.
                                  checklist = true;
                                  EXPECT_EQ(h.GetTitle(), "Gas Calibration");
                                  EXPECT_EQ(h.GetId(), 10504);
                                  EXPECT_TRUE(h.m_html_string.Contains("Please check the following."));
                                  return wxID_OK;
                              }).Optional());
            };
            run();
            P::m_acquisition_module(world.doc.DataModule()).m_master_device = nullptr;
            EXPECT_EQ(world.ui->boxes.size(), analyser ? 1u : 0u);
            if (analyser) {
                EXPECT_EQ(world.ui->boxes[0].title, "Gas Calibration");
                EXPECT_EQ(world.ui->boxes[0].style, wxYES_NO | wxICON_QUESTION);
            }
            EXPECT_EQ(checklist, answer == wxYES);
            EXPECT_NEAR(world.Channel(0).m_units_settings->m_slope, 20.98 / 2.0, 1e-6) << "applied all the same";
        }
    }
}

TEST(PlxDocumentGasCalibration, AFitWithoutANumberIsNotApplied)
{
    GasDocument world;
    const double slope = world.Channel(0).m_units_settings->m_slope;
    const long cursor = world.doc.GetDisplayWindow().m_cursor1_point_index;
    wxTEST_DIALOG(world.doc.CalibrateGasChannels(11, nullptr),
                  zvotest::ExpectDriven<CGasUnitsCalDialog>([](CGasUnitsCalDialog& d) {
                      // Both pairs over the room air: the two gases give one raw mean.
                      std::vector<wxString> labels;
                      // Points 150 to 349 all lie before the change at 500, so both raw means are
                      // equal and the slope would be divided by zero.
                      d.m_chart->SetMultipleCursors(1, {150, 350, 150, 350}, 1000, labels, true, {}, *wxBLUE);
                      return wxID_OK;
                  }));
    ASSERT_EQ(world.ui->boxes.size(), 1u);
    EXPECT_EQ(world.ui->boxes[0].title, "Gas Calibration");
    EXPECT_TRUE(world.ui->boxes[0].text.StartsWith("The gas calibration failed"));
    // A failed fit must leave everything as it was: channel, recorded block and cursors.
    EXPECT_DOUBLE_EQ(world.Channel(0).m_units_settings->m_slope, slope);
    EXPECT_DOUBLE_EQ(world.BlockSlope(0), slope);
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor1_point_index, cursor) << "the cursors stay";
}

// The document takes what its user interface answers: a test's, which opens no dialog.
TEST(PlxDocumentGasCalibration, TheConversionsTheUserInterfaceAnswersAreApplied)
{
    GasDocument world;
    const CChannelUnitsSettings o2_before = *world.Channel(0).m_units_settings;
    CChannelUnitsSettings o2 = o2_before;
    o2.m_slope = 2.5;
    o2.m_offset = 1.0;
    CChannelUnitsSettings co2 = *world.Channel(1).m_units_settings;
    co2.m_slope = 0.5;
    co2.m_offset = -0.25;
    world.ui->gas_answers = {{{o2, co2}, 600, 900, 0}};
    world.doc.CalibrateGasChannels(11, nullptr);
    // It was shown the channels' own conversions.
    ASSERT_EQ(world.ui->gas_units_shown.size(), 1u);
    EXPECT_DOUBLE_EQ(world.ui->gas_units_shown[0][0].m_slope, o2_before.m_slope);
    EXPECT_DOUBLE_EQ(world.Channel(0).m_units_settings->m_slope, 2.5);
    EXPECT_DOUBLE_EQ(world.Channel(0).m_units_settings->m_offset, 1.0);
    EXPECT_DOUBLE_EQ(world.Channel(1).m_units_settings->m_slope, 0.5);
    EXPECT_DOUBLE_EQ(world.Channel(1).m_units_settings->m_offset, -0.25);
    EXPECT_DOUBLE_EQ(world.BlockSlope(0), 2.5);
    EXPECT_DOUBLE_EQ(world.BlockSlope(1), 0.5);
    // 600 and 900 differ from the 650 and 850 of the default pair, so they can only have come from
    // the answer.
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor1_point_index, 600);
    EXPECT_EQ(world.doc.GetDisplayWindow().m_cursor2_point_index, 900);
    EXPECT_TRUE(world.ui->boxes.empty());

    // A cancel changes no conversion.
    world.ui->gas_answers = {{}};
    world.doc.CalibrateGasChannels(11, nullptr);
    EXPECT_DOUBLE_EQ(world.Channel(0).m_units_settings->m_slope, 2.5);
    // The second entry shows that the user interface was asked again, so the unchanged slope is
    // the effect of the cancel and not of a run that ended early.
    EXPECT_EQ(world.ui->gas_units_shown.size(), 2u);
}

TEST(PlxDocumentGasCalibration, AnOutOfRangeCalibrationOffersTheChecklistThroughTheUserInterface)
{
    for (int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "yes" : "no");
        GasDocument world;
        CDevice unit(0);
        unit.m_is_gas_analyser = true;
        P::m_acquisition_module(world.doc.DataModule()).m_master_device = &unit;
        // With this set, the recorder collects the checklist in html_messages, where the earlier
        // test had to answer a real dialog.
        world.ui->record_html_messages = true;
        world.ui->answers = {answer};
        CChannelUnitsSettings o2 = *world.Channel(0).m_units_settings;
        o2.m_slope = 3.0;
        // The closing 1 is the out-of-range flag. It is supplied directly, so the warning is
        // tested without the dialog's arithmetic.
        world.ui->gas_answers = {{{o2, *world.Channel(1).m_units_settings}, 600, 900, 1}};
        world.doc.CalibrateGasChannels(11, nullptr);
        P::m_acquisition_module(world.doc.DataModule()).m_master_device = nullptr;
        ASSERT_EQ(world.ui->boxes.size(), 1u);
        EXPECT_TRUE(world.ui->boxes[0].text.StartsWith("Warning!!!. The calibration is out of normal range."));
        ASSERT_EQ(world.ui->html_messages.size(), answer == wxYES ? 1u : 0u);
        if (answer == wxYES) {
            EXPECT_EQ(world.ui->html_messages[0].title, "Gas Calibration");
            EXPECT_TRUE(world.ui->html_messages[0].text.Contains("Please check the following."));
        }
        EXPECT_DOUBLE_EQ(world.Channel(0).m_units_settings->m_slope, 3.0) << "applied all the same";
    }
}

} // namespace

namespace {

TEST(GasUnitsCalDialog, ScreenshotOfTheDialog)
{
    // The picture is made only when the environment variable names a folder; an ordinary test run
    // skips this test.
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    // Values inside the displayed ranges: O2 19 % then 13 %, CO2 0.5 % then 4 %.
    GasChannels channels(600, 9.0, 6.0, 0.5, 4.0);
    channels.o2.SetLineColor(CZvoColour(200, 0, 0));
    channels.co2.SetLineColor(CZvoColour(0, 140, 0));
    TestDisplayWindow().m_current_display_speed = 50.0f;
    CGasUnitsCalDialog dialog(nullptr, CGasUnitsCalDialog::ID_CGASUNITSCALDIALOG,
                              wxT("Advanced Units Conversion Dialog"));
    dialog.SetDialogParameters(&channels.o2, &channels.co2);
    zvotest::SaveDialogPicture(dialog, wxString(folder) + "/gasunitscal.png");
}

} // namespace
