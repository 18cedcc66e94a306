// Cost of the text import of 8 columns by one million rows into a block (splitting,
// converting, storing and writing the channel files) against a plain loop that reads the
// same lines and converts every field with strtod.
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "CTextImportParameters.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

constexpr int TEXT_COLUMNS = 8;
constexpr int64_t TEXT_ROWS = 1000000;

// The process id in the name keeps two runs at the same time apart, and repeated calls with one
// name give the same path, which the removal in main relies on.
wxString BenchImportPath(const wxString& name)
{
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_import_%d_", static_cast<int>(getpid())) + name;
}

// Tab-separated rows: a time column, then the eight channels.
const wxString& BenchTextFile()
{
    // The static initializer writes the file once, on the first call. Both benchmarks call this
    // ahead of their timed loops, so the writing is never measured.
    static const wxString path = [] {
        const wxString file = BenchImportPath(wxT("in.txt"));
        FILE* f = std::fopen(file.utf8_str().data(), "w");
        std::fprintf(f, "Time");
        for (int c = 0; c < TEXT_COLUMNS; ++c)
            std::fprintf(f, "\tCh%d", c + 1);
        std::fputc('\n', f);
        for (int64_t i = 0; i < TEXT_ROWS; ++i) {
            std::fprintf(f, "%.3f", static_cast<double>(i) / 1000);
            // The factor c + 3 makes the columns differ. Row 5 of the first channel gives 15 *
            // 0.25 - 17 = -13.25; values stay within -17 to 1006.75 in steps of 0.25, so four
            // decimals hold them exactly.
            for (int c = 0; c < TEXT_COLUMNS; ++c)
                std::fprintf(f, "\t%.4f", static_cast<double>((i * (c + 3)) % 4096) * 0.25 - 17);
            std::fputc('\n', f);
        }
        std::fclose(f);
        return file;
    }();
    return path;
}

void BM_TextStrtodLoop(benchmark::State& state)
{
    const wxString& path = BenchTextFile();
    // A row takes under 100 characters, so each fgets below gets a whole line.
    std::string line(4096, '\0');
    for (auto _ : state) {
        FILE* f = std::fopen(path.utf8_str().data(), "r");
        double sum = 0;
        std::fgets(&line[0], static_cast<int>(line.size()), f);
        while (std::fgets(&line[0], static_cast<int>(line.size()), f)) {
            char* p = &line[0];
            // Field 0 is the time: it is converted like the others but left out of the sum. strtod
            // skips the tab before each field as white space.
            for (int c = 0; c <= TEXT_COLUMNS; ++c) {
                char* end = nullptr;
                const double v = std::strtod(p, &end);
                // Nothing was converted, so the row has no further number.
                if (end == p)
                    break;
                if (c > 0)
                    sum += v;
                p = end;
            }
        }
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * TEXT_ROWS);
}
BENCHMARK(BM_TextStrtodLoop)->Unit(benchmark::kMillisecond);

void BM_TextImportBlock(benchmark::State& state)
{
    const wxString& path = BenchTextFile();
    CAcquisitionSettings settings;
    settings.m_speed = 1000;
    CChannelUnitsSettings units;
    units.m_slope = 1;
    units.m_offset = 0;
    settings.m_ain_calibration.assign(TEXT_COLUMNS, units);
    settings.m_ain_used.reset();
    settings.m_dac_used.reset();
    settings.m_din_used.reset();
    for (int c = 0; c < TEXT_COLUMNS; ++c)
        settings.m_ain_used.set(static_cast<size_t>(c));
    CTextImportParameters parameters;
    parameters.m_file_name = path;
    parameters.m_delimiters = wxT("\t");
    parameters.m_num_import_channels = TEXT_COLUMNS;
    // Both rates match the file's time column, which advances by 0.001 per row.
    parameters.m_file_speed = 1000;
    parameters.m_block_speed = 1000;
    const wxString folder = BenchImportPath(wxT("blk"));
    // A new stream per run starts again at the top of the file. Opening it is timed, as in the
    // plain loop.
    for (auto _ : state) {
        wxFFileInputStream file(path, wxT("rb"));
        CBlock block;
        wxString carried;
        bool more = false;
        wxDateTime start = wxDateTime::UNow();
        benchmark::DoNotOptimize(
            block.ImportFile(settings, parameters, folder, nullptr, file, carried, more, start));
        // Removing the channel files is not timed, and the next run starts without them.
        state.PauseTiming();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * TEXT_ROWS);
}
BENCHMARK(BM_TextImportBlock)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The path is built anew because BenchTextFile() would write the whole file if no benchmark
    // had run.
    wxRemoveFile(BenchImportPath(wxT("in.txt")));
    return 0;
}
