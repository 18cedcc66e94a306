// playback_probe <playback file> <buffer folder> <frames>: creates the emulated playback
// unit the way the hardware search's "File" does, answering its question for the file with
// the path given; hands the file's playback entry to the unit as the data module does;
// records every channel into the folder, at the speed the recording takes from the unit
// (asked for 100 samples per second, as a fresh document holds), until that many frames
// were saved; and prints "file <path>", "speed <samples per second of the recording>",
// "names <names>" and "frames <n>". The replay's clock is the probe's own: it moves on by
// one second each time the rows due so far have been saved, so that minutes of replay take
// seconds, whatever the machine's load.
#include "CAcquisitionModule.h"
#include "CDeviceSleep.h"
#include "CZvoFileDevice.h"
#include "CZvoPromptHook.h"
#include "PlurimondDefines.h"
#include "ZvoRecordingRun.h"

#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The playback entry of the file handed to the unit; its code, or -1 without the entry.
int LoadPlaybackEntry(CDevice& unit, const wxString& path)
{
    wxFFileInputStream file(path, "rb");
    if (!file.IsOk())
        return -1;
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        wxString name = entry->GetName();
        if (name.Contains(PLAYBACK_FILE))
            return unit.LoadFilePiece(zip, name);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk() || argc != 4)
        return 2;
    const wxString path = wxString::FromUTF8(argv[1]);
    const wxString folder = wxString::FromUTF8(argv[2]);
    const long long wanted = std::atoll(argv[3]);

    CZvoPromptHook::Callbacks prompts;
    prompts.open_file = [&path](const wxString&, const wxString&, const wxString&) { return path; };
    CZvoPromptHook::Install(prompts);

    CAcquisitionModule module;
    std::vector<int> models = {47};
    wxString chosen;
    if (module.CreateDummyDevice(models, chosen) != 0 || !module.m_master_device) {
        std::printf("no unit\n");
        return 1;
    }
    std::printf("file %s\n", static_cast<const char*>(chosen.utf8_str()));
    const int loaded = LoadPlaybackEntry(*module.m_master_device, chosen);
    if (loaded != 0) {
        std::printf("entry %d\n", loaded);
        return 1;
    }
    auto* unit = dynamic_cast<CZvoFileDevice*>(module.m_master_device);
    if (!unit) {
        std::printf("no playback unit\n");
        return 1;
    }
    std::atomic<int64_t> now_us{0};
    unit->SetClock([&now_us] { return now_us.load(); });
    // The pacing thread looks at that clock every millisecond instead of every 10.
    CDeviceSleep::SetScale(0.1);

    zvotest::RecordingRun run(module, folder);
    zvotest::RecordingRun::Options options;
    options.speed = 100;
    int code = run.Prepare(options);
    std::printf("speed %g\n", run.m_settings.m_speed);
    wxString names;
    for (CAnalogInChannel& channel : unit->m_analog_channels)
        names += (names.empty() ? wxString() : wxString(wxT(" "))) + channel.GetDefaultName();
    std::printf("names %s\n", static_cast<const char*>(names.utf8_str()));
    if (code == 0)
        code = run.Start();
    if (code != 0) {
        std::printf("code %d\n", code);
        return 1;
    }
    // The bound is generous for a loaded machine; each wait ends as soon as the rows are saved.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (run.FramesSaved() < wanted && std::chrono::steady_clock::now() < give_up) {
        now_us += 1000000;
        const int64_t due = CReplayPacing::RowsDueAfter(now_us.load(), unit->m_pacing.GetRate());
        while (run.FramesSaved() < due && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    run.Stop();
    std::printf("frames %lld\n", static_cast<long long>(run.FramesSaved()));
    return 0;
}
