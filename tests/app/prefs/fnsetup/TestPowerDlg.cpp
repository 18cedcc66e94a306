// The power set-up: the band as each stored record shows it on the grid of its resolution,
// the changes a user makes (resolution, fields, cursor drags), what OK stores and the
// preview as drawn.
#include "BandPreview.h"

#include "CPowerDlg.h"
#include "CStepSpin.h"
#include "CZvoBaseChart.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

CCompChannelSettings PowerRecord(double speed, double p1, double p2, double p4)
{
    CCompChannelSettings record;
    record.m_function_type = 10;
    record.m_source_channels[0] = 0;
    record.m_parameters[0] = speed;
    record.m_parameters[1] = p1;
    record.m_parameters[2] = p2;
    record.m_parameters[3] = 51;
    record.m_parameters[4] = p4;
    return record;
}

// A power record and the dialog filled from it, with the record as it was before.
struct FilledPowerDialog
{
    FilledPowerDialog(double speed, double p1, double p2, double p4)
        : record(PowerRecord(speed, p1, p2, p4)), stored(record)
    {
        dialog.SetDialogParameters(&record);
    }

    CCompChannelSettings record;
    const CCompChannelSettings stored;
    CPowerDlg dialog{nullptr};
};

// The band's points of the preview: where it starts and how many are filled.
struct PowerPreviewBand
{
    int64_t first = -1;
    int64_t filled = 0;
};

PowerPreviewBand PowerBandOf(const std::vector<float>& preview)
{
    PowerPreviewBand band;
    for (size_t i = 0; i < preview.size(); ++i) {
        if (preview[i] == 1.0f) {
            if (band.first < 0)
                band.first = static_cast<int64_t>(i);
            ++band.filled;
        } else {
            EXPECT_EQ(preview[i], 0.0f) << i;
        }
    }
    return band;
}

double PowerShown(const wxSpinCtrlDouble* spin)
{
    return CStepSpin::Value(spin);
}

// The preview point of a frequency on the grid: 10 per hertz.
float PowerPointOf(double hertz)
{
    return static_cast<float>(std::max(0.0, std::floor(hertz * 10 + 1e-6)));
}

} // namespace

// Each stored record as the dialog shows it: the cut-offs on the grid (the dialog's own and
// the fields', which hold them in their ranges), the resolution and its window, the axis,
// the fields' ranges and decimals, and the preview's band; the record is not written.
TEST(PowerDlg, FillShowsTheBandOnTheGridOfItsResolution)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        double speed, p1, p2, p4;
        double low, high;             // the dialog's cut-offs
        double low_shown, high_shown; // the fields'
        int index;
        const char* window;
        int64_t points, first, filled;
    };
    const Case cases[] = {
        {"a new channel", 1000, 500, 0, 2, 0, 500, 0, 500, 2, "Corresponds to 10 s Window", 5000, 0, 5000},
        {"off the grid at 1 Hz", 1000, 12.34, 7.9, 1, 7, 12, 7, 12, 1, "Corresponds to 1 s Window", 5000, 70, 50},
        {"off the grid at 10 Hz", 1000, 7.9, 0, 0, 0, 10, 0, 10, 0, "Corresponds to 0.1 s Window", 5000, 0, 100},
        {"on the grid at 0.01 Hz", 1000, 12.34, 1.14, 3, 1.14, 12.34, 1.14, 12.34, 3, "Corresponds to 100 s Window",
         5000, 11, 112},
        {"rounded to 0.001 Hz first", 1000, 12.3449, 1.1399, 3, 1.14, 12.34, 1.14, 12.34, 3,
         "Corresponds to 100 s Window", 5000, 11, 112},
        {"both 0 at 10 Hz", 1000, 0, 0, 0, 0, 10, 0, 10, 0, "Corresponds to 0.1 s Window", 5000, 0, 100},
        {"both 0 at 0.01 Hz", 1000, 0, 0, 3, 0, 0.01, 0, 0.01, 3, "Corresponds to 100 s Window", 5000, -1, 0},
        {"in the wrong order", 1000, 10, 30, 1, 10, 30, 10, 30, 1, "Corresponds to 1 s Window", 5000, 100, 200},
        {"both at the maximum", 1000, 500, 500, 1, 500, 501, 500, 500, 1, "Corresponds to 1 s Window", 5000, -1, 0},
        {"high above the maximum", 1000, 800, 100, 1, 100, 800, 100, 500, 1, "Corresponds to 1 s Window", 5000, 1000,
         4000},
        {"a high speed", 100000, 20000, 100.05, 2, 100, 20000, 100, 20000, 2, "Corresponds to 10 s Window", 500000,
         1000, 199000},
        // A stored resolution outside the table is shown as 0.1 Hz (its grid's).
        {"resolution 7", 200, 33.37, 1.25, 7, 1.2, 33.3, 1.2, 33.3, 2, "Corresponds to 10 s Window", 1000, 12, 321},
        {"resolution -1", 200, 33.37, 1.25, -1, 1.2, 33.3, 1.2, 33.3, 2, "Corresponds to 10 s Window", 1000, 12, 321},
        {"resolution NaN", 200, 33.37, 1.25, nan, 1.2, 33.3, 1.2, 33.3, 2, "Corresponds to 10 s Window", 1000, 12, 321},
        {"resolution 3.9", 200, 33.37, 1.25, 3.9, 1.25, 33.37, 1.25, 33.37, 3, "Corresponds to 100 s Window", 1000, 12,
         321},
        {"resolution -0.5", 200, 33.37, 1.25, -0.5, 0, 30, 0, 30, 0, "Corresponds to 0.1 s Window", 1000, 0, 300},
    };
    const char* const resolutions[] = {"10 Hz", "1 Hz", "0.1 Hz", "0.01 Hz"};
    const unsigned digits[] = {0, 0, 1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledPowerDialog filled(c.speed, c.p1, c.p2, c.p4);
        CCompChannelSettings& record = filled.record;
        const CCompChannelSettings& stored = filled.stored;
        CPowerDlg& dialog = filled.dialog;
        EXPECT_TRUE(zvotest::fnsetup::ChangedFields(stored, record).empty());
        EXPECT_EQ(dialog.m_chart->m_graph_style, 1);
        EXPECT_DOUBLE_EQ(dialog.LowCutoff(), c.low);
        EXPECT_DOUBLE_EQ(dialog.HighCutoff(), c.high);
        EXPECT_DOUBLE_EQ(PowerShown(dialog.m_low_spin), c.low_shown);
        EXPECT_DOUBLE_EQ(PowerShown(dialog.m_high_spin), c.high_shown);
        EXPECT_EQ(dialog.ResolutionIndex(), c.index);
        EXPECT_EQ(dialog.m_resolution_combo->GetSelection(), c.index);
        EXPECT_EQ(dialog.m_resolution_combo->GetValue(), resolutions[c.index]);
        EXPECT_EQ(dialog.m_time_window_label->GetLabel(), c.window);
        const double maximum = c.speed / 2;
        EXPECT_EQ(dialog.m_middle_label->GetLabel(), wxString::Format("%.0f", maximum / 2));
        EXPECT_EQ(dialog.m_max_label->GetLabel(), wxString::Format("%.0f", maximum));
        EXPECT_EQ(dialog.m_low_spin->GetMin(), 0);
        EXPECT_EQ(dialog.m_low_spin->GetMax(), maximum);
        EXPECT_EQ(dialog.m_high_spin->GetMin(), 0.001);
        EXPECT_EQ(dialog.m_high_spin->GetMax(), maximum);
        const double step = std::pow(10.0, 1 - c.index);
        EXPECT_DOUBLE_EQ(dialog.m_low_spin->GetIncrement(), step);
        EXPECT_DOUBLE_EQ(dialog.m_high_spin->GetIncrement(), step);
        EXPECT_EQ(dialog.m_low_spin->GetDigits(), digits[c.index]);
        EXPECT_EQ(dialog.m_high_spin->GetDigits(), digits[c.index]);
        ASSERT_EQ(static_cast<int64_t>(dialog.Preview().size()), c.points);
        EXPECT_EQ(dialog.m_chart->m_num_points, c.points);
        const PowerPreviewBand band = PowerBandOf(dialog.Preview());
        EXPECT_EQ(band.first, c.first);
        EXPECT_EQ(band.filled, c.filled);
        // The cursors stand at the band's edges, 10 points per hertz.
        EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[0], PowerPointOf(c.low));
        EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[1], PowerPointOf(c.high));
    }
}

// A cut-off on the grid stays where it is however often the grid is applied, also when the
// same resolution is chosen again, and OK stores it as stored.
TEST(PowerDlg, ACutoffOnTheGridNeverMoves)
{
    for (const double low : {1.14, 0.29, 0.57, 4.35, 10.01}) {
        SCOPED_TRACE(low);
        CCompChannelSettings record = PowerRecord(1000, 12.34, low, 3);
        CPowerDlg dialog(nullptr);
        dialog.SetDialogParameters(&record);
        for (int k = 0; k < 50; ++k)
            dialog.UpdateGraph();
        ChooseEntry(dialog.m_resolution_combo, 3);
        EditSpin(dialog.m_low_spin, low);
        EXPECT_EQ(dialog.LowCutoff(), low);
        EXPECT_EQ(dialog.HighCutoff(), 12.34);
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[2], low);
        EXPECT_EQ(record.m_parameters[1], 12.34);
        EXPECT_EQ(record.m_parameters[4], 3);
    }
}

// A resolution change moves both cut-offs to the new grid and relabels the window; field
// edits and cursor drags go on the grid, in order and at least one step apart, and a cursor
// dragged past the other exchanges the roles of the two.
TEST(PowerDlg, ChangesStayOnTheGridInOrderAndOneStepWide)
{
    CCompChannelSettings record = PowerRecord(1000, 12.34, 1.14, 3);
    CPowerDlg dialog(nullptr);
    dialog.SetDialogParameters(&record);
    const auto band = [&](double low, double high) {
        EXPECT_DOUBLE_EQ(dialog.LowCutoff(), low);
        EXPECT_DOUBLE_EQ(dialog.HighCutoff(), high);
        EXPECT_DOUBLE_EQ(PowerShown(dialog.m_low_spin), std::min(low, 500.0));
        EXPECT_DOUBLE_EQ(PowerShown(dialog.m_high_spin), std::min(high, 500.0));
        EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[0], PowerPointOf(low));
        EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[1], PowerPointOf(high));
    };
    {
        SCOPED_TRACE("10 Hz: both fall to 0, then one step");
        ChooseEntry(dialog.m_resolution_combo, 0);
        band(0, 10);
        EXPECT_EQ(dialog.m_time_window_label->GetLabel(), "Corresponds to 0.1 s Window");
        EXPECT_EQ(dialog.m_low_spin->GetDigits(), 0u);
    }
    {
        SCOPED_TRACE("back to 0.01 Hz: nothing moves");
        ChooseEntry(dialog.m_resolution_combo, 3);
        band(0, 10);
        EXPECT_EQ(dialog.m_time_window_label->GetLabel(), "Corresponds to 100 s Window");
    }
    {
        SCOPED_TRACE("field edits");
        EditSpin(dialog.m_high_spin, 123.45);
        band(0, 123.45);
        EditSpin(dialog.m_low_spin, 200.5);
        band(123.45, 200.5);
        EditSpin(dialog.m_high_spin, 123.45);
        band(123.45, 123.46);
    }
    {
        SCOPED_TRACE("0.1 Hz");
        ChooseEntry(dialog.m_resolution_combo, 2);
        band(123.4, 123.5);
        EXPECT_EQ(dialog.m_high_spin->GetDigits(), 1u);
    }
    {
        SCOPED_TRACE("cursor drags");
        DragCursors(*dialog.m_chart, 300.7f, 2555.5f);
        band(30, 255.5);
        // The first cursor past the second: it becomes the high edge.
        DragCursors(*dialog.m_chart, 3000.0f, 2555.0f);
        band(255.5, 300);
        DragCursors(*dialog.m_chart, 1000.0f, 1000.0f);
        band(100, 100.1);
        DragCursors(*dialog.m_chart, 0.0f, 4999.0f);
        band(0, 499.9);
    }
}

// OK stores the dialog's cut-offs and resolution only (never param3, the speed, the function
// or the sources), with edges a computation can use: the high one at most half the sampling
// speed and the low one a step below it where there is room.
TEST(PowerDlg, OkStoresEdgesWithinHalfTheSamplingSpeed)
{
    struct Case
    {
        const char* name;
        double speed, p1, p2, p4;
        double p1_stored, p2_stored, p4_stored;
    };
    const Case cases[] = {
        {"inside", 1000, 120, 80, 1, 120, 80, 1},
        {"both at the maximum", 1000, 500, 500, 1, 500, 499, 1},
        {"high above the maximum", 1000, 800, 100, 1, 500, 100, 1},
        {"low at the maximum too", 1000, 900, 800, 0, 500, 490, 0},
        {"one step wider than the range", 10, 3, 0, 0, 5, 0, 0},
        {"resolution outside the table", 1000, 30.07, 20.05, 9, 30, 20, 2},
        {"a negative low", 1000, 30, -4.5, 1, 30, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledPowerDialog filled(c.speed, c.p1, c.p2, c.p4);
        CCompChannelSettings& record = filled.record;
        const CCompChannelSettings& stored = filled.stored;
        CPowerDlg& dialog = filled.dialog;
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_DOUBLE_EQ(record.m_parameters[1], c.p1_stored);
        EXPECT_DOUBLE_EQ(record.m_parameters[2], c.p2_stored);
        EXPECT_EQ(record.m_parameters[4], c.p4_stored);
        EXPECT_EQ(record.m_parameters[3], 51);
        EXPECT_EQ(record.m_parameters[0], c.speed);
        for (const std::string& field : zvotest::fnsetup::ChangedFields(stored, record))
            EXPECT_TRUE(field == "param1" || field == "param2" || field == "param4") << field;
    }
}

// The preview painted into a bitmap: the columns between the cursors filled from the bottom
// to the top in the chart's line colour, those outside the band left empty.
TEST(PowerDlg, PreviewFillsTheColumnsBetweenTheCursors)
{
    for (const double speed : {1000.0, 100000.0}) {
        SCOPED_TRACE(speed);
        const double maximum = speed / 2;
        CCompChannelSettings record = PowerRecord(speed, maximum * 0.6, maximum * 0.2, 1);
        CPowerDlg dialog(nullptr);
        dialog.SetDialogParameters(&record);
        const BandPreview preview(*dialog.m_chart);
        const int w = preview.w;
        ASSERT_GT(w, 400);
        ASSERT_FALSE(preview.filled.empty());
        EXPECT_TRUE(charttest::LinesAt(charttest::Runs(preview.cursors), {0.2 * (w - 1), 0.6 * (w - 1)}))
            << testing::PrintToString(preview.cursors);
        const auto runs = preview.BandRuns();
        ASSERT_EQ(runs.size(), 1u) << testing::PrintToString(runs);
        EXPECT_NEAR(runs[0].first, 0.2 * w, 2);
        EXPECT_NEAR(runs[0].second, 0.6 * w, 2);
        const int inside = static_cast<int>(0.4 * w);
        for (int y = 2; y < preview.h - 1; y += 7)
            EXPECT_TRUE(
                charttest::SameColour(charttest::PixelAt(preview.image, inside, y), preview.chart.m_line_colour))
                << y;
    }
}

// Through the dispatcher: caption, id and fixed frame; Cancel writes nothing even after an
// edit, OK the cut-offs and resolution with one trace line.
TEST(PowerDlg, DispatcherOpensItAndOnlyOkWrites)
{
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.log"));
    for (int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = SettingsBuilder()
                                            .Speed(1000)
                                            .Input(0)
                                            .Computed(1, 0, "Rate")
                                            .Computed(10, 0, "Power", 0, {100, 500, 0, 51, 2})
                                            .Build();
        const auto outcome = RunFnSetup<CPowerDlg>(settings, 1, nullptr, [&](CPowerDlg& dialog) {
            ExpectFrame(dialog, "Power Setup Dialog", CPowerDlg::ID_CPOWERDLG, false);
            EXPECT_DOUBLE_EQ(dialog.MaxFrequency(), 500);
            ChooseEntry(dialog.m_resolution_combo, 1);
            EditSpin(dialog.m_low_spin, 8);
            EditSpin(dialog.m_high_spin, 30);
            return result;
        });
        ExpectOnlyOkWrote(outcome, result, Fields{"param1", "param2", "param4"});
        const CCompChannelSettings& entry = settings.m_comp_settings[1];
        if (result == wxID_OK) {
            EXPECT_EQ(entry.m_parameters[1], 30);
            EXPECT_EQ(entry.m_parameters[2], 8);
            EXPECT_EQ(entry.m_parameters[4], 1);
            EXPECT_TRUE(trace.Holds("CPowerDlg::GetCompChSettingsFromDialog: param1 = 30.000000 param2 = 8.000000 "
                                    "param3 = 51.000000 param4 = 1.000000\n"))
                << trace.Text();
        }
        EXPECT_EQ(entry.m_parameters[0], 1000);
        EXPECT_EQ(entry.m_parameters[3], 51);
    }
}

// The grid's arithmetic against an outside transcription of it (tests/tools/power_grid_check.py):
// at four sampling speeds, every power channel of a table of cut-offs and resolutions is set
// up with OK and nothing changed, the settings are saved before and after, and the script
// reads both files with zipfile and works out what each channel must store.
TEST(PowerDlg, StoredBandsAgreeWithAnOutsideTranscriptionOfTheGrid)
{
    zvotest::TempDir folder;
    std::vector<wxString> files;
    for (const double speed : {1000.0, 333.0, 100000.0, 2000000.0}) {
        SCOPED_TRACE(speed);
        const double maximum = speed / 2;
        const std::vector<std::pair<double, double>> cutoffs = {
            {7.9, 0},           {7.9, 7.9},
            {12.34, 1.14},      {0, 0},
            {maximum, maximum}, {maximum + 37.3, 3.3},
            {2.0, 5.5},         {0.0049, 0.0051},
            {123.456, 45.678},  {maximum * 0.75 + 0.005, maximum * 0.25 - 0.005},
            {1e9, -4},          {1.1399, 0.2999},
        };
        SettingsBuilder builder;
        builder.Speed(speed).Input(0);
        int count = 0;
        for (const double resolution : {0.0, 1.0, 2.0, 3.0, 7.0, -1.0}) {
            for (const auto& [high, low] : cutoffs)
                builder.Computed(10, 0, wxString::Format("Power %d", count++), 0, {speed, high, low, 51, resolution});
        }
        CAcquisitionSettings settings = builder.Build();
        const auto save = [&](const char* name) {
            zvotest::MemoryBlocksDocument saver({});
            saver.doc.DataModule().GetAcquisitionSettings() = settings;
            const wxString path = folder.File(wxString::Format("%s%.0f.zvoset", name, speed));
            EXPECT_EQ(saver.doc.SaveFile(path, true, false), 0);
            files.push_back(path);
        };
        save("before");
        for (int j = 0; j < count; ++j) {
            const auto outcome = RunFnSetup<CPowerDlg>(settings, j, nullptr, [](CPowerDlg&) { return wxID_OK; });
            EXPECT_TRUE(outcome.dialog_shown);
            EXPECT_FALSE(outcome.others_changed);
        }
        save("after");
    }
    EXPECT_TRUE(zvotest::fnsetup::OutsideCheckPasses(wxT("power_grid_check.py"), files));
}
