// Cost of the EDF import of 16 signals at 1 kS/s into a block (reading, holding and
// writing the channel files) against a plain loop of EDFlib reads over the same file; of
// the text writer over 8 channels against a plain fprintf loop of the same values; and of
// the MAT-file, EDF and DADiSP exports of one hour of 16 channels at 1 kS/s against a plain
// matrix written in one fwrite, a plain loop of EDFlib writes and the text writer.
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CEDFFile.h"
#include "CExportParameters.h"
#include "CMatlab.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <edflib.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

// Both the EDF input file and the hour-long export block use this count, so changing it moves the
// import and export figures together.
constexpr int EDF_SIGNALS = 16;
// Samples per signal per second. EDFlib data records last one second by default, so this is also
// the number of values that each edfwrite_physical_samples call takes.
constexpr int EDF_RATE = 1000;
// One hour of recording: 16 x 3.6 million samples, about 115 MB of file.
constexpr int EDF_SECONDS = 3600;
constexpr int TEXT_CHANNELS = 8;
constexpr int64_t TEXT_ROWS = 1000000;

wxString BenchExportPath(const wxString& name)
{
    // The process id keeps two runs at the same time from sharing files. Within one process the
    // same name gives the same path, which main relies on to find the input file again.
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_export_%d_", static_cast<int>(getpid())) + name;
}

const wxString& BenchEDFFile()
{
    // The initializer runs once, on the first call, and writes the whole input file. Callers ask
    // for the path before their timing loop, so this cost stays out of the results.
    static const wxString path = [] {
        const wxString file = BenchExportPath(wxT("in.edf"));
        const int handle = edfopen_file_writeonly(file.utf8_str().data(), EDFLIB_FILETYPE_EDFPLUS, EDF_SIGNALS);
        for (int s = 0; s < EDF_SIGNALS; ++s) {
            edf_set_samplefrequency(handle, s, EDF_RATE);
            // The physical and digital ranges give 6553.5 / 65535 = 0.1 uV per step, so the
            // multiples of 0.5 written below fall on whole steps.
            edf_set_physical_maximum(handle, s, 3276.7);
            edf_set_physical_minimum(handle, s, -3276.8);
            edf_set_digital_maximum(handle, s, 32767);
            edf_set_digital_minimum(handle, s, -32768);
            edf_set_label(handle, s, "EEG");
            edf_set_physical_dimension(handle, s, "uV");
        }
        std::vector<double> record(EDF_RATE);
        for (int second = 0; second < EDF_SECONDS; ++second) {
            // EDFlib takes one record per signal in signal order and advances to the next signal
            // by itself, so the signal loop must stay inside the loop over seconds.
            for (int s = 0; s < EDF_SIGNALS; ++s) {
                // A ramp from -500 to 499.5 that repeats every two seconds: second 1, j 0 gives
                // 1000 * 0.5 - 500 = 0. The signals all carry the same values.
                for (int j = 0; j < EDF_RATE; ++j)
                    record[static_cast<size_t>(j)] = ((second * EDF_RATE + j) % 2000) * 0.5 - 500;
                edfwrite_physical_samples(handle, record.data());
            }
        }
        // Closing completes the file, so it has to come before the path is handed to a reader.
        edfclose_file(handle);
        return file;
    }();
    return path;
}

CAcquisitionSettings BenchImportSettings(int channels, double speed)
{
    CAcquisitionSettings s;
    s.m_speed = speed;
    CChannelUnitsSettings units;
    units.m_slope = 1;
    units.m_offset = 0;
    s.m_ain_calibration.assign(static_cast<size_t>(channels), units);
    // The sets are cleared first, so that exactly the first `channels` analog inputs are in use
    // whatever the defaults hold.
    s.m_ain_used.reset();
    s.m_dac_used.reset();
    s.m_din_used.reset();
    for (int c = 0; c < channels; ++c)
        s.m_ain_used.set(static_cast<size_t>(c));
    return s;
}

void BM_EDFReadLoop(benchmark::State& state)
{
    const wxString& path = BenchEDFFile();
    // With 65,536 values per read, a signal of 3,600,000 samples takes 55 reads, the last one of
    // 61,056, and one more that returns 0.
    std::vector<double> buffer(1 << 16);
    for (auto _ : state) {
        edf_hdr_struct header{};
        edfopen_file_readonly(path.utf8_str().data(), &header, EDFLIB_DO_NOT_READ_ANNOTATIONS);
        double sum = 0;
        for (int s = 0; s < header.edfsignals; ++s) {
            int n = 0;
            // A count of 0 at the end of the signal or -1 on an error stops the loop, so n - 1 is
            // a valid index in the body. Adding one value per read gives the reads a result that
            // is used.
            while ((n = edfread_physical_samples(header.handle, s, static_cast<int>(buffer.size()), buffer.data())) > 0)
                sum += buffer[static_cast<size_t>(n - 1)];
        }
        edfclose_file(header.handle);
        benchmark::DoNotOptimize(sum);
    }
    // 57.6 million samples per pass. The 64-bit iteration count comes first, so the whole product
    // is computed in 64 bits.
    state.SetItemsProcessed(state.iterations() * EDF_SIGNALS * EDF_RATE * EDF_SECONDS);
}
BENCHMARK(BM_EDFReadLoop)->Unit(benchmark::kMillisecond);

void BM_EDFImportBlock(benchmark::State& state)
{
    const wxString& path = BenchEDFFile();
    const CAcquisitionSettings settings = BenchImportSettings(EDF_SIGNALS, EDF_RATE);
    const wxString folder = BenchExportPath(wxT("blk"));
    for (auto _ : state) {
        // The file and the block are new for each pass, so opening the file and destroying both
        // objects count in the time.
        CEDFFile file(path);
        CBlock block;
        benchmark::DoNotOptimize(block.ImportEDFFile(settings, &file, folder, nullptr));
        // Deleting the channel files is not part of an import, so the clock stops for it. The next
        // pass then starts without the folder.
        state.PauseTiming();
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * EDF_SIGNALS * EDF_RATE * EDF_SECONDS);
}
BENCHMARK(BM_EDFImportBlock)->Unit(benchmark::kMillisecond);

// A block of `channels` channels of `points` samples at 1 kS/s, with display channels of a
// +-1000 range over them.
struct BenchBlock
{
    // The order matters: the settings decide which channels SetupDataChannels makes, the samples
    // go into those channels, and the display channels come last.
    BenchBlock(int channels, int64_t points)
    {
        block.m_acq_settings = BenchImportSettings(channels, 1000);
        block.m_acq_settings.m_num_points = points;
        block.SetupDataChannels();
        for (CDataChannel* channel : block.m_all_channels) {
            // A sawtooth from -17 to 1006.75 that restarts every 4096 samples. Its steps of 0.25
            // are exact in a float.
            for (int64_t i = 0; i < points; ++i)
                channel->AppendToOfflineDisplayData(static_cast<double>(i % 4096) * 0.25 - 17);
        }
        // A separate copy, so that the block is not handed its own settings as the document's.
        CAcquisitionSettings document = block.m_acq_settings;
        block.UpdateChannelData(document, nullptr);
        // The vector gets its full size before addresses are taken below. Growing it later would
        // leave `pointers` dangling.
        display.resize(static_cast<size_t>(channels), CDisplayChannel(TestDisplayWindow()));
        for (int c = 0; c < channels; ++c) {
            display[static_cast<size_t>(c)].m_mapped_index = c;
            display[static_cast<size_t>(c)].SetYMax(1000);
            display[static_cast<size_t>(c)].SetYMin(-1000);
            pointers.push_back(&display[static_cast<size_t>(c)]);
        }
    }
    int64_t Points() const { return block.m_acq_settings.m_num_points; }
    // Counts channel samples only, without a time column: the hour block at 8 bytes gives
    // 3,600,000 * 16 * 8 = 460.8 million.
    int64_t Bytes(int per_value) const { return Points() * static_cast<int64_t>(display.size()) * per_value; }

    CBlock block;
    std::vector<CDisplayChannel> display;
    // These point into `display` of the same object, so a copied BenchBlock would still refer to
    // the original's channels.
    std::vector<CDisplayChannel*> pointers;
};

BenchBlock& BenchTextBlock()
{
    // Built on first use and kept until exit. The text and DADiSP benchmarks share it and fetch it
    // before timing starts.
    static BenchBlock block(TEXT_CHANNELS, TEXT_ROWS);
    return block;
}

void BM_TextWriter(benchmark::State& state)
{
    BenchBlock& data = BenchTextBlock();
    const wxString path = BenchExportPath(wxT("out.txt"));
    CExportParameters params;
    for (auto _ : state) {
        wxFileOutputStream out(path);
        // Set again on each pass, so a change made by the writer could not carry over. The
        // duration is far beyond the block's 1,000,000 rows and does not shorten the export.
        double start = 0;
        double duration = 1e9;
        data.block.WriteTextFile(out, wxT("\t"), data.pointers, start, duration, params);
    }
    wxRemoveFile(path);
    // Items here are rows, each with a time and eight values, as in the plain fprintf loop, so the
    // two rates compare directly.
    state.SetItemsProcessed(state.iterations() * TEXT_ROWS);
}
BENCHMARK(BM_TextWriter)->Unit(benchmark::kMillisecond);

void BM_TextPlainFprintf(benchmark::State& state)
{
    BenchBlock& data = BenchTextBlock();
    // Borrowed pointers to the block's own sample stores, collected outside the timed loop. The
    // speed that comes back is not needed.
    std::vector<const std::deque<float>*> stores;
    for (int c = 0; c < TEXT_CHANNELS; ++c) {
        float speed = 0;
        stores.push_back(data.block.GetConstDataVector(c, speed));
    }
    const wxString path = BenchExportPath(wxT("plain.txt"));
    for (auto _ : state) {
        FILE* f = std::fopen(path.utf8_str().data(), "w");
        for (int64_t i = 0; i < TEXT_ROWS; ++i) {
            // Row 1500 is written as 1.5. The last time, 999.999, just fits the six significant
            // digits of %g.
            std::fprintf(f, "%g", static_cast<double>(i) / 1000);
            for (const std::deque<float>* store : stores)
                std::fprintf(f, "\t%g", static_cast<double>((*store)[static_cast<size_t>(i)]));
            std::fputc('\n', f);
        }
        std::fclose(f);
    }
    wxRemoveFile(path);
    state.SetItemsProcessed(state.iterations() * TEXT_ROWS);
}
BENCHMARK(BM_TextPlainFprintf)->Unit(benchmark::kMillisecond);

// One hour of 16 channels, for the format exports.
BenchBlock& BenchHourBlock()
{
    // The samples alone take 16 * 3,600,000 * 4 bytes, about 230 MB, and stay in memory until
    // exit.
    static BenchBlock block(EDF_SIGNALS, static_cast<int64_t>(EDF_RATE) * EDF_SECONDS);
    return block;
}

void BM_MatExport(benchmark::State& state)
{
    BenchBlock& data = BenchHourBlock();
    const wxString path = BenchExportPath(wxT("out.mat"));
    for (auto _ : state) {
        FILE* file = std::fopen(path.utf8_str().data(), "wb");
        // The header opens the MAT-file, so it must be written before the block adds its data.
        CMatlab::WriteHeader(file, 1);
        double start = 0;
        double duration = 1e9;
        int marks = 0;
        benchmark::DoNotOptimize(
            data.block.WriteMatLabFile(file, data.pointers, start, duration, 1, marks, 0, 1, true, true));
        std::fclose(file);
    }
    wxRemoveFile(path);
    state.SetBytesProcessed(state.iterations() * data.Bytes(8));
}
BENCHMARK(BM_MatExport)->Unit(benchmark::kMillisecond);

void BM_MatPlainMatrix(benchmark::State& state)
{
    BenchBlock& data = BenchHourBlock();
    const wxString path = BenchExportPath(wxT("plain.mat"));
    const size_t rows = static_cast<size_t>(data.Points());
    for (auto _ : state) {
        // Allocating and clearing the matrix is timed too. It has 17 columns, the time and 16
        // channels, or about 490 MB.
        std::vector<double> matrix(rows * (EDF_SIGNALS + 1));
        for (size_t r = 0; r < rows; ++r)
            matrix[r] = static_cast<double>(r) / EDF_RATE;
        for (int c = 0; c < EDF_SIGNALS; ++c) {
            float speed = 0;
            const std::deque<float>& store = *data.block.GetConstDataVector(c, speed);
            // Columns lie one after another: column 0 is the time, so channel c starts at rows *
            // (c + 1).
            double* column = matrix.data() + rows * static_cast<size_t>(c + 1);
            for (size_t r = 0; r < rows; ++r)
                column[r] = store[r];
        }
        FILE* file = std::fopen(path.utf8_str().data(), "wb");
        std::fwrite(matrix.data(), sizeof(double), matrix.size(), file);
        std::fclose(file);
    }
    wxRemoveFile(path);
    state.SetBytesProcessed(state.iterations() * data.Bytes(8));
}
BENCHMARK(BM_MatPlainMatrix)->Unit(benchmark::kMillisecond);

void BM_EDFExport(benchmark::State& state)
{
    BenchBlock& data = BenchHourBlock();
    const wxString path = BenchExportPath(wxT("out.edf"));
    for (auto _ : state) {
        double start = 0;
        double duration = 1e9;
        benchmark::DoNotOptimize(data.block.WriteEDFFile(path, data.pointers, start, duration, 0, 1, true, true));
    }
    wxRemoveFile(path);
    // Two bytes per value, because EDF stores 16-bit samples.
    state.SetBytesProcessed(state.iterations() * data.Bytes(2));
}
BENCHMARK(BM_EDFExport)->Unit(benchmark::kMillisecond);

void BM_EDFPlainWriteLoop(benchmark::State& state)
{
    BenchBlock& data = BenchHourBlock();
    const wxString path = BenchExportPath(wxT("plain.edf"));
    std::vector<const std::deque<float>*> stores;
    for (int c = 0; c < EDF_SIGNALS; ++c) {
        float speed = 0;
        stores.push_back(data.block.GetConstDataVector(c, speed));
    }
    std::vector<double> record(EDF_RATE);
    for (auto _ : state) {
        const int handle = edfopen_file_writeonly(path.utf8_str().data(), EDFLIB_FILETYPE_EDFPLUS, EDF_SIGNALS);
        for (int s = 0; s < EDF_SIGNALS; ++s) {
            edf_set_samplefrequency(handle, s, EDF_RATE);
            // The range matches the display channels' +-1000. With digital limits of +-32767, zero
            // maps to zero and a step is about 0.03.
            edf_set_physical_maximum(handle, s, 1000);
            edf_set_physical_minimum(handle, s, -1000);
            edf_set_digital_maximum(handle, s, 32767);
            edf_set_digital_minimum(handle, s, -32767);
        }
        for (int second = 0; second < EDF_SECONDS; ++second) {
            for (const std::deque<float>* store : stores) {
                for (int j = 0; j < EDF_RATE; ++j)
                    record[static_cast<size_t>(j)] = (*store)[static_cast<size_t>(second * EDF_RATE + j)];
                edfwrite_physical_samples(handle, record.data());
            }
        }
        edfclose_file(handle);
    }
    wxRemoveFile(path);
    state.SetBytesProcessed(state.iterations() * data.Bytes(2));
}
BENCHMARK(BM_EDFPlainWriteLoop)->Unit(benchmark::kMillisecond);

void BM_DadispExport(benchmark::State& state)
{
    // This uses the text block of 8 channels, not the hour block, so its row rate belongs beside
    // BM_TextWriter.
    BenchBlock& data = BenchTextBlock();
    const wxString path = BenchExportPath(wxT("out.dat"));
    for (auto _ : state) {
        double start = 0;
        double duration = 1e9;
        benchmark::DoNotOptimize(data.block.WriteDADISPFile(path, data.pointers, start, duration, 0, 1, true, true));
    }
    wxRemoveFile(path);
    state.SetItemsProcessed(state.iterations() * TEXT_ROWS);
}
BENCHMARK(BM_DadispExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The input file is shared by the read loop and the import, so it goes only after the last
    // benchmark. BenchEDFFile would write the file first if a filter had skipped both.
    wxRemoveFile(BenchExportPath(wxT("in.edf")));
    return 0;
}
