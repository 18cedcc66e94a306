// The periodic set-up: the band as its three forms fill it, the mode switches, the preview's
// level cursors and the fields, and what OK writes (and what a cancelled or odd set-up
// keeps).
#include "../../../base/chart/BaseChartPixels.h"
#include "FnSetupHarness.h"

#include "CPeriodicSetupDlg.h"
#include "CStepSpin.h"
#include "CZvoBaseChart.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;

const char* const PERCENT_TEXT = "Percentage of data viewed in graph";

// Inputs 1 and 2 in use, 3 only displayed, 4 off; an output and a digital input; computed
// channels 128 to 131, the one at 130 (j = 2) being set up.
CAcquisitionSettings PeriodicSettings(int subtype = 0)
{
    return SettingsBuilder()
        .Input(0)
        .Input(1)
        .DisplayedInput(2)
        .UnusedInput(3)
        .Output(0)
        .DigitalInput(0)
        .Computed(6, 0, "Sum")
        .Computed(1, 0, "Rate")
        .Computed(1, subtype, "Periodic", 0, {0, 0, 0, 60, 3})
        .Computed(1, 0, "Later")
        .Build();
}

enum class Form
{
    DOCUMENT,
    NO_DOCUMENT,
    POINTS,
};

// The sawtooth the preview of the points form shows.
std::vector<float> PeriodicPoints()
{
    std::vector<float> points(500);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = static_cast<float>(i % 100) / 100.0f;
    return points;
}

// A dialog filled in one of the three forms with the record at j = 2 of the settings, the
// timing channel (input 1, mapped 0) shown over ymin to ymax.
struct PeriodicFixture
{
    PeriodicFixture(Form form, const CCompChannelSettings& record, float ymax, float ymin)
        : settings(PeriodicSettings()), recording(200, 10, ymax, ymin), points(PeriodicPoints())
    {
        settings.m_comp_settings[2] = record;
        entry = record;
        switch (form) {
        case Form::DOCUMENT:
            dialog.SetDialogParameters(&settings, &recording.memory.doc, 2);
            break;
        case Form::NO_DOCUMENT:
            dialog.SetDialogParameters(&entry, wxT("bpm"), ymax, ymin, nullptr, 0);
            break;
        case Form::POINTS:
            dialog.SetDialogParameters(&entry, wxT("mV"), ymax, ymin, points.data(), static_cast<int>(points.size()));
            break;
        }
    }

    CAcquisitionSettings settings;
    ShownRecording recording;
    std::vector<float> points;
    CCompChannelSettings entry;
    CPeriodicSetupDlg dialog{nullptr};
};

CCompChannelSettings PeriodicRecord(double p1, double p2, double p3, double p4, int subtype = 0)
{
    CCompChannelSettings record;
    record.m_function_type = 1;
    record.m_subtype = subtype;
    for (int& channel : record.m_source_channels)
        channel = 0;
    SetParameters(record, {1000, p1, p2, p3, p4});
    return record;
}

double Shown(const wxSpinCtrlDouble* spin)
{
    return CStepSpin::Value(spin);
}

void PeriodicClick(wxRadioButton* button)
{
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->ProcessWindowEvent(event);
}

void PeriodicChooseTiming(CPeriodicSetupDlg& dialog, int mapped)
{
    const std::vector<int> listed = zvotest::fnsetup::ListedChannels(*dialog.m_timing_combo);
    const auto at = std::find(listed.begin(), listed.end(), mapped);
    ASSERT_TRUE(at != listed.end());
    ChooseEntry(dialog.m_timing_combo, static_cast<int>(at - listed.begin()));
}

} // namespace

// The band of each form as shown, the ranges and decimals of its fields, and what the fill
// leaves in the dialog's copy of the record.
TEST(PeriodicSetupDlg, FillShowsTheBandOfEachForm)
{
    struct Case
    {
        const char* name;
        Form form;
        double p1, p2, p3, p4;
        float ymax, ymin;
        bool percent, percent_offered;
        double threshold, tolerance;
        double t_min, t_max, w_max;
        int t_digits, w_digits;
        const char* units;
        bool preview;
        float copy_p1, copy_p2, copy_p3, copy_p4;
    };
    // clang-format off
    const Case cases[] = {
        // name, form, p1..p4, ymax, ymin,
        //   percent, percent offered, threshold, tolerance, threshold range, tolerance maximum,
        //   decimals, units label, preview, the copy's p1..p4
        {"new channel", Form::DOCUMENT, 0, 0, 60, 3, 10, 0,
         true, true, 60, 3, 0, 100, 100, 2, 3, PERCENT_TEXT, true, 6.15f, 5.85f, 60, 3},
        {"threshold raised to 5, tolerance to 0.2", Form::DOCUMENT, 0, 0, 2, 0.1, 10, 0,
         true, true, 5, 0.2, 0, 100, 100, 2, 3, PERCENT_TEXT, true, 0.51f, 0.49f, 5, 0.2f},
        {"threshold lowered to 95", Form::DOCUMENT, 0, 0, 97, 3, 10, 0,
         true, true, 95, 3, 0, 100, 100, 2, 3, PERCENT_TEXT, true, 9.65f, 9.35f, 95, 3},
        {"absolute band", Form::DOCUMENT, 3, 1, -1, -1, 10, 0,
         false, true, 2, 2, 0, 10, 10, 2, 2, "mV", true, 3, 1, 20, 20},
        {"percent without document keeps 0.5", Form::NO_DOCUMENT, 0, 0, 0.5, 3, 10, 0,
         true, true, 1, 3, 1, 99, 40, 2, 3, PERCENT_TEXT, false, 0.2f, -0.1f, 0.5f, 3},
        {"tolerance shown at most 40", Form::NO_DOCUMENT, 0, 0, 60, 50, 10, 0,
         true, true, 60, 40, 1, 99, 40, 2, 3, PERCENT_TEXT, false, 8.5f, 3.5f, 60, 50},
        {"any negative threshold is absolute", Form::NO_DOCUMENT, 3, 1, -2, -1, 10, 0,
         false, true, 2, 2, 0, 10, 10, 2, 2, "bpm", false, 3, 1, 20, 20},
        {"points on -5..5", Form::POINTS, 0, 0, 60, 3, 5, -5,
         true, true, 60, 3, 1, 99, 40, 2, 3, PERCENT_TEXT, true, 1.15f, 0.85f, 60, 3},
        // A range without extent: nothing to take a percentage of.
        {"no extent without document", Form::NO_DOCUMENT, 7, 6, 60, 3, 5, 5,
         false, false, 6.5, 1, -1e9, 1e9, 2e9, 3, 3, "bpm", false, 7, 6, 60, 3},
        {"no extent with document", Form::DOCUMENT, 7, 6, 60, 3, 5, 5,
         false, false, 6.5, 1, -1e9, 1e9, 2e9, 3, 3, "mV", false, 7, 6, 60, 3},
        {"no extent with points", Form::POINTS, 7, 6, -1, -1, 0, 0,
         false, false, 6.5, 1, -1e9, 1e9, 2e9, 3, 3, "mV", false, 7, 6, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeriodicFixture fixture(c.form, PeriodicRecord(c.p1, c.p2, c.p3, c.p4), c.ymax, c.ymin);
        CPeriodicSetupDlg& dialog = fixture.dialog;
        EXPECT_EQ(dialog.IsPercentMode(), c.percent);
        EXPECT_EQ(dialog.m_percent_radio->GetValue(), c.percent);
        EXPECT_EQ(dialog.m_abs_radio->GetValue(), !c.percent);
        EXPECT_EQ(dialog.m_percent_radio->IsEnabled(), c.percent_offered);
        EXPECT_NEAR(Shown(dialog.m_threshold_spin), c.threshold, 1e-9);
        EXPECT_NEAR(Shown(dialog.m_tolerance_spin), c.tolerance, 1e-9);
        EXPECT_DOUBLE_EQ(dialog.m_threshold_spin->GetMin(), c.t_min);
        EXPECT_DOUBLE_EQ(dialog.m_threshold_spin->GetMax(), c.t_max);
        EXPECT_DOUBLE_EQ(dialog.m_tolerance_spin->GetMin(), 0);
        EXPECT_DOUBLE_EQ(dialog.m_tolerance_spin->GetMax(), c.w_max);
        EXPECT_EQ(static_cast<int>(dialog.m_threshold_spin->GetDigits()), c.t_digits);
        EXPECT_EQ(static_cast<int>(dialog.m_tolerance_spin->GetDigits()), c.w_digits);
        EXPECT_EQ(dialog.m_threshold_units->GetLabel(), c.units);
        EXPECT_EQ(dialog.m_tolerance_units->GetLabel(), c.units);
        EXPECT_EQ(dialog.m_chart->IsShown(), c.preview);
        EXPECT_EQ(dialog.m_timing_combo->IsShown(), c.form == Form::DOCUMENT);
        EXPECT_EQ(dialog.m_timing_label->IsShown(), c.form == Form::DOCUMENT);
        EXPECT_FLOAT_EQ(static_cast<float>(dialog.m_record.m_parameters[1]), c.copy_p1);
        EXPECT_FLOAT_EQ(static_cast<float>(dialog.m_record.m_parameters[2]), c.copy_p2);
        EXPECT_FLOAT_EQ(static_cast<float>(dialog.m_record.m_parameters[3]), c.copy_p3);
        EXPECT_FLOAT_EQ(static_cast<float>(dialog.m_record.m_parameters[4]), c.copy_p4);
        if (c.preview) {
            EXPECT_EQ(dialog.m_chart->m_cursor_mode, 2);
            EXPECT_EQ(dialog.m_chart->m_num_cursors, 2);
            const float centre = c.percent ? static_cast<float>(dialog.m_record.m_parameters[3]) : 20;
            const float width = c.percent ? static_cast<float>(dialog.m_record.m_parameters[4]) : 20;
            EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[0], (centre + width / 2 - 50) / 50);
            EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[1], (centre - width / 2 - 50) / 50);
        }
        // The caller's records are not touched by the fill.
        EXPECT_TRUE(ChangedFields(PeriodicRecord(c.p1, c.p2, c.p3, c.p4), fixture.entry).empty());
        EXPECT_TRUE(ChangedFields(PeriodicRecord(c.p1, c.p2, c.p3, c.p4), fixture.settings.m_comp_settings[2]).empty());
    }
}

// The new channel's cursors stand at 0.23 and 0.17, and the preview shows the timing
// channel's trace with the document.
TEST(PeriodicSetupDlg, NewChannelCursorsStandAtTheBandEdges)
{
    PeriodicFixture fixture(Form::DOCUMENT, PeriodicRecord(0, 0, 60, 3), 10, 0);
    EXPECT_FLOAT_EQ(fixture.dialog.m_chart->m_cursor_location[0], 0.23f);
    EXPECT_FLOAT_EQ(fixture.dialog.m_chart->m_cursor_location[1], 0.17f);
    EXPECT_EQ(fixture.dialog.m_chart->m_dspl_channel, fixture.recording.channel);
    EXPECT_EQ(fixture.dialog.m_chart->m_marker_indices, nullptr);

    PeriodicFixture points(Form::POINTS, PeriodicRecord(0, 0, 60, 3), 10, 0);
    EXPECT_EQ(points.dialog.m_chart->m_data, points.points.data());
    EXPECT_EQ(points.dialog.m_chart->m_num_points, 500);
    EXPECT_EQ(points.dialog.m_chart->m_dspl_channel, nullptr);
}

// The averaging row, the artifact filter and missing beats from EXTRA_PARAM, in both forms
// without a timing choice and with one.
TEST(PeriodicSetupDlg, FillShowsTheExtraParameters)
{
    struct Case
    {
        std::vector<double> extra;
        int subtype;
        bool averaging_shown;
        double average;
        bool artifact;
        double low, high;
        bool missing;
    };
    const Case cases[] = {
        {{}, 0, false, 0, false, 0, 0, false},
        {{}, 11, true, 0, false, 0, 0, false},
        // The average is whole seconds: 2.7 shows as 3.
        {{2.7, 1, 40}, 11, true, 3, false, 0, 0, false},
        {{4, 1, 40, 180}, 0, false, 4, true, 40, 180, false},
        {{4, 0, 40, 180}, 5, false, 4, false, 40, 180, false},
        {{5, 2, 30, 200, 1}, 11, true, 5, true, 30, 200, true},
        {{5, 1, 30, 200, 0}, 16, false, 5, true, 30, 200, false},
    };
    for (Form form : {Form::DOCUMENT, Form::NO_DOCUMENT}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(form) << " entries " << c.extra.size() << " subtype " << c.subtype);
            CCompChannelSettings record = PeriodicRecord(0, 0, 60, 3, c.subtype);
            record.m_extra_parameters = c.extra;
            PeriodicFixture fixture(form, record, 10, 0);
            CPeriodicSetupDlg& dialog = fixture.dialog;
            EXPECT_EQ(dialog.m_average_spin->IsShown(), c.averaging_shown);
            EXPECT_EQ(dialog.m_average_label->IsShown(), c.averaging_shown);
            EXPECT_EQ(dialog.m_average_sec->IsShown(), c.averaging_shown);
            EXPECT_DOUBLE_EQ(Shown(dialog.m_average_spin), c.average);
            EXPECT_EQ(dialog.m_artifact_check->GetValue(), c.artifact);
            EXPECT_DOUBLE_EQ(Shown(dialog.m_low_rate_spin), c.low);
            EXPECT_DOUBLE_EQ(Shown(dialog.m_high_rate_spin), c.high);
            EXPECT_EQ(dialog.m_missing_beats_check->GetValue(), c.missing);
            // OK always writes five entries.
            CCompChannelSettings read = record;
            dialog.GetCompChSettingsFromDialog(&read);
            EXPECT_EQ(read.m_extra_parameters,
                      (std::vector<double>{c.average, c.artifact ? 1.0 : 0.0, c.low, c.high, c.missing ? 1.0 : 0.0}));
        }
    }
}

// Computed channel 130 may time on the inputs and outputs in use or displayed and on 128
// and 129, never on itself or a later channel; the stored timing channel is selected.
TEST(PeriodicSetupDlg, TimingListOffersTheChannelsBeforeThisOne)
{
    PeriodicFixture fixture(Form::DOCUMENT, PeriodicRecord(0, 0, 60, 3), 10, 0);
    const wxComboBox& list = *fixture.dialog.m_timing_combo;
    EXPECT_TRUE(OffersChannelsBefore(list, fixture.settings, 2));
    EXPECT_EQ(zvotest::fnsetup::ListedChannels(list), (std::vector<int>{0, 1, 2, 65, 96, 128, 129}));
    EXPECT_EQ(list.GetStringSelection(), "Input 1");
    EXPECT_TRUE(list.HasFlag(wxCB_READONLY));

    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        CAcquisitionSettings settings = PeriodicSettings();
        CPeriodicSetupDlg dialog(nullptr);
        dialog.SetDialogParameters(&settings, &fixture.recording.memory.doc, j);
        EXPECT_TRUE(OffersChannelsBefore(*dialog.m_timing_combo, settings, j));
    }
}

// Each switch converts only when the mode changes; the same button again changes nothing.
TEST(PeriodicSetupDlg, ModeSwitchesConvertBothWays)
{
    PeriodicFixture fixture(Form::DOCUMENT, PeriodicRecord(0, 0, 60, 3), 5, -5);
    CPeriodicSetupDlg& dialog = fixture.dialog;
    const struct
    {
        bool to_percent;
        bool percent;
        double threshold, tolerance;
        const char* units;
    } steps[] = {
        {false, false, 1, 0.3, "mV"},
        {false, false, 1, 0.3, "mV"},
        {true, true, 60, 3, PERCENT_TEXT},
        {true, true, 60, 3, PERCENT_TEXT},
    };
    int step_number = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step_number++);
        PeriodicClick(step.to_percent ? dialog.m_percent_radio : dialog.m_abs_radio);
        EXPECT_EQ(dialog.IsPercentMode(), step.percent);
        EXPECT_EQ(dialog.m_percent_radio->GetValue(), step.percent);
        EXPECT_EQ(dialog.m_abs_radio->GetValue(), !step.percent);
        EXPECT_NEAR(Shown(dialog.m_threshold_spin), step.threshold, 1e-9);
        EXPECT_NEAR(Shown(dialog.m_tolerance_spin), step.tolerance, 1e-9);
        EXPECT_EQ(dialog.m_threshold_units->GetLabel(), step.units);
    }
    // In absolute mode the fields take the display range.
    PeriodicClick(dialog.m_abs_radio);
    EXPECT_DOUBLE_EQ(dialog.m_threshold_spin->GetMin(), -5);
    EXPECT_DOUBLE_EQ(dialog.m_threshold_spin->GetMax(), 5);
    EXPECT_DOUBLE_EQ(dialog.m_tolerance_spin->GetMax(), 10);
    EXPECT_DOUBLE_EQ(dialog.m_threshold_spin->GetIncrement(), 0.01);
}

// A drag reports the cursors' band as threshold and tolerance, within 1 % and 99 %, and the
// cursors are placed again with the upper edge first; the record is not changed.
TEST(PeriodicSetupDlg, CursorDragsSetThresholdAndTolerance)
{
    struct Case
    {
        bool absolute;
        float first, second;
        double threshold, tolerance;
        float placed_first, placed_second;
    };
    const Case cases[] = {
        {false, 1.0f, 1.0f, 99, 0, 0.98f, 0.98f},       {false, -1.0f, -1.0f, 1, 0, -0.98f, -0.98f},
        {false, 1.0f, -1.0f, 50, 98, 0.98f, -0.98f},    {false, -0.5f, 0.5f, 50, 50, 0.5f, -0.5f},
        {false, 0.2f, 0.1f, 57.5, 5, 0.2f, 0.1f},       {true, 1.0f, 0.0f, 7.45, 4.9, 0.98f, 0.0f},
        {true, -1.0f, -0.6f, 1.05, 1.9, -0.6f, -0.98f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second << (c.absolute ? " absolute" : ""));
        PeriodicFixture fixture(Form::DOCUMENT, PeriodicRecord(0, 0, 60, 3), 10, 0);
        CPeriodicSetupDlg& dialog = fixture.dialog;
        if (c.absolute)
            PeriodicClick(dialog.m_abs_radio);
        const CCompChannelSettings copy = dialog.m_record;
        DragCursors(*dialog.m_chart, c.first, c.second);
        EXPECT_NEAR(Shown(dialog.m_threshold_spin), c.threshold, 1e-6);
        EXPECT_NEAR(Shown(dialog.m_tolerance_spin), c.tolerance, 1e-6);
        EXPECT_NEAR(dialog.m_chart->m_cursor_location[0], c.placed_first, 1e-6);
        EXPECT_NEAR(dialog.m_chart->m_cursor_location[1], c.placed_second, 1e-6);
        EXPECT_TRUE(ChangedFields(copy, dialog.m_record).empty());
    }
}

// An edit of threshold or tolerance moves the cursors in either mode; with the preview
// hidden nothing moves.
TEST(PeriodicSetupDlg, FieldEditsMoveTheCursors)
{
    PeriodicFixture fixture(Form::DOCUMENT, PeriodicRecord(0, 0, 60, 3), 10, 0);
    CPeriodicSetupDlg& dialog = fixture.dialog;
    EditSpin(dialog.m_threshold_spin, 40);
    EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[0], -0.17f);
    EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[1], -0.23f);
    EditSpin(dialog.m_tolerance_spin, 10);
    EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[0], -0.1f);
    EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[1], -0.3f);

    PeriodicClick(dialog.m_abs_radio);
    EditSpin(dialog.m_threshold_spin, 2);
    EditSpin(dialog.m_tolerance_spin, 1);
    EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[0], -0.5f);
    EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[1], -0.7f);

    PeriodicFixture hidden(Form::NO_DOCUMENT, PeriodicRecord(0, 0, 60, 3), 10, 0);
    const float before = hidden.dialog.m_chart->m_cursor_location[0];
    EditSpin(hidden.dialog.m_threshold_spin, 20);
    EXPECT_EQ(hidden.dialog.m_chart->m_cursor_location[0], before);
}

// Choosing a timing channel fills the band from the record again: an unsaved edit is
// replaced, and a band filled in absolute mode comes back as its percentages.
TEST(PeriodicSetupDlg, TimingChangeRefillsFromTheRecord)
{
    PeriodicFixture fixture(Form::DOCUMENT, PeriodicRecord(0, 0, 60, 3), 10, 0);
    EditSpin(fixture.dialog.m_threshold_spin, 30);
    PeriodicChooseTiming(fixture.dialog, 128);
    EXPECT_DOUBLE_EQ(Shown(fixture.dialog.m_threshold_spin), 60);
    EXPECT_DOUBLE_EQ(Shown(fixture.dialog.m_tolerance_spin), 3);
    // No display channel for 128: the range stays, the preview goes.
    EXPECT_FALSE(fixture.dialog.m_chart->IsShown());
    EXPECT_FLOAT_EQ(fixture.dialog.Range(), 10);
    PeriodicChooseTiming(fixture.dialog, 0);
    EXPECT_TRUE(fixture.dialog.m_chart->IsShown());

    PeriodicFixture absolute(Form::DOCUMENT, PeriodicRecord(3, 1, -1, -1), 10, 0);
    ASSERT_FALSE(absolute.dialog.IsPercentMode());
    PeriodicChooseTiming(absolute.dialog, 1);
    EXPECT_TRUE(absolute.dialog.IsPercentMode());
    EXPECT_DOUBLE_EQ(Shown(absolute.dialog.m_threshold_spin), 20);
    EXPECT_DOUBLE_EQ(Shown(absolute.dialog.m_tolerance_spin), 20);
}

// OK in percent mode writes the band edges and percentages, in absolute mode the edges and
// -1; the chosen timing channel is ch2 in the document form only; one trace line.
TEST(PeriodicSetupDlg, ReadBackInBothModes)
{
    zvotest::TempDir folder;
    zvotest::TraceFile trace(folder.File("trace.log"));
    struct Case
    {
        Form form;
        bool absolute;
        double threshold, tolerance;
        int timing;
        double p1, p2, p3, p4;
        int ch2;
        const char* line;
    };
    const Case cases[] = {
        {Form::DOCUMENT, false, 70, 4, 129, 7.2, 6.8, 70, 4, 129,
         "CPeriodicSetupDlg::GetCompChSettingsFromDialog: param1 = 7.200000 param2 = 6.800000 param3 = 70.000000 "
         "param4 = 4.000000\n"},
        {Form::DOCUMENT, true, 2, 2, 1, 3, 1, -1, -1, 1,
         "CPeriodicSetupDlg::GetCompChSettingsFromDialog: param1 = 3.000000 param2 = 1.000000 param3 = -1.000000 "
         "param4 = -1.000000\n"},
        {Form::NO_DOCUMENT, false, 25, 10, -1, 3, 2, 25, 10, 0, nullptr},
        {Form::POINTS, true, 7.5, 0.5, -1, 7.75, 7.25, -1, -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.form) << (c.absolute ? " absolute" : " percent"));
        PeriodicFixture fixture(c.form, PeriodicRecord(0, 0, 60, 3), 10, 0);
        CPeriodicSetupDlg& dialog = fixture.dialog;
        if (c.absolute)
            PeriodicClick(dialog.m_abs_radio);
        CStepSpin::SetValue(dialog.m_threshold_spin, c.threshold);
        CStepSpin::SetValue(dialog.m_tolerance_spin, c.tolerance);
        if (c.timing >= 0)
            ASSERT_TRUE(ChooseChannel(*dialog.m_timing_combo, c.timing));
        dialog.m_artifact_check->SetValue(true);
        CStepSpin::SetValue(dialog.m_low_rate_spin, 35);
        CStepSpin::SetValue(dialog.m_high_rate_spin, 190);
        dialog.m_missing_beats_check->SetValue(true);
        CCompChannelSettings record = PeriodicRecord(0, 0, 60, 3);
        record.m_extra_parameters = {9, 9, 9, 9, 9, 9, 9};
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_NEAR(record.m_parameters[1], c.p1, 1e-6);
        EXPECT_NEAR(record.m_parameters[2], c.p2, 1e-6);
        EXPECT_DOUBLE_EQ(record.m_parameters[3], c.p3);
        EXPECT_DOUBLE_EQ(record.m_parameters[4], c.p4);
        EXPECT_EQ(record.m_source_channels[1], c.ch2);
        EXPECT_EQ(record.m_extra_parameters, (std::vector<double>{0, 1, 35, 190, 1}));
        EXPECT_EQ(ChangedFields(PeriodicRecord(0, 0, 60, 3), record),
                  (c.ch2 != 0 ? Fields{"ch2", "param1", "param2", "param3", "param4", "extra"}
                              : Fields{"param1", "param2", "param3", "param4", "extra"}));
        if (c.line)
            EXPECT_TRUE(trace.Holds(c.line)) << trace.Text();
    }
}

// A stored timing channel the list does not offer stays ch2 on OK; the list takes no typed
// text.
TEST(PeriodicSetupDlg, TimingChannelNotOfferedIsKept)
{
    for (int stored : {-1, 3, 77, 130, 200}) {
        SCOPED_TRACE(stored);
        CCompChannelSettings record = PeriodicRecord(0, 0, 60, 3);
        record.m_source_channels[1] = stored;
        PeriodicFixture fixture(Form::DOCUMENT, record, 10, 0);
        EXPECT_EQ(fixture.dialog.m_timing_combo->GetSelection(), wxNOT_FOUND);
        CCompChannelSettings read = record;
        fixture.dialog.GetCompChSettingsFromDialog(&read);
        EXPECT_EQ(read.m_source_channels[1], stored);
    }
}

// Over a range without extent the band is given in units; left as shown it stays as
// stored, percentages included, and only an edited band is written.
TEST(PeriodicSetupDlg, RangeWithoutExtentKeepsTheStoredBand)
{
    for (Form form : {Form::DOCUMENT, Form::NO_DOCUMENT}) {
        SCOPED_TRACE(static_cast<int>(form));
        PeriodicFixture fixture(form, PeriodicRecord(7, 6, 60, 3), 5, 5);
        CPeriodicSetupDlg& dialog = fixture.dialog;
        // The percent button does nothing.
        PeriodicClick(dialog.m_percent_radio);
        EXPECT_FALSE(dialog.IsPercentMode());
        EXPECT_FALSE(dialog.m_percent_radio->GetValue());
        EXPECT_DOUBLE_EQ(Shown(dialog.m_threshold_spin), 6.5);
        CCompChannelSettings read = PeriodicRecord(7, 6, 60, 3);
        dialog.GetCompChSettingsFromDialog(&read);
        EXPECT_EQ(ChangedFields(PeriodicRecord(7, 6, 60, 3), read), (Fields{"extra"}));

        EditSpin(dialog.m_threshold_spin, 8);
        dialog.GetCompChSettingsFromDialog(&read);
        EXPECT_DOUBLE_EQ(read.m_parameters[1], 8.5);
        EXPECT_DOUBLE_EQ(read.m_parameters[2], 7.5);
        EXPECT_DOUBLE_EQ(read.m_parameters[3], -1);
        EXPECT_DOUBLE_EQ(read.m_parameters[4], -1);
    }
}

// The preview drawn as it paints: both level cursors stand where the band is.
TEST(PeriodicSetupDlg, PreviewDrawsTheCursorsAtTheBand)
{
    const struct
    {
        Form form;
        double p3, p4;
    } cases[] = {{Form::DOCUMENT, 60, 3}, {Form::DOCUMENT, 20, 30}, {Form::POINTS, 75, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p3 << " " << c.p4);
        PeriodicFixture fixture(c.form, PeriodicRecord(0, 0, c.p3, c.p4), 10, 0);
        CZvoBaseChart& chart = *fixture.dialog.m_chart;
        // The trace in a colour of its own: the channel's colour may be the cursors'.
        chart.SetLineColor(charttest::TRACE_COLOUR, charttest::TRACE_COLOUR);
        chart.SetSize(400, 200);
        wxSizeEvent resized(chart.GetSize(), chart.GetId());
        chart.ProcessWindowEvent(resized);
        const wxImage image = chart.GetBitmap().ConvertToImage();
        const int height = image.GetHeight();
        ASSERT_GT(height, 50);
        const int x = image.GetWidth() / 2;
        const std::vector<int> rows = charttest::RowsOfColour(image, x, chart.m_cursor_colour);
        const double upper = (1 - (c.p3 + c.p4 / 2 - 50) / 50) / 2 * height;
        const double lower = (1 - (c.p3 - c.p4 / 2 - 50) / 50) / 2 * height;
        EXPECT_TRUE(charttest::LinesAt(charttest::Runs(rows), {upper, lower}))
            << "rows " << testing::PrintToString(rows) << " wanted " << upper << " and " << lower;
    }
}

// Through the dispatcher: Cancel writes nothing (not even the limits of the fill), OK the
// band, ch2 and EXTRA_PARAM only; without a document the channel's own units and range.
TEST(PeriodicSetupDlg, DispatcherOpensTheFormsAndOnlyOkWrites)
{
    ShownRecording recording(200, 10, 10, 0);
    for (CPlxDocument* document : {&recording.memory.doc, static_cast<CPlxDocument*>(nullptr)}) {
        for (int result : {wxID_CANCEL, wxID_OK}) {
            SCOPED_TRACE(testing::Message() << (document ? "document " : "none ") << result);
            CAcquisitionSettings settings = PeriodicSettings();
            // Outside the limits: the fill of the document form raises the threshold.
            settings.m_comp_settings[2].m_parameters[3] = 2;
            settings.m_comp_calibration[2].m_display_max = 200;
            settings.m_comp_calibration[2].m_display_min = 0;
            const auto outcome = RunFnSetup<CPeriodicSetupDlg>(settings, 2, document, [&](CPeriodicSetupDlg& dialog) {
                EXPECT_EQ(dialog.GetTitle(), "Periodic Setup");
                EXPECT_EQ(dialog.GetId(), 10000);
                EXPECT_EQ(dialog.GetWindowStyleFlag() & (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU), 0);
                EXPECT_EQ(dialog.m_timing_combo->IsShown(), document != nullptr);
                EXPECT_FLOAT_EQ(dialog.Range(), document ? 10.0f : 200.0f);
                PeriodicClick(dialog.m_abs_radio);
                EXPECT_EQ(dialog.m_threshold_units->GetLabel(), document ? "mV" : "bpm");
                if (document)
                    EXPECT_TRUE(ChooseChannel(*dialog.m_timing_combo, 1));
                return result;
            });
            EXPECT_TRUE(outcome.dialog_shown);
            EXPECT_FALSE(outcome.others_changed);
            if (result == wxID_CANCEL)
                EXPECT_TRUE(outcome.changed.empty()) << testing::PrintToString(outcome.changed);
            else if (document)
                EXPECT_EQ(outcome.changed, (Fields{"ch2", "param1", "param2", "param3", "param4", "extra"}));
            else
                EXPECT_EQ(outcome.changed, (Fields{"param1", "param2", "param3", "param4", "extra"}));
            EXPECT_EQ(settings.m_comp_settings[2].m_parameters[0], 1000);
        }
    }
}

// The powers of the heart-rate variability open the points form on the source's trace as
// shown, scaled over its display range; only OK writes.
TEST(PeriodicSetupDlg, HeartRateVariabilityRowsOpenOnTheDisplayedPoints)
{
    ShownRecording recording(200, 10, 100, 0);
    ASSERT_NE(recording.channel, nullptr);
    ASSERT_GT(recording.channel->Window().m_num_data_points, 0);
    for (int subtype : {5, 6, 7}) {
        for (int result : {wxID_CANCEL, wxID_OK}) {
            SCOPED_TRACE(testing::Message() << subtype << " " << result);
            CAcquisitionSettings settings =
                SettingsBuilder().Input(0).Computed(11, subtype, "HRV", 0, {0, 0, 0, 60, 3}).Build();
            const auto outcome =
                RunFnSetup<CPeriodicSetupDlg>(settings, 0, &recording.memory.doc, [&](CPeriodicSetupDlg& dialog) {
                    EXPECT_EQ(dialog.GetTitle(), "Periodic Setup");
                    EXPECT_TRUE(dialog.m_no_document);
                    EXPECT_FALSE(dialog.m_timing_combo->IsShown());
                    EXPECT_TRUE(dialog.m_chart->IsShown());
                    const CZvoBaseChart& chart = *dialog.m_chart;
                    EXPECT_EQ(chart.m_num_points, recording.channel->Window().m_num_data_points);
                    EXPECT_NE(chart.m_data, nullptr);
                    if (chart.m_data && chart.m_num_points > 10) {
                        EXPECT_FLOAT_EQ(chart.m_data[10], recording.channel->GetScaledDataForGraph(10));
                    }
                    EXPECT_FLOAT_EQ(dialog.Range(), 100);
                    CStepSpin::SetValue(dialog.m_threshold_spin, 50);
                    return result;
                });
            EXPECT_TRUE(outcome.dialog_shown);
            if (result == wxID_OK)
                EXPECT_EQ(outcome.changed, (Fields{"param1", "param2", "param3", "extra"}));
            else
                EXPECT_TRUE(outcome.changed.empty());
        }
    }
}
