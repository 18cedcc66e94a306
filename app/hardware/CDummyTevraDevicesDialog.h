// The choice of the emulated modules in the ports of an emulated host unit.
#pragma once

#include "CZvoDialog.h"

#include <vector>

class wxComboBox;

// One read-only chooser per port (at most four) offering the sixteen module types, each with
// its type letter; the first port offers "Tevra K7V", the others "None". The dialog has only
// "&OK"; closing it without OK means that nothing was chosen.
class CDummyTevraDevicesDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CDummyTevraDevicesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DUMMY_TEVRA_DEVICES_DIALOG = 10557,
        // The chooser of port i is ID_PORT_CHOOSER + i.
        ID_PORT_CHOOSER = 10558,
    };
    static constexpr int MAX_PORTS = 4;

    CDummyTevraDevicesDialog();
    // ports: 0 to 4 (clamped).
    CDummyTevraDevicesDialog(int ports, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style);

    void Init();
    // True, always; the dialog takes the size its contents need and stands centred.
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls() override;
    // The type letter of each port's entry, in port order ('c' for "None").
    std::vector<int> GetDialogData();

    static bool ShowToolTips() { return true; }

    // The application's chooser of the engine's emulated modules: shows the dialog modally
    // and hands back the letters when the user confirmed with OK.
    static bool ChooseModules(int ports, std::vector<int>& letters);

    int m_num_ports = 0;
    wxComboBox* m_port_choosers[MAX_PORTS] = {};
};
