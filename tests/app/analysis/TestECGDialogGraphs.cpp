// The analysis graph of the ECG dialog after Calculate: the ECG view's traces, average,
// markers and ranges, the artifact view's point sets and rectangle, the waterfall view.
#include "ECGDialogFixture.h"

#include "../../base/chart/BaseChartPixels.h"

#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CXYDataChart.h"

#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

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

} // namespace
