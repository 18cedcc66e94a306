#include "CAntPlusDeviceSetupDialog.h"

#include "CAntStickProbe.h"
#include "CFormRow.h"
#include "CListEntryNumber.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CAntPlusDeviceSetupDialog, CZvoDialog);

CAntPlusDeviceSetupDialog::CAntPlusDeviceSetupDialog() = default;

CAntPlusDeviceSetupDialog::CAntPlusDeviceSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                     const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CAntPlusDeviceSetupDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_enable_checkbox = new wxCheckBox(this, ID_ENABLE_CHECKBOX, _("Enable Ant+ Heart Rate Monitor"));
    m_enable_checkbox->SetValue(true);
    column->Add(m_enable_checkbox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    CFormRow row(this, column, wxALL, CFormRow::BORDER, CFormRow::BORDER, 1);
    row.AddLabel(_("Port:"));
    m_port_chooser =
        new wxComboBox(this, ID_PORT_CHOOSER, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    row.Add(m_port_chooser);

    AddOkCancelRow(column, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

void CAntPlusDeviceSetupDialog::SetDialogParameters(const wxString& name, int port, bool enable)
{
    m_enable_checkbox->SetLabel(_("Enable") + wxT(" ") + name);
    m_enable_checkbox->SetValue(enable);
    m_port = port;

    m_port_chooser->Clear();
    for (int number : CAntStickProbe::Probe())
        CListEntryNumber::Append(m_port_chooser, wxString::Format(_("USB Port %d"), number), number);
    if (m_port_chooser->GetCount() == 0) {
        CListEntryNumber::Append(m_port_chooser, _("No Ant+ Device"), -1);
        m_port_chooser->SetSelection(0);
    } else {
        int chosen = 0;
        for (unsigned entry = 0; entry < m_port_chooser->GetCount(); ++entry) {
            if (CListEntryNumber::At(m_port_chooser, static_cast<int>(entry)) == port) {
                chosen = static_cast<int>(entry);
                break;
            }
        }
        m_port_chooser->SetSelection(chosen);
    }
    Layout();
    FitToSizer();
}

void CAntPlusDeviceSetupDialog::GetDialogParameters(int& port, bool& enable)
{
    m_port = CListEntryNumber::Selected(m_port_chooser, -1);
    port = m_port;
    enable = m_enable_checkbox->GetValue();
}

bool CAntPlusDeviceSetupDialog::AskForDevice(const wxString& name, int& port, bool& enable)
{
    CAntPlusDeviceSetupDialog dialog(nullptr, ID_ANT_SETUP_DIALOG, _("Ant Plus Device Setup Dialog"), wxDefaultPosition,
                                     wxSize(400, 300),
                                     wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.SetDialogParameters(name, port, enable);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDialogParameters(port, enable);
    return true;
}
