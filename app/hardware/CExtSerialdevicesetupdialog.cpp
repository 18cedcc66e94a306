#include "CExtSerialdevicesetupdialog.h"

#include "CFormRow.h"
#include "CSerialPortList.h"
#include "DialogStyles.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>

#include <cwchar>

wxIMPLEMENT_DYNAMIC_CLASS(CExtSerialdevicesetupdialog, CZvoDialog);

bool CExtSerialdevicesetupdialog::LeadingNumber(const wxString& text, long& number)
{
    const wxChar* const begin = text.wc_str();
    wxChar* end = nullptr;
    const long read = std::wcstol(begin, &end, 10);
    if (end == begin)
        return false;
    number = read;
    return true;
}

CExtSerialdevicesetupdialog::CExtSerialdevicesetupdialog()
{
    Init();
}

CExtSerialdevicesetupdialog::CExtSerialdevicesetupdialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                         const wxPoint& pos, const wxSize& size, long style)
    : CExtSerialdevicesetupdialog()
{
    Create(parent, id, caption, pos, size, style);
}

void CExtSerialdevicesetupdialog::Init()
{
    m_port_choice = nullptr;
    m_enable_check = nullptr;
    m_speed_combo = nullptr;
    m_speed_label = nullptr;
}

void CExtSerialdevicesetupdialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_enable_check = new wxCheckBox(this, ID_ENABLE_CHECK, _("Enable"));
    m_enable_check->SetValue(true);
    column->Add(m_enable_check, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    CFormRow port_row(this, column, wxALL, CFormRow::BORDER, CFormRow::BORDER, 1);
    port_row.AddLabel(_("Port:"));
    m_port_choice = port_row.Add(new wxChoice(this, ID_PORT_CHOICE));

    CFormRow speed_row(this, column, wxALL, CFormRow::BORDER, CFormRow::BORDER, 1);
    m_speed_label = speed_row.AddLabel(_("Speed:"));
    wxArrayString speeds;
    for (const char* speed : {"9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"})
        speeds.Add(speed);
    m_speed_combo =
        new wxComboBox(this, ID_SPEED_COMBO, wxT("9600"), wxDefaultPosition, wxDefaultSize, speeds, wxCB_DROPDOWN);
    speed_row.Add(m_speed_combo);

    AddOkCancelRow(column, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

int CExtSerialdevicesetupdialog::SetDialogParameters(const wxString& name, int port, bool enable, long speed)
{
    m_enable_check->SetLabel(_("Enable") + name);
    m_enable_check->SetValue(enable);
    m_dialog_port = port;
    m_dialog_speed = speed;

    m_detected_ports = CSerialPortList::Fill(m_port_choice, m_dialog_port);

    const bool shown = speed > SHOWN_SPEED;
    m_speed_label->Show(shown);
    m_speed_combo->Show(shown);
    if (speed > 0)
        m_speed_combo->SetValue(wxString::Format(wxT("%ld"), speed));
    Layout();
    FitToSizer();
    return 0;
}

int CExtSerialdevicesetupdialog::GetDialogParameters(int& port, bool& enable, long& speed)
{
    m_dialog_port = CSerialPortList::Selected(m_port_choice, m_detected_ports, m_dialog_port);
    port = m_dialog_port;
    enable = m_enable_check->GetValue();
    long typed = m_dialog_speed;
    speed = LeadingNumber(m_speed_combo->GetValue(), typed) ? typed : m_dialog_speed;
    return 0;
}

bool CExtSerialdevicesetupdialog::AskForDevice(const wxString& name, int& port, bool& enable, long& speed)
{
    CExtSerialdevicesetupdialog dialog(nullptr, ID_EXT_SERIAL_SETUP_DIALOG, _("Device Setup Dialog"), wxDefaultPosition,
                                       wxSize(400, 300), RESIZABLE_TAB_DIALOG_STYLE);
    dialog.SetDialogParameters(name, port, enable, speed);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDialogParameters(port, enable, speed);
    return true;
}
