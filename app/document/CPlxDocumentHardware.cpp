// The document's choice of hardware: the units found, or the emulated ones the user picks.
#include "CPlxDocument.h"

#include "CDevice.h"
#include "CDeviceFactory.h"
#include "CTraceLog.h"

#include <wx/defs.h>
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
    const unsigned rebuilds = m_data_module.GetDisplayChannelRebuilds();
    wxArrayString found = m_data_module.FindDevices(count, notify);
    if (count > 1)
        OrderFoundUnits(found);
    if (count >= 1) {
        // An informational message of the log, shown at once: left to the next idle time its
        // box would come after the main window and could stand over a recording started
        // meanwhile, where it is to be answered before anything is recorded.
        if (show_message) {
            m_ui->LogMessage(HardwareFoundMessage(found));
            m_ui->ShowLogNow();
        }
    } else {
        EmulateChosenHardware(notify);
    }
    // Records the unit in the acquisition settings and remembers it for the next choice.
    wxString name;
    wxString serial;
    wxString firmware;
    m_data_module.GetCurrentHardwareInfo(name, serial, firmware);
    // A search without notice rebuilds the display channels too; the views must not keep
    // pointing at the ones it removed.
    if (m_data_module.GetDisplayChannelRebuilds() != rebuilds)
        RelinkViews();
    return count;
}

// The units are used in the order the user ends with, the first as master.
void CPlxDocument::OrderFoundUnits(wxArrayString& found)
{
    if (m_ui->OrderUnits(found))
        m_data_module.SetCurrentDevices(found);
}

void CPlxDocument::EmulateChosenHardware(bool notify)
{
    std::vector<int> models{FIRST_MODEL};
    const int choice =
        m_ui->ChooseEmulatedUnit(_("No Hardware Detected\n Make sure that your Acquisition Hardware is connected and "
                                   "turned on.\n or choose one of the following devices:"),
                                 _("Find Hardware Dialog"), EmulatedUnitChoices(),
                                 PreselectedEmulatedUnit(m_data_module.GetDisplaySettings().m_last_used_hardware));
    if (choice >= 0)
        models = {choice + FIRST_MODEL};
    // The entry names no unit of its own (its list position is also the number of a real
    // model), so a cancelled choice makes no unit at all.
    if (models.front() == MULTIPLE_DEVICES_MODEL && !m_ui->ChooseSeveralUnits(models))
        models.clear();
    if (models.empty()) {
        const wxString text = _("No unit could be emulated.");
        CTraceLog::Append(wxT("CPlxDocument::FindHardware: ") + text + wxT("\n"));
        m_ui->MessageBox(text, _("Find Hardware Dialog"), wxOK | wxICON_INFORMATION | wxCENTRE);
        return;
    }
    wxString playback_file;
    const int code = m_data_module.CreateDummyDevice(models, playback_file, notify);
    CTraceLog::Append(
        wxString::Format(wxT("CPlxDocument::FindHardware: emulated model %d, code %d\n"), models.front(), code));
    ReportUnitsNotMade(models);
    if (!playback_file.empty()) {
        bool checksum_mismatch = false;
        LoadFile(playback_file, checksum_mismatch, true, false);
    }
}

wxString CPlxDocument::EmulatedUnitName(int model)
{
    const wxArrayString choices = EmulatedUnitChoices();
    const int position = model - FIRST_MODEL;
    if (position < 0 || position >= static_cast<int>(choices.size()))
        return wxString::Format(_("model %d"), model);
    return choices[static_cast<size_t>(position)];
}

// A model whose driver this program lacks gives no unit: the user learns which units are
// missing rather than working on settings of a unit that is not there.
void CPlxDocument::ReportUnitsNotMade(const std::vector<int>& models)
{
    if (m_data_module.GetDevicesCount() >= static_cast<int>(models.size()))
        return;
    wxString missing;
    for (int model : models) {
        if (CDeviceFactory::HasDriver(model))
            continue;
        if (!missing.empty())
            missing += wxT(", ");
        missing += EmulatedUnitName(model);
    }
    const bool none = m_data_module.GetDeviceModelNumber() == 0;
    wxString text = none ? _("No unit could be emulated.") : _("Not every unit could be emulated.");
    if (!missing.empty())
        text += wxT("\n") + _("This version has no driver for: ") + missing;
    CTraceLog::Append(wxT("CPlxDocument::FindHardware: ") + text + wxT("\n"));
    m_ui->MessageBox(text, _("Find Hardware Dialog"), wxOK | wxICON_INFORMATION | wxCENTRE);
}

// Without an acquisition module there is no recording unit: recording is refused, as on
// an emulated unit.
// Recording needs a real unit and a program not limited to analysis; an emulated unit is
// explained to the user when asked.
bool CPlxDocument::IsRecordingEnabled(bool show_reason)
{
    const CAcquisitionModule& acquisition = m_data_module.GetAcquisitionModule();
    const bool emulated = acquisition.IsDummyDevice();
    if (emulated && show_reason) {
        if (acquisition.m_master_device && acquisition.m_master_device->m_is_wireless)
            m_ui->LogMessage(_("Drevo Wireless device not found: \nPlease check that.\n  The USB dongle is "
                               "connected\n  The wireless recording device is awake\n "));
        else
            // A unit chosen to emulate only sets the program up; the simulated bus records.
            m_ui->LogMessage(_("No Recording Hardware connected: Please check the Recording Hardware.") + wxT("\n") +
                             _("To record without hardware, start Plurimond with PLURIMOND_USB_HOST=sim."));
    }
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

wxString CPlxDocument::GetDeviceExptAppendString(wxString& family)
{
    return ExptAppendStringForModel(m_data_module.GetDeviceModelNumber(), family);
}
