#include "SerialParserSetupDialog.h"

#include "CExtSerialdevicesetupdialog.h"
#include "CFixedChoice.h"
#include "CFormRow.h"
#include "CSerialData.h"
#include "CSerialPortList.h"
#include "CSerialParserExchange.h"
#include "CSpinControlWidth.h"
#include "CZvoMessageHook.h"
#include "DialogStyles.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(SerialParserSetupDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(SerialParserSetupDialog, CZvoDialog)
    EVT_CHOICE(ID_PRESET, SerialParserSetupDialog::OnConfigChoiceSelected)
        EVT_CHOICE(ID_ACQ_MODE, SerialParserSetupDialog::OnAcqModeChoiceSelected)
            EVT_BUTTON(ID_TEST, SerialParserSetupDialog::OnTestButtonClick) wxEND_EVENT_TABLE()

                namespace
{

    wxArrayString Translated(std::initializer_list<const char*> texts)
    {
        wxArrayString entries;
        for (const char* text : texts)
            entries.Add(wxGetTranslation(text));
        return entries;
    }

    void AddLabelled(wxWindow * parent, wxSizer * grid, const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(control, 1, wxEXPAND | wxALL, 5);
    }

    // A titled box across the column, holding a grid of labelled fields that take the free
    // width.
    wxFlexGridSizer* AddFieldBox(wxWindow * parent, wxSizer * column, const wxString& title)
    {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
        column->Add(box, 0, wxEXPAND | wxALL, 5);
        auto* grid = new wxFlexGridSizer(2);
        grid->AddGrowableCol(1);
        box->Add(grid, 1, wxEXPAND);
        return grid;
    }

} // namespace

SerialParserSetupDialog::SerialParserSetupDialog()
{
    Init();
}

SerialParserSetupDialog::SerialParserSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : SerialParserSetupDialog()
{
    Create(parent, id, caption, pos, size, style);
}

void SerialParserSetupDialog::Init()
{
    m_enable = nullptr;
    m_preset = nullptr;
    m_port = nullptr;
    m_baud = nullptr;
    m_advanced = nullptr;
    m_acq_mode = nullptr;
    m_start_cmd = nullptr;
    m_cr = nullptr;
    m_lf = nullptr;
    m_stop_cmd = nullptr;
    m_ignore_until = nullptr;
    m_extract_until = nullptr;
    m_min_bytes = nullptr;
    m_start_row = nullptr;
    m_stop_row = nullptr;
}

void SerialParserSetupDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_enable = new wxCheckBox(this, ID_ENABLE, _("Enable"));
    column->Add(m_enable, 0, wxALL, 5);

    CFormRow preset_row(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL);
    preset_row.AddLabel(_("Preset Configurations"));
    m_preset = CFixedChoice::Make(this, ID_PRESET, Translated({"Custom", "Mettler Toledo Scale"}));
    preset_row.Add(m_preset);

    column->Add(new wxStaticText(this, wxID_STATIC,
                                 _("If you create a new configuration, \nplease let us know so we can add it to "
                                   "Plurimond")),
                0, wxALL, 5);

    AddSerialPortBox(column);
    AddCommandBox(column);
    AddParserBox(column);

    column->Add(new wxButton(this, ID_TEST, _("Test")), 0, wxALL, 5);
    AddOkCancelRow(column, wxALIGN_CENTER_HORIZONTAL | wxALL);
    m_stop_row->Show(false);
}

void SerialParserSetupDialog::AddSerialPortBox(wxSizer* column)
{
    wxFlexGridSizer* grid = AddFieldBox(this, column, _("Serial Port Settings"));
    m_port = CFixedChoice::Make(this, ID_PORT, Translated({"COM3", "COM4"}));
    AddLabelled(this, grid, _("Comm Port"), m_port);
    m_baud = new wxComboBox(this, ID_BAUD, _("2400"), wxDefaultPosition, wxDefaultSize,
                            Translated({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}),
                            wxCB_DROPDOWN);
    AddLabelled(this, grid, _("Baud Rate"), m_baud);
    m_advanced = new wxTextCtrl(this, ID_ADVANCED, _("n,8,1"));
    AddLabelled(this, grid, _("Advanced Setup"), m_advanced);
}

void SerialParserSetupDialog::AddCommandBox(wxSizer* column)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Command to Read Data"));
    column->Add(box, 0, wxEXPAND | wxALL, 5);

    CFormRow mode_row(this, box, wxEXPAND);
    mode_row.AddLabel(_("Acquisition Mode"));
    m_acq_mode = CFixedChoice::Make(this, ID_ACQ_MODE, Translated({"Single Value", "Continous"}));
    mode_row.Add(m_acq_mode);

    CFormRow start_row(this, box, wxEXPAND);
    m_start_row = start_row.Sizer();
    start_row.AddLabel(_("Start CMD"));
    m_start_cmd = start_row.Add(new wxTextCtrl(this, ID_START_CMD, wxString()), 1);
    m_cr = start_row.Add(new wxCheckBox(this, ID_CR, _("CR")));
    m_lf = start_row.Add(new wxCheckBox(this, ID_LF, _("LF")));

    CFormRow stop_row(this, box, wxEXPAND);
    m_stop_row = stop_row.Sizer();
    stop_row.AddLabel(_("Stop CMD"));
    m_stop_cmd = stop_row.Add(new wxTextCtrl(this, ID_STOP_CMD, wxString()), 1);
}

void SerialParserSetupDialog::AddParserBox(wxSizer* column)
{
    wxFlexGridSizer* grid = AddFieldBox(this, column, _("Reply Parser"));
    m_ignore_until = new wxTextCtrl(this, ID_IGNORE_UNTIL, _("+-1234567890"));
    AddLabelled(this, grid, _("Ignore until"), m_ignore_until);
    m_extract_until = new wxTextCtrl(this, ID_EXTRACT_UNTIL, wxString());
    AddLabelled(this, grid, _("Extract Until"), m_extract_until);
    m_min_bytes =
        new wxSpinCtrl(this, ID_MIN_BYTES, wxT("0"), wxDefaultPosition, wxSize(100, -1), wxSP_ARROW_KEYS, 0, 100, 0);
    // 100 pixels, or what the platform's arrows need beside the number.
    CSpinControlWidth::AtLeast(m_min_bytes, 100);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Min. # of Bytes")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(m_min_bytes, 0, wxALL, 5);
}

void SerialParserSetupDialog::ShowStopRowForMode()
{
    m_stop_row->ShowItems(m_acq_mode->GetSelection() > 0);
    Layout();
    FitToSizer();
    Refresh();
}

bool SerialParserSetupDialog::TransferDataToWindow(CSerialData& data, bool& enabled)
{
    m_port_numbers = CSerialPortList::Fill(m_port, data.m_port);
    if (m_port->GetSelection() == wxNOT_FOUND && m_port->GetCount() > 0)
        m_port->SetSelection(0);
    if (data.m_baud_rate > 0)
        m_baud->SetValue(wxString::Format(wxT("%d"), data.m_baud_rate));
    m_advanced->ChangeValue(data.m_data_format);
    m_min_bytes->SetValue(data.m_min_reply_length);
    m_start_cmd->ChangeValue(data.m_command);
    m_stop_cmd->ChangeValue(data.m_stop_command);
    m_acq_mode->SetSelection(data.m_continuous ? 1 : 0);
    m_ignore_until->ChangeValue(data.m_ignore_until);
    m_extract_until->ChangeValue(data.m_extract_until);
    if (data.m_preset >= 0 && static_cast<unsigned>(data.m_preset) < m_preset->GetCount())
        m_preset->SetSelection(data.m_preset);
    m_enable->SetValue(enabled);
    m_cr->SetValue(data.m_append_cr);
    m_lf->SetValue(data.m_append_lf);
    ShowStopRowForMode();
    return true;
}

bool SerialParserSetupDialog::TransferDataFromWindow(CSerialData& data, bool& enabled)
{
    data.m_port = CSerialPortList::Selected(m_port, m_port_numbers, data.m_port);
    long rate = 0;
    if (CExtSerialdevicesetupdialog::LeadingNumber(m_baud->GetValue(), rate))
        data.m_baud_rate = static_cast<int>(rate);
    data.m_data_format = m_advanced->GetValue();
    data.m_command = m_start_cmd->GetValue();
    data.m_stop_command = m_stop_cmd->GetValue();
    data.m_continuous = m_acq_mode->GetSelection() > 0;
    data.m_ignore_until = m_ignore_until->GetValue();
    data.m_extract_until = m_extract_until->GetValue();
    data.m_min_reply_length = m_min_bytes->GetValue();
    enabled = m_enable->GetValue();
    data.m_append_cr = m_cr->GetValue();
    data.m_append_lf = m_lf->GetValue();
    return true;
}

void SerialParserSetupDialog::AcqModeChoiceSelected()
{
    ShowStopRowForMode();
}

void SerialParserSetupDialog::OnAcqModeChoiceSelected(wxCommandEvent&)
{
    AcqModeChoiceSelected();
}

void SerialParserSetupDialog::OnConfigChoiceSelected(wxCommandEvent&)
{
    // "Custom" keeps what is on screen.
    if (m_preset->GetSelection() == PRESET_METTLER_TOLEDO)
        FillMettlerToledoScale();
}

void SerialParserSetupDialog::FillMettlerToledoScale()
{
    m_start_cmd->ChangeValue(wxT("SI"));
    m_ignore_until->ChangeValue(wxT("+-1234567890"));
    m_extract_until->ChangeValue(wxT(" "));
    m_baud->SetValue(wxT("9600"));
    m_advanced->ChangeValue(wxT("n,8,1"));
    m_min_bytes->SetValue(15);
    m_cr->SetValue(true);
    m_lf->SetValue(true);
    m_acq_mode->SetSelection(0);
    ShowStopRowForMode();
}

void SerialParserSetupDialog::OnTestButtonClick(wxCommandEvent&)
{
    RunTestExchange();
}

void SerialParserSetupDialog::RunTestExchange()
{
    CSerialData data;
    bool enabled = false;
    TransferDataFromWindow(data, enabled);
    const CSerialParserExchange::Result result = CSerialParserExchange::Run(data);
    if (!result.opened) {
        CZvoMessageHook::ShowMessage(_("Error opening the Serial Port."), _("Message"), wxOK | wxCENTRE);
        return;
    }
    wxString text = _("Reply String: ") + result.reply + wxT("\n");
    if (result.found)
        text += wxString::Format(_("Value = %g"), result.value);
    CZvoMessageHook::ShowMessage(text, _("Message"), wxOK | wxCENTRE);
}

bool SerialParserSetupDialog::AskForParser(CSerialData& data, bool& enabled)
{
    SerialParserSetupDialog dialog(nullptr, ID_SERIAL_PARSER_SETUP_DIALOG, _("Serial Parser Setup Dialog"),
                                   wxDefaultPosition, wxSize(400, 300), RESIZABLE_TAB_DIALOG_STYLE);
    dialog.TransferDataToWindow(data, enabled);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.TransferDataFromWindow(data, enabled);
    return true;
}
