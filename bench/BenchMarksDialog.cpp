// The marks dialog on a recording of 100,000 marks: opening and filling it (the grid drawn
// once), a sort by a click on the "Mark" label beside a plain stable sort of the same texts,
// and the export of every row against a plain fprintf loop writing the same lines. Goals:
// 200 ms to open, 50 ms per sort click, the export within twice the fprintf loop. Needs a
// display: run under xvfb-run -a.
#include "CMarkListModel.h"
#include "CMarksDialog.h"
#include "CMarksExport.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

// Times the marks dialog's opening, sorting and export over one shared set of generated marks,
// with plain loops as the yardstick for the last two. Main starts the toolkit, builds the
// MarksBench that all benchmarks reach through g_marks_bench, runs them and takes everything down
// in reverse. The benchmarks read the marks and leave them unchanged, so they can run in any order
// or alone; the two exports overwrite the same temporary file.
constexpr int MARKS_BENCH_COUNT = 100000;

class CMarksBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateMarksBenchApp()
{
    return new CMarksBenchApp;
}

// The marks, channel titles, parent frame and output path that the benchmarks share. It makes a
// window, so it can exist only between the toolkit's start and its cleanup.
struct MarksBench
{
    MarksBench() : start(1, wxDateTime::Mar, 2024, 9, 0, 0, 0)
    {
        const char* const words[] = {"Stimulus", "Rest", "Drug A", "Baseline", "Event"};
        for (int k = 0; k < MARKS_BENCH_COUNT; ++k) {
            MarkValueTime mark;
            // Marks are 250 ms apart, here in seconds and below as time of day: mark 10 is at 2.5
            // s and 09:00:02.500. The last, 99,999, falls at 15:56:39.750 on the same day.
            mark.m_time = k * 0.25;
            // Marks 0, 1 and 2 become "Stimulus 0", "Rest 919" and "Drug A 838". Word and number
            // both repeat after 1,000 marks, so there are 1,000 different texts, each 100 times,
            // and a sort meets many ties. The largest product, 99,999 * 7,919, still fits an int.
            mark.m_text = wxString::Format(wxT("%s %d"), words[k % 5], (k * 7919) % 1000);
            // Channels cycle through -1, 0 and 128. The titles below name 0 and 128; -1 has no
            // title, and the fprintf loop writes it as "All".
            mark.m_channel = k % 3 == 0 ? -1 : (k % 3 == 1 ? 0 : 128);
            mark.m_display_length = static_cast<int32_t>(mark.m_text.length());
            mark.m_time_of_day = start + wxTimeSpan::Milliseconds(k * 250L);
            mark.m_channel_value = k * 0.001;
            mark.m_mark_id = k;
            marks.push_back(mark);
        }
        titles = {{0, wxT("ECG")}, {128, wxT("Rate")}};
        frame = new wxFrame(nullptr, wxID_ANY, "marks", wxDefaultPosition, wxSize(900, 700));
        path = wxFileName::CreateTempFileName(wxT("zvomarks"));
    }
    ~MarksBench()
    {
        // Destroy on a top-level window puts the deletion off until idle time, which is why main
        // calls ProcessIdle after deleting this object.
        frame->Destroy();
        wxRemoveFile(path);
    }

    wxDateTime start;
    std::vector<MarkValueTime> marks;
    std::map<int, wxString> titles;
    wxFrame* frame = nullptr;
    wxString path;
};

// A pointer rather than a static object, because the frame inside cannot be made before main has
// started the toolkit.
MarksBench* g_marks_bench = nullptr;

void MarksDialogOpenAndFill(benchmark::State& state)
{
    for (auto _ : state) {
        // Built inside the loop, so constructing and destroying the dialog count towards the time.
        CMarksDialog dialog(g_marks_bench->frame, 10000, wxT("Marks Dialog"), wxDefaultPosition, wxSize(800, 600));
        dialog.UpdateDialogWithMarks(g_marks_bench->marks, g_marks_bench->titles, g_marks_bench->start, wxArrayString(),
                                     wxT("bench"));
        dialog.Show();
        // Draws the grid now; no event loop is running that would do it later.
        dialog.Update();
        if (dialog.m_marks_grid->GetNumberRows() != MARKS_BENCH_COUNT)
            state.SkipWithError("the grid does not hold every mark");
        dialog.Hide();
    }
}
BENCHMARK(MarksDialogOpenAndFill)->Unit(benchmark::kMillisecond);

void MarksDialogSortClick(benchmark::State& state)
{
    CMarksDialog dialog(g_marks_bench->frame, 10000, wxT("Marks Dialog"), wxDefaultPosition, wxSize(800, 600));
    // Filled once outside the loop, so the clicks alone are timed, each on the order the previous
    // one left.
    dialog.UpdateDialogWithMarks(g_marks_bench->marks, g_marks_bench->titles, g_marks_bench->start, wxArrayString(),
                                 wxT("bench"));
    dialog.Show();
    wxGrid* grid = dialog.m_marks_grid;
    for (auto _ : state) {
        // Row -1 with a column means that column's label. ProcessWindowEvent runs the handlers
        // before it returns, so the sort is done when Update draws the result.
        wxGridEvent click(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, CMarkListModel::COL_MARK);
        grid->ProcessWindowEvent(click);
        dialog.Update();
    }
    dialog.Hide();
}
BENCHMARK(MarksDialogSortClick)->Unit(benchmark::kMillisecond);

// The reference for the sort click: the same texts as standard strings, stable sorted up
// and down in turn as the clicks sort them.
void MarksPlainTextSort(benchmark::State& state)
{
    std::vector<std::wstring> texts;
    for (const MarkValueTime& mark : g_marks_bench->marks)
        texts.push_back(mark.m_text.ToStdWstring());
    std::vector<const std::wstring*> order;
    // Sorting moves pointers and leaves the strings in place. The pointers refer into texts, which
    // must not grow after this.
    for (const std::wstring& text : texts)
        order.push_back(&text);
    // Flipped before use, so the first iteration sorts upwards. Each later one starts from the
    // opposite order, not from the shuffled one.
    bool ascending = false;
    for (auto _ : state) {
        ascending = !ascending;
        // Downwards swaps the operands instead of negating the comparison. A negated one would
        // call equal texts less than each other, which stable_sort does not allow, and there are
        // 100 of every text.
        if (ascending)
            std::stable_sort(order.begin(), order.end(),
                             [](const std::wstring* a, const std::wstring* b) { return *a < *b; });
        else
            std::stable_sort(order.begin(), order.end(),
                             [](const std::wstring* a, const std::wstring* b) { return *b < *a; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(MarksPlainTextSort)->Unit(benchmark::kMillisecond);

void MarksExportAllRows(benchmark::State& state)
{
    CMarkListModel model;
    std::map<int, wxString> labels = {{0, wxT("A1:ECG")}, {128, wxT("C1:Rate")}};
    // The model is filled before timing; the loop measures making the text and writing the file.
    model.Fill(g_marks_bench->marks, labels, g_marks_bench->start);
    std::vector<int> rows(MARKS_BENCH_COUNT);
    // Row k at place k exports the marks in the order they were filled in.
    for (int k = 0; k < MARKS_BENCH_COUNT; ++k)
        rows[static_cast<size_t>(k)] = k;
    for (auto _ : state) {
        if (!CMarksExport::WriteFile(g_marks_bench->path,
                                     CMarksExport::Text(model, rows, CMarksExport::COMMA_SEPARATED)))
            state.SkipWithError("the file was not written");
    }
}
BENCHMARK(MarksExportAllRows)->Unit(benchmark::kMillisecond);

// The same lines from a plain loop: the texts and labels ready as bytes, the numbers and
// the clock formatted by fprintf.
void MarksExportFprintfLoop(benchmark::State& state)
{
    // Conversion to bytes happens here, outside the timed loop, so the reference pays for
    // formatting and writing alone.
    std::vector<std::string> texts;
    std::vector<const char*> labels;
    for (const MarkValueTime& mark : g_marks_bench->marks) {
        texts.push_back(std::string(mark.m_text.utf8_str()));
        labels.push_back(mark.m_channel == 0 ? "A1:ECG" : (mark.m_channel == 128 ? "C1:Rate" : "All"));
    }
    const std::string path(g_marks_bench->path.fn_str());
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fprintf(file, "MarkValue, File Time, Real Time, Channel, Ch Value, \n");
        for (size_t k = 0; k < texts.size(); ++k) {
            const MarkValueTime& mark = g_marks_bench->marks[k];
            // Milliseconds since the epoch: the quotient by 1,000 goes to localtime_r for the
            // clock, the remainder becomes the three digits after the seconds.
            const wxLongLong ms = mark.m_time_of_day.GetValue();
            const std::time_t clock = static_cast<std::time_t>((ms / 1000).GetValue());
            std::tm local{};
            localtime_r(&clock, &local);
            // Mark 1 gives "Rest 919, 0.250000, 09:00:00.250, A1:ECG, 0.001000, " and a line end.
            std::fprintf(file, "%s, %f, %02d:%02d:%02d.%03d, %s, %f, \n", texts[k].c_str(), mark.m_time, local.tm_hour,
                         local.tm_min, local.tm_sec, static_cast<int>((ms % 1000).ToLong()), labels[k],
                         mark.m_channel_value);
        }
        // Closing flushes the buffered rest, so the whole write lies within the measured time.
        std::fclose(file);
    }
}
BENCHMARK(MarksExportFprintfLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs first so that the benchmark options are taken out of argv before the toolkit parses
    // what is left.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateMarksBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_marks_bench = new MarksBench;
    benchmark::RunSpecifiedBenchmarks();
    // Has to come before wxEntryCleanup, since the destructor still uses the frame; the idle pass
    // that follows carries out the frame's delayed deletion.
    delete g_marks_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
