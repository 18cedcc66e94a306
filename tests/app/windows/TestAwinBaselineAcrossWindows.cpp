// The baseline span set in the analysis window's dialog is one for every window: the
// analysis window's strips, the scope window's strips and the analysis-function row on the
// FFT window's trace all take the baseline of their values from it. Cancel stores nothing.
#include "../frame/FrameTestSupport.h"

#include "../document/MemoryBlocksDocument.h"
#include "BaselineDialogAnswer.h"
#include "CAnalysisWindow.h"
#include "CChannelChart.h"
#include "CDisplayChannel.h"
#include "CFFTWindow.h"
#include "CMainChartPanel.h"
#include "CPlxDocument.h"
#include "CScopeWindow.h"
#include "CXYwinChart.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/testing.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace baseline_across_windows {
namespace {

using zvotest::ExpectBaseline;

constexpr int SCOPE_MULTIPLE = 2;
constexpr int BASELINE_FN = 20122;     // " Baseline"
constexpr int MAX_BASELINE_FN = 20118; // "Max-Baseline"
constexpr double SPEED = 1000;
constexpr int64_t POINTS = 4000;
// The cursors: far enough apart for the FFT window's spectrum at its first resolution.
constexpr long C1 = 1000;
constexpr long C2 = 3000;

enum class Host
{
    Analysis,
    Scope,
    FFT,
};

std::string HostName(Host host)
{
    switch (host) {
    case Host::Analysis:
        return "AnalysisWindow";
    case Host::Scope:
        return "ScopeWindow";
    default:
        return "FFTWindowTrace";
    }
}

void PrintTo(Host host, std::ostream* out)
{
    *out << HostName(host);
}

// A ramp (sample i holds i) of POINTS samples at SPEED, in the chart mode or, for the
// scope window, as two sweeps; the functions " Baseline" and "Max-Baseline"; the analysis
// window that owns the dialog, and the window under test over the same document.
class BaselineAcrossWindowsTest : public ::testing::TestWithParam<Host>
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        saved_functions = doc->GetAwinFnMap();
        saved_baseline = TestDisplayWindow().m_awin_baseline;
        saved_cursors = TestDisplayWindow().m_num_cursors;
        saved_display = {doc->DisplayStart(), doc->DisplayTime()};
        doc->GetAwinFnMap().clear();
        doc->AddReplaceAwinFn(-1, BASELINE_FN);
        doc->AddReplaceAwinFn(-1, MAX_BASELINE_FN);
        TestDisplayWindow().m_awin_baseline = 0;

        const zvotest::MemoryBlock ramp{SPEED, POINTS, 0, {}, zvotest::MemoryBlock::RAMP};
        zvotest::FillMemoryBlocks(*doc, std::vector<zvotest::MemoryBlock>(GetParam() == Host::Scope ? 2 : 1, ramp),
                                  SPEED);
        if (GetParam() == Host::Scope) {
            doc->DataModule().GetAcquisitionSettings().m_acquisition_mode = SCOPE_MULTIPLE;
            doc->DataModule().UpdateTotalRecordingTime();
            doc->SetCurrentSweepIndex(0);
            // The whole sweep on display, whatever an earlier window left.
            doc->SetDisplayStart(0);
            doc->SetDisplayTimeValue(double(POINTS) / SPEED);
            doc->SetSweepDisplayStart(0);
            doc->SetSweepTimeOffset(0);
        } else {
            doc->DataModule().UpdateTotalRecordingTime();
            doc->SetDisplayStart(0);
            ASSERT_EQ(doc->SetDisplayTime(double(POINTS) / SPEED), 0);
        }
        TestDisplayWindow().m_num_cursors = 2;
        SetCursors();

        frame = new wxFrame(nullptr, wxID_ANY, wxT("Analysis"), wxDefaultPosition, wxSize(1000, 700));
        analysis = new CAnalysisWindow(doc, frame, ID_ANALYSIS_WINDOW);
        frame->Show();
        if (GetParam() == Host::Scope) {
            host_frame = new wxFrame(nullptr, wxID_ANY, wxT("Scope"), wxDefaultPosition, wxSize(1000, 700));
            scope = new CScopeWindow(doc, host_frame, ID_SCOPE_WINDOW);
        } else if (GetParam() == Host::FFT) {
            host_frame = new wxFrame(nullptr, wxID_ANY, wxT("FFT"), wxDefaultPosition, wxSize(1000, 700));
            fft = new CFFTWindow(doc, host_frame, 11192);
        }
        if (host_frame)
            host_frame->Show();
        zvotest::Settle();
        // The window loads its display on its first redraw: the cursors are placed after it.
        Activate();
        SetCursors();
        CursorsMoved();
        zvotest::Settle();
    }
    void TearDown() override
    {
        delete host_frame;
        delete frame;
        doc->GetAwinFnMap() = saved_functions;
        doc->SetSweepGroupVector({});
        doc->SetCurrentSweepIndex(-1);
        doc->SetDisplayStart(saved_display.first);
        doc->SetDisplayTimeValue(saved_display.second);
        TestDisplayWindow().m_awin_baseline = saved_baseline;
        TestDisplayWindow().m_cursor1_point_index = -1;
        TestDisplayWindow().m_cursor2_point_index = -1;
        TestDisplayWindow().m_num_cursors = saved_cursors;
        restore.reset();
        zvotest::Settle();
    }

    static void SetCursors()
    {
        long first = C1;
        long second = C2;
        TestDisplayWindow().SetCursorPosition(first, second);
    }
    // What the main frame does when it brings the window to the front, and the redraw
    // that follows on the next idle pass (where the window loads its display).
    void Activate()
    {
        CCentreWindow* host = analysis;
        if (scope) {
            scope->ActivateWindow();
            host = scope;
        } else if (fft) {
            fft->ActivateWindow();
            host = fft;
        } else {
            analysis->ActivateWindow();
        }
        host->UpdateGraph(true);
        zvotest::Settle();
    }
    // What the window does when its trace reports moved cursors.
    void CursorsMoved()
    {
        if (scope)
            scope->m_chart_panel->OnCursorsChange();
        else if (fft)
            fft->TimeCursorsChange();
        else
            analysis->CursorsChanged();
    }
    // The row of function values the window shows, and the channel it is computed from.
    wxGrid* Row() const
    {
        if (fft)
            return fft->m_xy_chart->m_fn_grid;
        CMainChartPanel* strips = scope ? scope->m_chart_panel : analysis->m_chart_panel;
        return strips->GetNumChannels() > 0 ? strips->GetChannelChart(0)->m_fn_grid : nullptr;
    }
    const CDisplayChannel* Channel() const
    {
        if (fft)
            return fft->m_xy_chart->GetDsplChannel();
        CMainChartPanel* strips = scope ? scope->m_chart_panel : analysis->m_chart_panel;
        return strips->GetNumChannels() > 0 ? strips->GetChannelChart(0)->m_p_display_channel : nullptr;
    }
    static double Shown(wxGrid* row, int column)
    {
        double value = 0;
        EXPECT_TRUE(row->GetColLabelValue(column).ToDouble(&value)) << row->GetColLabelValue(column);
        return value;
    }
    void Parameters(const char* answer, int button)
    {
        wxCommandEvent event(wxEVT_MENU, CAnalysisWindow::ID_PARAMETERS_MENU);
        event.SetEventObject(analysis);
        wxTEST_DIALOG(analysis->ProcessWindowEvent(event), ExpectBaseline(answer, &shown, button));
    }

    zvotest::AppEnvironment environment;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    std::vector<FN_STRUCT> saved_functions;
    float saved_baseline = 0;
    int saved_cursors = 1;
    std::pair<double, double> saved_display; // start and length
    wxFrame* frame = nullptr;
    wxFrame* host_frame = nullptr;
    CAnalysisWindow* analysis = nullptr;
    CScopeWindow* scope = nullptr;
    CFFTWindow* fft = nullptr;
    wxString shown;
};

TEST_P(BaselineAcrossWindowsTest, ValuesFollowTheSpanSetInTheAnalysisWindowsDialog)
{
    const CDisplayChannel* channel = Channel();
    ASSERT_NE(channel, nullptr);
    wxGrid* row = Row();
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->GetNumberCols(), 2);
    long first = 0;
    long second = 0;
    TestDisplayWindow().GetCursorPosition(first, second);
    ASSERT_EQ(first, C1);
    ASSERT_EQ(second, C2);
    ASSERT_EQ(TestDisplayWindow().m_current_display_speed, float(SPEED));
    // The window shows the ramp from its first sample.
    ASSERT_FLOAT_EQ(channel->GetRawData(int(C1)), float(C1));
    ASSERT_FLOAT_EQ(channel->GetRawData(int(C2)), float(C2));
    // Baseline 0 at the start: the value at cursor 1.
    EXPECT_NEAR(Shown(row, 0), 1000.0, 0.01);
    EXPECT_NEAR(Shown(row, 1), 2000.0, 0.01);

    const std::string half = wxString::Format(wxT("%g"), 0.5).utf8_string();
    const struct
    {
        const char* answer;
        int button;
        float stored;
        double baseline; // the mean of the ramp over the span before cursor 1
    } cases[] = {
        {half.c_str(), wxID_OK, 0.5f, 749.5}, // samples 500 … 999
        {"0", wxID_CANCEL, 0.5f, 749.5},      // Cancel stores nothing
        {"5", wxID_OK, 5.0f, 499.5},          // longer than the data: from sample 0
        {"abc", wxID_OK, 0.0f, 1000.0},       // no number: 0, the value at cursor 1
        {"-1", wxID_OK, -1.0f, 1000.0},       // below 0: the value at cursor 1
        {half.c_str(), wxID_CANCEL, -1.0f, 1000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.button == wxID_OK ? " OK" : " Cancel"));
        Parameters(c.answer, c.button);
        EXPECT_FLOAT_EQ(TestDisplayWindow().m_awin_baseline, c.stored);
        // The analysis window shows the new values at once; the others when they come to
        // the front.
        if (scope || fft)
            Activate();
        // Activation may build the strips anew.
        row = Row();
        ASSERT_NE(row, nullptr);
        TestDisplayWindow().GetCursorPosition(first, second);
        ASSERT_EQ(first, C1);
        ASSERT_EQ(second, C2);
        EXPECT_NEAR(Shown(row, 0), c.baseline, 0.01);
        EXPECT_NEAR(Shown(row, 1), double(C2) - c.baseline, 0.01);
    }
    // The dialog shows the span last stored.
    Parameters(nullptr, wxID_CANCEL);
    EXPECT_EQ(shown, wxT("-1"));
    EXPECT_FLOAT_EQ(TestDisplayWindow().m_awin_baseline, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, BaselineAcrossWindowsTest, ::testing::Values(Host::Analysis, Host::Scope, Host::FFT),
                         [](const ::testing::TestParamInfo<Host>& info) { return HostName(info.param); });

} // namespace
} // namespace baseline_across_windows
