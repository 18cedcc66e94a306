// The template-match set-up: each record as filled, the template taken between the
// cursors, the fixed band, the curve modes, drags as the template graph reports them, what
// OK stores, the trace, the drawn curves and the dispatcher.
#include "../../../base/chart/BaseChartPixels.h"
#include "FnSetupHarness.h"

#include "CTemplateDialog.h"
#include "CZvoBaseChart.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;
using Floats = std::vector<float>;
using Values = std::vector<double>;

CCompChannelSettings TemplateRecord(int subtype, double v, double n, Values extra)
{
    CCompChannelSettings record;
    record.m_function_type = 16;
    record.m_subtype = subtype;
    record.m_source_channels[0] = 0;
    record.m_parameters[1] = v;
    record.m_parameters[2] = n;
    record.m_extra_parameters = std::move(extra);
    return record;
}

// A drag on the template graph as it reports it: the point under the pointer and the
// movement as a fraction of its height.
void DragThreshold(CTemplateDialog& dialog, float point, float fraction)
{
    CZvoBaseChart& chart = *dialog.m_template_chart;
    chart.m_cursor_location[0] = point;
    chart.m_offset_step = fraction;
    wxCommandEvent event(wxEVT_ZVO_CHART_OFFSET_CHANGE, chart.GetId());
    event.SetEventObject(&chart);
    chart.ProcessWindowEvent(event);
}

// The template made from the data graph's cursors.
void CreateTemplate(CTemplateDialog& dialog, float first, float second)
{
    dialog.m_data_chart->m_cursor_location[0] = first;
    dialog.m_data_chart->m_cursor_location[1] = second;
    zvotest::fnsetup::ClickButton(dialog, CTemplateDialog::ID_TEMPLATE_CREATE_BUTTON);
}

} // namespace

// Each record as filled on a source shown over 0 to 100: the tolerance type and its
// controls, the fixed tolerance clamped to half the span, the band from the stored curves.
TEST(TemplateDialog, FillShowsTheStoredBand)
{
    ShownRecording recording(200, 10, 100, 0);
    ASSERT_NE(recording.channel, nullptr);
    struct Case
    {
        const char* name;
        int subtype;
        double v, n;
        Values extra;
        double shown_v;
        int points;
    };
    const Case cases[] = {
        {"new record", 0, 0, 0, {}, 0, 0},
        {"fixed", 0, 2, 2, {10, 20, 12, 22, 8, 18}, 2, 2},
        {"variable", 1, 2, 2, {10, 20, 15, 21, 9, 19}, 2, 2},
        {"param2 above a third", 1, 2, 7, {10, 20, 15, 21, 9, 19, 1}, 2, 2},
        {"tolerance beyond half the span", 0, 80, 0, {}, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCompChannelSettings record = TemplateRecord(c.subtype, c.v, c.n, c.extra);
        CTemplateDialog dialog(nullptr);
        dialog.SetDialogParameters(&record, recording.channel);
        EXPECT_EQ(dialog.m_tolerance_type_combo->GetSelection(), c.subtype);
        EXPECT_EQ(dialog.m_fixed_tolerance_spin->IsShown(), c.subtype == 0);
        EXPECT_EQ(dialog.m_high_mode_combo->IsShown(), c.subtype == 1);
        EXPECT_FALSE(dialog.m_high_width_spin->IsShown());
        EXPECT_DOUBLE_EQ(dialog.m_fixed_tolerance_spin->GetValue(), c.shown_v);
        EXPECT_DOUBLE_EQ(dialog.m_fixed_tolerance_spin->GetMax(), 50);
        EXPECT_EQ(dialog.Band().Size(), c.points);
        EXPECT_TRUE(dialog.m_data_chart->IsShown());
    }
}

// The record's links to its sources are never read: the range comes from the display
// channel given; a range of 0 draws nothing, also after a new template; without a channel
// the data graph and the create button are hidden and the stored template stays.
TEST(TemplateDialog, RangeFromTheDisplayChannelGiven)
{
    ShownRecording flat(200, 10, 5, 5);
    ASSERT_NE(flat.channel, nullptr);
    CCompChannelSettings record = TemplateRecord(0, 1, 2, {10, 20, 12, 22, 8, 18});
    for (CDisplayChannel* channel : {flat.channel, static_cast<CDisplayChannel*>(nullptr)}) {
        CTemplateDialog dialog(nullptr);
        dialog.SetDialogParameters(&record, channel);
        EXPECT_EQ(dialog.m_ymax, channel ? 5 : 0);
        EXPECT_EQ(dialog.m_template_chart->m_num_points, 0);
        EXPECT_EQ(dialog.m_data_chart->IsShown(), channel != nullptr);
        EXPECT_EQ(dialog.m_create_button->IsShown(), channel != nullptr);
        CreateTemplate(dialog, 1, 3);
        if (channel)
            EXPECT_EQ(dialog.Band().Size(), 2);
        else
            EXPECT_EQ(dialog.Band().Template(), (Floats{10, 20}));
        EXPECT_EQ(dialog.m_template_chart->m_num_points, 0);
    }
}

// The template is the display points from the smaller cursor to the larger, the right one
// left out, in the source's units; in fixed mode the new band is template +/- v at once;
// both cursors on one point empty the template and OK stores none.
TEST(TemplateDialog, TemplateTakenBetweenTheCursors)
{
    ShownRecording recording(200, 10, 100, 0);
    ASSERT_NE(recording.channel, nullptr);
    for (const auto& [first, second] : {std::pair<float, float>{10.7f, 14.2f}, {14.9f, 10.1f}}) {
        SCOPED_TRACE(first);
        CCompChannelSettings record = TemplateRecord(0, 3, 0, {});
        CTemplateDialog dialog(nullptr);
        dialog.SetDialogParameters(&record, recording.channel);
        CreateTemplate(dialog, first, second);
        ASSERT_EQ(dialog.Band().Size(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(dialog.Band().Template()[static_cast<size_t>(i)],
                            static_cast<float>(recording.channel->GetOfflineValueAtCursor(10 + i)));
        EXPECT_EQ(dialog.Band().HighOffsets(), Floats(4, 3.0f));
        EXPECT_EQ(dialog.Band().LowOffsets(), Floats(4, -3.0f));
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[2], 4);
        ASSERT_EQ(record.m_extra_parameters.size(), 12u);
        EXPECT_EQ(record.m_extra_parameters[4], record.m_extra_parameters[0] + 3);
        EXPECT_EQ(record.m_extra_parameters[8], record.m_extra_parameters[0] - 3);

        CreateTemplate(dialog, 20.2f, 20.8f);
        EXPECT_EQ(dialog.Band().Size(), 0);
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_parameters[2], 0);
        EXPECT_TRUE(record.m_extra_parameters.empty());
    }
}

// In variable mode one curve moves at a time: a block move of the high curve by the drag's
// share of the range, a freehand bump on the low curve, nothing in fixed mode; "Reset curve"
// answered No keeps the curve, Yes puts it on the template, the list back on "lock curve".
TEST(TemplateDialog, CurveModesAndDrags)
{
    ShownRecording recording(200, 10, 100, 0);
    ASSERT_NE(recording.channel, nullptr);
    CCompChannelSettings record = TemplateRecord(1, 0, 3, {10, 20, 30, 10, 20, 30, 10, 20, 30});
    CTemplateDialog dialog(nullptr);
    dialog.SetDialogParameters(&record, recording.channel);

    ChooseEntry(dialog.m_low_mode_combo, CTemplateDialog::FREEHAND_MOVE);
    EXPECT_TRUE(dialog.m_low_width_spin->IsShown());
    ChooseEntry(dialog.m_high_mode_combo, CTemplateDialog::BLOCK_MOVE);
    EXPECT_EQ(dialog.m_low_mode_combo->GetSelection(), CTemplateDialog::LOCK_CURVE);
    EXPECT_FALSE(dialog.m_low_width_spin->IsShown());
    DragThreshold(dialog, 1, 0.05f);
    EXPECT_EQ(dialog.Band().HighOffsets(), Floats(3, 5.0f));
    EXPECT_EQ(dialog.Band().LowOffsets(), Floats(3, 0.0f));

    ChooseEntry(dialog.m_low_mode_combo, CTemplateDialog::FREEHAND_MOVE);
    EXPECT_EQ(dialog.m_high_mode_combo->GetSelection(), CTemplateDialog::LOCK_CURVE);
    dialog.m_low_width_spin->SetValue(1);
    DragThreshold(dialog, 1.6f, -0.1f);
    EXPECT_FLOAT_EQ(dialog.Band().LowOffsets()[1], -10.0f);
    EXPECT_FLOAT_EQ(dialog.Band().LowOffsets()[0], static_cast<float>(-10 * std::exp(-0.5)));
    EXPECT_EQ(dialog.Band().HighOffsets(), Floats(3, 5.0f));

    for (const int answer : {wxNO, wxYES}) {
        DialogRecord boxes;
        wxTEST_DIALOG(ChooseEntry(dialog.m_high_mode_combo, CTemplateDialog::RESET_CURVE), ExpectBox(&boxes, answer));
        EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Are you sure you want to reset the tolerances"}));
        EXPECT_EQ(boxes.captions, (std::vector<wxString>{"Reset Tolerances"}));
        EXPECT_EQ(dialog.m_high_mode_combo->GetSelection(), CTemplateDialog::LOCK_CURVE);
        EXPECT_EQ(dialog.Band().HighOffsets(), Floats(3, answer == wxYES ? 0.0f : 5.0f));
    }

    // Fixed mode: drags change nothing; OK writes the band +/- v.
    ChooseEntry(dialog.m_tolerance_type_combo, 0);
    EXPECT_TRUE(dialog.m_fixed_tolerance_spin->IsShown());
    EXPECT_FALSE(dialog.m_low_mode_combo->IsShown());
    const Floats low = dialog.Band().LowOffsets();
    ChooseEntry(dialog.m_low_mode_combo, CTemplateDialog::BLOCK_MOVE);
    DragThreshold(dialog, 1, 0.3f);
    EXPECT_EQ(dialog.Band().LowOffsets(), low);
    EditSpin(dialog.m_fixed_tolerance_spin, 2);
    EXPECT_EQ(dialog.Band().HighOffsets(), Floats(3, 2.0f));
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(record.m_subtype, 0);
    EXPECT_EQ(record.m_parameters[1], 2);
    EXPECT_EQ(record.m_extra_parameters, (Values{10, 20, 30, 12, 22, 32, 8, 18, 28}));
}

// The template graph draws the high and low curves where the band is: at 1 and 3 of a range
// of 0 to 4 they stand at three quarters and a quarter of the height.
TEST(TemplateDialog, TemplateGraphDrawsTheBand)
{
    ShownRecording recording(200, 10, 4, 0);
    ASSERT_NE(recording.channel, nullptr);
    CCompChannelSettings record = TemplateRecord(1, 0, 4, {2, 2, 2, 2, 3, 3, 3, 3, 1, 1, 1, 1});
    CTemplateDialog dialog(nullptr);
    dialog.SetDialogParameters(&record, recording.channel);
    CZvoBaseChart& chart = *dialog.m_template_chart;
    const wxImage image = zvotest::fnsetup::PaintedChart(chart, 300, 200);
    const int h = static_cast<int>(chart.m_height);
    const int x = static_cast<int>(chart.m_width / 2);
    const auto grey = charttest::Runs(charttest::RowsOfColour(image, x, wxColour(192, 192, 192)));
    EXPECT_TRUE(charttest::LinesAt(grey, {0.25 * h, 0.75 * h})) << testing::PrintToString(grey);
    const auto black = charttest::Runs(charttest::RowsOfColour(image, x, *wxBLACK));
    EXPECT_TRUE(charttest::LinesAt(black, {0.5 * h})) << testing::PrintToString(black);
}

TEST(TemplateDialog, OkTracesTheStoredBand)
{
    ShownRecording recording(200, 10, 100, 0);
    TempDir dir;
    TraceFile trace(dir.File(wxT("trace.log")));
    CCompChannelSettings record = TemplateRecord(1, 2, 2, {10, 20, 15, 21, 9, 19});
    CTemplateDialog dialog(nullptr);
    dialog.SetDialogParameters(&record, recording.channel);
    dialog.GetCompChSettingsFromDialog(&record);
    EXPECT_EQ(trace.Text(), "CTemplateDialog::GetCompChSettingsFromDialog: m_sub_fn_type= 1 param1 = 2.000000 "
                            "param2 = 2.000000 m_num_pts_in_template = 2\n");
}

// Through the dispatcher on a shown recording: Cancel after a new template writes nothing,
// OK the band and its length.
TEST(TemplateDialog, DispatcherOpensItAndOnlyOkWrites)
{
    ShownRecording recording(200, 10, 100, 0);
    ASSERT_NE(recording.channel, nullptr);
    for (const int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = SettingsBuilder().Input(0).Computed(16, 0, "Match", 0, {0, 1}).Build();
        const auto outcome =
            RunFnSetup<CTemplateDialog>(settings, 0, &recording.memory.doc, [&](CTemplateDialog& dialog) {
                EXPECT_EQ(dialog.GetTitle(), "Template Match Dialog");
                EXPECT_EQ(dialog.GetId(), CTemplateDialog::ID_CTEMPLATEDIALOG);
                CreateTemplate(dialog, 10, 20);
                return result;
            });
        ExpectOnlyOkWrote(outcome, result, Fields{"param2", "extra"});
    }
}
