// Speed of the dose-response data file: 200 selection records of 60,000 samples saved into a
// .zvodrd file through the safe save and loaded again, against the same records written by
// their text writer through a zip stream into memory. Milliseconds per run and MB/s of the
// archive.
#include "CDoseResponseData.h"
#include "CSafeFileSave.h"
#include "DoseResponseArchive.h"
#include "WxBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cmath>
#include <vector>

namespace {

// The same generated records pass through three timed routes: to a file on disk, to a zip archive
// in memory, and from a file back into records. Throughput is counted in archive bytes, not in the
// size of the samples, so the rates depend on how well each archive is compressed. The load run
// writes its own file before timing, so it can be run without the save run, and it removes the
// file at the end.
constexpr size_t DRF_BENCH_RECORDS = 200;
constexpr size_t DRF_BENCH_SAMPLES = 60000;

const std::vector<CDoseResponseData>& DrfBenchRecords()
{
    static const std::vector<CDoseResponseData> records = [] {
        std::vector<CDoseResponseData> made(DRF_BENCH_RECORDS);
        for (size_t s = 0; s < made.size(); ++s) {
            // Concentrations cycle through 1, 10, 100, 1000 and 10000; record 7 gets 100.
            made[s].m_concentration = std::pow(10.0, double(s % 5));
            made[s].m_sampling_rate = 1000;
            made[s].m_data.resize(DRF_BENCH_SAMPLES);
            for (size_t i = 0; i < DRF_BENCH_SAMPLES; ++i)
                made[s].m_data[i] = (i > 10000 ? 1.0 : 0.0) + 0.05 * std::sin(0.01 * double(i) + double(s));
        }
        return made;
    }();
    return records;
}

wxString DrfBenchPath()
{
    // The process number keeps two benchmark runs at the same time from writing to one file, while
    // all calls within a process give the same path.
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_drdata_%lu.zvodrd", wxGetProcessId());
}

void DRDataFileSave(benchmark::State& state)
{
    const wxString path = DrfBenchPath();
    for (auto _ : state) {
        CSafeFileSave save(path);
        // The order matters: Commit is reached only when the file opened and the archive was
        // written.
        if (!save.IsOk() || !WriteDoseResponseArchive(save.GetStream(), DrfBenchRecords()) || !save.Commit())
            state.SkipWithError("the file could not be written");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(wxFileName::GetSize(path).GetValue()));
}
BENCHMARK(DRDataFileSave)->Unit(benchmark::kMillisecond);

// The reference: each record's text through a zip stream into memory.
void DRRecordsZippedIntoMemory(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        wxMemoryOutputStream memory;
        {
            // The inner scope ends the zip stream before the length is read, because closing it
            // writes the archive's directory into memory.
            wxZipOutputStream zip(memory);
            for (size_t i = 0; i < DrfBenchRecords().size(); ++i) {
                zip.PutNextEntry(wxString::Format("drdata,%zu", i + 1));
                DrfBenchRecords()[i].WriteFile(zip);
            }
        }
        bytes = memory.GetLength();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(DRRecordsZippedIntoMemory)->Unit(benchmark::kMillisecond);

void DRDataFileLoad(benchmark::State& state)
{
    const wxString path = DrfBenchPath();
    {
        CSafeFileSave save(path);
        if (!save.IsOk() || !WriteDoseResponseArchive(save.GetStream(), DrfBenchRecords()) || !save.Commit())
            state.SkipWithError("the file could not be written");
    }
    size_t loaded = 0;
    for (auto _ : state) {
        // A new vector and a newly opened stream in every iteration, so each pass reads the whole
        // file from its start into an empty list.
        std::vector<CDoseResponseData> records;
        wxFFileInputStream stream(path, wxT("rb"));
        loaded = ReadDoseResponseArchive(stream, records);
        benchmark::DoNotOptimize(records.data());
    }
    // The size is taken from the file on disk, so this must come before the file is removed.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(wxFileName::GetSize(path).GetValue()));
    wxRemoveFile(path);
    // Checked after the clean-up, so a wrong count does not leave the file behind.
    if (loaded != DRF_BENCH_RECORDS)
        state.SkipWithError("the file did not give back every record");
}
BENCHMARK(DRDataFileLoad)->Unit(benchmark::kMillisecond);

} // namespace
