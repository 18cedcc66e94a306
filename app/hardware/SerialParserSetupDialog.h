// The set-up of a serial parser device: its port, commands and reply parser.
#pragma once

#include "CZvoDialog.h"

#include <wx/string.h>

#include <vector>

struct CSerialData;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxSizer;
class wxSpinCtrl;
class wxTextCtrl;

// Edits one CSerialData record and the device's enable flag. The caller fills the dialog
// with TransferDataToWindow, shows it and takes the controls back with
// TransferDataFromWindow on OK only; the dialog holds no copy of the record. The stop
// command's row shows only in continuous mode.
class SerialParserSetupDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(SerialParserSetupDialog);

public:
    enum
    {
        ID_SERIAL_PARSER_SETUP_DIALOG = 10000,
        ID_ENABLE = 10001,
        ID_PRESET = 10002,
        ID_PORT = 10003,
        ID_BAUD = 10004,
        ID_ADVANCED = 10005,
        ID_ACQ_MODE = 10006,
        ID_START_CMD = 10007,
        ID_STOP_CMD = 10008,
        ID_IGNORE_UNTIL = 10009,
        ID_EXTRACT_UNTIL = 10010,
        ID_MIN_BYTES = 10011,
        ID_CR = 10012,
        ID_LF = 10013,
        ID_TEST = 10014,
    };
    enum
    {
        PRESET_CUSTOM = 0,
        PRESET_METTLER_TOLEDO = 1,
    };

    SerialParserSetupDialog();
    SerialParserSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style);

    void Init();
    using CZvoDialog::Create;

    using wxDialog::TransferDataFromWindow;
    using wxDialog::TransferDataToWindow;
    // Shows the record and the flag: the ports found now by name, the record's selected
    // (else the first); a baud rate above 0; the texts, mode, preset and boxes. True.
    virtual bool TransferDataToWindow(CSerialData& data, bool& enabled);
    // Stores the controls in the record (not the preset) and the flag: the selected port
    // (-1 when none was found), the baud rate's leading digits (the record's rate when the
    // text has none), the texts as typed. True.
    virtual bool TransferDataFromWindow(CSerialData& data, bool& enabled);

    // The set-up as the serial parsers ask for it (the application's CSerialSetupHook): the
    // dialog with id 10000 and the translated "Serial Parser Setup Dialog", filled, shown
    // modally and read back on OK only. True on OK.
    static bool AskForParser(CSerialData& data, bool& enabled);

    // The stop command's row shown for "Continous", hidden for "Single Value".
    void AcqModeChoiceSelected();
    // The controls of the Mettler Toledo balance: "SI" with CR and LF, single values, 9600
    // baud, n,8,1, the default sets and 15 bytes at least.
    void FillMettlerToledoScale();
    // One exchange with the settings on screen (CSerialParserExchange), its reply and value
    // or the failure to open in a message box; the caller's record is not touched.
    void RunTestExchange();

    wxCheckBox* m_enable = nullptr;
    wxChoice* m_preset = nullptr;
    wxChoice* m_port = nullptr;
    wxComboBox* m_baud = nullptr;
    wxTextCtrl* m_advanced = nullptr;
    wxChoice* m_acq_mode = nullptr;
    wxTextCtrl* m_start_cmd = nullptr;
    wxCheckBox* m_cr = nullptr;
    wxCheckBox* m_lf = nullptr;
    wxTextCtrl* m_stop_cmd = nullptr;
    wxTextCtrl* m_ignore_until = nullptr;
    wxTextCtrl* m_extract_until = nullptr;
    wxSpinCtrl* m_min_bytes = nullptr;
    wxSizer* m_start_row = nullptr;
    wxSizer* m_stop_row = nullptr;
    std::vector<int> m_port_numbers;

protected:
    void CreateControls() override;

private:
    void OnConfigChoiceSelected(wxCommandEvent& event);
    void OnAcqModeChoiceSelected(wxCommandEvent& event);
    void OnTestButtonClick(wxCommandEvent& event);
    void AddSerialPortBox(wxSizer* column);
    void AddCommandBox(wxSizer* column);
    void AddParserBox(wxSizer* column);
    // The stop command's row for the selected mode, then the layout.
    void ShowStopRowForMode();

    wxDECLARE_EVENT_TABLE();
};
