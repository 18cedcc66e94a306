// The set-up of a serial external device: on or off, its port and, for some, its speed.
#pragma once

#include "CZvoDialog.h"

#include <wx/string.h>

#include <vector>

class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxStaticText;

// The enable check box, the serial ports found now by name, and an editable list of speeds
// that shows only for a device that hands in a speed above 1000. The dialog keeps nothing
// between showings: the caller fills it, shows it and reads it back on OK.
class CExtSerialdevicesetupdialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CExtSerialdevicesetupdialog);

public:
    enum
    {
        ID_EXT_SERIAL_SETUP_DIALOG = 10000,
        ID_PORT_CHOICE = 10002,
        ID_SPEED_COMBO = 10002,
        ID_ENABLE_CHECK = 10007,
    };
    // Speeds above this show the speed row.
    static constexpr long SHOWN_SPEED = 1000;

    CExtSerialdevicesetupdialog();
    CExtSerialdevicesetupdialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style);

    void Init();
    using CZvoDialog::Create;

    // The check box reads "Enable" and the (translated) name with no blank between them and
    // is set to enable; the port list holds the ports found now, the entry of port selected;
    // the speed row shows for a speed above 1000, and a speed above 0 is its text. 0.
    int SetDialogParameters(const wxString& name, int port, bool enable, long speed);
    // The selected entry's port (the port handed in while none is selected, -1 when no port
    // was found), the check box, and the speed typed (its leading digits; the speed handed
    // in when it has none). 0.
    int GetDialogParameters(int& port, bool& enable, long& speed);

    // The set-up as the serial devices ask for it (the application's CSerialSetupHook): the
    // dialog with id 10000 and the translated "Device Setup Dialog", filled, shown modally
    // and read back on OK only. True on OK.
    static bool AskForDevice(const wxString& name, int& port, bool& enable, long& speed);
    // The whole number at the beginning of text (blanks and a sign allowed); false
    // (number unchanged) when the text does not begin with one.
    static bool LeadingNumber(const wxString& text, long& number);

    wxChoice* m_port_choice = nullptr;
    wxCheckBox* m_enable_check = nullptr;
    wxComboBox* m_speed_combo = nullptr;
    wxStaticText* m_speed_label = nullptr;
    int m_dialog_port = 0;
    std::vector<int> m_detected_ports;

protected:
    void CreateControls() override;

private:
    long m_dialog_speed = 0;
};
