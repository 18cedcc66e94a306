// The journal pane: data text appended to its table beside a plain grid loop that appends
// the same rows, and the locked-content checks of its editor over a long journal (the
// whole text as Select All and Delete asks, one typed character). Run under a display
// (xvfb-run -a).
#include "CJournalPanel.h"
#include "WxGuiBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/grid.h>

namespace {

const int ROWS = 10000;
const int COLUMNS = 10;
// 3,000 paragraphs of 49 characters and a break: 150,000 positions.
const int JOURNAL_PARAGRAPHS = 3000;

wxString TableText()
{
    wxString text;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            if (column > 0)
                text += wxT('\t');
            text += wxString::Format(wxT("%d.%03d"), row, column);
        }
        text += wxT('\n');
    }
    return text;
}

struct Pane
{
    Pane()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Journal"));
        panel = new CJournalPanel(frame, wxID_ANY, nullptr, nullptr, nullptr);
        panel->SetNumberCols(COLUMNS);
    }
    ~Pane() { frame->Destroy(); }
    void ClearTable()
    {
        if (panel->m_sheet->GetNumberRows() > 0)
            panel->m_sheet->DeleteRows(0, panel->m_sheet->GetNumberRows());
    }
    void FillEditor()
    {
        wxString text;
        for (int k = 0; k < JOURNAL_PARAGRAPHS; ++k)
            text += wxString::Format(wxT("Entry %05d: blood pressure 120/80 mmHg at rest, heart rate 72"), k).Left(49) +
                    wxT("\n");
        panel->m_editor->SetValue(text);
    }
    wxFrame* frame = nullptr;
    CJournalPanel* panel = nullptr;
};

void BM_AddToJournalRows(benchmark::State& state)
{
    Pane pane;
    const wxString text = TableText();
    for (auto _ : state) {
        state.PauseTiming();
        pane.ClearTable();
        state.ResumeTiming();
        pane.panel->AddToJournal(text);
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}
BENCHMARK(BM_AddToJournalRows)->Unit(benchmark::kMillisecond);

// The reference: the same cells written into a bare grid, rows appended in one call.
void BM_PlainGridRows(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Grid"));
    auto* grid = new wxGrid(frame, wxID_ANY);
    grid->CreateGrid(0, COLUMNS);
    for (auto _ : state) {
        state.PauseTiming();
        if (grid->GetNumberRows() > 0)
            grid->DeleteRows(0, grid->GetNumberRows());
        state.ResumeTiming();
        grid->BeginBatch();
        grid->AppendRows(ROWS);
        for (int row = 0; row < ROWS; ++row)
            for (int column = 0; column < COLUMNS; ++column)
                grid->SetCellValue(row, column, wxString::Format(wxT("%d.%03d"), row, column));
        grid->EndBatch();
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
    frame->Destroy();
}
BENCHMARK(BM_PlainGridRows)->Unit(benchmark::kMillisecond);

void BM_CanDeleteWholeJournal(benchmark::State& state)
{
    Pane pane;
    pane.FillEditor();
    MyRichTextCtrl& editor = *pane.panel->m_editor;
    const wxRichTextRange all(0, editor.GetLastPosition());
    bool allowed = false;
    for (auto _ : state) {
        allowed = editor.CanDeleteRange(editor.GetBuffer(), all);
        benchmark::DoNotOptimize(allowed);
    }
    state.counters["positions"] = static_cast<double>(editor.GetLastPosition());
    if (!allowed)
        state.SkipWithError("an unlocked journal must be deletable");
}
BENCHMARK(BM_CanDeleteWholeJournal)->Unit(benchmark::kMillisecond);

void BM_CanInsertOneCharacter(benchmark::State& state)
{
    Pane pane;
    pane.FillEditor();
    MyRichTextCtrl& editor = *pane.panel->m_editor;
    const long middle = editor.GetLastPosition() / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.CanInsertContent(editor.GetBuffer(), middle));
}
BENCHMARK(BM_CanInsertOneCharacter)->Unit(benchmark::kMicrosecond);

} // namespace
