// Saving and opening a data file of one hour of 16 channels at 1000 samples per second
// (57.6 million samples, 576 MB of channel files), with the measures the save is held
// against in the same run: zlib's raw deflate of the channel files on one thread, the
// same deflated on every core the process may use (run it under taskset to choose them)
// and, when built with it, libdeflate's whole-buffer deflate. The hour opened again is
// saved whole and as a selection of the whole hour, which cuts every channel file on its
// way into the archive. The archive stays behind as $TMPDIR/zvobench_datafile.zvodata, so
// that bench/bench_datafile_python.py can time python3's zipfile reading the same entries
// and zlib deflating the same bytes.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchHourRecording.h"
#include "CChannelUnitsSettings.h"
#include "CDiscardedFolders.h"
#include "CParallelDeflate.h"
#include "CPlxDocument.h"
#include "ZvoErrorCodes.h"
#include "PlurimondDefines.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#ifdef ZVO_BENCH_WITH_LIBDEFLATE
#include <libdeflate.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

namespace {

using benchhour::CHANNEL_BYTES;
using benchhour::CHANNELS;
using benchhour::QuietUi;
using benchhour::SAMPLES;
using benchhour::SPEED;

wxString Folder(const wxString& name)
{
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_%s_%d", name, static_cast<int>(getpid()));
}

wxString ArchivePath()
{
    return wxFileName::GetTempDir() + "/zvobench_datafile.zvodata";
}

wxString SelectionPath()
{
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_selection_%d.zvodata", static_cast<int>(getpid()));
}

void UseUserFolder(CPlxDocument& doc, const wxString& folder)
{
    doc.SetUi(std::make_unique<QuietUi>());
    CDataModuleTestPeer::m_user_folder(doc.DataModule()) = folder;
    CDataModuleTestPeer::m_current_file_folder(doc.DataModule()) = folder + "/" + CURRENT_TEMP_FILE_FOLDER;
    wxFileName::Mkdir(folder + "/" + CURRENT_TEMP_FILE_FOLDER, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

// The document to save: one block of the hour's channel files, as a recording leaves it.
struct Recording
{
    Recording()
    {
        UseUserFolder(doc, Folder("source"));
        const wxString block_folder = CDataModuleTestPeer::m_current_file_folder(doc.DataModule()) + "/blk0";
        benchhour::WriteBlockFolder(block_folder);
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = 0;
        CAcquisitionSettings& s = block->m_acq_settings;
        s.m_speed = SPEED;
        s.m_num_points = SAMPLES;
        s.m_ain_used.reset();
        s.m_dac_used.reset();
        s.m_din_used.reset();
        CChannelUnitsSettings units;
        s.m_ain_calibration.assign(CHANNELS, units);
        for (int c = 0; c < CHANNELS; ++c) {
            s.m_ain_used.set(c);
        }
        block->m_block_folder = block_folder;
        block->SetupDataChannels();
        doc.DataModule().SetAcquisitionSettings(s, false);
        CDataModuleTestPeer::m_block_list(doc.DataModule()).push_back(std::move(block));
        doc.DataModule().UpdateBlockList();
    }
    ~Recording()
    {
        wxFileName::Rmdir(Folder("source"), wxPATH_RMDIR_RECURSIVE);
        wxFileName::Rmdir(Folder("target"), wxPATH_RMDIR_RECURSIVE);
    }
    static Recording& Get()
    {
        static Recording recording;
        return recording;
    }

    CPlxDocument doc;
};

// Whether this run has written the archive that OpenDataFile opens.
bool g_archive_saved = false;

// A field of the process's status in MB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
double ProcStatusMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    }
    return 0;
}

// From here on "VmHWM:" is the peak of what follows.
void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void SaveDataFile(benchmark::State& state)
{
    Recording& recording = Recording::Get();
    const double resident_before = ProcStatusMB("VmRSS:");
    ResetPeakResident();
    for (auto _ : state) {
        if (recording.doc.SaveFile(ArchivePath(), false, false) != 0)
            state.SkipWithError("the save failed");
        else
            g_archive_saved = true;
    }
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["archive_MB"] = static_cast<double>(wxFileName::GetSize(ArchivePath()).GetValue()) / 1e6;
    state.counters["threads"] = CParallelDeflate::AvailableCores();
    // The save's own memory is the rise of the peak over what the recording holds before.
    state.counters["RSS_before_MB"] = resident_before;
    state.counters["peak_RSS_MB"] = ProcStatusMB("VmHWM:");
}
// Its CPU column is the whole process's, every deflating thread's time.
BENCHMARK(SaveDataFile)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

// Run alone, a benchmark that opens the archive has it saved first (untimed).
bool ArchiveSaved()
{
    if (!g_archive_saved && Recording::Get().doc.SaveFile(ArchivePath(), false, false) != 0)
        return false;
    g_archive_saved = true;
    return true;
}

void OpenDataFile(benchmark::State& state)
{
    if (!ArchiveSaved()) {
        state.SkipWithError("the save failed");
        return;
    }
    CPlxDocument target;
    UseUserFolder(target, Folder("target"));
    // A user opens a file with the disk caught up: the archive just saved and the working
    // copy of the open before are written out first, so that an open of hours of samples is
    // not held up by the kernel making the benchmark's earlier writers' pages wait for the disk.
    sync();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        bool mismatch = true;
        if (target.LoadFile(ArchivePath(), mismatch, true, false) != 0 || mismatch)
            state.SkipWithError("the file did not open");
        // The open leaves the last working copy to a deleting thread and returns: nobody
        // waits for that, so the next open must not share its cores with it either.
        state.PauseTiming();
        if (auto& discarded = CDataModuleTestPeer::m_discarded_folders(target.DataModule()))
            discarded->Wait();
        sync();
        state.ResumeTiming();
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The page faults of an open, the deleting of the copy it replaced among them (most of
    // them the fresh memory of its samples and of its working copy's pages in the cache).
    state.counters["page_faults"] = static_cast<double>(after.ru_minflt - before.ru_minflt) /
                                    static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const auto& blocks = CDataModuleTestPeer::m_block_list(target.DataModule());
    if (blocks.size() != 1 || blocks.front()->m_all_channels.size() != CHANNELS ||
        blocks.front()->m_all_channels.back()->GetNumPointsInChannel() != static_cast<uint64_t>(SAMPLES))
        state.SkipWithError("the samples did not come back");
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
}
// Its CPU column is the whole process's, every reading thread's time: what the open costs a
// loaded machine (the deleting of the copy it replaced, after it returns, not counted).
BENCHMARK(OpenDataFile)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

wxArrayString ChannelFiles()
{
    Recording& recording = Recording::Get();
    wxArrayString files;
    const wxString block_folder = CDataModuleTestPeer::m_current_file_folder(recording.doc.DataModule()) + "/blk0";
    wxDir::GetAllFiles(block_folder, &files, "*.dat", wxDIR_FILES);
    return files;
}

// The largest resident size this process has had so far.
double PeakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void DeflateChannelFilesZlib(benchmark::State& state)
{
    const wxArrayString files = ChannelFiles();
    size_t deflated = 0;
    for (auto _ : state)
        deflated = benchhour::ZlibDeflateFiles(files);
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["deflated_MB"] = static_cast<double>(deflated) / 1e6;
}
BENCHMARK(DeflateChannelFilesZlib)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One pool for all the files, as one save uses one for all its entries.
void DeflateChannelFilesParallel(benchmark::State& state)
{
    const wxArrayString files = ChannelFiles();
    CParallelDeflate deflater;
    uint64_t deflated = 0;
    for (auto _ : state) {
        deflated = 0;
        for (const wxString& path : files) {
            wxFFile file(path, "rb");
            auto source = [&file](unsigned char* buffer, size_t capacity, size_t& got) {
                got = file.Read(buffer, capacity);
                return file.Error() ? ERROR_OPENING_FOR_READING : 0;
            };
            auto sink = [](const unsigned char*, size_t) { return 0; };
            CParallelDeflate::Sizes sizes;
            if (deflater.Deflate(source, sink, sizes) != 0)
                state.SkipWithError("a channel file was not deflated");
            deflated += sizes.deflated;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["deflated_MB"] = static_cast<double>(deflated) / 1e6;
    state.counters["threads"] = deflater.GetThreadCount();
    state.counters["peak_RSS_MB"] = PeakResidentMB();
}
BENCHMARK(DeflateChannelFilesParallel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

#ifdef ZVO_BENCH_WITH_LIBDEFLATE
// libdeflate at zlib's default level 6, each file whole in memory, on one thread.
void DeflateChannelFilesLibdeflate(benchmark::State& state)
{
    const wxArrayString files = ChannelFiles();
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    std::vector<unsigned char> in;
    std::vector<unsigned char> out;
    size_t deflated = 0;
    for (auto _ : state) {
        deflated = 0;
        for (const wxString& path : files) {
            wxFFile file(path, "rb");
            in.resize(static_cast<size_t>(file.Length()));
            file.Read(in.data(), in.size());
            out.resize(libdeflate_deflate_compress_bound(compressor, in.size()));
            deflated += libdeflate_deflate_compress(compressor, in.data(), in.size(), out.data(), out.size());
        }
    }
    libdeflate_free_compressor(compressor);
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["deflated_MB"] = static_cast<double>(deflated) / 1e6;
}
BENCHMARK(DeflateChannelFilesLibdeflate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
#endif

void PrintRatio(const benchhour::RealSecondsReporter& reporter, const char* what, const char* name)
{
    const double seconds = reporter.Seconds(name);
    const double zlib_seconds = reporter.Seconds("DeflateChannelFilesZlib");
    if (seconds > 0 && zlib_seconds > 0)
        std::printf("%s / zlib deflate of the channel files on one thread: %.3f\n", what, seconds / zlib_seconds);
}

// The hour opened from the archive, as a user has it who saves a span of a file: its channels
// know their point counts, which the cut of a selection goes by.
struct Reopened
{
    Reopened()
    {
        UseUserFolder(doc, Folder("reopened"));
        bool mismatch = true;
        ok = ArchiveSaved() && doc.LoadFile(ArchivePath(), mismatch, true, false) == 0 && !mismatch;
    }
    ~Reopened() { wxFileName::Rmdir(Folder("reopened"), wxPATH_RMDIR_RECURSIVE); }
    static Reopened& Get()
    {
        static Reopened reopened;
        return reopened;
    }

    CPlxDocument doc;
    bool ok = false;
};

// SaveFile of the opened hour: the measure the selection save is held against.
void SaveOpenedFile(benchmark::State& state)
{
    Reopened& opened = Reopened::Get();
    wxString path = SelectionPath();
    for (auto _ : state) {
        if (!opened.ok || opened.doc.SaveFile(path, false, false) != 0)
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["archive_MB"] = static_cast<double>(wxFileName::GetSize(path).GetValue()) / 1e6;
    wxRemoveFile(path);
}
BENCHMARK(SaveOpenedFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The span on screen is the whole opened hour: the same samples as SaveOpenedFile, each
// channel file cut to the span while it is deflated.
void SaveWholeHourSelection(benchmark::State& state)
{
    Reopened& opened = Reopened::Get();
    opened.doc.SetDisplayStart(0);
    opened.doc.SetDisplayTimeValue(static_cast<double>(SAMPLES) / SPEED);
    wxString path = SelectionPath();
    for (auto _ : state) {
        if (!opened.ok || opened.doc.SaveSelection(path) != 0)
            state.SkipWithError("the selection save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["archive_MB"] = static_cast<double>(wxFileName::GetSize(path).GetValue()) / 1e6;
    wxRemoveFile(path);
}
BENCHMARK(SaveWholeHourSelection)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

class BenchApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    BenchApp app;
    wxAppConsole::SetInstance(&app);
    benchmark::Initialize(&argc, argv);
    benchhour::RealSecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio(reporter, "save", "SaveDataFile");
    PrintRatio(reporter, "deflate on every core", "DeflateChannelFilesParallel");
    PrintRatio(reporter, "libdeflate", "DeflateChannelFilesLibdeflate");
    std::printf("archive: %s\n", static_cast<const char*>(ArchivePath().utf8_str()));
    wxAppConsole::SetInstance(nullptr);
    return 0;
}
