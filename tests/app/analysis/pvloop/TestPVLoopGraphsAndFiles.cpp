// The pressure-volume loop dialog's graphs, graph menu and axis ranges, the double-click
// that picks a loop, the occlusion files and the three text exports, on the recorded
// ventricle emptying beat by beat.
#include "PVLoopDialogFixture.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "COcclusionData.h"
#include "CSafeFileSave.h"
#include "CSetScaleDlg.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"

#include <wx/checklst.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include <clocale>
#include <cstdlib>
#include <algorithm>
#include <deque>
#include <functional>
#include <string>

namespace {

using zvotest::ExpectDriven;

// A folder of its own under the temporary folder, removed with what it holds.
struct ScratchFolder
{
    ScratchFolder()
    {
        const wxString file = wxFileName::CreateTempFileName(wxT("pvfiles"));
        wxRemoveFile(file);
        path = file;
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~ScratchFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }
    wxString File(const wxString& name) const { return path + wxFileName::GetPathSeparator() + name; }
    wxString path;
};

std::string FileText(const wxString& path)
{
    wxFFile file(path, wxT("rb"));
    std::string text;
    if (!file.IsOpened())
        return text;
    text.resize(size_t(file.Length()));
    file.Read(text.data(), text.size());
    return text;
}

// A file dialog answered with the path and the filter.
ExpectDriven<wxFileDialog> ChooseFile(const wxString& path, int filter = 0, wxString* default_name = nullptr)
{
    return ExpectDriven<wxFileDialog>([=](wxFileDialog& files) {
        if (default_name)
            *default_name = files.GetFilename();
        // The toolkit's chooser takes the path a little later (as zvotest::ExpectChosenFile),
        // and then the filter: the filter is chosen once the path shows.
        files.SetPath(path);
        const wxStopWatch waited;
        while (files.GetPath() != path && waited.Time() < 30000) {
            wxYield();
            wxMilliSleep(5);
        }
        files.SetFilterIndex(filter);
        while (files.GetFilterIndex() != filter && waited.Time() < 30000) {
            wxYield();
            wxMilliSleep(5);
        }
        return int(wxID_OK);
    });
}

ExpectDriven<CSetScaleDlg> Scale(const char* max, const char* min, int answer = wxID_OK)
{
    return ExpectDriven<CSetScaleDlg>([=](CSetScaleDlg& scale) {
        scale.m_max_text->SetValue(max);
        scale.m_min_text->SetValue(min);
        return answer;
    });
}

// The menus shown while it lives: ids, labels and whether checkable, none chosen.
struct MenuRecord
{
    struct Item
    {
        int id;
        wxString label;
        bool checkable;
        bool checked;
        bool enabled;
    };
    MenuRecord()
    {
        AppResources::InstallPopupMenuHook([this](wxWindow*, wxMenu& menu, const wxPoint&) {
            items.clear();
            for (const wxMenuItem* item : menu.GetMenuItems())
                items.push_back({item->GetId(), item->GetItemLabelText(), item->IsCheckable(),
                                 item->IsCheckable() && item->IsChecked(), item->IsEnabled()});
        });
    }
    ~MenuRecord() { AppResources::InstallPopupMenuHook(nullptr); }
    std::vector<Item> items;
};

class PVLoopGraphsTest : public PVLoopDialogTest
{
protected:
    // The occlusion run with its loops analysed.
    Dialog* OpenOcclusion()
    {
        Record(Occluded);
        Store({0, 1, 0, 3, 0}, {});
        Dialog* d = Open();
        EXPECT_GE(d->m_num_cycles, 8);
        return d;
    }
    static void View(Dialog* d, int view)
    {
        wxCommandEvent chosen(wxEVT_MENU, Dialog::ID_VIEW_PV_LOOPS + view);
        d->ProcessWindowEvent(chosen);
    }
    static void Menu(Dialog* d, int id)
    {
        wxCommandEvent chosen(wxEVT_MENU, id);
        d->ProcessWindowEvent(chosen);
    }
    static void Button(Dialog* d, int id)
    {
        wxCommandEvent pressed(wxEVT_BUTTON, id);
        d->ProcessWindowEvent(pressed);
    }
    // Whether the graph's picture holds a pixel of the colour.
    static bool GraphShows(Dialog* d, const wxColour& colour)
    {
        d->m_xy_chart->Refresh();
        d->m_xy_chart->Update();
        const wxImage image = d->CopyGraph().ConvertToImage();
        const unsigned char* rgb = image.GetData();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            if (rgb[3 * i] == colour.Red() && rgb[3 * i + 1] == colour.Green() && rgb[3 * i + 2] == colour.Blue())
                return true;
        return false;
    }
};

// ---- The graph menu and the views.

TEST_F(PVLoopGraphsTest, TheGraphMenuHasItsFifteenItemsInOrder)
{
    Dialog* d = OpenOcclusion();
    MenuRecord shown;
    wxCommandEvent pressed(wxEVT_BUTTON, Dialog::ID_GRAPH_MENU);
    d->ProcessWindowEvent(pressed);
    const std::vector<std::pair<int, const char*>> expected = {
        {10029, "Copy Graph"},
        {10053, "View PVLoops"},
        {10054, "View PRSW"},
        {10055, "View Max dp vs EDV"},
        {10056, "View PVA vs EDV"},
        {10057, "View PVA vs ESP"},
        {10058, "View E(t) vs Time"},
        {10059, "View Markers"},
        {10060, "Export E(t) vs Time data"},
        {10061, "Export Avg. Loop data"},
        {10062, "Export PVLoop data"},
        {10022, "Set X axis Scale"},
        {10023, "Set Y axis Scale"},
        {10024, "AutoScale the X axis"},
        {10025, "AutoScale the Y axis"},
    };
    ASSERT_EQ(shown.items.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(shown.items[k].id, expected[k].first) << k;
        EXPECT_EQ(shown.items[k].label, expected[k].second) << k;
        EXPECT_EQ(shown.items[k].checkable, k >= 13) << k;
        EXPECT_FALSE(shown.items[k].checked) << k;
        EXPECT_TRUE(shown.items[k].enabled) << k;
    }
}

TEST_F(PVLoopGraphsTest, EveryViewDrawsAtOnceItsSeriesColoursAndTitles)
{
    Dialog* d = OpenOcclusion();
    const wxColour black(0, 0, 0), grey(192, 192, 192), blue(0, 0, 255), red(255, 0, 0);
    // The loop view with the default list (loops, ES, ED, ESPVR, EDPVR): markers, Ees vs Ea
    // (an empty slot while unchecked), the loops, the selected loop, the two relations.
    View(d, Dialog::VIEW_PV_LOOPS);
    ASSERT_EQ(d->m_graph_series.size(), 6u);
    EXPECT_EQ(d->m_graph_markers, (std::vector<int>{0, 2, 3, 3, 3, 3}));
    EXPECT_EQ(d->m_graph_series[0]->size(), d->m_analysis.m_marker_pts.size());
    EXPECT_EQ(d->m_graph_series[2]->size(), d->m_analysis.m_loop_pts.size());
    EXPECT_EQ(d->m_graph_colours[2], d->m_display_colours[1]);
    EXPECT_EQ(d->m_graph_colours[3], d->m_display_colours[0]);
    EXPECT_EQ(d->m_graph_colours[4], d->m_display_colours[2]);
    EXPECT_EQ(d->m_y_axis_panel->m_title, "LVP (" + d->m_pressure_channel->m_units_settings->m_units + ")");
    EXPECT_EQ(d->m_y_axis_panel->m_max, d->m_y_max);
    EXPECT_EQ(d->m_x_axis_panel->m_min, d->m_x_min);
    EXPECT_TRUE(GraphShows(d, d->m_display_colours[1]));

    // Unchecking everything leaves the markers and the Ees vs Ea slot.
    for (unsigned i = 0; i < d->m_show_on_graph_checklist->GetCount(); ++i)
        d->m_show_on_graph_checklist->Check(i, false);
    d->DrawPVLoopGraph();
    EXPECT_EQ(d->m_graph_series.size(), 2u);

    struct Regression
    {
        int view;
        const std::vector<CycleGraphPoint>* points;
        const char* y_title;
    };
    const Regression regressions[] = {
        {Dialog::VIEW_PRSW, &d->m_analysis.m_prsw_pts, "SW (mmHg*uL)"},
        {Dialog::VIEW_DPMAX_EDV, &d->m_analysis.m_dpmax_edv_pts, "Max. dPdt"},
        {Dialog::VIEW_PVA_EDV, &d->m_analysis.m_pva_edv_pts, "PVA"},
        {Dialog::VIEW_PVA_ESP, &d->m_analysis.m_pva_esp_pts, "PVA"},
    };
    for (const Regression& r : regressions) {
        View(d, r.view);
        EXPECT_EQ(d->m_graph_view, r.view);
        ASSERT_EQ(d->m_graph_series.size(), 3u) << r.view;
        EXPECT_EQ(d->m_graph_series[0]->size(), r.points->size()) << r.view;
        EXPECT_EQ(d->m_graph_series[1], nullptr);
        EXPECT_EQ(d->m_graph_series[2]->size(), 100u) << r.view;
        EXPECT_EQ(d->m_graph_colours, (std::vector<wxColour>{black, grey, blue})) << r.view;
        EXPECT_TRUE(d->m_graph_markers.empty());
        EXPECT_EQ(d->m_y_axis_panel->m_title, r.y_title) << r.view;
        EXPECT_TRUE(GraphShows(d, blue)) << r.view;
    }
    EXPECT_EQ(d->m_x_axis_panel->m_title, "ESP (" + d->m_pressure_channel->m_units_settings->m_units + ")");
    d->m_volume_units_combo->SetSelection(Dialog::VOLUME_UNIT_ML);
    View(d, Dialog::VIEW_PRSW);
    EXPECT_EQ(d->m_y_axis_panel->m_title, "SW (mmHg*mL)");

    View(d, Dialog::VIEW_EMAX);
    ASSERT_EQ(d->m_graph_series.size(), 3u);
    EXPECT_EQ(d->m_graph_series[0], nullptr);
    EXPECT_EQ(d->m_graph_series[2]->size(), d->m_elastance.m_elastance_values.size());
    EXPECT_EQ(d->m_y_axis_panel->m_title, "E(t)");
    EXPECT_EQ(d->m_x_axis_panel->m_title, "Time from ED (msec)");
    EXPECT_GE(d->m_emax_ymax, d->m_elastance.m_emax_value);
    EXPECT_DOUBLE_EQ(d->m_x_axis_panel->m_max, d->m_elastance.m_emax_steps * 1000.0 / 1000.0);

    // The location view: no ECG chosen, so four series; the axis runs over the loop in ms.
    View(d, Dialog::VIEW_MARKERS);
    ASSERT_EQ(d->m_graph_series.size(), d->m_ecg_channel ? 5u : 4u);
    EXPECT_EQ(d->m_graph_colours[2], red);
    EXPECT_EQ(d->m_graph_colours[3], blue);
    EXPECT_EQ(d->m_x_axis_panel->m_title, "Time");
    EXPECT_DOUBLE_EQ(d->m_x_axis_panel->m_max, d->m_analysis.m_location_xmax);
    EXPECT_TRUE(GraphShows(d, red));
}

namespace {

// The chart's picture of what the dialog shows, as a chart with nothing kept draws it: a new
// chart of the same size given fresh copies of the series, the loop list's taken from the
// analysis.
wxImage FreshPicture(const CPVLoopCalculationsDialog& d)
{
    const CXYDataChart& kept = *d.m_xy_chart;
    auto* fresh = new CXYDataChart(kept.GetParent(), wxID_ANY, wxDefaultPosition, kept.GetSize());
    fresh->SetSize(kept.GetSize());
    wxSizeEvent sized(fresh->GetSize(), fresh->GetId());
    sized.SetEventObject(fresh);
    fresh->GetEventHandler()->ProcessEvent(sized);
    fresh->SetNumCursors(0, false, 1, false);
    fresh->m_graph_style = 6;
    // The grid follows the axes' ticks.
    fresh->m_x_axis_panel = kept.m_x_axis_panel;
    fresh->m_y_axis_panel = kept.m_y_axis_panel;
    std::deque<std::vector<wxPoint2DDouble>> copies;
    std::vector<std::vector<wxPoint2DDouble>*> series;
    for (const std::vector<wxPoint2DDouble>* s : kept.m_xy_series) {
        if (s != &d.m_kept_loop_points) {
            series.push_back(s ? &copies.emplace_back(*s) : nullptr);
            continue;
        }
        std::vector<wxPoint2DDouble>& loops = copies.emplace_back();
        for (const CycleGraphPoint& p : d.m_analysis.m_loop_pts)
            loops.emplace_back(p.x, p.y);
        series.push_back(&loops);
    }
    std::vector<wxColour> colours = kept.m_series_colours;
    fresh->UpdateData(series, colours, kept.m_series_styles);
    const wxImage image = fresh->GetBitmap().ConvertToImage();
    fresh->Destroy();
    return image;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * size_t(a.GetWidth()) * size_t(a.GetHeight()), b.GetData());
}

} // namespace

// The loop view keeps its copy of the loop list and the chart the pixels the loops cover:
// after every kind of step the kept picture is the one a chart with nothing kept draws, and
// the steps that change what shows change it.
TEST_F(PVLoopGraphsTest, TheKeptLoopViewShowsWhatAChartWithNothingKeptDraws)
{
    Dialog* d = OpenOcclusion();
    View(d, Dialog::VIEW_PV_LOOPS);
    CXYDataChart& chart = *d->m_xy_chart;
    chart.SetSize(240, 180);
    wxSizeEvent sized(chart.GetSize(), chart.GetId());
    sized.SetEventObject(&chart);
    chart.GetEventHandler()->ProcessEvent(sized);
    d->UpdateGraph();
    ASSERT_GT(d->m_analysis.m_loop_pts.size(), size_t(chart.m_width));
    struct Step
    {
        const char* name;
        std::function<void()> take;
        bool changes;
    };
    const Step steps[] = {
        {"painted again", [] {}, false},
        {"a pass giving the same loops", [d] { d->UpdateGraph(); }, false},
        {"a loop unchecked",
         [d] {
             d->m_cycle_list->Check(2, false);
             d->UpdateGraph();
         },
         true},
        {"checked again",
         [d] {
             d->m_cycle_list->Check(2, true);
             d->UpdateGraph();
         },
         true},
        {"another loop selected",
         [d] {
             d->m_cycle_list->SetSelection(4);
             d->UpdateGraph();
         },
         true},
        // Row 1 of the display sheet colours the loops.
        {"the loops' colour",
         [d] {
             d->m_display_colours[1] = wxColour(255, 0, 255);
             d->DrawPVLoopGraph();
         },
         true},
        {"ES markers hidden",
         [d] {
             d->m_show_on_graph_checklist->Check(Dialog::SHOW_ES, false);
             d->UpdateGraph();
         },
         true},
        {"the loops hidden",
         [d] {
             d->m_show_on_graph_checklist->Check(Dialog::SHOW_PV_LOOPS, false);
             d->UpdateGraph();
         },
         true},
        {"the loops shown",
         [d] {
             d->m_show_on_graph_checklist->Check(Dialog::SHOW_PV_LOOPS, true);
             d->UpdateGraph();
         },
         true},
        {"a smaller chart",
         [&chart] {
             chart.SetSize(200, 150);
             wxSizeEvent smaller(chart.GetSize(), chart.GetId());
             smaller.SetEventObject(&chart);
             chart.GetEventHandler()->ProcessEvent(smaller);
         },
         true},
        {"another view and back",
         [d] {
             View(d, Dialog::VIEW_PRSW);
             View(d, Dialog::VIEW_PV_LOOPS);
         },
         false},
        // The loop list written anew where it lay, one point of it moved a quarter of the
        // pressure axis: the dialog's copy and the chart's pixels follow it.
        {"a loop's point moved in place",
         [d] {
             std::vector<CycleGraphPoint>& loops = d->m_analysis.m_loop_pts;
             loops[loops.size() / 2].y += 0.25 * (d->m_y_max - d->m_y_min);
             ++d->m_analysis.m_loop_pts_epoch;
             d->DrawPVLoopGraph();
         },
         true},
        {"the same loops under a new epoch",
         [d] {
             ++d->m_analysis.m_loop_pts_epoch;
             d->DrawPVLoopGraph();
         },
         false},
        // The moved point's own pixels go with it.
        {"the point moved back",
         [d] {
             std::vector<CycleGraphPoint>& loops = d->m_analysis.m_loop_pts;
             loops[loops.size() / 2].y -= 0.25 * (d->m_y_max - d->m_y_min);
             ++d->m_analysis.m_loop_pts_epoch;
             d->DrawPVLoopGraph();
         },
         true},
        {"a new pressure scale",
         [d] {
             wxCommandEvent event;
             const std::string max = wxString::Format(wxT("%g"), 1.5 * d->m_y_max - 0.5 * d->m_y_min).ToStdString();
             const std::string min = wxString::Format(wxT("%g"), d->m_y_min).ToStdString();
             wxTEST_DIALOG(d->OnSetYScale(event), Scale(max.c_str(), min.c_str()));
             d->UpdateGraph();
         },
         true},
    };
    wxImage before = chart.GetBitmap().ConvertToImage();
    ASSERT_TRUE(SamePixels(before, FreshPicture(*d)));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.take();
        const wxImage kept = chart.GetBitmap().ConvertToImage();
        EXPECT_TRUE(SamePixels(kept, FreshPicture(*d)));
        EXPECT_EQ(!SamePixels(kept, before), step.changes);
        before = kept;
    }
}

TEST_F(PVLoopGraphsTest, AViewWithoutItsChannelsHasEmptyTitlesAndNothingInfinite)
{
    Dialog* d = OpenOcclusion();
    d->m_pressure_channel = nullptr;
    d->m_volume_channel = nullptr;
    for (int view = 0; view < Dialog::NUM_VIEWS; ++view)
        View(d, view);
    View(d, Dialog::VIEW_PV_LOOPS);
    EXPECT_EQ(d->m_y_axis_panel->m_title, " ()");
    // A display speed of 0 cannot give a time axis: 0 ... 1.
    const float speed = document.doc.GetDisplayWindow().m_current_display_speed;
    document.doc.GetDisplayWindow().m_current_display_speed = 0.0f;
    View(d, Dialog::VIEW_EMAX);
    EXPECT_EQ(d->m_x_axis_panel->m_max, 1.0);
    View(d, Dialog::VIEW_MARKERS);
    EXPECT_EQ(d->m_x_axis_panel->m_max, 1.0);
    document.doc.GetDisplayWindow().m_current_display_speed = speed;
    // No Emax: the E(t) axis tops out at 1.
    d->m_elastance.m_emax_value = 0.0;
    d->m_elastance.m_emin_value = 0.0;
    View(d, Dialog::VIEW_EMAX);
    EXPECT_EQ(d->m_emax_ymax, 1.0);
    EXPECT_EQ(d->m_emax_ymin, 0.0);
}

// ---- The axes.

TEST_F(PVLoopGraphsTest, EachViewKeepsItsOwnRangesAndFlags)
{
    Dialog* d = OpenOcclusion();
    wxCommandEvent event;
    for (int view = 0; view <= Dialog::VIEW_PVA_ESP; ++view) {
        View(d, view);
        const Dialog::AxisRange x = d->XRange();
        const Dialog::AxisRange y = d->YRange();
        ASSERT_NE(x.max, nullptr);
        const double x_max = *x.max, x_min = *x.min;
        d->m_update_graph = false;
        wxTEST_DIALOG(d->OnSetXScale(event), Scale("500", "-5", wxID_CANCEL));
        EXPECT_EQ(*x.max, x_max) << view;
        EXPECT_EQ(*x.min, x_min) << view;
        EXPECT_TRUE(*x.automatic) << view;
        EXPECT_TRUE(d->m_update_graph);
        wxTEST_DIALOG(d->OnSetXScale(event), Scale("500", "-5"));
        EXPECT_EQ(*x.max, 500.0) << view;
        EXPECT_EQ(*x.min, -5.0) << view;
        EXPECT_FALSE(*x.automatic) << view;
        wxTEST_DIALOG(d->OnSetYScale(event), Scale("300", "1"));
        EXPECT_EQ(*y.max, 300.0) << view;
        EXPECT_FALSE(*y.automatic) << view;
        // The range stays through the next pass.
        d->UpdateGraph();
        EXPECT_EQ(*x.max, 500.0) << view;
        EXPECT_EQ(*y.max, 300.0) << view;
        EXPECT_EQ(d->m_x_axis_panel->m_max, 500.0) << view;
        d->OnAutoScaleXAxis(event);
        d->OnAutoScaleYAxis(event);
        EXPECT_TRUE(*x.automatic) << view;
    }
    // The loop view's automatic range is the channels' display range at once.
    View(d, Dialog::VIEW_PV_LOOPS);
    wxTEST_DIALOG(d->OnSetXScale(event), Scale("500", "0"));
    d->OnAutoScaleXAxis(event);
    EXPECT_EQ(d->m_x_max, d->m_volume_channel->GetYMax());
    EXPECT_EQ(d->m_x_min, d->m_volume_channel->GetYMin());

    // The PRSW view keeps one X pair per abscissa.
    View(d, Dialog::VIEW_PRSW);
    d->m_prsw_choice->SetSelection(0);
    wxTEST_DIALOG(d->OnSetXScale(event), Scale("80", "20"));
    d->m_prsw_choice->SetSelection(1);
    wxTEST_DIALOG(d->OnSetXScale(event), Scale("90", "30"));
    EXPECT_EQ(d->m_analysis.m_prsw_xmax, 80.0);
    EXPECT_EQ(d->m_analysis.m_prsw_vmax_xmax, 90.0);
    EXPECT_EQ(d->m_analysis.m_prsw_vmax_xmin, 30.0);
    d->m_prsw_choice->SetSelection(0);

    // One PVA range: set in view 4, kept in view 3; auto in view 4 sets its own flag only.
    View(d, Dialog::VIEW_PVA_ESP);
    d->m_analysis.m_auto_y_pva_edv = d->m_analysis.m_auto_y_pva_esp = true;
    wxTEST_DIALOG(d->OnSetYScale(event), Scale("7000", "100"));
    EXPECT_FALSE(d->m_analysis.m_auto_y_pva_edv);
    EXPECT_FALSE(d->m_analysis.m_auto_y_pva_esp);
    View(d, Dialog::VIEW_PVA_EDV);
    EXPECT_EQ(d->m_y_axis_panel->m_max, 7000.0);
    View(d, Dialog::VIEW_PVA_ESP);
    d->OnAutoScaleYAxis(event);
    EXPECT_FALSE(d->m_analysis.m_auto_y_pva_edv);
    EXPECT_TRUE(d->m_analysis.m_auto_y_pva_esp);
    View(d, Dialog::VIEW_PVA_EDV);
    d->OnAutoScaleYAxis(event);
    EXPECT_TRUE(d->m_analysis.m_auto_y_pva_edv);

    // The panels' own ranges.
    View(d, Dialog::VIEW_DPMAX_EDV);
    d->m_x_axis_panel->m_max = 77.0;
    d->m_x_axis_panel->m_min = 11.0;
    d->OnXAxisScaleChanged(event);
    EXPECT_EQ(d->m_analysis.m_dpmax_edv_xmax, 77.0);
    EXPECT_FALSE(d->m_analysis.m_auto_x_dpmax_edv);

    // E(t): a Y range by the dialog, none for X; the markers: nothing at all.
    View(d, Dialog::VIEW_EMAX);
    d->OnSetXScale(event);
    wxTEST_DIALOG(d->OnSetYScale(event), Scale("4", "-1"));
    EXPECT_FALSE(d->m_auto_y_emax);
    View(d, Dialog::VIEW_EMAX);
    EXPECT_EQ(d->m_y_axis_panel->m_max, 4.0);
    d->OnAutoScaleYAxis(event);
    EXPECT_TRUE(d->m_auto_y_emax);
    View(d, Dialog::VIEW_MARKERS);
    d->m_update_graph = false;
    d->OnSetXScale(event);
    d->OnSetYScale(event);
    d->OnAutoScaleXAxis(event);
    EXPECT_TRUE(d->m_update_graph);
}

// ---- Picking a loop.

TEST_F(PVLoopGraphsTest, ADoubleClickOnACheckedLoopSelectsItInAnyView)
{
    Dialog* d = OpenOcclusion();
    const PVLoopGraphRange range = d->GraphRange();
    // A sample in the middle of loop 3, as fractions of the loop view.
    const int loop = 3;
    const size_t j = size_t((d->m_cycle_starts[loop] + d->m_cycle_starts[loop + 1]) / 2);
    auto click = [&](int view) {
        View(d, view);
        d->m_xy_chart->m_dclick_x = float(range.X(d->m_series.m_volume_data[j]));
        d->m_xy_chart->m_dclick_y = float(range.Y(d->m_series.m_pressure_data[j]));
        wxCommandEvent clicked(wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, Dialog::ID_XY_CHART);
        clicked.SetEventObject(d->m_xy_chart);
        d->m_xy_chart->GetEventHandler()->ProcessEvent(clicked);
    };
    d->m_cycle_list->SetSelection(0);
    d->m_update_graph = false;
    click(Dialog::VIEW_PRSW);
    // Beats a twentieth apart do not cross: loop 3 alone passes there.
    EXPECT_EQ(d->m_cycle_list->GetSelection(), loop);
    EXPECT_TRUE(d->m_update_graph);

    d->m_cycle_list->SetSelection(0);
    d->m_cycle_list->Check(loop, false);
    d->m_update_graph = false;
    click(Dialog::VIEW_PV_LOOPS);
    EXPECT_NE(d->m_cycle_list->GetSelection(), loop);
    EXPECT_FALSE(d->m_update_graph);
}

// ---- The occlusion files.

TEST_F(PVLoopGraphsTest, ASavedOcclusionFileLoadsBackIntoTheListsAndTheSheet)
{
    Dialog* d = OpenOcclusion();
    ScratchFolder folder;
    wxString default_name;
    wxTEST_DIALOG(Button(d, Dialog::ID_SAVE_OCCLUSION), ChooseFile(folder.File(wxT("run1.txt")), 0, &default_name));
    EXPECT_EQ(default_name, "OcclusionsSettings.zvoocc");
    const wxString path = folder.File(wxT("run1.zvoocc"));
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_FALSE(wxFileExists(folder.File(wxT("run1.txt"))));
    const std::string text = FileText(path);
    EXPECT_EQ(text.rfind("BEGIN_PVLOOP_OCCULUSION_SETTING\n  ESPVR: ", 0), 0u);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    COcclusionData set;
    ASSERT_TRUE(set.ReadFile(path));
    EXPECT_EQ(set.m_raw_pressure.size(), d->m_analysis.m_loop_pts.size());
    EXPECT_EQ(set.m_avg_pressure.size(), 1001u);
    EXPECT_EQ(set.m_avg_pressure.front(), set.m_avg_pressure.back());

    // Loading: the set's four items, the box back at "Current Data" and the set, row 6.
    d->m_use_occlusion_set = true;
    d->m_update_graph = false;
    wxTEST_DIALOG(Button(d, Dialog::ID_LOAD_OCCLUSION), ChooseFile(path));
    ASSERT_EQ(d->m_occlusion_sets.size(), 1u);
    EXPECT_FALSE(d->m_use_occlusion_set);
    EXPECT_TRUE(d->m_update_graph);
    ASSERT_EQ(d->m_show_on_graph_checklist->GetCount(), 13u);
    EXPECT_EQ(d->m_show_on_graph_checklist->GetString(9), "run1:Loops");
    EXPECT_EQ(d->m_show_on_graph_checklist->GetString(12), "run1:Avg");
    ASSERT_EQ(d->m_p0v0_source_choice->GetCount(), 2u);
    EXPECT_EQ(d->m_p0v0_source_choice->GetString(0), "Current Data");
    EXPECT_EQ(d->m_p0v0_source_choice->GetString(1), "run1");
    EXPECT_EQ(d->m_p0v0_source_choice->GetSelection(), 0);
    EXPECT_EQ(d->m_display_table->GetNumberRows(), 7);

    // The loop view draws the checked items of the set in its sheet colour, in list order.
    d->m_show_on_graph_checklist->Check(12, true);
    d->m_show_on_graph_checklist->Check(9, true);
    d->m_display_colours[6] = wxColour(10, 200, 30);
    View(d, Dialog::VIEW_PV_LOOPS);
    ASSERT_EQ(d->m_occlusion_curves.size(), 2u);
    EXPECT_EQ(d->m_occlusion_curves[0].size(), set.m_raw_pressure.size());
    EXPECT_EQ(d->m_occlusion_curves[1].size(), 1001u);
    EXPECT_EQ(d->m_graph_colours[2], wxColour(10, 200, 30));
    EXPECT_EQ(d->m_graph_markers[2], 3);

    // A second load re-applies the texts, keeps the marks and appends four more.
    wxTEST_DIALOG(Button(d, Dialog::ID_LOAD_OCCLUSION), ChooseFile(path));
    EXPECT_EQ(d->m_show_on_graph_checklist->GetCount(), 17u);
    EXPECT_TRUE(d->m_show_on_graph_checklist->IsChecked(9));
    EXPECT_FALSE(d->m_show_on_graph_checklist->IsChecked(13));
    EXPECT_EQ(d->m_display_table->GetNumberRows(), 8);

    // Choosing the set takes its relations, A and C and V0.
    const double v0 = set.m_v0_intercept;
    d->m_relations.m_v0 = 1234.0;
    Select(d->m_p0v0_source_choice, 1);
    EXPECT_TRUE(d->m_use_occlusion_set);
    EXPECT_EQ(d->m_relations.m_v0, v0);
    EXPECT_EQ(d->m_relations.m_espvr_text, set.m_espvr_text);
    double a = 0.0, c = 0.0;
    PVLoopOcclusionChoice::ReferenceEdpvr(set.m_edpvr_text, a, c);
    EXPECT_EQ(d->m_ref_edpvr_a, a);
    Select(d->m_p0v0_source_choice, 0);
    EXPECT_FALSE(d->m_use_occlusion_set);
}

TEST_F(PVLoopGraphsTest, BadOcclusionFilesAndSetsWithoutV0AreReported)
{
    Dialog* d = OpenOcclusion();
    ScratchFolder folder;
    const wxString bad = folder.File(wxT("bad.zvoocc"));
    {
        wxFFile file(bad, wxT("wb"));
        file.Write(wxString(wxT("BEGIN_PVLOOP_OCCULUSION_SETTING\n  EDPVR: V: \n")));
    }
    zvotest::DialogRecord boxes;
    d->m_use_occlusion_set = true;
    wxTEST_DIALOG(Button(d, Dialog::ID_LOAD_OCCLUSION), ChooseFile(bad), zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Error Loading Occlusion File");
    EXPECT_EQ(boxes.captions[0], "Load Occlusion File");
    EXPECT_TRUE(d->m_occlusion_sets.empty());
    EXPECT_FALSE(d->m_use_occlusion_set);
    EXPECT_EQ(d->m_show_on_graph_checklist->GetCount(), 9u);

    COcclusionData set;
    set.m_occlusion_name = wxT("old");
    set.m_edpvr_text = wxT(" 2.500000*exp(0.030000*V)");
    d->m_occlusion_sets.push_back(set);
    d->m_p0v0_source_choice->Append(wxT("old"));
    d->m_relations.m_v0 = 3.0;
    wxTEST_DIALOG(Select(d->m_p0v0_source_choice, 1), zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1], "No V0 saved in file, using current V0");
    EXPECT_EQ(boxes.captions[1], "Invalid V0");
    EXPECT_EQ(d->m_relations.m_v0, 3.0);
    EXPECT_EQ(d->m_ref_edpvr_a, 2.5);
    EXPECT_EQ(d->m_ref_edpvr_c, 0.0);
    EXPECT_TRUE(d->m_use_occlusion_set);
}

TEST_F(PVLoopGraphsTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    Dialog* d = OpenOcclusion();
    ScratchFolder folder;
    const wxString path = folder.File(wxT("kept.zvoocc"));
    {
        wxFFile file(path, wxT("wb"));
        file.Write(wxString(wxT("old contents\n")));
    }
    // A folder where the temporary file must go: creating it fails, also for root.
    ASSERT_TRUE(wxFileName::Mkdir(CSafeFileSave::TemporaryPath(path)));
    zvotest::DialogRecord boxes;
    wxTEST_DIALOG(Button(d, Dialog::ID_SAVE_OCCLUSION), ChooseFile(path), zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].StartsWith("Error: Opening File for Writing")) << boxes.messages[0];
    EXPECT_TRUE(boxes.messages[0].EndsWith(path));
    EXPECT_EQ(boxes.captions[0], "Error Dialog");
    EXPECT_EQ(FileText(path), "old contents\n");
    wxFileName::Rmdir(CSafeFileSave::TemporaryPath(path));

    // A name whose adjusted form exists asks first; "No" writes nothing.
    const wxString typed = folder.File(wxT("kept.txt"));
    wxTEST_DIALOG(Button(d, Dialog::ID_SAVE_OCCLUSION), ChooseFile(typed), zvotest::ExpectBox(&boxes, wxNO));
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(FileText(path), "old contents\n");
    wxTEST_DIALOG(Button(d, Dialog::ID_SAVE_OCCLUSION), ChooseFile(typed), zvotest::ExpectBox(&boxes, wxYES));
    EXPECT_EQ(FileText(path).rfind("BEGIN_PVLOOP_OCCULUSION_SETTING\n", 0), 0u);
}

// ---- The exports.

TEST_F(PVLoopGraphsTest, TheExportsWriteTheirTitlesRowsAndForms)
{
    Dialog* d = OpenOcclusion();
    ScratchFolder folder;
    wxString name;
    // The average loop of the loops checked now, with "Average Loop" unchecked.
    d->m_avg_loop_pts.clear();
    // The filter decides the separator of a name whose extension no format offers.
    const wxString avg = folder.File(wxT("avg.dat"));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_AVG_LOOP), ChooseFile(avg, 0, &name));
    // The default name shown carries the extension of the filter selected.
    EXPECT_EQ(name, "Avg_PVLOOP_Data.txt");
    const wxArrayString lines = wxSplit(wxString::FromUTF8(FileText(avg)), '\n', '\0');
    // Title, sampling, column, 1001 rows, the empty line and the end.
    ASSERT_EQ(lines.size(), 1001u + 5u);
    EXPECT_EQ(lines[0], "Average PV Loop Export ");
    EXPECT_EQ(lines[1], "Sampling Speed: 1000");
    EXPECT_EQ(lines[2], "Pressure \t Volume");
    EXPECT_EQ(wxString(lines[3]).Trim(false), lines[1003]);
    EXPECT_NE(lines[4].Find('\t'), wxNOT_FOUND);

    const wxString emax = folder.File(wxT("emax.dat"));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_EMAX), ChooseFile(emax, 1, &name));
    EXPECT_EQ(name, "EMax_Export_Data.txt");
    const std::string text = FileText(emax);
    EXPECT_EQ(text.rfind("E(t) Vs Time Export \nSampling Speed: 1000\nTime(ms) , E(t)\n 0,", 0), 0u) << text;
    EXPECT_EQ(text.find('\t'), std::string::npos);

    const wxString loops = folder.File(wxT("loops.txt"));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_PV_LOOP), ChooseFile(loops, 0, &name));
    EXPECT_EQ(name, "Selected_PVLOOP_Data.txt");
    EXPECT_EQ(wxSplit(wxString::FromUTF8(FileText(loops)), '\n', '\0').size(), d->m_analysis.m_loop_pts.size() + 5u);
}

// Writes the occlusion file and the exports for the outside check of
// tests/tools/test_pvloop_files.py, under a decimal comma when the machine has one.
TEST_F(PVLoopGraphsTest, ExportedFilesForTheOutsideCheck)
{
    const char* folder = std::getenv("ZVO_PVLOOP_EXPORT_DIR");
    if (!folder)
        GTEST_SKIP() << "no export folder asked for";
    Dialog* d = OpenOcclusion();
    d->m_show_on_graph_checklist->Check(Dialog::SHOW_AVERAGE_LOOP, true);
    d->UpdateGraph();
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    const std::string before = saved ? saved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const wxString base = wxString::FromUTF8(folder) + wxFileName::GetPathSeparator();
    wxTEST_DIALOG(Button(d, Dialog::ID_SAVE_OCCLUSION), ChooseFile(base + wxT("run.zvoocc")));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_EMAX), ChooseFile(base + wxT("emax.txt"), 0));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_EMAX), ChooseFile(base + wxT("emax.csv"), 1));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_AVG_LOOP), ChooseFile(base + wxT("avg.txt"), 0));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_AVG_LOOP), ChooseFile(base + wxT("avg.csv"), 1));
    wxTEST_DIALOG(Menu(d, Dialog::ID_EXPORT_PV_LOOP), ChooseFile(base + wxT("loops.csv"), 1));
    std::setlocale(LC_NUMERIC, before.c_str());
    // What the files must hold, for the check to compare.
    wxFFile expected(base + wxT("expected.txt"), wxT("wb"));
    expected.Write(wxString::Format("%zu %zu %zu\n", d->m_analysis.m_loop_pts.size(), d->m_avg_loop_pts.size(),
                                    d->m_elastance.m_elastance_values.size()));
}

} // namespace
