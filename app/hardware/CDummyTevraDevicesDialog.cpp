#include "CDummyTevraDevicesDialog.h"

#include "CListEntryNumber.h"
#include "CTraceLog.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CDummyTevraDevicesDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CDummyTevraDevicesDialog, CZvoDialog) wxEND_EVENT_TABLE()

    namespace
{

    // The entries in order, with their type letters; labels as they stand, not translated.
    const struct
    {
        const char* label;
        int letter;
    } kTevraEntries[] = {
        {"None", 'c'},        {"Tevra K7V", 'd'},
        {"Tevra ECG12", 'e'}, {"Tevra VYR8", 'f'},
        {"Tevra VYR4", 'g'},  {"Tevra PO2-560", 'h'},
        {"Tevra GA1", 'i'},   {"Tevra GA2", 'j'},
        {"Tevra AM", 'k'},    {"Tevra IMS3", 'l'},
        {"DREVO-ECG", 'o'},   {"DREVO ECG with Acceleration", 'q'},
        {"DREVO B1", 's'},    {"DREVO B1 with Acceleration", 'w'},
        {"DREVO B2", 'u'},    {"DREVO B2 with Acceleration", 'y'},
    };

} // namespace

CDummyTevraDevicesDialog::CDummyTevraDevicesDialog()
{
    Init();
}

CDummyTevraDevicesDialog::CDummyTevraDevicesDialog(int ports, wxWindow* parent, int id, const wxString& caption,
                                                   const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    m_num_ports = std::clamp(ports, 0, static_cast<int>(MAX_PORTS));
    Create(parent, id, caption, pos, size, style);
}

void CDummyTevraDevicesDialog::Init()
{
    std::fill(std::begin(m_port_choosers), std::end(m_port_choosers), nullptr);
}

bool CDummyTevraDevicesDialog::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    CreateDialog(parent, id, caption, pos, size, style);
    return true;
}

void CDummyTevraDevicesDialog::CreateControls()
{
    CTraceLog::Append(wxT("CDummyTevraDevicesDialog::CreateControls()\n"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* prompt = new wxStaticText(this, wxID_STATIC, _("Tevra Devices to emulate"));
    top->Add(prompt, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    for (int port = 0; port < m_num_ports; ++port) {
        auto* box = new wxComboBox(this, ID_PORT_CHOOSER + port, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   nullptr, wxCB_READONLY);
        for (const auto& entry : kTevraEntries)
            CListEntryNumber::Append(box, wxString::FromUTF8(entry.label), entry.letter);
        top->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        box->SetSelection(0);
        m_port_choosers[port] = box;
    }
    if (m_num_ports > 0)
        m_port_choosers[0]->SetSelection(1);
    AddButtonRow(this, top, wxALIGN_CENTER_HORIZONTAL | wxALL, {wxID_OK});
    // Without a Cancel button the toolkit would take the close box for OK; closing means
    // that nothing was chosen, and Escape does nothing.
    SetEscapeId(wxID_CANCEL);
}

std::vector<int> CDummyTevraDevicesDialog::GetDialogData()
{
    std::vector<int> letters;
    for (int port = 0; port < m_num_ports; ++port) {
        wxComboBox* box = m_port_choosers[port];
        // A chooser with nothing selected says "None".
        const int none = kTevraEntries[0].letter;
        letters.push_back(box ? CListEntryNumber::Selected(box, none) : none);
    }
    return letters;
}

bool CDummyTevraDevicesDialog::ChooseModules(int ports, std::vector<int>& letters)
{
    CDummyTevraDevicesDialog dialog(ports, nullptr, ID_DUMMY_TEVRA_DEVICES_DIALOG, _("CDummyTevraDevicesDialog"),
                                    wxDefaultPosition, wxSize(400, 300),
                                    wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    letters = dialog.GetDialogData();
    return true;
}
