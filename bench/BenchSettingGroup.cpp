// Loading a group built from a folder tree of 500 settings files in 25 folders, against a
// plain loop that opens each archive and reads its "info.txt" to the end: the Settings
// menu reads every settings file of its group at each rebuild. And saving a settings file
// for a group that carries the lab's media (pictures, videos: here 108 MB of recorded
// samples), against zlib's raw deflate on one thread over the same media bytes; run under
// `taskset -c 0-7` and `taskset -c 0,1` for the ratio on 8 and on 2 cores.
#include "../tests/base/datamodule/RecordedBlocks.h"
#include "BenchHourRecording.h"
#include "CDataFileWriter.h"
#include "CSettingGroup.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Two pairs of benchmarks share fixtures that are built on disk at first use and removed with
// their folders. SettingsTree serves the group load and the plain archive loop, so both read the
// same 500 files; SettingsWithMedia serves the settings save and the plain deflate, so both work
// on the same media bytes. The fixtures are fetched before the timed loops, which keeps their
// building out of the figures. At the end main divides the save's time by the deflate's.
constexpr int GROUP_FOLDERS = 25;
constexpr int SETTINGS_PER_FOLDER = 20;

// Builds the group file and its archives in a temporary folder named after the process id, so that
// two runs at the same time do not share one. The paths kept in settings give the plain loop its
// input and LoadAutoGroup its expected count.
struct SettingsTree
{
    wxString folder;
    wxString group_file;
    std::vector<wxString> settings;

    SettingsTree()
    {
        folder = wxFileName::GetTempDir() + wxString::Format("/zvobench_group_%d", static_cast<int>(getpid()));
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        group_file = folder + "/lab.zvogrp";
        // The temporary file object closes at the end of this statement, so the text is on disk
        // before a group is loaded from it.
        wxFFile(group_file, "w").Write("CREATE_AUTO_GROUP_FROM_FOLDER\n");
        const std::string info = "BEGIN_DOC_INFO \nAUTHOR^ bench\nBEGIN_AIM\nCount the beats of the heart at rest "
                                 "and after exercise.\nEND_AIM\nBEGIN_NOTES\nTwo lines\nof notes\nEND_NOTES\n"
                                 "DIFFICULTY^ 3\nEND_DOC_INFO \n";
        const std::string settings_text(20000, 'x');
        for (int f = 0; f < GROUP_FOLDERS; ++f) {
            const wxString sub = folder + wxString::Format("/Category %02d", f);
            wxFileName::Mkdir(sub, wxS_DIR_DEFAULT, 0);
            for (int s = 0; s < SETTINGS_PER_FOLDER; ++s) {
                const wxString path = sub + wxString::Format("/Setting%02d.zvoset", s);
                wxFFileOutputStream file(path, "wb");
                wxZipOutputStream zip(file);
                // Written as the first entry, so a reader looking for it can stop before the 20
                // 000 characters of the second one.
                zip.PutNextEntry("info.txt");
                zip.Write(info.data(), info.size());
                zip.PutNextEntry("acq_setting.txt");
                zip.Write(settings_text.data(), settings_text.size());
                zip.Close();
                settings.push_back(path);
            }
        }
    }
    ~SettingsTree() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
};

// Built at the first call, which comes after main has set up the toolkit, and reused by both
// benchmarks.
SettingsTree& Tree()
{
    static SettingsTree tree;
    return tree;
}

void LoadAutoGroup(benchmark::State& state)
{
    SettingsTree& tree = Tree();
    for (auto _ : state) {
        // A fresh group for each iteration, so that nothing loaded earlier is carried over. The
        // count check catches a load that is quick because it skipped files.
        CSettingGroup group;
        group.LoadFile(tree.group_file, "ZVTA");
        if (group.GetSettings().size() != tree.settings.size())
            state.SkipWithError("the group lost settings");
        benchmark::DoNotOptimize(group.GetSettings().data());
    }
}
BENCHMARK(LoadAutoGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadEachInfoEntry(benchmark::State& state)
{
    SettingsTree& tree = Tree();
    for (auto _ : state) {
        size_t bytes = 0;
        for (const wxString& path : tree.settings) {
            wxFFileInputStream file(path, "rb");
            wxZipInputStream zip(file);
            // GetNextEntry hands over ownership and returns null after the last entry, which ends
            // the loop; reset deletes the previous entry. The read then takes the current entry to
            // its end.
            for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
                if (entry->GetName().Contains("info.txt")) {
                    wxMemoryOutputStream text;
                    zip.Read(text);
                    bytes += text.GetSize();
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReadEachInfoEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int MEDIA_FILES = 3;

// A data module whose user folder holds a media folder of MEDIA_FILES hour channels.
struct SettingsWithMedia
{
    // The user folder is set before the media folder is asked for, so the clips land where this
    // module looks for them. The same paths go into files, which is how the plain deflate finds
    // them.
    SettingsWithMedia() : folder(wxFileName::GetTempDir() + wxString::Format("/zvobench_media_%d", static_cast<int>(getpid())))
    {
        zvotest::UseUserFolder(module, folder);
        const wxString media = module.GetMediaFolder();
        wxFileName::Mkdir(media, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (int f = 0; f < MEDIA_FILES; ++f) {
            const wxString path = media + wxString::Format("/clip%d.dat", f);
            benchhour::WriteChannelFile(path, f);
            files.Add(path);
        }
    }
    ~SettingsWithMedia() { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    static SettingsWithMedia& Get()
    {
        static SettingsWithMedia settings;
        return settings;
    }
    // Summed as a double and turned into an integer by the callers. It reads the sizes from disk,
    // so it is called after the timed loops.
    double MediaBytes() const
    {
        double bytes = 0;
        for (const wxString& path : files)
            bytes += static_cast<double>(wxFileName::GetSize(path).GetValue());
        return bytes;
    }

    wxString folder;
    CDataModule module;
    wxArrayString files;
};

// The rate counts media bytes going in, not the size of the file written, so it can be set beside
// the rate of DeflateMediaBytes. The file size is read before the file is removed, and a result
// other than 0 from Write marks the run as failed.
void SaveSettingsWithMedia(benchmark::State& state)
{
    SettingsWithMedia& settings = SettingsWithMedia::Get();
    const wxString path = settings.folder + "/lab.zvoset";
    const CDataFileExtras extras;
    for (auto _ : state) {
        CDataFileWriter writer(settings.module, extras);
        if (writer.Write(path, CDataFileWriter::Content::SETTINGS, false) != 0)
            state.SkipWithError("the settings file was not saved");
    }
    state.SetBytesProcessed(static_cast<int64_t>(settings.MediaBytes()) * state.iterations());
    state.counters["file_MB"] = static_cast<double>(wxFileName::GetSize(path).GetValue()) / 1e6;
    wxRemoveFile(path);
}
// Wall time is what shows a gain from more cores; the processor time of the calling thread would
// leave out work done on other threads.
BENCHMARK(SaveSettingsWithMedia)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// zlib's raw deflate at the default level over the media files, read in the same steps.
void DeflateMediaBytes(benchmark::State& state)
{
    SettingsWithMedia& settings = SettingsWithMedia::Get();
    // Overwritten by each pass, so the counter shows the size from one pass and not the sum of
    // three.
    size_t deflated = 0;
    for (auto _ : state)
        deflated = benchhour::ZlibDeflateFiles(settings.files);
    state.SetBytesProcessed(static_cast<int64_t>(settings.MediaBytes()) * state.iterations());
    state.counters["deflated_MB"] = static_cast<double>(deflated) / 1e6;
}
BENCHMARK(DeflateMediaBytes)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Gives the toolkit an application object to find; main installs it but does not run it.
class BenchGroupApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    BenchGroupApp app;
    wxAppConsole::SetInstance(&app);
    benchmark::Initialize(&argc, argv);
    benchhour::RealSecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double save_seconds = reporter.Seconds("SaveSettingsWithMedia");
    const double deflate_seconds = reporter.Seconds("DeflateMediaBytes");
    // The ratio is printed when both times are above zero, which also guards the division. A save
    // of 2 s against a deflate of 8 s prints 0.250; below 1 the save is the faster one.
    if (save_seconds > 0 && deflate_seconds > 0)
        std::printf("settings file save / zlib deflate of its media: %.3f\n", save_seconds / deflate_seconds);
    // The application is a local of main and is destroyed before the initializer, so it is
    // withdrawn first and the toolkit's cleanup does not meet it.
    wxAppConsole::SetInstance(nullptr);
    return 0;
}
