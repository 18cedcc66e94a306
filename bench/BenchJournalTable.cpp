// The journal table's file: 10,000 rows of 26 columns saved with SaveJournalTable and
// loaded with LoadJournalTableFile, each beside a plain loop over the same bytes (fwrite
// of the whole text; the same through a temporary file synced to the disk, and through the
// safe save the table takes; getline with a comma split). The table's text alone, without a
// file, tells the table's own part of a save.
// Milliseconds per run. Run under a display (xvfb-run -a).
#include "CJournalPanel.h"
#include "CJournalTable.h"
#include "CJournalTableFile.h"
#include "CSafeFileSave.h"
#include "WxGuiBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/stream.h>

#include <cstdio>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

const int TABLE_ROWS = 10000;
const int TABLE_COLUMNS = 26;

wxString JournalTableText()
{
    wxString text;
    for (int row = 0; row < TABLE_ROWS; ++row) {
        for (int column = 0; column < TABLE_COLUMNS; ++column) {
            if (column > 0)
                text += wxT('\t');
            text += wxString::Format(wxT("%d.%03d"), row, column);
        }
        text += wxT('\n');
    }
    return text;
}

wxString BenchFile(const char* name)
{
    return wxFileName::GetTempDir() + wxFILE_SEP_PATH + wxString::Format(wxT("zvobench_%ld_"), wxGetProcessId()) + name;
}

struct Table
{
    Table()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Journal"));
        panel = new CJournalPanel(frame, wxID_ANY, nullptr, nullptr, nullptr);
        panel->LoadJournalTableFile(wxString());
        panel->SetNumberCols(TABLE_COLUMNS);
        panel->AddToJournal(JournalTableText());
    }
    ~Table() { frame->Destroy(); }
    wxFrame* frame = nullptr;
    CJournalPanel* panel = nullptr;
};

std::string FileBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table file of the benchmark's table, for the plain loops.
wxString SavedTableFile()
{
    const wxString path = BenchFile("jrnl_table.txt");
    Table table;
    table.panel->SaveJournalTable(path);
    return path;
}

void BM_SaveJournalTable(benchmark::State& state)
{
    Table table;
    const wxString path = BenchFile("jrnl_table.txt");
    for (auto _ : state)
        if (table.panel->SaveJournalTable(path) != 0)
            state.SkipWithError("the table file could not be written");
    state.SetItemsProcessed(state.iterations() * TABLE_ROWS);
    wxRemoveFile(path);
}
BENCHMARK(BM_SaveJournalTable)->Unit(benchmark::kMillisecond);

// The reference: the same bytes written with one fwrite.
void BM_PlainFwrite(benchmark::State& state)
{
    const wxString path = SavedTableFile();
    const std::string bytes = FileBytes(path);
    for (auto _ : state) {
        FILE* file = fopen(path.fn_str(), "wb");
        if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            state.SkipWithError("the file could not be written");
        if (file)
            fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * TABLE_ROWS);
    wxRemoveFile(path);
}
BENCHMARK(BM_PlainFwrite)->Unit(benchmark::kMillisecond);

// The same bytes written as a save that not even a power cut can make lose the old file
// must write them: into a temporary file beside it, flushed to the disk, then renamed over
// it. What the table's save would cost if it waited for the disk.
void BM_PlainDurableWrite(benchmark::State& state)
{
    const wxString path = SavedTableFile();
    const std::string bytes = FileBytes(path);
    const std::string target(path.fn_str());
    const std::string temporary = target + ".tmp";
    for (auto _ : state) {
        FILE* file = fopen(temporary.c_str(), "wb");
        const bool written = file && fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && fflush(file) == 0 &&
                             fsync(fileno(file)) == 0;
        if (file)
            fclose(file);
        if (!written || rename(temporary.c_str(), target.c_str()) != 0)
            state.SkipWithError("the file could not be written");
    }
    state.SetItemsProcessed(state.iterations() * TABLE_ROWS);
    wxRemoveFile(path);
}
BENCHMARK(BM_PlainDurableWrite)->Unit(benchmark::kMillisecond);

// The same bytes through the save the table takes (a temporary file renamed over the old
// one, not waiting for the disk), in one write: the save without the table's own work.
void BM_SafeFileSaveBytes(benchmark::State& state)
{
    const wxString path = SavedTableFile();
    const std::string bytes = FileBytes(path);
    for (auto _ : state) {
        CSafeFileSave save(path, CSafeFileSave::Durability::CACHE);
        if (!save.IsOk() || !save.GetStream().Write(bytes.data(), bytes.size()).IsOk() || !save.Commit())
            state.SkipWithError("the file could not be written");
    }
    state.SetItemsProcessed(state.iterations() * TABLE_ROWS);
    wxRemoveFile(path);
}
BENCHMARK(BM_SafeFileSaveBytes)->Unit(benchmark::kMillisecond);

// The table's own work alone: the file's text of the table's rows handed to a writer that
// only counts the bytes.
void BM_JournalTableText(benchmark::State& state)
{
    Table table;
    const size_t columns = static_cast<size_t>(table.panel->m_sheet->GetNumberCols());
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        CJournalTableFile::Write(table.panel->m_sheet_table->JoinedRows(), columns,
                                 [&bytes](const char* text, size_t size) {
                                     benchmark::DoNotOptimize(text);
                                     bytes += size;
                                     return true;
                                 });
    }
    if (bytes == 0)
        state.SkipWithError("the table gave no text");
    state.SetItemsProcessed(state.iterations() * TABLE_ROWS);
}
BENCHMARK(BM_JournalTableText)->Unit(benchmark::kMillisecond);

void BM_LoadJournalTableFile(benchmark::State& state)
{
    Table table;
    const wxString path = BenchFile("jrnl_table.txt");
    table.panel->SaveJournalTable(path);
    for (auto _ : state)
        table.panel->LoadJournalTableFile(path);
    if (table.panel->m_sheet->GetNumberRows() != TABLE_ROWS)
        state.SkipWithError("the table did not come back whole");
    state.SetItemsProcessed(state.iterations() * TABLE_ROWS);
    wxRemoveFile(path);
}
BENCHMARK(BM_LoadJournalTableFile)->Unit(benchmark::kMillisecond);

// The reference: the same file read back with getline and split at every comma.
void BM_PlainGetlineSplit(benchmark::State& state)
{
    const wxString path = SavedTableFile();
    size_t cells = 0;
    for (auto _ : state) {
        std::ifstream in(path.fn_str(), std::ios::binary);
        std::vector<std::vector<std::string>> rows;
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> row;
            size_t start = 0;
            for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
                row.push_back(line.substr(start, comma - start));
                start = comma + 1;
            }
            row.push_back(line.substr(start));
            rows.push_back(std::move(row));
        }
        cells = rows.size() * (rows.empty() ? 0 : rows[0].size());
        benchmark::DoNotOptimize(rows.data());
    }
    if (cells != static_cast<size_t>(TABLE_ROWS) * TABLE_COLUMNS)
        state.SkipWithError("the file did not split into the table");
    state.SetItemsProcessed(state.iterations() * TABLE_ROWS);
    wxRemoveFile(path);
}
BENCHMARK(BM_PlainGetlineSplit)->Unit(benchmark::kMillisecond);

} // namespace
