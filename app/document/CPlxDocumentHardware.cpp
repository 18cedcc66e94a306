// The document's choice of hardware: the units found, or the emulated ones the user picks.
#include "CPlxDocument.h"

#include "CNotBuiltReport.h"
#include "CTraceLog.h"

#include <wx/choicdlg.h>
#include <wx/intl.h>

#include <vector>

namespace {

// Unit texts are not translated; the two commands at the end are.
const char* const kEmulatedUnits[46] = {
    "zvo472",
    "zvo376",
    "zvo372",
    "PO2-560",
    "zvo704",
    "zvo708",
    "zvo716",
    "DLK800",
    "804",
    "808",
    "816",
    "832",
    "864",
    "648",
    "560B",
    "ZVECG12",
    "ZV-VYR8",
    "ZV-VYR4",
    "ZV-QM-47",
    "ZV-TA",
    "KF-560",
    "ZV-K7V",
    "ZV-ECG12v2",
    "ZV-VYR8v2",
    "ZV-VYR4v2",
    "ZV-RA, QH-RA",
    "ZV-EEG",
    "ZV-560Z - Zebrafish system",
    "ZV-560F - Zebrafish system",
    "Zarvo Ambor",
    "Zarvo AmborPro",
    "ZV-GSR",
    "Nesbra",
    "ZV-ECG6",
    "ZVD-ECG: Drevo Wireless ECG/Resp",
    "ZVD-ECGA: Drevo Wireless ECG/Resp/Acc",
    "ZVD-B1: Drevo Wireless EMG1",
    "ZVD-B1A: Drevo Wireless EMG1/Acc",
    "ZVD-B2: Drevo Wireless EMG2",
    "ZVD-B2A: Drevo Wireless EMG2/Acc",
    "Pavon Acquisition",
    "Pavon Stim",
    "Pavon Control",
    "Kondel",
    wxTRANSLATE("File"),
    wxTRANSLATE("Multiple Devices"),
};
constexpr int FIRST_MODEL = 3;
constexpr int MULTIPLE_DEVICES_MODEL = 48;

// Longer keys that hold a shorter one come first.
struct Preselection
{
    const char* key;
    int position;
};
const Preselection kPreselections[] = {
    {"ZVO472", 0},       {"ZVO376", 1},     {"ZVO372", 2},    {"PO2-560", 3},  {"ZVO704", 4},   {"ZVO708", 5},
    {"ZVO716", 6},       {"DLK800", 7},     {"804", 8},       {"ZVO808", 9},   {"ZVO816", 10},  {"ZVO832", 11},
    {"ZVO864", 12},      {"ZVO648", 13},    {"ZV-560F", 28},  {"ZVO560Z", 27}, {"ZVO560", 14},  {"ZV-ECG12v2", 22},
    {"ZV-VYR8v2", 23},   {"ZV-VYR4v2", 24}, {"ZV-ECG12", 15}, {"ZV-VYR8", 16}, {"ZV-VYR4", 17}, {"ZV-QM-47", 18},
    {"ZV-TA", 19},       {"ZV-RA", 25},     {"ZV-K7V", 21},   {"ZV-EEG", 26},  {"KF-560", 20},  {"Zarvo AmborPro", 30},
    {"Zarvo Ambor", 29}, {"ZV-GSR", 31},    {"Nesbra", 32},   {"ZV-ECG6", 33},
};

struct ExptSuffix
{
    std::vector<int> models;
    const char* suffix;
    const char* family;
};
const ExptSuffix kExptSuffixes[] = {
    {{3}, "472", "472"},
    {{10, 11, 12, 13, 14, 15, 1000}, "RUX384", "ZVTA"},
    {{16}, "648", "472"},
    {{18, 25, 36}, "ZVECG12", "ZVVYR"},
    {{19, 20, 26, 27}, "ZVVYR", "ZVTA"},
    {{22}, "ZVTA", "ZVTA"},
    {{23}, "KF560", "472"},
    {{24}, "ZVK7V", "ZVVYR"},
    {{28, 205}, "ZVRA", "RUX384"},
    {{29}, "ZVEEG", "ZVTA"},
    {{32, 33, 50, 51}, "ZVAmbor", "ZVTA"},
    {{34}, "ZVGSR", "ZVK7V"},
    {{1001}, "MARBO", "472"},
};

} // namespace

wxArrayString CPlxDocument::EmulatedUnitChoices()
{
    wxArrayString choices;
    for (int p = 0; p < 44; ++p)
        choices.Add(wxString::FromUTF8(kEmulatedUnits[p]));
    choices.Add(_("File"));
    choices.Add(_("Multiple Devices"));
    return choices;
}

int CPlxDocument::PreselectedEmulatedUnit(const wxString& last_used_hardware)
{
    for (const Preselection& entry : kPreselections) {
        if (last_used_hardware.Contains(wxString::FromUTF8(entry.key)))
            return entry.position;
    }
    return 0;
}

// A unit's text comes from the unit itself: it is shown, never used as a format, and its
// "pct" is shown as the per-cent sign it stands for.
wxString CPlxDocument::HardwareFoundMessage(const wxArrayString& devices)
{
    wxString message = _("Hardware Found : ");
    if (devices.size() == 1) {
        message += devices[0];
    } else {
        message += wxT("\n");
        for (const wxString& device : devices)
            message += device + wxT("\n");
    }
    message.Replace(wxT("pct"), wxT("%"));
    return message;
}

int CPlxDocument::FindHardware(bool notify, bool show_message)
{
    int count = 0;
    const wxArrayString found = m_data_module.FindDevices(count, notify);
    if (count > 1) {
        // The dialog that orders several units comes with the hardware selection dialogs;
        // until then they are used in the order they were found, the first as master.
        CNotBuiltReport::Report(nullptr, wxT("CPlxDocument::FindHardware"), _("Hardware Selection"), true);
    }
    if (count >= 1) {
        if (show_message)
            m_ui->LogMessage(HardwareFoundMessage(found));
    } else {
        EmulateChosenHardware(notify);
    }
    // Records the unit in the acquisition settings and remembers it for the next choice.
    wxString name;
    wxString serial;
    wxString firmware;
    m_data_module.GetCurrentHardwareInfo(name, serial, firmware);
    return count;
}

void CPlxDocument::EmulateChosenHardware(bool notify)
{
    std::vector<int> models{FIRST_MODEL};
    wxSingleChoiceDialog dialog(nullptr,
                                _("No Hardware Detected\n Make sure that your Acquisition Hardware is connected and "
                                  "turned on.\n or choose one of the following devices:"),
                                _("Find Hardware Dialog"), EmulatedUnitChoices(), nullptr,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxOK | wxCENTRE);
    dialog.SetSelection(PreselectedEmulatedUnit(m_data_module.GetDisplaySettings().m_last_used_hardware));
    if (dialog.ShowModal() == wxID_OK)
        models = {dialog.GetSelection() + FIRST_MODEL};
    if (models.front() == MULTIPLE_DEVICES_MODEL) {
        // The choice of several units in their order of use comes with the hardware
        // selection dialogs; until then the single model is handed on as it is.
        CNotBuiltReport::Report(nullptr, wxT("CPlxDocument::FindHardware"), _("Multiple Devices"), true);
    }
    wxString playback_file;
    const int code = m_data_module.CreateDummyDevice(models, playback_file, notify);
    CTraceLog::Append(
        wxString::Format(wxT("CPlxDocument::FindHardware: emulated model %d, code %d\n"), models.front(), code));
    if (!playback_file.empty()) {
        bool checksum_mismatch = false;
        LoadFile(playback_file, checksum_mismatch, true, false);
    }
}

// Without an acquisition module there is no recording unit: recording is refused, as on
// an emulated unit.
bool CPlxDocument::IsRecordingEnabled(bool show_reason)
{
    const bool emulated = true;
    if (emulated && show_reason)
        m_ui->LogMessage(_("No Recording Hardware connected: Please check the Recording Hardware."));
    return !emulated && !m_analysis_only;
}

wxString CPlxDocument::ExptAppendStringForModel(int model, wxString& family)
{
    family = wxT("ZVTA");
    for (const ExptSuffix& entry : kExptSuffixes) {
        for (int m : entry.models) {
            if (m == model) {
                family = wxString::FromUTF8(entry.family);
                return wxString::FromUTF8(entry.suffix);
            }
        }
    }
    return wxString();
}

// The master unit's model is 0 until the acquisition module with its devices comes.
wxString CPlxDocument::GetDeviceExptAppendString(wxString& family)
{
    return ExptAppendStringForModel(0, family);
}
