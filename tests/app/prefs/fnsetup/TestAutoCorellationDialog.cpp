// The autocorrelation set-up: the template cut between the cursors in the channel's units,
// the chart hidden without points, the trace line and the dispatcher on a shown recording.
#include "FnSetupHarness.h"

#include "CAutoCorellationDialog.h"
#include "CZvoBaseChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zvotest::fnsetup;

namespace {

using Fields = std::vector<std::string>;
using Values = std::vector<double>;

// 20 points from 0 to 1 of the range in steps of 1/19: point k is k/19.
std::vector<float> RampPoints()
{
    std::vector<float> points;
    for (int k = 0; k < 20; ++k)
        points.push_back(static_cast<float>(k) / 19.0f);
    return points;
}

// Point k of the ramp in units of the range -5 to 5, as the dialog computes it.
double RampValue(int k)
{
    return static_cast<double>(static_cast<float>(k) / 19.0f * 10.0f + -5.0f);
}

} // namespace

// The template runs from the smaller cursor to the larger, each truncated, the right one's
// point left out; both on one point erase the template; the values are in the channel's
// units, so the range's top and bottom come back as its limits.
TEST(AutoCorellationDialog, TemplateTakenBetweenTheCursors)
{
    struct Case
    {
        const char* name;
        float first, second;
        Values stored;
    };
    const Case cases[] = {
        {"as placed", 6, 12, {RampValue(6), RampValue(7), RampValue(8), RampValue(9), RampValue(10), RampValue(11)}},
        {"fractional", 10.2f, 12.9f, {RampValue(10), RampValue(11)}},
        {"crossed", 12.9f, 10.2f, {RampValue(10), RampValue(11)}},
        {"one point", 5.3f, 5.7f, {}},
        {"whole range", -3, 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> points = RampPoints();
        CCompChannelSettings record;
        record.m_function_type = 9;
        record.m_extra_parameters = {1, 2, 3};
        CAutoCorellationDialog dialog(nullptr);
        dialog.SetDialogParameters(&record, points.data(), 20, 10, -5);
        EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[0], 6);
        EXPECT_FLOAT_EQ(dialog.m_chart->m_cursor_location[1], 12);
        EXPECT_TRUE(dialog.m_chart->IsShown());
        dialog.m_chart->m_cursor_location[0] = c.first;
        dialog.m_chart->m_cursor_location[1] = c.second;
        dialog.GetCompChSettingsFromDialog(&record);
        if (std::string(c.name) == "whole range") {
            ASSERT_EQ(record.m_extra_parameters.size(), 20u);
            EXPECT_EQ(record.m_extra_parameters.front(), -5);
            EXPECT_EQ(record.m_extra_parameters.back(), 5);
        } else {
            EXPECT_EQ(record.m_extra_parameters, c.stored);
        }
    }
}

// Without an array, or with a count of 0, the chart is hidden and OK keeps the template,
// tracing the count it was given.
TEST(AutoCorellationDialog, WithoutPointsTheTemplateIsKept)
{
    TempDir dir;
    TraceFile trace(dir.File(wxT("trace.log")));
    std::vector<float> points = RampPoints();
    for (float* data : {static_cast<float*>(nullptr), points.data()}) {
        CCompChannelSettings record;
        record.m_extra_parameters = {1, 2, 3};
        CAutoCorellationDialog dialog(nullptr);
        dialog.SetDialogParameters(&record, data, data ? 0 : 20, 1, 0);
        EXPECT_FALSE(dialog.m_chart->IsShown());
        dialog.GetCompChSettingsFromDialog(&record);
        EXPECT_EQ(record.m_extra_parameters, Values({1, 2, 3}));
    }
    EXPECT_EQ(trace.Text(), "CAutoCorellationDialog::GetCompChSettingsFromDialog: m_num_points = 20\n"
                            "CAutoCorellationDialog::GetCompChSettingsFromDialog: m_num_points = 0\n");
}

// Through the dispatcher on a shown recording: the chart shows the source's displayed points;
// OK stores the points between the cursors in the source's units, Cancel nothing.
TEST(AutoCorellationDialog, DispatcherOpensItOnTheDisplayedPoints)
{
    ShownRecording recording(200, 10, 100, 0);
    ASSERT_NE(recording.channel, nullptr);
    ASSERT_GT(recording.channel->Window().m_num_data_points, 20);
    for (const int result : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(result);
        CAcquisitionSettings settings = SettingsBuilder().Input(0).Computed(9, 0, "Auto", 0).Build();
        const auto outcome =
            RunFnSetup<CAutoCorellationDialog>(settings, 0, &recording.memory.doc, [&](CAutoCorellationDialog& dialog) {
                EXPECT_EQ(dialog.GetTitle(), "AutoCorrelation Dialog");
                EXPECT_EQ(dialog.GetId(), CAutoCorellationDialog::ID_CAUTOCORELLATIONDIALOG);
                EXPECT_EQ(dialog.m_num_points, recording.channel->Window().m_num_data_points);
                EXPECT_FLOAT_EQ(dialog.m_scale, 100);
                EXPECT_FLOAT_EQ(dialog.m_offset, 0);
                dialog.m_chart->m_cursor_location[0] = 10;
                dialog.m_chart->m_cursor_location[1] = 13;
                return result;
            });
        EXPECT_TRUE(outcome.dialog_shown);
        if (result == wxID_CANCEL) {
            EXPECT_TRUE(outcome.changed.empty()) << testing::PrintToString(outcome.changed);
            continue;
        }
        EXPECT_EQ(outcome.changed, (Fields{"extra"}));
        const Values& stored = settings.m_comp_settings[0].m_extra_parameters;
        ASSERT_EQ(stored.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(stored[static_cast<size_t>(k)], recording.channel->GetOfflineValueAtCursor(10 + k), 1e-3) << k;
    }
}
