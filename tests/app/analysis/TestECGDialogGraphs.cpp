// The analysis graph of the ECG dialog after Calculate: the ECG view's traces, average,
// markers and ranges, the artifact view's point sets and rectangle, the waterfall view.
#include "ECGDialogFixture.h"

#include "../../base/chart/BaseChartPixels.h"

#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CSetScaleDlg.h"
#include "CXYDataChart.h"

#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace {

using Dialog = CECGcalculationsdialog;
using zvotest::ECGDialogTest;

// Groups of three cycles of the test wave, the first group shown with its second cycle
// selected.
Dialog* EcgGraphsCalculated(Dialog* d)
{
    CDisplayChannel::SetCursorPositions(0, long(d->m_ecg_data.size()) - 1);
    d->m_average_spin->SetValue(3);
    d->m_classifier_changed = true;
    d->CalculateECGParameters();
    d->m_cycle_list->SetSelection(0);
    d->ShowCyclesInCurrentGroup();
    d->m_cycles_list->SetSelection(1);
    return d;
}

// The mean of the given cycles' windows, sample by sample.
std::vector<double> EcgGraphsMean(const Dialog& d, const std::vector<int>& cycles)
{
    std::vector<double> mean(d.m_cycle_waveforms[size_t(cycles.front())].size(), 0.0);
    for (int c : cycles)
        for (size_t j = 0; j < mean.size(); ++j)
            mean[j] += d.m_cycle_waveforms[size_t(c)][j] / double(cycles.size());
    return mean;
}

class ECGGraphsTest : public ECGDialogTest
{
protected:
    Dialog* Calculated()
    {
        zvotest::AddEcgRecording(document.doc, 1000, 12000, {wxT("ECG")}, zvotest::EcgTestWave, 12.0);
        return EcgGraphsCalculated(Open());
    }
};

TEST_F(ECGGraphsTest, EcgViewTracesAverageAndMarkers)
{
    Dialog* d = Calculated();
    ASSERT_GE(d->m_group_starts.size(), 3u);
    ASSERT_EQ(d->m_group_starts[1], 3);
    // The selected cycle is an artifact: drawn black, but neither averaged nor scaled to.
    d->m_classifier_data[1].m_state = 0;
    d->m_cycle_waveforms[1][10] = 1000.0f;
    d->m_classifier_changed = false;
    d->m_graph_view = Dialog::VIEW_ECG;
    d->m_update_graph = true;
    d->UpdateGraph();
    EXPECT_FALSE(d->m_update_graph);

    EXPECT_EQ(d->m_trace_positions, (std::vector<int>{0, 2}));
    ASSERT_EQ(d->m_graph_series.size(), 7u);
    EXPECT_TRUE(d->m_graph_series[0]->empty());
    EXPECT_TRUE(d->m_graph_series[1]->empty());
    EXPECT_EQ(d->m_graph_series[4], &d->m_selected_trace);
    EXPECT_EQ(d->m_graph_series[5], &d->m_average_cycle_trace);
    EXPECT_EQ(d->m_graph_series[6], &d->m_baseline_trace);
    const std::vector<wxColour> colours = {*wxLIGHT_GREY, *wxLIGHT_GREY, *wxLIGHT_GREY, *wxLIGHT_GREY,
                                           *wxBLACK,      *wxRED,        *wxGREEN};
    EXPECT_EQ(d->m_graph_colours, colours);
    EXPECT_EQ(d->m_xy_chart->m_xy_series, d->m_graph_series);

    // Autoscaled over the valid cycles' shown samples only.
    double top = -1e300;
    double bottom = 1e300;
    for (int c : {0, 2})
        for (int j = d->m_view_first_sample; j < d->m_view_end_sample; ++j) {
            top = std::max(top, double(d->m_cycle_waveforms[size_t(c)][size_t(j)]));
            bottom = std::min(bottom, double(d->m_cycle_waveforms[size_t(c)][size_t(j)]));
        }
    EXPECT_EQ(d->m_y_max, top);
    EXPECT_EQ(d->m_y_min, bottom);

    const std::vector<double> mean = EcgGraphsMean(*d, {0, 2});
    ASSERT_EQ(d->m_average_cycles[0].size(), mean.size());
    for (size_t j = 0; j < mean.size(); ++j)
        EXPECT_NEAR(d->m_average_cycles[0][j], mean[j], 1e-6) << j;
    EXPECT_EQ(d->m_average_cycle_trace.size(), size_t(d->m_view_end_sample - d->m_view_first_sample));

    EXPECT_EQ(d->m_marker_texts, (std::vector<wxString>{"Pb", "P", "Pe", "Q", "R", "S", "Tb", "T", "Te"}));
    ASSERT_EQ(d->m_marker_x.size(), 9u);
    EXPECT_FLOAT_EQ(d->m_marker_x[4],
                    float(d->m_cycle_values[0][CAutoMarkCalculation::ECG_ROW_R]) - float(d->m_view_first_sample));
    ASSERT_EQ(d->m_marker_y.size(), 9u);
    for (float h : d->m_marker_y) {
        EXPECT_GE(h, 0.0f);
        EXPECT_LE(h, 1.0f);
    }
    ASSERT_EQ(d->m_baseline_trace.size(), 2u);
    EXPECT_EQ(d->m_baseline_trace[0].m_y, d->m_baseline_trace[1].m_y);
    EXPECT_EQ(d->m_xy_chart->m_num_cursors, 9);

    // Only the average, the baseline and the markers.
    wxCommandEvent event;
    d->OnViewAverageECGGraph(event);
    ASSERT_EQ(d->m_graph_series.size(), 4u);
    EXPECT_EQ(d->m_graph_series[2], &d->m_average_cycle_trace);
}

TEST_F(ECGGraphsTest, ANarrowedViewStillAveragesTheWholeWindow)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    d->m_ecg_autoscale_x = false;
    d->m_x_max = d->m_avg_window_start + 0.05;
    d->UpdateECGGraph();
    const std::vector<double> mean = EcgGraphsMean(*d, {0, 1, 2});
    ASSERT_EQ(d->m_average_cycles[0].size(), mean.size());
    EXPECT_NEAR(d->m_average_cycles[0].back(), mean.back(), 1e-6);
    EXPECT_LT(d->m_average_cycle_trace.size(), mean.size() / 4);

    // A group without a valid cycle keeps its stored average and draws none.
    const std::deque<float> stored = d->m_average_cycles[0];
    for (int c = 0; c < 3; ++c)
        d->m_classifier_data[size_t(c)].m_state = 0;
    d->UpdateECGGraph();
    EXPECT_EQ(d->m_average_cycles[0], stored);
    EXPECT_TRUE(d->m_average_cycle_trace.empty());
    EXPECT_EQ(d->m_y_max, -1e9);
    EXPECT_EQ(d->m_y_min, 1e9);
}

TEST_F(ECGGraphsTest, ChangedSettingsAskBeforeTheEcgView)
{
    Dialog* d = Calculated();
    for (int answer : {wxNO, wxCANCEL}) {
        d->m_classifier_changed = true;
        wxTEST_DIALOG(d->UpdateECGGraph(), wxExpectModal<wxMessageDialog>(answer).Describe("Recalculate Data"));
        EXPECT_TRUE(d->m_classifier_changed);
        EXPECT_FALSE(d->m_cycle_traces.empty()); // the old data are shown
    }
    wxTEST_DIALOG(d->UpdateECGGraph(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Recalculate Data"));
    EXPECT_FALSE(d->m_classifier_changed);
}

TEST_F(ECGGraphsTest, ArtifactViewPointSetsAndRectangle)
{
    Dialog* d = Calculated();
    d->m_graph_view = Dialog::VIEW_ARTIFACT;
    d->UpdateGraph();
    EXPECT_EQ(d->m_graph_series, (std::vector<std::vector<wxPoint2DDouble>*>{
                                     &d->m_accepted_points, &d->m_rejected_points, &d->m_selected_points}));
    EXPECT_EQ(d->m_graph_colours, (std::vector<wxColour>{*wxGREEN, *wxRED, *wxBLUE}));
    EXPECT_EQ(d->m_xy_chart->m_series_styles, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(d->m_xy_chart->m_polygon_points, d->m_artifact_polygon);
    EXPECT_EQ(d->m_selected_points.size(), 1u);
}

TEST_F(ECGGraphsTest, WaterfallOfTheCheckedGroupsAfterTheEcgView)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    wxCommandEvent event;
    // Nothing before the ECG view was built.
    d->m_view_first_sample = d->m_view_end_sample = 0;
    d->OnViewWaterFallGraph(event);
    EXPECT_TRUE(d->m_xy_chart->m_series_styles.empty());

    d->OnViewECGGraph(event);
    const size_t groups = d->m_average_cycles.size();
    ASSERT_GE(groups, 2u);
    d->m_cycle_list->Check(1, false);
    d->OnViewWaterFallGraph(event);
    EXPECT_EQ(d->m_graph_view, Dialog::VIEW_WATERFALL);
    EXPECT_EQ(d->m_cycle_traces.size(), groups - 1);
    EXPECT_EQ(d->m_xy_chart->m_series_styles, std::vector<int>(groups - 1, 16));
    EXPECT_EQ(d->m_graph_colours, std::vector<wxColour>(groups - 1, *wxBLUE));
    EXPECT_EQ(d->m_xy_chart->m_num_cursors, 0);

    // No checked group: an empty list.
    for (unsigned k = 0; k < d->m_cycle_list->GetCount(); ++k)
        d->m_cycle_list->Check(k, false);
    d->OnViewWaterFallGraph(event);
    EXPECT_TRUE(d->m_graph_series.empty());
}

// What the user sees: the views drawn into the chart's picture in their colours.
TEST_F(ECGGraphsTest, ViewsDrawnInTheirColours)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    d->m_xy_chart->SetSize(1000, 600);
    d->m_graph_view = Dialog::VIEW_ECG;
    d->UpdateGraph();
    const wxImage ecg = d->m_xy_chart->GetBitmap().ConvertToImage();
    for (const wxColour& c : {*wxRED, *wxGREEN, *wxBLUE, *wxLIGHT_GREY})
        EXPECT_GT(charttest::CountOfColour(ecg, c), 0) << c.GetAsString().ToStdString();

    d->m_graph_view = Dialog::VIEW_ARTIFACT;
    d->UpdateGraph();
    const wxImage artifact = d->m_xy_chart->GetBitmap().ConvertToImage();
    EXPECT_GT(charttest::CountOfColour(artifact, *wxGREEN), 0);
    EXPECT_GT(charttest::CountOfColour(artifact, *wxBLUE), 0);
    EXPECT_EQ(charttest::CountOfColour(artifact, *wxRED), 0); // every cycle accepted
}

// The scale commands, view by view: the scale dialog confirmed or cancelled, then autoscale.
TEST_F(ECGGraphsTest, ScaleCommandsOnEachView)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    struct View
    {
        int view;
        double* x_max;
        double* x_min;
        bool* x_auto;
        double* y_max;
        double* y_min;
        bool* y_auto;
    };
    const View views[] = {
        {Dialog::VIEW_ECG, &d->m_x_max, &d->m_x_min, &d->m_ecg_autoscale_x, &d->m_y_max, &d->m_y_min,
         &d->m_ecg_autoscale_y},
        {Dialog::VIEW_ARTIFACT, &d->m_artifact_x_max, &d->m_artifact_x_min, &d->m_artifact_autoscale_x,
         &d->m_artifact_y_max, &d->m_artifact_y_min, &d->m_artifact_autoscale_y},
        {Dialog::VIEW_WATERFALL, &d->m_waterfall_x_max, &d->m_waterfall_x_min, &d->m_waterfall_autoscale_x,
         &d->m_waterfall_y_max, &d->m_waterfall_y_min, &d->m_waterfall_autoscale_y},
    };
    wxCommandEvent event;
    for (const View& v : views) {
        SCOPED_TRACE(v.view);
        d->m_graph_view = v.view;
        for (int answer : {wxID_CANCEL, wxID_OK}) {
            *v.x_auto = *v.y_auto = true;
            *v.x_max = 0.2;
            *v.x_min = -0.1;
            d->m_update_graph = false;
            wxTEST_DIALOG(d->OnSetXScale(event), zvotest::ExpectDriven<CSetScaleDlg>([&](CSetScaleDlg& scale) {
                              scale.m_max_text->SetValue("0.15");
                              scale.m_min_text->SetValue("-0.05");
                              return answer;
                          }));
            EXPECT_TRUE(d->m_update_graph);
            EXPECT_EQ(*v.x_auto, answer != wxID_OK);
            EXPECT_EQ(*v.x_max, answer == wxID_OK ? 0.15 : 0.2);
            EXPECT_EQ(*v.x_min, answer == wxID_OK ? -0.05 : -0.1);
            EXPECT_TRUE(*v.y_auto);
            wxTEST_DIALOG(d->OnSetYScale(event), zvotest::ExpectDriven<CSetScaleDlg>([&](CSetScaleDlg& scale) {
                              scale.m_max_text->SetValue("3");
                              scale.m_min_text->SetValue("-1");
                              return answer;
                          }));
            EXPECT_EQ(*v.y_auto, answer != wxID_OK);
        }
        // The axis panels' own ranges, then autoscale again.
        d->m_x_axis_panel->m_max = 100;
        d->m_x_axis_panel->m_min = -100;
        d->OnXAxisScaleChanged(event);
        EXPECT_FALSE(*v.x_auto);
        EXPECT_EQ(*v.x_max, v.view == Dialog::VIEW_ECG ? d->m_avg_window_end : 100.0);
        EXPECT_EQ(*v.x_min, v.view == Dialog::VIEW_ECG ? d->m_avg_window_start : -100.0);
        d->m_y_axis_panel->m_max = 7;
        d->m_y_axis_panel->m_min = 2;
        d->OnYAxisScaleChanged(event);
        EXPECT_FALSE(*v.y_auto);
        EXPECT_EQ(*v.y_max, 7.0);
        d->OnAutoScaleXAxis(event);
        d->OnAutoScaleYAxis(event);
        EXPECT_TRUE(*v.x_auto);
        EXPECT_TRUE(*v.y_auto);
    }
}

TEST_F(ECGGraphsTest, DoubleClicksPickACycle)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    d->UpdateECGGraph();
    ASSERT_EQ(d->m_trace_positions, (std::vector<int>{0, 2}));
    // At the left edge the traces' first shown points decide.
    d->m_xy_chart->m_dclick_x = 0.0f;
    d->m_xy_chart->m_dclick_y = float(d->m_cycle_traces[1][0].m_y);
    wxCommandEvent click(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, Dialog::ID_XY_CHART);
    d->m_update_graph = false;
    d->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(d->m_cycles_list->GetSelection(), 2);
    EXPECT_TRUE(d->m_update_graph);

    // The artifact view picks the cycle under the point, in its group.
    d->m_graph_view = Dialog::VIEW_ARTIFACT;
    d->UpdateGraph();
    const int target = d->m_group_starts[1] + 1;
    const CECGClassifierData& cycle = d->m_classifier_data[size_t(target)];
    d->m_xy_chart->m_dclick_x =
        float((cycle.m_rate - d->m_artifact_x_min) / (d->m_artifact_x_max - d->m_artifact_x_min));
    d->m_xy_chart->m_dclick_y =
        float((cycle.m_r_amplitude - d->m_artifact_y_min) / (d->m_artifact_y_max - d->m_artifact_y_min));
    d->GetEventHandler()->ProcessEvent(click);
    // The first cycle with the same values wins: the test wave's cycles are alike.
    const int group = d->m_cycle_list->GetSelection();
    ASSERT_GE(group, 0);
    EXPECT_LE(d->m_group_starts[size_t(group)], target);

    // A dragged rectangle corner on the artifact view reaches its limit.
    d->m_xy_chart->m_polygon_points = d->m_artifact_polygon;
    d->m_xy_chart->m_active_cursor = 2;
    d->m_groups_changed = false;
    wxCommandEvent drag(wxEVT_ZVO_CHART_CURSORS_MOVE, Dialog::ID_XY_CHART);
    d->GetEventHandler()->ProcessEvent(drag);
    EXPECT_TRUE(d->m_groups_changed);
}

} // namespace
