// Crash recovery of one hour of 16 channels at 1000 samples per second: the working copy
// zipped as the crash data file (against zlib's raw deflate at the default level over the
// same bytes, read the same way), the start-up after a crash that collects it, and the
// crash data file opened as the recovered recording (against BenchDataFile's OpenDataFile).
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchHourRecording.h"
#include "CChannelUnitsSettings.h"
#include "CParallelZipOutput.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "PlurimondDefines.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

using benchhour::CHANNEL_BYTES;
using benchhour::CHANNELS;

wxString Folder(const wxString& name)
{
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_crash_%s_%d", name, static_cast<int>(getpid()));
}

// The block folder of the hour, written once: its channel files and the settings file a
// recording writes at its start.
struct HourBlock
{
    HourBlock() : folder(Folder("block") + "/blk0")
    {
        benchhour::WriteBlockFolder(folder);
        CAcquisitionSettings settings;
        settings.m_speed = benchhour::SPEED;
        CChannelUnitsSettings recorded;
        recorded.m_mode_index = 0;
        settings.m_ain_calibration.assign(CHANNELS, recorded);
        settings.UpdateChannelsUsed(false);
        wxFileOutputStream file(folder + "/" + BLK_SETTING_FILE);
        settings.WriteFile(file, -1.0, -1, -1);
    }
    ~HourBlock() { wxFileName::Rmdir(Folder("block"), wxPATH_RMDIR_RECURSIVE); }
    static HourBlock& Get()
    {
        static HourBlock block;
        return block;
    }

    wxString folder;
};

// The user folder as a killed recording leaves it: the log's "2" and the working copy,
// whose files are links to the hour's, so that making it takes no time.
wxString LeaveACrash()
{
    const wxString user = Folder("home") + "/.plurimond";
    const wxString block = user + "/" + CURRENT_TEMP_FILE_FOLDER + "/blk0";
    wxFileName::Rmdir(user + "/" + CURRENT_TEMP_FILE_FOLDER, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(block, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxArrayString files;
    wxDir::GetAllFiles(HourBlock::Get().folder, &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& file : files) {
        if (link(file.fn_str(), (block + "/" + wxFileName(file).GetFullName()).fn_str()) != 0)
            return wxString();
    }
    wxFFile(user + "/zarvo.log", "w").Write(wxString("2\n"));
    return user;
}

void ZipWorkingCopy(benchmark::State& state)
{
    const wxString user = LeaveACrash();
    CPlxDocument doc;
    doc.SetUi(std::make_unique<benchhour::QuietUi>());
    const wxString cwd = wxGetCwd();
    wxSetWorkingDirectory(user);
    const wxString archive = user + "/zipped.zvodata";
    for (auto _ : state) {
        wxFFileOutputStream file(archive, "wb");
        CParallelZipOutput zip(file);
        if (!doc.ZipDirectory(zip, CURRENT_TEMP_FILE_FOLDER, nullptr, 0) || !zip.Close(wxString()) || !file.Close())
            state.SkipWithError("the working copy was not zipped");
    }
    wxSetWorkingDirectory(cwd);
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["archive_MB"] = static_cast<double>(wxFileName::GetSize(archive).GetValue()) / 1e6;
    wxRemoveFile(archive);
}
BENCHMARK(ZipWorkingCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// zlib's raw deflate at the default level over the same files, read in the same steps.
void DeflateWorkingCopy(benchmark::State& state)
{
    wxArrayString files;
    wxDir::GetAllFiles(HourBlock::Get().folder, &files, wxEmptyString, wxDIR_FILES);
    size_t deflated = 0;
    for (auto _ : state)
        deflated = benchhour::ZlibDeflateFiles(files);
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["deflated_MB"] = static_cast<double>(deflated) / 1e6;
}
BENCHMARK(DeflateWorkingCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The document's start-up after a crash: the crash files collected (the working copy
// zipped and written to the disk) and the data module started on the emptied folder.
void StartUpAfterACrash(benchmark::State& state)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<benchhour::QuietUi>(wxYES));
    for (auto _ : state) {
        state.PauseTiming();
        const wxString user = LeaveACrash();
        doc.SetCrashed(false);
        doc.SetCrashCheckDone(false);
        state.ResumeTiming();
        doc.Initialize();
        if (!doc.Crashed() || doc.CrashDataFile() != user + "/crash_data.zvodata")
            state.SkipWithError("no crash data were collected");
    }
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
    state.counters["crash_file_MB"] = static_cast<double>(wxFileName::GetSize(doc.CrashDataFile()).GetValue()) / 1e6;
}
BENCHMARK(StartUpAfterACrash)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// "Recover Data": the crash data file opened as the document.
void OpenCrashDataFile(benchmark::State& state)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<benchhour::QuietUi>(wxYES));
    LeaveACrash();
    doc.Initialize();
    const wxString crash_file = doc.CrashDataFile();
    if (crash_file.empty()) {
        state.SkipWithError("no crash data were collected");
        return;
    }
    for (auto _ : state) {
        bool mismatch = true;
        if (doc.LoadFile(crash_file, mismatch, true, false) != 0)
            state.SkipWithError("the crash data did not open");
    }
    const auto& blocks = CDataModuleTestPeer::m_block_list(doc.DataModule());
    if (blocks.size() != 1 || blocks.front()->m_all_channels.size() != CHANNELS ||
        blocks.front()->m_acq_settings.m_num_points != benchhour::SAMPLES)
        state.SkipWithError("the samples did not come back");
    state.SetBytesProcessed(static_cast<int64_t>(CHANNEL_BYTES) * state.iterations());
}
BENCHMARK(OpenCrashDataFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
    app.SetAppName(wxT("plurimond"));
    wxAppConsole::SetInstance(&app);
    wxString home;
    wxGetEnv("HOME", &home);
    wxSetEnv("HOME", Folder("home"));
    benchmark::Initialize(&argc, argv);
    benchhour::RealSecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double zip_seconds = reporter.Seconds("ZipWorkingCopy");
    const double deflate_seconds = reporter.Seconds("DeflateWorkingCopy");
    if (zip_seconds > 0 && deflate_seconds > 0)
        std::printf("zip of the working copy / zlib deflate of its bytes: %.3f\n", zip_seconds / deflate_seconds);
    log_filename.clear();
    wxFileName::Rmdir(Folder("home"), wxPATH_RMDIR_RECURSIVE);
    wxSetEnv("HOME", home);
    wxAppConsole::SetInstance(nullptr);
    return 0;
}
