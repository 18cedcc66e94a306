// crash_probe: holds the running program's lock in HOME and starts the document in the
// user folder of HOME as the program does, takes
// the units of the host selection (PLURIMOND_USB_HOST), starts a chart recording at 1000
// samples per second with the first unit's analog inputs and digital input, and queues the
// mark "crash mark". Once every buffer file holds samples and the marks file the mark, it
// prints "recording <block folder>" and goes on recording until it is killed (or two
// minutes have passed). "no unit" or "code <n>" and exit code 1 when it cannot record.
#include "ChartRecordingProbe.h"
#include "CPlxDocument.h"
#include "DocumentUiRecorder.h"
#include "PlurimondApp.h"
#include "PlurimondDefines.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class CrashProbeApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

constexpr int64_t SAMPLES_BEFORE_REPORT = 300;
constexpr int RUN_SECONDS_AT_MOST = 120;
const wxString PROBE_MARK = wxT("crash mark");

// The first block folder of the working copy, empty while there is none.
wxString FirstBlockFolder(const wxString& current_file_folder)
{
    wxDir dir(current_file_folder);
    wxString name;
    if (!dir.IsOpened() || !dir.GetFirst(&name, wxT("blk*"), wxDIR_DIRS))
        return wxString();
    return current_file_folder + wxFILE_SEP_PATH + name;
}

// Every channel file holds at least `samples` whole values and the marks file the mark.
bool HoldsSamplesAndMark(const wxString& folder, int64_t samples)
{
    if (folder.empty())
        return false;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxT("CH*.dat"), wxDIR_FILES);
    if (files.empty())
        return false;
    for (const wxString& file : files) {
        const wxULongLong size = wxFileName::GetSize(file);
        if (size == wxInvalidSize || size.GetValue() < 128u + 10u * static_cast<unsigned long long>(samples))
            return false;
    }
    wxFile marks(folder + wxFILE_SEP_PATH + MARK_FILE);
    if (!marks.IsOpened())
        return false;
    wxString text;
    return marks.ReadAll(&text) && text.Contains(PROBE_MARK);
}

int Record()
{
    wxSingleInstanceChecker running;
    if (!running.Create(PlurimondApp::InstanceLockName()) || running.IsAnotherRunning()) {
        std::printf("already running\n");
        return 1;
    }
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    doc.Initialize();
    if (!probe::FoundAUnit(doc))
        return 1;
    CDataModule& module = doc.DataModule();
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    // A channel is recorded while its mode is not "off"; the digital input carries the
    // simulated unit's frame counter.
    if (!settings.m_din_calibration.empty())
        settings.m_din_calibration[0].m_mode_index = 0;
    module.OnAcquisitionSettingsChanged(false);
    double display_time = 1.0;
    const int code = module.Start(CDataModule::RECORD_SAVING, display_time, false);
    if (code != 0) {
        std::printf("code %d\n", code);
        return 1;
    }
    module.QueueOnlineMark(PROBE_MARK, -1, -1, MARK_ORDINARY);
    const wxString current = module.GetUserFolder() + wxFILE_SEP_PATH + CURRENT_TEMP_FILE_FOLDER;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RUN_SECONDS_AT_MOST);
    bool reported = false;
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        if (!reported) {
            const wxString block = FirstBlockFolder(current);
            if (HoldsSamplesAndMark(block, SAMPLES_BEFORE_REPORT)) {
                std::printf("recording %s\n", static_cast<const char*>(block.utf8_str()));
                std::fflush(stdout);
                reported = true;
            }
        }
        wxMilliSleep(5);
    }
    // Nobody killed it: it ends as abruptly as a killed program would, files and all.
    std::printf("not killed\n");
    std::fflush(stdout);
    std::_Exit(3);
}

} // namespace

int main()
{
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 2;
    CrashProbeApp app;
    app.SetAppName(wxT("plurimond"));
    wxAppConsole::SetInstance(&app);
    const int code = Record();
    wxAppConsole::SetInstance(nullptr);
    return code;
}
