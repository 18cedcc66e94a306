// The set-up of one ANT+ sensor device: on or off, and the stick it opens.
#pragma once

#include "CZvoDialog.h"

#include <wx/string.h>

class wxCheckBox;
class wxComboBox;

// The enable check box and a read-only list of the ANT sticks that can be used now (each
// entry carries its USB device number 0 to 3, or -1 for "No Ant+ Device"). The port handed
// back is the number the selected entry carries, never its position.
class CAntPlusDeviceSetupDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAntPlusDeviceSetupDialog);

public:
    enum
    {
        ID_ANT_SETUP_DIALOG = 10000,
        ID_PORT_CHOOSER = 10002,
        ID_ENABLE_CHECKBOX = 10006,
    };

    CAntPlusDeviceSetupDialog();
    CAntPlusDeviceSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style);

    // The check box reads "Enable " and the (translated) device name and is set to enable;
    // the list holds the sticks the probe finds, the entry of port selected (else the
    // first), or "No Ant+ Device" alone.
    void SetDialogParameters(const wxString& name, int port, bool enable);
    // The number the selected entry carries (-1 with none selected) and the check box.
    void GetDialogParameters(int& port, bool& enable);

    // The set-up as the ANT+ devices ask for it (the application's CAntSetupHook): the
    // dialog with id 10000, the translated "Ant Plus Device Setup Dialog" as caption, filled,
    // shown modally and read back on OK only. True on OK.
    static bool AskForDevice(const wxString& name, int& port, bool& enable);

    wxCheckBox* m_enable_checkbox = nullptr;
    wxComboBox* m_port_chooser = nullptr;
    int m_port = 0;

protected:
    void CreateControls() override;
};
