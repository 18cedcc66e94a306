// ant_probe <data file> <seconds>: starts the document in the user folder of HOME, enables
// the three ANT+ sensors (heart rate, bike power, muscle oxygen) among the external devices,
// takes the units of the host selection (PLURIMOND_USB_HOST) with the sensors after them,
// records a chart at 1000 samples per second for the given time with every analog input,
// stops, saves the recording as the data file and prints "channels <n>", the number of analog
// inputs. "no unit" or "code <n>" and exit code 1 when it
// cannot record.
#include "CPlxDocument.h"
#include "DocumentUiRecorder.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class AntProbeApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

int Record(const wxString& path, double seconds)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    doc.Initialize();
    CDataModule& module = doc.m_data_module;
    for (EXT_DEV_INDEX index : {EXT_DEV_ANT_HEART_RATE, EXT_DEV_ANT_BIKE_POWER, EXT_DEV_ANT_MUSCLE_OXYGEN}) {
        if (!module.IsExtDevEnabled(index))
            module.ToggleExtDevEnabled(index);
    }
    if (doc.FindHardware(false, false) < 1) {
        std::printf("no unit\n");
        return 1;
    }
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    // A channel is recorded while its mode is not "off".
    for (CChannelUnitsSettings& channel : settings.m_ain_calibration)
        channel.m_mode_index = 0;
    module.OnAcquisitionSettingsChanged(false);
    double display_time = 1.0;
    int code = module.Start(CDataModule::RECORD_SAVING, display_time, false);
    if (code != 0) {
        std::printf("code %d\n", code);
        return 1;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    module.Stop(true);
    wxTheApp->ProcessPendingEvents();
    code = doc.SaveFile(path, false, false);
    if (code != 0) {
        std::printf("code %d\n", code);
        return 1;
    }
    std::printf("channels %d\n", settings.m_num_ain_available);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk() || argc != 3)
        return 2;
    AntProbeApp app;
    app.SetAppName(wxT("plurimond"));
    wxAppConsole::SetInstance(&app);
    const int code = Record(wxString::FromUTF8(argv[1]), std::atof(argv[2]));
    wxAppConsole::SetInstance(nullptr);
    return code;
}
