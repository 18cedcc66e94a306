// Loading a group built from a folder tree of 500 settings files in 25 folders, against a
// plain loop that opens each archive and reads its "info.txt" to the end: the Settings
// menu reads every settings file of its group at each rebuild.
#include "CSettingGroup.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

constexpr int GROUP_FOLDERS = 25;
constexpr int SETTINGS_PER_FOLDER = 20;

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

SettingsTree& Tree()
{
    static SettingsTree tree;
    return tree;
}

void LoadAutoGroup(benchmark::State& state)
{
    SettingsTree& tree = Tree();
    for (auto _ : state) {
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxAppConsole::SetInstance(nullptr);
    return 0;
}
