// What the probes that record through the document share (tests/tools/ant_probe,
// tests/tools/usb_unit_probe): the console application object the document expects, and a
// chart recording of every analog input at 1000 samples per second saved as a data file.
#pragma once

#include "CPlxDocument.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace probe {

class DocumentProbeApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

// Records a chart from the units the document found for seconds, with every analog input,
// stops and saves it as path: 0; prints "code <n>" and returns 1 when the start or the save
// fails.
inline int RecordChartAndSave(CPlxDocument& doc, const wxString& path, double seconds)
{
    CDataModule& module = doc.DataModule();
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
    return 0;
}

// Whether the document finds a unit; prints "no unit" when it does not.
inline bool FoundAUnit(CPlxDocument& doc)
{
    if (doc.FindHardware(false, false) >= 1)
        return true;
    std::printf("no unit\n");
    return false;
}

// The units the document finds, recorded and saved as above; prints "channels <n>", the
// number of analog inputs: 0. "no unit" or "code <n>" and 1 when it cannot record.
inline int FindRecordAndSave(CPlxDocument& doc, const wxString& path, double seconds)
{
    if (!FoundAUnit(doc))
        return 1;
    if (RecordChartAndSave(doc, path, seconds) != 0)
        return 1;
    std::printf("channels %d\n", doc.DataModule().GetAcquisitionSettings().m_num_ain_available);
    return 0;
}

// "<program> <data file> <seconds>": record(path, seconds) inside the application object;
// 2 for another command line.
inline int RunDocumentProbe(int argc, char** argv, int (*record)(const wxString& path, double seconds))
{
    wxInitializer initializer;
    if (!initializer.IsOk() || argc != 3)
        return 2;
    DocumentProbeApp app;
    app.SetAppName(wxT("plurimond"));
    wxAppConsole::SetInstance(&app);
    const int code = record(wxString::FromUTF8(argv[1]), std::atof(argv[2]));
    wxAppConsole::SetInstance(nullptr);
    return code;
}

} // namespace probe
