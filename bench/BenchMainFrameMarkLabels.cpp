// Laying out the mark labels of the main recording window, done at every redraw: 100,000
// marks in the container, the last 64 of them shown, against a plain loop that tests the
// same conditions without placing labels. Needs a display: run under xvfb-run -a.
#include "CMainFrame.h"
#include "CMark.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "PlurimondApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <vector>

namespace {

class CMarkLabelsBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateMarkLabelsBenchApp()
{
    return new CMarkLabelsBenchApp;
}

constexpr int MARK_LABELS_BENCH_MARKS = 100000;
constexpr long MARK_LABELS_BENCH_SAMPLES = 10000;

// Marks before the display, on channels or hidden, then 64 that get labels.
void FillBenchMarks(std::vector<CMark>& marks)
{
    marks.clear();
    marks.reserve(MARK_LABELS_BENCH_MARKS);
    for (int k = 0; k < MARK_LABELS_BENCH_MARKS; ++k) {
        const bool shown = k >= MARK_LABELS_BENCH_MARKS - CProMainWindow::MAX_MARK_LABELS;
        CMark mark(wxString::Format(wxT("Mark %d"), k), 0, k, -1, true, MARK_TYPE(0));
        mark.m_display_index = shown ? (k % 100) * 100 : -1;
        mark.m_y_position = (k % 3 == 1 && !shown) ? 0.5 : -1.0;
        marks.push_back(mark);
    }
}

struct MarkLabelsBenchWorld
{
    MarkLabelsBenchWorld()
    {
        doc = wxGetApp().GetDocument();
        frame = new CMainFrame(wxGetApp(), nullptr, wxID_ANY, wxT("Plurimond"), wxDefaultPosition, wxSize(2100, 1000),
                               wxDEFAULT_FRAME_STYLE);
        wxGetApp().GetDocument()->SetFrame(frame);
        frame->Show();
        frame->OnAcqSettingsChanged();
        doc->SetDisplayTimeValue(static_cast<double>(MARK_LABELS_BENCH_SAMPLES) / doc->GetSamplingSpeed());
        FillBenchMarks(doc->GetMarkContainer());
        wxTheApp->ProcessPendingEvents();
    }
    ~MarkLabelsBenchWorld()
    {
        doc->GetMarkContainer().clear();
        delete frame;
        wxTheApp->ProcessPendingEvents();
    }
    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
};

void BM_DisplayMarks(benchmark::State& state)
{
    MarkLabelsBenchWorld world;
    CProMainWindow* window = world.frame->GetMainWindow();
    for (auto _ : state)
        window->DisplayMarks();
}
BENCHMARK(BM_DisplayMarks)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same tests of every mark, with the document's count, counting those that would get a
// label.
void BM_PlainMarkLoop(benchmark::State& state)
{
    MarkLabelsBenchWorld world;
    const std::vector<CMark>& marks = world.doc->GetMarkContainer();
    const long width = 2000;
    for (auto _ : state) {
        int count = 0;
        int document_index = -1;
        wxString text;
        for (const CMark& mark : marks) {
            // The count by which the document addresses the marks.
            if (mark.m_y_position < 0 && mark.m_display_length > 0)
                ++document_index;
            if (mark.m_display_index < 0 || mark.m_y_position >= 0 || !mark.IsVisible())
                continue;
            const long x = static_cast<long>(static_cast<float>(width * mark.m_display_index) /
                                             static_cast<float>(MARK_LABELS_BENCH_SAMPLES));
            if (x >= 0 && mark.GetMarkDisplayText(text) > 0)
                ++count;
        }
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(document_index);
    }
}
BENCHMARK(BM_PlainMarkLoop)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    const wxString home = wxFileName::CreateTempFileName(wxT("zvomarkbench"));
    wxRemoveFile(home);
    wxMkdir(home);
    wxSetEnv(wxT("HOME"), home);
    wxApp::SetInitializerFunction(CreateMarkLabelsBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
