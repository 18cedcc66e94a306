// Loading a macro sheet of 200,000 rows of 10 cells into the frame's store, against a plain
// std::getline with a split at each comma into std::string cells, in milliseconds.
#include "CMainFrame.h"

#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Compares the frame's macro sheet loader with a plain line-and-comma split on the same generated
// file. SheetPath writes that file on its first call and returns the same path afterwards, and
// main deletes it at the end. Both benchmarks read the whole file anew in every iteration.
constexpr int SHEET_ROWS = 200000;
constexpr int SHEET_CELLS = 10;

const wxString& SheetPath()
{
    static const wxString path = [] {
        const wxString made = wxFileName::CreateTempFileName(wxT("zvosheetbench"));
        std::string text;
        for (int row = 0; row < SHEET_ROWS; ++row) {
            for (int cell = 0; cell < SHEET_CELLS; ++cell) {
                if (cell > 0)
                    text += ',';
                // Row 3 reads "Stimulus 3,22,23" and so on up to 30.
                text += cell == 0 ? "Stimulus " + std::to_string(row) : std::to_string(row * 7 + cell);
            }
            text += "\r\n";
        }
        // The temporary wxFFile closes at the end of this statement, so the text is flushed before
        // a reader opens the path.
        wxFFile(made, "wb").Write(text.data(), text.size());
        return made;
    }();
    return path;
}

void LoadMacroSheet(benchmark::State& state)
{
    for (auto _ : state) {
        MacroSheetData sheet;
        CMainFrame::LoadMacroSheet(SheetPath(), sheet);
        if (sheet.m_row_count != SHEET_ROWS)
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(sheet.m_rows.data());
    }
}
BENCHMARK(LoadMacroSheet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void GetlineAndCommaSplit(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream in(static_cast<const char*>(SheetPath().fn_str()), std::ios::binary);
        std::vector<std::vector<std::string>> rows;
        std::string line;
        while (std::getline(in, line)) {
            // The lines end in CR LF and getline removes just the LF; the CR would otherwise stay
            // in the last cell.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> cells;
            size_t start = 0;
            // Empty cells are kept: "7,,9" gives "7", "" and "9", the last from the line after the
            // loop.
            for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
                cells.emplace_back(line, start, comma - start);
                start = comma + 1;
            }
            cells.emplace_back(line, start);
            rows.push_back(std::move(cells));
        }
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(GetlineAndCommaSplit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // Starts the toolkit's base for its file functions; no window or application object of the
    // program is needed.
    wxInitializer toolkit;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter skipped both benchmarks, this call makes the file itself and then removes it.
    wxRemoveFile(SheetPath());
    return 0;
}
