// The analysis graph of the ECG dialog after Calculate: the ECG view's traces, average,
// markers and ranges, the artifact view's point sets and rectangle, the waterfall view.
#include "ECGDialogFixture.h"

#include "../../base/chart/BaseChartPixels.h"

#include "AppResources.h"
#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CSetScaleDlg.h"
#include "CXYDataChart.h"
#include "ZvoCsvTable.h"
#include "ZvoScaleMenuIds.h"

#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Dialog = CECGcalculationsdialog;
using zvotest::ECGDialogTest;

// Groups of three cycles of the test wave, the first group shown with its second cycle
// selected.
Dialog* EcgGraphsCalculated(Dialog* d)
{
    d->m_document->GetDisplayWindow().SetCursorPositions(0, long(d->m_ecg_data.size()) - 1);
    // The pictures are laid out over the cycles that sensitivity 2 finds in the test wave.
    d->m_threshold_sensitivity_spin->SetValue(2);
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

// Whether a pixel of the colour lies within radius pixels of (x, y).
bool EcgGraphsColourNear(const wxImage& image, double x, double y, const wxColour& colour, int radius = 2)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = int(x) + dx;
            const int py = int(y) + dy;
            if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() &&
                charttest::SameColour(charttest::PixelAt(image, px, py), colour))
                return true;
        }
    return false;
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
        d->m_update_graph = false;
        d->OnAutoScaleXAxis(event);
        EXPECT_TRUE(d->m_update_graph);
        d->OnAutoScaleYAxis(event);
        EXPECT_TRUE(*v.x_auto);
        EXPECT_TRUE(*v.y_auto);
        // The ECG view starts again from the cycle window and the channel's range; the
        // others keep their ranges until the next drawing scales them.
        const bool ecg = v.view == Dialog::VIEW_ECG;
        EXPECT_EQ(*v.x_max, ecg ? d->m_avg_window_end : 100.0);
        EXPECT_EQ(*v.x_min, ecg ? d->m_avg_window_start : -100.0);
        EXPECT_EQ(*v.y_max, ecg ? d->m_ecg_display_channel->GetYMax() : 7.0);
        EXPECT_EQ(*v.y_min, ecg ? d->m_ecg_display_channel->GetYMin() : 2.0);
    }
}

// "Set Scale..." of the graph's value axis opens the set-scale dialog: the confirmed range
// becomes the axis's and the view stops autoscaling to keep it; Cancel changes nothing.
TEST_F(ECGGraphsTest, TheValueAxisSetScaleOpensTheDialog)
{
    Dialog* d = Calculated();
    d->m_graph_view = Dialog::VIEW_ARTIFACT;
    // The application connects its set-scale dialog when it starts.
    const CAxisPanel::SetScaleHook saved_hook = CAxisPanel::InstallSetScaleHook(&AppResources::SetScaleWithDialog);
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        d->m_artifact_autoscale_y = true;
        const double max = d->m_y_axis_panel->m_max;
        wxCommandEvent menu(wxEVT_MENU, ID_SET_SCALE);
        menu.SetEventObject(d->m_y_axis_panel);
        wxTEST_DIALOG(d->m_y_axis_panel->ProcessWindowEvent(menu),
                      zvotest::ExpectDriven<CSetScaleDlg>([&](CSetScaleDlg& scale) {
                          scale.m_max_text->SetValue("3");
                          scale.m_min_text->SetValue("-1");
                          return answer;
                      }));
        EXPECT_EQ(d->m_y_axis_panel->m_max, answer == wxID_OK ? 3.0 : max);
        zvotest::Settle();
        EXPECT_EQ(d->m_artifact_autoscale_y, answer != wxID_OK);
    }
    CAxisPanel::InstallSetScaleHook(saved_hook);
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

// Each view value leads to its own update; one the dialog does not know draws nothing.
TEST_F(ECGGraphsTest, UpdateGraphByView)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    d->m_graph_view = Dialog::VIEW_ECG;
    d->UpdateGraph();
    ASSERT_FALSE(d->m_cycle_traces.empty());
    EXPECT_EQ(d->m_xy_chart->m_cursor_mode, 1);
    d->m_graph_view = Dialog::VIEW_WATERFALL;
    d->UpdateGraph();
    EXPECT_EQ(d->m_xy_chart->m_series_styles.front(), 16);
    EXPECT_NE(d->m_xy_chart->m_cursor_mode, 4);
    d->m_graph_view = Dialog::VIEW_ARTIFACT;
    d->UpdateGraph();
    EXPECT_EQ(d->m_xy_chart->m_cursor_mode, 4); // the rectangle, on this view only
    const std::vector<std::vector<wxPoint2DDouble>*> artifact = d->m_xy_chart->m_xy_series;
    d->m_graph_view = 3;
    d->m_update_graph = true;
    d->UpdateGraph();
    EXPECT_FALSE(d->m_update_graph);
    EXPECT_EQ(d->m_graph_view, 3);
    EXPECT_EQ(d->m_xy_chart->m_xy_series, artifact);
    // Back on the ECG view the markers replace the rectangle.
    wxCommandEvent event;
    d->OnViewECGGraph(event);
    EXPECT_EQ(d->m_graph_view, Dialog::VIEW_ECG);
    EXPECT_EQ(d->m_xy_chart->m_cursor_mode, 1);
    EXPECT_EQ(d->m_xy_chart->m_num_cursors, 9);
}

// The shown part of the cycle window: the horizontal range limited to the window, its
// samples at the group's rate, the markers counted from its first sample; the cycle text of
// the selected cycle, or of the group's first one when none is selected.
TEST_F(ECGGraphsTest, HorizontalWindowMarkersAndCycleText)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    const double r = 1000.0;
    d->m_x_max = d->m_avg_window_end + 5;
    d->m_x_min = d->m_avg_window_start - 5;
    d->UpdateECGGraph();
    EXPECT_EQ(d->m_x_max, d->m_avg_window_end);
    EXPECT_EQ(d->m_x_min, d->m_avg_window_start);
    EXPECT_EQ(d->m_view_first_sample, 0);
    EXPECT_EQ(d->m_view_end_sample, int(d->m_avg_window_end * r - d->m_avg_window_start * r - 1.0));
    EXPECT_EQ(d->m_x_axis_panel->m_max, d->m_avg_window_end);
    EXPECT_EQ(d->m_x_axis_panel->m_min, d->m_avg_window_start);
    const size_t samples = d->m_cycle_waveforms[0].size();
    EXPECT_EQ(d->m_selected_trace.size(), std::min(samples, size_t(d->m_view_end_sample)));

    d->m_x_min = d->m_avg_window_start + 0.1;
    d->m_x_max = d->m_avg_window_start + 0.3;
    d->UpdateECGGraph();
    EXPECT_EQ(d->m_view_first_sample, int((d->m_x_min - d->m_avg_window_start) * r));
    EXPECT_EQ(d->m_view_end_sample, int(d->m_x_max * r - d->m_avg_window_start * r - 1.0));
    const int length = d->m_view_end_sample - d->m_view_first_sample;
    ASSERT_EQ(d->m_selected_trace.size(), size_t(length));
    EXPECT_DOUBLE_EQ(d->m_selected_trace.front().m_x, 0.0);
    EXPECT_DOUBLE_EQ(d->m_selected_trace.back().m_x, double(length - 1) / length);
    const double y1 =
        (d->m_cycle_waveforms[1][size_t(d->m_view_first_sample)] - d->m_y_min) / (d->m_y_max - d->m_y_min);
    EXPECT_DOUBLE_EQ(d->m_selected_trace.front().m_y, y1);
    const std::vector<double>& row = d->m_cycle_values[0];
    EXPECT_FLOAT_EQ(d->m_marker_x[0], float(row[CAutoMarkCalculation::ECG_ROW_P_BEGIN] - d->m_view_first_sample));

    const wxString note = d->m_artifact_note_text->GetValue();
    EXPECT_TRUE(note.StartsWith(d->m_classifier_data[1].GetCurrentCycleParameters()));
    EXPECT_TRUE(note.EndsWith("T-Amplitude: Maximum Value after R + QRSwidth/2 to Max RT duration \n"));
    d->m_cycles_list->SetSelection(wxNOT_FOUND);
    d->UpdateECGGraph();
    EXPECT_TRUE(d->m_artifact_note_text->GetValue().StartsWith(d->m_classifier_data[0].GetCurrentCycleParameters()));
    EXPECT_EQ(d->m_trace_positions, (std::vector<int>{1, 2}));
}

// The labels' heights: above a peak, below another point, limited to the graph; a marker off
// the averaged window keeps the previous label's height, 0 for the first.
TEST_F(ECGGraphsTest, MarkerLabelHeights)
{
    Dialog* d = Calculated();
    d->m_view_first_sample = 10;
    d->m_average_work.assign(100, 0.5f);
    d->m_average_work[20] = 1.0f;
    d->m_average_work[30] = 0.0f;
    d->m_y_min = 0;
    d->m_y_max = 1;
    struct Case
    {
        const char* what;
        std::vector<float> positions; // from the view's first sample
        std::vector<float> heights;
    };
    const Case cases[] = {
        {"peaks above, others below",
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0.45f, 0.55f, 0.45f, 0.45f, 0.55f, 0.45f, 0.45f, 0.55f, 0.45f}},
        {"limited to the graph", {20, 10, 10, 20, 10, 20, 20, 20, 20}, {0, 1, 0.95f, 0, 1, 0, 0, 0.05f, 0}},
        {"off the window",
         {-11, 0, 95, 0, 90, 0, -50, -11, 0},
         {0, 0.55f, 0.55f, 0.45f, 0.45f, 0.45f, 0.45f, 0.45f, 0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->m_marker_x = c.positions;
        d->UpdateMarkerTextLocations();
        ASSERT_EQ(d->m_marker_y.size(), 9u);
        for (size_t m = 0; m < 9; ++m)
            EXPECT_NEAR(d->m_marker_y[m], c.heights[m], 1e-6) << m;
    }
}

TEST_F(ECGGraphsTest, AverageViewBeforeAnyUpdateHandsOnlyEmptyTraces)
{
    Dialog* d = Open();
    wxCommandEvent event;
    d->OnViewAverageECGGraph(event);
    EXPECT_TRUE(d->m_show_average_only);
    EXPECT_EQ(d->m_graph_view, Dialog::VIEW_ECG);
    ASSERT_EQ(d->m_xy_chart->m_xy_series.size(), 4u);
    for (const std::vector<wxPoint2DDouble>* trace : d->m_xy_chart->m_xy_series)
        EXPECT_TRUE(trace->empty());
    EXPECT_EQ(d->m_graph_colours, (std::vector<wxColour>{*wxLIGHT_GREY, *wxLIGHT_GREY, *wxRED, *wxGREEN}));
    // The idle redraw keeps to the average until the ECG view is chosen again.
    d->m_classifier_changed = false;
    d->UpdateGraph();
    EXPECT_EQ(d->m_xy_chart->m_xy_series.size(), 4u);
}

// The waterfall's axes stand at 1.5 times the ECG view's maxima, whatever the waterfall's
// own ranges; its traces follow the ECG view's sample range and vertical range.
TEST_F(ECGGraphsTest, WaterfallAxesFollowTheEcgView)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    wxCommandEvent event;
    d->OnViewECGGraph(event);
    d->m_waterfall_y_max = 123;
    d->m_waterfall_x_max = 456;
    d->OnViewWaterFallGraph(event);
    EXPECT_DOUBLE_EQ(d->m_y_axis_panel->m_max, 1.5 * d->m_y_max);
    EXPECT_DOUBLE_EQ(d->m_y_axis_panel->m_min, d->m_y_min);
    EXPECT_DOUBLE_EQ(d->m_x_axis_panel->m_max, 1.5 * d->m_x_max);
    EXPECT_DOUBLE_EQ(d->m_x_axis_panel->m_min, d->m_x_min);
    ASSERT_FALSE(d->m_cycle_traces.empty());
    const std::deque<float>& first = d->m_average_cycles[0];
    ASSERT_EQ(d->m_cycle_traces[0].size(), size_t(d->m_view_end_sample - d->m_view_first_sample));
    const size_t j = size_t(d->m_view_first_sample) + 5;
    EXPECT_DOUBLE_EQ(d->m_cycle_traces[0][5].m_y, (first[j] - d->m_y_min) / (d->m_y_max - d->m_y_min));
    EXPECT_EQ(d->m_xy_chart->m_xy_series.size(), d->m_cycle_traces.size());
    EXPECT_EQ(d->m_xy_chart->m_xy_series[1], &d->m_cycle_traces[1]);
}

// The ECG view as the user sees it: the selected (black) cycle off the others, the red
// average, the green isoelectric line, the blue markers with their labels.
TEST_F(ECGGraphsTest, EcgViewPicture)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    d->m_xy_chart->SetSize(1000, 600);
    d->UpdateECGGraph();
    // The selected cycle is lifted by a quarter of the range and not averaged.
    const double lift = 0.25 * (d->m_y_max - d->m_y_min);
    d->m_classifier_data[1].m_state = 0;
    for (float& v : d->m_cycle_waveforms[1])
        v += float(lift);
    d->UpdateECGGraph();
    const wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    const double w = image.GetWidth();
    const double h = image.GetHeight();
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 600);
    charttest::KeepPicture(image, "ecg_view");
    const auto at = [&](const wxPoint2DDouble& p) { return wxPoint2DDouble(p.m_x * w, (1 - p.m_y) * h); };
    for (size_t k : {size_t(50), d->m_selected_trace.size() / 2, d->m_selected_trace.size() - 50}) {
        const wxPoint2DDouble s = at(d->m_selected_trace[k]);
        EXPECT_TRUE(EcgGraphsColourNear(image, s.m_x, s.m_y, *wxBLACK)) << k;
        const wxPoint2DDouble a = at(d->m_average_cycle_trace[k]);
        EXPECT_TRUE(EcgGraphsColourNear(image, a.m_x, a.m_y, *wxRED)) << k;
    }
    EXPECT_GT(charttest::CountOfColour(image, *wxLIGHT_GREY), 0);
    const int baseline = int((1 - d->m_baseline_trace[0].m_y) * h);
    EXPECT_GT(charttest::ColumnsOfColour(image, std::clamp(baseline, 1, 598), *wxGREEN).size() +
                  charttest::ColumnsOfColour(image, std::clamp(baseline + 1, 1, 598), *wxGREEN).size(),
              500u);
    int shown = 0;
    for (int m = 0; m < 9; ++m) {
        SCOPED_TRACE(m);
        const double x = d->m_xy_chart->m_cursor_fraction[m] * w;
        EXPECT_NEAR(x, d->m_marker_x[size_t(m)] * w / (d->m_view_end_sample - d->m_view_first_sample), 1);
        if (x < 1 || x > w - 2)
            continue; // a wave point the search did not find
        ++shown;
        size_t blue = 0;
        for (int c = int(x) - 1; c <= int(x) + 1; ++c)
            blue = std::max(blue, charttest::RowsOfColour(image, c, *wxBLUE).size());
        EXPECT_GT(blue, 200u);
    }
    EXPECT_GE(shown, 3);
    // The R label stands above the curve at its height.
    const double rx = d->m_xy_chart->m_cursor_fraction[4] * w;
    const double ry = (1 - d->m_marker_y[4]) * h;
    int ink = 0;
    for (int y = int(ry); y < int(ry) + 14 && y < 600; ++y)
        for (int x = int(rx) + 2; x < int(rx) + 14 && x < 1000; ++x)
            ink += charttest::IsDark(charttest::PixelAt(image, x, y)) ? 1 : 0;
    EXPECT_GT(ink, 3);
}

// The artifact view's picture: the points by state and the selected one, inside the blue
// rectangle of the limits.
TEST_F(ECGGraphsTest, ArtifactViewPicture)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    // A rejected cycle and an accepted one away from the others' common point.
    d->m_classifier_data[4].m_state = 0;
    d->m_classifier_data[4].m_rate += 10;
    d->m_classifier_data[7].m_rate += 20;
    d->m_xy_chart->SetSize(1000, 600);
    d->m_graph_view = Dialog::VIEW_ARTIFACT;
    d->UpdateGraph();
    const wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    charttest::KeepPicture(image, "ecg_artifact_view");
    const double w = image.GetWidth();
    const double h = image.GetHeight();
    ASSERT_EQ(d->m_artifact_polygon.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const wxPoint2DDouble& a = d->m_artifact_polygon[i];
        const wxPoint2DDouble& b = d->m_artifact_polygon[(i + 1) % 4];
        const double x = (a.m_x + b.m_x) / 2 * w;
        const double y = (1 - (a.m_y + b.m_y) / 2) * h;
        if (x >= 0 && x < w && y >= 0 && y < h)
            EXPECT_TRUE(EcgGraphsColourNear(image, x, y, *wxBLUE, 1)) << i;
    }
    ASSERT_EQ(d->m_rejected_points.size(), 1u);
    ASSERT_EQ(d->m_selected_points.size(), 1u);
    ASSERT_FALSE(d->m_accepted_points.empty());
    const wxPoint2DDouble fastest =
        *std::max_element(d->m_accepted_points.begin(), d->m_accepted_points.end(),
                          [](const wxPoint2DDouble& a, const wxPoint2DDouble& b) { return a.m_x < b.m_x; });
    for (const auto& [p, colour] : {std::make_pair(fastest, *wxGREEN), std::make_pair(d->m_rejected_points[0], *wxRED),
                                    std::make_pair(d->m_selected_points[0], *wxBLUE)}) {
        SCOPED_TRACE(colour.GetAsString().ToStdString());
        EXPECT_TRUE(EcgGraphsColourNear(image, p.m_x * w, (1 - p.m_y) * h, colour, 5));
    }
}

// The waterfall's picture: three checked groups at levels 0, 0.5 and 1 of the range, each
// 10 pixels right and up of the one before in an area 30 pixels smaller at the bottom left,
// in the hue of its level.
TEST_F(ECGGraphsTest, WaterfallPicture)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    d->m_xy_chart->SetSize(1000, 600);
    wxCommandEvent event;
    d->OnViewECGGraph(event);
    ASSERT_GE(d->m_average_cycles.size(), 4u);
    d->m_ecg_autoscale_y = false;
    d->m_y_min = 0;
    d->m_y_max = 1;
    for (unsigned k = 0; k < d->m_cycle_list->GetCount(); ++k)
        d->m_cycle_list->Check(k, k == 0 || k == 2 || k == 3);
    const float levels[] = {0.0f, 0.0f, 0.5f, 1.0f};
    for (size_t k = 0; k < 4; ++k)
        std::fill(d->m_average_cycles[k].begin(), d->m_average_cycles[k].end(), levels[k]);
    d->OnViewWaterFallGraph(event);
    const wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    charttest::KeepPicture(image, "ecg_waterfall");
    // Area 970 x 570 from row 30 down; trace n starts at column 10 n.
    struct Trace
    {
        wxColour colour;
        int row;
        int first_column;
    };
    const Trace traces[] = {{wxColour(0, 255, 0), 599, 0}, {wxColour(255, 255, 0), 305, 10}, {*wxRED, 10, 20}};
    for (const Trace& t : traces) {
        SCOPED_TRACE(t.colour.GetAsString().ToStdString());
        const std::vector<int> rows = charttest::RowsOfColour(image, 500, t.colour);
        ASSERT_FALSE(rows.empty());
        EXPECT_NEAR(rows.front(), t.row, 1.5);
        const std::vector<int> columns = charttest::ColumnsOfColour(image, rows.front(), t.colour);
        ASSERT_FALSE(columns.empty());
        EXPECT_NEAR(columns.front(), t.first_column, 1.5);
        EXPECT_NEAR(columns.back(), t.first_column + 970, 2.5);
    }
}

// Double clicks on the ECG view pick the cycle whose trace passes nearest the click's height
// at the clicked sample; the average-only view and the waterfall ignore them.
TEST_F(ECGGraphsTest, EcgDoubleClickPicks)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    d->m_cycles_list->SetSelection(0);
    d->UpdateECGGraph();
    ASSERT_EQ(d->m_trace_positions, (std::vector<int>{1, 2}));
    // Cycle 2 lies 0.2 above cycle 1 over the whole window.
    const double span = d->m_y_max - d->m_y_min;
    for (size_t j = 0; j < d->m_cycle_waveforms[2].size(); ++j)
        d->m_cycle_waveforms[2][j] = d->m_cycle_waveforms[1][j] + float(0.2 * span);
    d->m_ecg_autoscale_y = false;
    d->UpdateECGGraph();
    const int length = int(d->m_cycle_traces[0].size());
    const double k_scale = 1000.0 * (d->m_x_max - d->m_x_min) - 1;
    struct Case
    {
        const char* what;
        int view;
        bool average_only;
        double fx;
        double offset; // from cycle 1's trace at the clicked sample
        int selected;
    };
    const Case cases[] = {
        {"on cycle 1", 0, false, 0.5, 0.0, 1},        {"just under cycle 2", 0, false, 0.5, 0.15, 2},
        {"far above both", 0, false, 0.25, 5.0, 2},   {"beyond the best distance of 100", 0, false, 0.75, 200.0, 0},
        {"at the left edge", 0, false, 0.0, 0.19, 2}, {"beyond the traces", 0, false, 1.0 + 10.0 / length, 0.0, 0},
        {"average only", 0, true, 0.5, 0.2, 0},       {"waterfall", 2, false, 0.5, 0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->m_cycles_list->SetSelection(0);
        d->m_graph_view = c.view;
        d->m_show_average_only = c.average_only;
        const int k = std::min(int(k_scale * c.fx), length - 1);
        d->m_xy_chart->m_dclick_x = float(c.fx);
        d->m_xy_chart->m_dclick_y = float(d->m_cycle_traces[0][size_t(std::max(k, 0))].m_y + c.offset);
        d->m_update_graph = false;
        wxCommandEvent click(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, Dialog::ID_XY_CHART);
        d->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(d->m_cycles_list->GetSelection(), c.selected);
        EXPECT_EQ(d->m_update_graph, c.view == 0 && !c.average_only);
    }
    d->m_graph_view = Dialog::VIEW_ECG;
    d->m_show_average_only = false;

    // A real double click on the chart, reported through its event queue.
    d->m_xy_chart->SetSize(1000, 600);
    d->m_cycles_list->SetSelection(0);
    const wxPoint2DDouble p = d->m_cycle_traces[1][size_t(int(k_scale * 0.3))];
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    dclick.SetPosition(wxPoint(300, int((1 - p.m_y) * 600)));
    dclick.SetLeftDown(true);
    d->m_xy_chart->GetEventHandler()->ProcessEvent(dclick);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(d->m_cycles_list->GetSelection(), 2);
}

// The artifact view's double click picks the first cycle under the point and shows its group;
// a click away from every point changes nothing.
TEST_F(ECGGraphsTest, ArtifactDoubleClickPicks)
{
    Dialog* d = Calculated();
    d->m_classifier_changed = false;
    // Cycle 7 alone at a rate of its own.
    d->m_classifier_data[7].m_rate += 20;
    d->m_artifact_autoscale_x = d->m_artifact_autoscale_y = true;
    d->m_graph_view = Dialog::VIEW_ARTIFACT;
    d->UpdateGraph();
    const auto fraction = [](double v, double low, double high) { return float((v - low) / (high - low)); };
    const CECGClassifierData& cycle = d->m_classifier_data[7];
    struct Case
    {
        const char* what;
        double fx, fy;
        int group, cycle;
    };
    const double fx = fraction(cycle.m_rate, d->m_artifact_x_min, d->m_artifact_x_max);
    const double fy = fraction(cycle.m_r_amplitude, d->m_artifact_y_min, d->m_artifact_y_max);
    const Case cases[] = {
        {"on the point", fx, fy, 2, 1},
        {"within a hundredth", fx + 0.009, fy - 0.009, 2, 1},
        {"just beyond a hundredth", fx + 0.012, fy, 0, 0},
        {"nowhere", 0.999, 0.001, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->m_cycle_list->SetSelection(0);
        d->ShowCyclesInCurrentGroup();
        d->m_cycles_list->SetSelection(0);
        d->m_xy_chart->m_dclick_x = float(c.fx);
        d->m_xy_chart->m_dclick_y = float(c.fy);
        wxCommandEvent click(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, Dialog::ID_XY_CHART);
        d->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(d->m_cycle_list->GetSelection(), c.group);
        EXPECT_EQ(d->m_cycles_list->GetSelection(), c.cycle);
    }
}

// Pictures of the whole dialog on the screen, for a person to look at: the ECG view, the
// waterfall and the artifact view over the first minute of a real recording, taken when
// ZVO_ECG_SCREENSHOT_DIR names a folder.
TEST_F(ECGGraphsTest, ScreenPictures)
{
    wxString folder;
    if (!wxGetEnv(wxT("ZVO_ECG_SCREENSHOT_DIR"), &folder))
        GTEST_SKIP() << "ZVO_ECG_SCREENSHOT_DIR is not set";
    zvotest::CsvTable samples;
    ASSERT_TRUE(samples.Load(std::string(ZVO_TEST_SOURCE_DIR) + "/data/ecg/mitbih-100-0-10min.csv"));
    std::vector<double> lead = samples.Numbers("MLII_mV");
    lead.resize(360 * 60);
    zvotest::AddEcgRecording(
        document.doc, 360, int64_t(lead.size()), {wxT("MLII ECG")},
        [&](size_t, int64_t i) { return float(lead[size_t(i)]); }, 60.0);
    Dialog* d = Open();
    d->SetSize(0, 0, 1400, 1000);
    document.doc.GetDisplayWindow().SetCursorPositions(0, long(lead.size()) - 1);
    d->SetHumanParameters();
    d->m_threshold_sensitivity_spin->SetValue(10);
    d->m_average_spin->SetValue(10);
    d->m_classifier_changed = true;
    d->CalculateECGParameters();
    d->m_cycle_list->SetSelection(0);
    d->ShowCyclesInCurrentGroup();
    d->m_cycles_list->SetSelection(3);
    d->Show();
    const auto take = [&](const wxString& name) {
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(20);
        }
        const wxString path = folder + wxT("/") + name;
        std::vector<const wchar_t*> argv = {L"import", L"-window", L"root", path.wc_str(), nullptr};
        EXPECT_EQ(wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC), 0);
    };
    wxCommandEvent event;
    d->OnViewECGGraph(event);
    take(wxT("e75-ecg-view.png"));
    d->OnViewWaterFallGraph(event);
    take(wxT("e75-waterfall.png"));
    d->OnViewArtifactGraph(event);
    take(wxT("e75-artifact-view.png"));
}

} // namespace
