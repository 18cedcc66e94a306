// The redraw of a main-window chart panel: a host-0 panel 2,000 pixels wide with sixteen
// strips, each showing 1,000,000 points. Offline: every strip's stored picture drawn anew
// and the panel's strips put on the screen, over the values the strips showed before
// (PanelOfflineRedraw) and over values no strip has reduced yet, as after a scroll by one
// window or on opening a file (PanelOfflineRedrawNewSamples, its refill untimed). Live: one
// pass of the main window while the channels record at 100,000 samples per second with a
// 10 s window (the published window applied, UpdateOnlineGraphData, the strips on the
// screen). Unchanged: the panel's pass over the cursors with nothing changed
// (PanelRepaintUnchanged), after both cursors moved (PanelCursorsMoved), and the toolkit's
// repaint of every strip, as when the window is uncovered (PanelExposeUnchanged). The on-screen cases of the user's
// waits run at 1, 4 and 16 strips 2,000 pixels wide and at 16 strips 3,840 wide (arguments
// strips and width). Beside them the reference: sixteen polylines of 2,000 vertices stroked
// through a graphics context into a bitmap of the 16-strip panel's size, and the memory's
// bound on reading new samples: the same 64 MB of values in plain arrays, each column's
// extremes found with the same kernel on as many threads (AnchorPlainColumnExtremes; beside
// it StageNewSampleColumns, the same values in refilled deques read as the redraw reads
// them). The counter
// "paints" is the strip charts put on the screen per pass (by the toolkit's paints or by
// the panel itself), "columns_sent" the pixel columns of the pictures sent to the display
// per pass; the "IntoBitmaps" cases draw the same charts into bitmaps, without the screen;
// the on-screen cases wait until the X server has done what they sent it. The "Stage"
// cases time the steps of one offline redraw of the sixteen strips alone: the summaries
// made (once per new display values), the columns read from them, the runs written into
// the pictures, the pictures copied into bitmaps, and their way to the X server: whole, as
// the offline redraw sends them, after a live pass's shift (the display's copy shown
// from further on and the new columns sent), and the whole image pushed as a paint did
// before the pictures kept a display copy. Needs a display at least 3,900 by 1,800
// pixels: run under xvfb-run -a -s "-screen 0 4000x1800x24" (a smaller one skips the
// runs that do not fit).
#include "CChannelChart.h"
#include "CChannelUnitsSettings.h"
#include "CChartPicture.h"
#include "CDenseTraceRenderer.h"
#include "CDisplayChannel.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CTraceColumns.h"
#include "CTraceExtremesSummary.h"
#include "CZvoBaseChart.h"
#include "Dspl_Channel_info.h"
#include "PlurimondApp.h"
#include "ZvoAvailableCores.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/time.h>
#include <wx/utils.h>

#if defined(ZVO_BENCH_WITH_XLIB)
#include <X11/Xlib.h>
#include <cairo-xlib.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int PANEL_STRIPS = 16;
constexpr int PANEL_WIDTH = 2000;
constexpr int PANEL_HEIGHT = 1600;
// The height of one strip; a panel of n strips is n times as high.
constexpr int PANEL_STRIP_HEIGHT = PANEL_HEIGHT / PANEL_STRIPS;
constexpr int PANEL_POINTS = 1000000;
// Ten seconds at 100,000 samples per second, in a ring of twelve seconds.
constexpr int PANEL_LIVE_WINDOW = 1000000;
constexpr int PANEL_LIVE_RING = 1200000;
// 60 Hz passes at 100,000 samples per second.
constexpr int PANEL_LIVE_ADVANCE = 1667;
// The recording that new samples come from: four windows of each channel, shown one after
// the other (a scroll by one window, or another file of the same size).
constexpr int PANEL_SOURCE_WINDOWS = 4;

class CPanelBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreatePanelBenchApp()
{
    return new CPanelBenchApp;
}

// A frame holding the panel over sixteen display channels of the document's current view,
// each with 1,000,000 stored points and a ring of its own.
class CPanelBench
{
public:
    CPanelBench(int strips, int width)
        : m_strips(strips), m_width(width), m_units(strips), m_rings(strips), m_sources(strips)
    {
        std::mt19937 random(11);
        std::normal_distribution<float> noise(0.0f, 0.15f);
        CMainWinChView view;
        for (int i = 0; i < m_strips; ++i) {
            m_units[i].m_display_max = 1;
            m_units[i].m_display_min = -1;
            m_units[i].m_units = "mV";
            m_units[i].m_default_title = wxString::Format("A%d", i + 1);
            m_channels.push_back(std::make_unique<CDisplayChannel>(TestDisplayWindow(), i, 0, &m_units[i], nullptr));
            CDisplayChannel& channel = *m_channels.back();
            channel.m_mapped_index = i;
            channel.m_y_span = 2;
            channel.ReserveDataSize(PANEL_POINTS, 1);
            for (int k = 0; k < PANEL_POINTS; ++k)
                channel.AddData(0.5f * static_cast<float>(std::sin(k * 2e-5 + i)) + noise(random));
            for (int k = 0; k < PANEL_SOURCE_WINDOWS * PANEL_POINTS; ++k)
                m_sources[i].push_back(0.4f * static_cast<float>(std::sin(k * 7e-5 + 2 * i)) + noise(random));
            m_rings[i].resize(PANEL_LIVE_RING);
            for (int k = 0; k < PANEL_LIVE_RING; ++k)
                m_rings[i][k] = 0.5f * static_cast<float>(std::cos(k * 3e-5 + i)) + noise(random);
            Dspl_Channel_info entry(i);
            entry.m_p_dspl_channel = &channel;
            view.m_chart_channels.push_back(entry);
        }
        CPlxDocument& doc = *wxGetApp().GetDocument();
        doc.MainWindowViews().assign(1, view);
        doc.SetCurrentViewIndex(0);

        m_frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(0, 0), wxDefaultSize);
        const int height = m_strips * PANEL_STRIP_HEIGHT;
        m_panel = new CMainChartPanel(0, &doc, m_frame, CMainChartPanel::ID_MAIN_RECORDING_PANEL, wxDefaultPosition,
                                      wxSize(m_width, height));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->SetClientSize(m_width, height);
        m_frame->Show();
        m_frame->Layout();
        m_panel->ChangeView();
        for (int i = 0; i < m_panel->GetNumChannels(); ++i)
            m_panel->GetChannelChart(i)->m_chart->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
                ++m_paints;
                event.Skip();
            });
        TestDisplayWindow().m_num_data_points = PANEL_POINTS;
        m_panel->UpdateOfflineGraphData();
        m_panel->Update();
    }
    int Strips() const { return m_strips; }
    int Width() const { return m_width; }

    ~CPanelBench()
    {
        CPlxDocument& doc = *wxGetApp().GetDocument();
        doc.MainWindowViews().clear();
        m_frame->Destroy();
    }

    bool Fits() const
    {
        const wxRect screen = wxDisplay(0u).GetGeometry();
        return screen.GetWidth() >= m_frame->GetSize().GetWidth() &&
               screen.GetHeight() >= m_frame->GetSize().GetHeight();
    }

    // Every strip's stored picture drawn anew, then the panel painted: the toolkit's events
    // are dispatched until every strip has painted. False when the strips did not paint
    // within a second.
    bool OfflineRedraw()
    {
        m_panel->UpdateOfflineGraphData();
        return AwaitPaints();
    }

    // Every strip's display values replaced by the next window of its recording, as the
    // display pass does after a scroll or on opening a file: values no strip has seen.
    void ShowNextWindow()
    {
        m_source_window = (m_source_window + 1) % PANEL_SOURCE_WINDOWS;
        const size_t from = static_cast<size_t>(m_source_window) * PANEL_POINTS;
        for (int i = 0; i < m_strips; ++i) {
            m_channels[i]->BeginRefill(PANEL_POINTS, 1);
            m_channels[i]->AddData(m_sources[i], from, PANEL_POINTS);
            m_channels[i]->EndRefill();
        }
    }

    // The same drawing without the screen: every strip's chart rendered into a bitmap.
    void OfflineIntoBitmaps()
    {
        m_panel->UpdateOfflineGraphData();
        DrawChartsIntoBitmaps();
    }

    void StartLive()
    {
        for (int i = 0; i < m_strips; ++i)
            m_channels[i]->SetOnlineData(&m_rings[i], PANEL_LIVE_WINDOW, PANEL_LIVE_RING, nullptr);
        TestDisplayWindow().SetNumPoints(PANEL_LIVE_WINDOW, PANEL_LIVE_WINDOW);
        m_panel->OnRecordingStarted();
        // The windows wrap round the rings' end.
        m_live_start = PANEL_LIVE_RING - PANEL_LIVE_WINDOW / 2;
    }

    // One pass of the main window: the recording moved on by a 60 Hz frame's samples.
    void LivePass()
    {
        m_live_start += PANEL_LIVE_ADVANCE;
        TestDisplayWindow().PublishOnlineWindow(m_live_start, PANEL_LIVE_WINDOW, m_live_start);
        TestDisplayWindow().ApplyPublishedOnlineWindow();
        m_panel->UpdateOnlineGraphData();
    }

    bool LiveRedraw()
    {
        LivePass();
        return AwaitPaints();
    }

    void LiveIntoBitmaps()
    {
        LivePass();
        DrawChartsIntoBitmaps();
    }

    // The panel's pass over the cursors with nothing changed: every strip's chart put on
    // the screen from its kept picture, with the cursors drawn over it.
    bool RepaintUnchanged()
    {
        m_panel->OnCursorsChange();
        return AwaitPaints();
    }

    // Both cursors moved to the other of two places, then the panel's pass after it.
    bool CursorsMoved()
    {
        m_cursors_moved = !m_cursors_moved;
        const long third = PANEL_POINTS / 3;
        TestDisplayWindow().SetBothCursorsPointIndex(m_cursors_moved ? third : third / 2,
                                                     m_cursors_moved ? 2 * third : 5 * third / 2, false);
        m_panel->OnCursorsChange();
        return AwaitPaints();
    }

    // Every strip's chart repainted by the toolkit with nothing changed, as when the
    // window is uncovered: the toolkit's way to the screen alone.
    bool ExposeUnchanged()
    {
        for (int i = 0; i < m_panel->GetNumChannels(); ++i)
            Strip(i)->Refresh(false);
        return AwaitPaints();
    }

    void StopLive()
    {
        m_panel->OnRecordingStopped();
        for (int i = 0; i < m_strips; ++i)
            m_channels[i]->SetOnlineData(nullptr, 0, 0, nullptr);
        TestDisplayWindow().SetNumPoints(PANEL_POINTS, PANEL_POINTS);
    }

    // The strips' charts painted by the toolkit or put on the screen by the panel itself.
    int64_t Paints() const { return m_paints + m_panel->StripsPutOnScreen(); }

    bool AwaitPaints()
    {
        m_panel->Update();
        const wxLongLong deadline = wxGetLocalTimeMillis() + 1000;
        while (Paints() < m_awaited + m_strips) {
            if (wxGetLocalTimeMillis() > deadline)
                return false;
            wxTheApp->Yield(true);
        }
        m_awaited = Paints();
        SyncDisplay();
        return true;
    }

    // Waits until the X server has done all it was sent.
    void SyncDisplay()
    {
#if defined(ZVO_BENCH_WITH_XLIB)
        if (!m_display) {
            wxClientDC dc(m_panel->GetChannelChart(0)->m_chart);
            const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
            if (cr && cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_XLIB)
                m_display = cairo_xlib_surface_get_display(cairo_get_target(cr));
        }
        if (m_display)
            XSync(m_display, False);
#endif
    }

    // The frame's picture left on the screen for a while, for a screenshot: the path is
    // printed when it shows.
    void Screenshot(const wxString& path)
    {
        wxTheApp->Yield(true);
        SyncDisplay();
        std::printf("screenshot %s\n", static_cast<const char*>(path.utf8_str()));
        std::fflush(stdout);
        const wxLongLong until = wxGetLocalTimeMillis() + 3000;
        while (wxGetLocalTimeMillis() < until) {
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
    }

    wxWindow* Strip(int i) const
    {
        return m_panel->GetChannelChart(i)->m_chart;
    }

    void DrawChartsIntoBitmaps()
    {
        for (int i = 0; i < m_panel->GetNumChannels(); ++i) {
            const wxBitmap image = m_panel->GetChannelChart(i)->m_chart->GetBitmap();
            benchmark::DoNotOptimize(image.IsOk());
        }
    }

    int64_t TakePaints()
    {
        const int64_t paints = Paints() - m_taken;
        m_taken = Paints();
        m_awaited = m_taken;
        return paints;
    }

private:
    int m_strips;
    int m_width;
    std::vector<CChannelUnitsSettings> m_units;
    std::vector<std::deque<float>> m_rings;
    std::vector<std::deque<float>> m_sources;
    int m_source_window = 0;
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
    wxFrame* m_frame = nullptr;
    CMainChartPanel* m_panel = nullptr;
    int64_t m_paints = 0;
    int64_t m_awaited = 0;
    bool m_cursors_moved = false;
    int64_t m_taken = 0;
    int m_live_start = 0;
#if defined(ZVO_BENCH_WITH_XLIB)
    Display* m_display = nullptr;
#endif
};

CPanelBench* g_panel_bench = nullptr;

// The panel of the strips and width asked for, made anew when another one is asked for.
CPanelBench& PanelOf(int strips, int width)
{
    if (!g_panel_bench || g_panel_bench->Strips() != strips || g_panel_bench->Width() != width) {
        delete g_panel_bench;
        g_panel_bench = nullptr;
        wxTheApp->ProcessIdle();
        g_panel_bench = new CPanelBench(strips, width);
    }
    return *g_panel_bench;
}

// The panel of the run's arguments: strips, width.
CPanelBench& PanelOf(const benchmark::State& state)
{
    return PanelOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// The sizes of the scaling runs: 1, 4 and 16 strips 2,000 pixels wide, 16 strips 3,840 wide.
void PanelSizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"strips", "width"});
    for (const auto& [strips, width] : {std::pair{16, 2000}, {1, 2000}, {4, 2000}, {16, 3840}})
        bench->Args({strips, width});
}

// Every run reports the same counters (0 where a case has none to count), so that the
// reporters that write one table, CSV among them, take every run.
// "threads" is how many threads an offline redraw reads the strips' values on (one per core
// the process may use, at most one per strip; the GUI thread among them), 0 where none.
void ReportCounters(benchmark::State& state, double paints, double columns_sent, double threads = 0.0)
{
    const double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["paints"] = benchmark::Counter(paints / iterations);
    state.counters["columns_sent"] = benchmark::Counter(columns_sent / iterations);
    state.counters["threads"] = benchmark::Counter(threads);
}

void ReportPaints(benchmark::State& state, CPanelBench& panel, int64_t columns_before, double threads = 0.0)
{
    ReportCounters(state, static_cast<double>(panel.TakePaints()),
                   static_cast<double>(CChartPicture::ColumnsSent() - columns_before), threads);
}

double ReductionThreads(int strips)
{
    return static_cast<double>(std::min(static_cast<unsigned>(strips), ZvoAvailableCores()));
}

bool SkipUnlessFits(benchmark::State& state, const CPanelBench& panel)
{
    if (panel.Fits())
        return false;
    state.SkipWithError("the screen is smaller than the panel");
    ReportCounters(state, 0.0, 0.0);
    return true;
}

// Offline redraws on the screen, each after new_values(), untimed, when one is given.
void OfflineRedrawsOnScreen(benchmark::State& state, void (CPanelBench::*new_values)())
{
    CPanelBench& panel = PanelOf(state);
    if (SkipUnlessFits(state, panel))
        return;
    panel.TakePaints();
    const int64_t columns = CChartPicture::ColumnsSent();
    for (auto _ : state) {
        if (new_values) {
            state.PauseTiming();
            (panel.*new_values)();
            state.ResumeTiming();
        }
        if (!panel.OfflineRedraw()) {
            state.SkipWithError("the strips did not paint");
            break;
        }
    }
    ReportPaints(state, panel, columns, ReductionThreads(panel.Strips()));
    state.SetItemsProcessed(state.iterations() * panel.Strips() * int64_t{PANEL_POINTS});
}

void PanelOfflineRedraw(benchmark::State& state)
{
    OfflineRedrawsOnScreen(state, nullptr);
}
BENCHMARK(PanelOfflineRedraw)->Unit(benchmark::kMillisecond)->ArgNames({"strips", "width"})->Args({PANEL_STRIPS, PANEL_WIDTH});

// The redraw a user waits for after a scroll or on opening a file: every strip shows
// values it has not reduced before (the refill is not timed).
void PanelOfflineRedrawNewSamples(benchmark::State& state)
{
    OfflineRedrawsOnScreen(state, &CPanelBench::ShowNextWindow);
}
BENCHMARK(PanelOfflineRedrawNewSamples)->Unit(benchmark::kMillisecond)->Iterations(20)->Apply(PanelSizes);

void PanelOfflineNewSamplesIntoBitmaps(benchmark::State& state)
{
    CPanelBench& panel = PanelOf(PANEL_STRIPS, PANEL_WIDTH);
    for (auto _ : state) {
        state.PauseTiming();
        panel.ShowNextWindow();
        state.ResumeTiming();
        panel.OfflineIntoBitmaps();
    }
    ReportCounters(state, 0.0, 0.0, ReductionThreads(PANEL_STRIPS));
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_POINTS});
}
BENCHMARK(PanelOfflineNewSamplesIntoBitmaps)->Unit(benchmark::kMillisecond)->Iterations(20);

void PanelOfflineIntoBitmaps(benchmark::State& state)
{
    CPanelBench& panel = PanelOf(PANEL_STRIPS, PANEL_WIDTH);
    for (auto _ : state)
        panel.OfflineIntoBitmaps();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_POINTS});
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(PanelOfflineIntoBitmaps)->Unit(benchmark::kMillisecond);

void PanelLivePass(benchmark::State& state)
{
    CPanelBench& panel = PanelOf(state);
    if (SkipUnlessFits(state, panel))
        return;
    panel.StartLive();
    panel.TakePaints();
    const int64_t columns = CChartPicture::ColumnsSent();
    for (auto _ : state) {
        if (!panel.LiveRedraw()) {
            state.SkipWithError("the strips did not paint");
            break;
        }
    }
    ReportPaints(state, panel, columns);
    panel.StopLive();
    state.SetItemsProcessed(state.iterations() * panel.Strips() * int64_t{PANEL_LIVE_WINDOW});
}
BENCHMARK(PanelLivePass)->Unit(benchmark::kMillisecond)->Apply(PanelSizes);

// Unchanged strips repainted: by the panel's own pass (PanelRepaintUnchanged over the
// cursors as they are, PanelCursorsMoved after both moved), or by the toolkit
// (PanelExposeUnchanged, as when the window is uncovered).
void RepaintsUnchanged(benchmark::State& state, bool (CPanelBench::*repaint)())
{
    CPanelBench& panel = PanelOf(state);
    if (SkipUnlessFits(state, panel))
        return;
    panel.OfflineRedraw();
    panel.TakePaints();
    const int64_t columns = CChartPicture::ColumnsSent();
    for (auto _ : state) {
        if (!(panel.*repaint)()) {
            state.SkipWithError("the strips did not paint");
            break;
        }
    }
    ReportPaints(state, panel, columns);
    state.SetItemsProcessed(state.iterations() * panel.Strips());
}

void PanelRepaintUnchanged(benchmark::State& state)
{
    RepaintsUnchanged(state, &CPanelBench::RepaintUnchanged);
}
BENCHMARK(PanelRepaintUnchanged)->Unit(benchmark::kMillisecond)->Apply(PanelSizes);

void PanelCursorsMoved(benchmark::State& state)
{
    RepaintsUnchanged(state, &CPanelBench::CursorsMoved);
}
BENCHMARK(PanelCursorsMoved)->Unit(benchmark::kMillisecond)->Apply(PanelSizes);

void PanelExposeUnchanged(benchmark::State& state)
{
    RepaintsUnchanged(state, &CPanelBench::ExposeUnchanged);
}
BENCHMARK(PanelExposeUnchanged)->Unit(benchmark::kMillisecond)->Apply(PanelSizes);

void PanelLivePassIntoBitmaps(benchmark::State& state)
{
    CPanelBench& panel = PanelOf(PANEL_STRIPS, PANEL_WIDTH);
    panel.StartLive();
    for (auto _ : state)
        panel.LiveIntoBitmaps();
    panel.StopLive();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_LIVE_WINDOW});
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(PanelLivePassIntoBitmaps)->Unit(benchmark::kMillisecond);

// ---- The steps of one offline redraw of sixteen strips, one at a time.

constexpr int STAGE_HEIGHT = 96;
// A 60 Hz pass at 100,000 samples per second across 10 s in 2,000 columns.
constexpr int STAGE_LIVE_COLUMNS = 4;

class CStripStages
{
public:
    CStripStages()
        : m_values(PANEL_STRIPS), m_summaries(PANEL_STRIPS), m_columns(PANEL_STRIPS), m_pictures(PANEL_STRIPS)
    {
        std::mt19937 random(13);
        std::normal_distribution<float> noise(0.0f, 0.15f);
        for (int i = 0; i < PANEL_STRIPS; ++i) {
            for (int k = 0; k < PANEL_POINTS; ++k)
                m_values[i].push_back(0.5f * static_cast<float>(std::sin(k * 2e-5 + i)) + noise(random));
            m_summaries[i].Summarize(m_values[i], 1);
            m_pictures[i] = std::make_unique<CChartPicture>();
            m_pictures[i]->Ensure(PANEL_WIDTH, STAGE_HEIGHT);
        }
        m_grid.Ensure(PANEL_WIDTH, STAGE_HEIGHT);
        m_grid.Fill(0xffffffu);
        Columns();
        Raster();
    }

    void Summaries()
    {
        ++m_stamp;
        for (int i = 0; i < PANEL_STRIPS; ++i)
            m_summaries[i].Summarize(m_values[i], m_stamp);
    }
    void Columns()
    {
        const CTraceColumnGrid grid(PANEL_POINTS, PANEL_WIDTH);
        for (int i = 0; i < PANEL_STRIPS; ++i)
            zvochart::ColumnsOfSummary(m_summaries[i], PANEL_POINTS, grid, PANEL_WIDTH + 1, m_columns[i]);
    }
    void Raster()
    {
        const TraceRowMapping rows{-STAGE_HEIGHT / 2.0, STAGE_HEIGHT / 2.0};
        for (int i = 0; i < PANEL_STRIPS; ++i) {
            CChartPicture& picture = *m_pictures[i];
            picture.CopyColumns(m_grid, 0, PANEL_WIDTH);
            CDenseTraceRenderer renderer;
            renderer.Begin(picture.Pixels(), 0, PANEL_WIDTH);
            renderer.Add(m_columns[i], rows, 0xc80000u, 1);
            renderer.Finish();
            picture.Changed();
        }
    }
    void IntoBitmaps()
    {
        for (int i = 0; i < PANEL_STRIPS; ++i) {
            wxMemoryDC dc(m_bitmap);
            const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            m_pictures[i]->PaintOnto(gc.get());
        }
    }
    // Each picture onto its strip's window, through the display's copy.
    void ToDisplay(CPanelBench& panel, bool live)
    {
        for (int i = 0; i < PANEL_STRIPS; ++i) {
            CChartPicture& picture = *m_pictures[i];
            if (live) {
                picture.ShiftLeft(STAGE_LIVE_COLUMNS);
                picture.Changed(PANEL_WIDTH - STAGE_LIVE_COLUMNS, PANEL_WIDTH);
            } else {
                picture.Changed();
            }
            wxClientDC dc(panel.Strip(i));
            const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            picture.PaintOnto(gc.get());
        }
        panel.SyncDisplay();
    }
    // Each picture's whole image pushed onto its strip's window, without the display's copy,
    // as every paint sent it before.
    bool WholeImagesToDisplay(CPanelBench& panel)
    {
#if defined(ZVO_BENCH_WITH_XLIB)
        for (int i = 0; i < PANEL_STRIPS; ++i) {
            wxClientDC dc(panel.Strip(i));
            const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
            if (!cr)
                return false;
            const TracePixels pixels = m_pictures[i]->Pixels();
            cairo_surface_t* image = cairo_image_surface_create_for_data(
                pixels.data, CAIRO_FORMAT_RGB24, pixels.width, pixels.height, static_cast<int>(pixels.stride));
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(cr, 0, 0, pixels.width, pixels.height);
            cairo_fill(cr);
            cairo_surface_destroy(image);
        }
        panel.SyncDisplay();
        return true;
#else
        (void)panel;
        return false;
#endif
    }

private:
    std::vector<std::deque<float>> m_values;
    std::vector<CTraceExtremesSummary> m_summaries;
    std::vector<std::vector<TraceColumn>> m_columns;
    std::vector<std::unique_ptr<CChartPicture>> m_pictures;
    CChartPicture m_grid;
    wxBitmap m_bitmap{PANEL_WIDTH, STAGE_HEIGHT, 24};
    uint64_t m_stamp = 1;
};

CStripStages* g_stages = nullptr;

CStripStages& Stages()
{
    if (!g_stages)
        g_stages = new CStripStages;
    return *g_stages;
}

void StageSummaries(benchmark::State& state)
{
    CStripStages& stages = Stages();
    for (auto _ : state)
        stages.Summaries();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_POINTS});
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(StageSummaries)->Unit(benchmark::kMillisecond);

void StageColumns(benchmark::State& state)
{
    CStripStages& stages = Stages();
    for (auto _ : state)
        stages.Columns();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_WIDTH});
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(StageColumns)->Unit(benchmark::kMillisecond);

void StageRaster(benchmark::State& state)
{
    CStripStages& stages = Stages();
    for (auto _ : state)
        stages.Raster();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_WIDTH});
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(StageRaster)->Unit(benchmark::kMillisecond);

void StageBlitIntoBitmaps(benchmark::State& state)
{
    CStripStages& stages = Stages();
    for (auto _ : state)
        stages.IntoBitmaps();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS);
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(StageBlitIntoBitmaps)->Unit(benchmark::kMillisecond);

void ReportColumnsSent(benchmark::State& state, int64_t before)
{
    ReportCounters(state, 0.0, static_cast<double>(CChartPicture::ColumnsSent() - before));
}

void StageWholePicturesToTheXServer(benchmark::State& state)
{
    CStripStages& stages = Stages();
    const int64_t before = CChartPicture::ColumnsSent();
    for (auto _ : state)
        stages.ToDisplay(PanelOf(PANEL_STRIPS, PANEL_WIDTH), false);
    ReportColumnsSent(state, before);
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS);
}
BENCHMARK(StageWholePicturesToTheXServer)->Unit(benchmark::kMillisecond);

void StageLivePassToTheXServer(benchmark::State& state)
{
    CStripStages& stages = Stages();
    const int64_t before = CChartPicture::ColumnsSent();
    for (auto _ : state)
        stages.ToDisplay(PanelOf(PANEL_STRIPS, PANEL_WIDTH), true);
    ReportColumnsSent(state, before);
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS);
}
BENCHMARK(StageLivePassToTheXServer)->Unit(benchmark::kMillisecond);

void StageWholeImagesPushedToTheXServer(benchmark::State& state)
{
    CStripStages& stages = Stages();
    for (auto _ : state) {
        if (!stages.WholeImagesToDisplay(PanelOf(PANEL_STRIPS, PANEL_WIDTH))) {
            state.SkipWithError("no picture could be painted");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS);
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(StageWholeImagesPushedToTheXServer)->Unit(benchmark::kMillisecond);

// The reference: sixteen polylines of 2,000 vertices, one per strip's band, stroked
// through a graphics context into a bitmap of the panel's size.
void ReferenceSixteenPolylines(benchmark::State& state)
{
    wxBitmap target(PANEL_WIDTH, PANEL_HEIGHT, 24);
    std::vector<std::vector<wxPoint2DDouble>> lines(PANEL_STRIPS);
    const double band = static_cast<double>(PANEL_HEIGHT) / PANEL_STRIPS;
    for (int i = 0; i < PANEL_STRIPS; ++i)
        for (int x = 0; x < PANEL_WIDTH; ++x)
            lines[i].emplace_back(x, band * i + band / 2 + band * 0.4 * std::sin(x * 0.05 + i));
    for (auto _ : state) {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        gc->SetPen(wxPen(wxColour(200, 0, 0), 1));
        for (const std::vector<wxPoint2DDouble>& line : lines)
            gc->StrokeLines(line.size(), line.data());
    }
    benchmark::DoNotOptimize(target.IsOk());
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS);
    ReportCounters(state, 0.0, 0.0);
}
BENCHMARK(ReferenceSixteenPolylines)->Unit(benchmark::kMillisecond);

// The strips' columns found from new samples on as many threads as the redraw reads on
// (the calling thread among them), taking strips in turn: reduce(i) finds strip i's.
template <class Reduce> void ReduceStripsTogether(size_t strips, Reduce reduce)
{
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < strips; i = next++)
            reduce(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < static_cast<size_t>(ReductionThreads(static_cast<int>(strips))); ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();
}

// The same number of values as the redraw over new samples reads (16 strips of 1,000,000
// floats, 64 MB), rewritten before each pass (untimed) from a source of twice a strip's.
class CNewSampleStrips
{
public:
    CNewSampleStrips() : m_source(2 * PANEL_POINTS)
    {
        std::mt19937 random(3);
        std::normal_distribution<float> noise(0.0f, 0.15f);
        for (float& value : m_source)
            value = noise(random);
    }
    // The timed passes of reduce(i) over every strip i, each after the strips' values were
    // rewritten (untimed).
    template <class Strip, class Reduce>
    void TimePasses(benchmark::State& state, std::vector<Strip>& strips, Reduce reduce) const
    {
        int pass = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const auto from = m_source.begin() + static_cast<std::ptrdiff_t>(pass++ % 2) * PANEL_POINTS / 2;
            for (Strip& strip : strips)
                Refill(strip, from);
            state.ResumeTiming();
            ReduceStripsTogether(strips.size(), reduce);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(strips.size()) * int64_t{PANEL_POINTS});
        ReportCounters(state, 0.0, 0.0, ReductionThreads(static_cast<int>(strips.size())));
    }

private:
    static void Refill(std::vector<float>& strip, std::vector<float>::const_iterator from)
    {
        std::copy(from, from + PANEL_POINTS, strip.begin());
    }
    // As the display refills its values: emptied, then filled again.
    static void Refill(std::deque<float>& strip, std::vector<float>::const_iterator from)
    {
        strip.resize(0);
        strip.insert(strip.end(), from, from + PANEL_POINTS);
    }
    std::vector<float> m_source;
};

// The memory's bound on reading new samples: the values in plain arrays, each of 2,000
// columns' lowest and highest found with the panel's own kernel.
void AnchorPlainColumnExtremes(benchmark::State& state)
{
    const CNewSampleStrips values;
    std::vector<std::vector<float>> strips(PANEL_STRIPS, std::vector<float>(PANEL_POINTS));
    const CTraceColumnGrid grid(PANEL_POINTS, PANEL_WIDTH);
    std::vector<size_t> begins;
    for (int x = 0; x <= PANEL_WIDTH + 1; ++x)
        begins.push_back(static_cast<size_t>(std::clamp<int64_t>(grid.Begin(x), 0, PANEL_POINTS)));
    std::vector<std::vector<float>> lowest(PANEL_STRIPS, std::vector<float>(begins.size()));
    std::vector<std::vector<float>> highest = lowest;
    values.TimePasses(state, strips, [&](size_t i) {
        for (size_t x = 0; x + 1 < begins.size(); ++x)
            zvochart::PieceExtremes(strips[i].data() + begins[x], begins[x + 1] - begins[x], lowest[i][x],
                                    highest[i][x]);
    });
    benchmark::DoNotOptimize(lowest.data());
}
BENCHMARK(AnchorPlainColumnExtremes)->Unit(benchmark::kMillisecond)->Iterations(20);

// The strips' reading alone: the same values in deques refilled as the display refills
// its values, each strip's columns made as the redraw makes them.
void StageNewSampleColumns(benchmark::State& state)
{
    const CNewSampleStrips values;
    std::vector<std::deque<float>> strips(PANEL_STRIPS);
    const CTraceColumnGrid grid(PANEL_POINTS, PANEL_WIDTH);
    std::vector<std::vector<TraceColumn>> columns(PANEL_STRIPS);
    values.TimePasses(state, strips, [&](size_t i) {
        zvochart::ColumnsOfValues(strips[i], 0, PANEL_POINTS, grid, PANEL_WIDTH + 1, columns[i]);
    });
    benchmark::DoNotOptimize(columns.data());
}
BENCHMARK(StageNewSampleColumns)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreatePanelBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    // With ZVO_PANEL_SCREENSHOT set to a path prefix, the panel's stored and live pictures
    // stay on the screen for 3 s each, their paths printed (for a screenshot of the
    // display, as import -window root takes it), and no benchmark runs.
    if (const char* shot = std::getenv("ZVO_PANEL_SCREENSHOT")) {
        PanelOf(PANEL_STRIPS, PANEL_WIDTH).OfflineRedraw();
        g_panel_bench->Screenshot(wxString::FromUTF8(shot) + "_stored.png");
        g_panel_bench->StartLive();
        for (int pass = 0; pass < 30; ++pass)
            g_panel_bench->LiveRedraw();
        g_panel_bench->Screenshot(wxString::FromUTF8(shot) + "_live.png");
        g_panel_bench->StopLive();
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    delete g_stages;
    delete g_panel_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
