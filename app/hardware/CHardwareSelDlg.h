// The order in which several connected units are used.
#pragma once

#include "CZvoDialog.h"
#include <wx/arrstr.h>

class wxListBox;

// Lists the units the hardware search found ("name:serial", one entry each) with "Up" and
// "Down": every move edits the caller's list at once, so the caller reads the new order
// from its own list after the dialog. The dialog has only "&OK": closing it, or Escape,
// ends it as OK does.
class CHardwareSelDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CHardwareSelDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_HARDWARE_SEL_DLG = 10000,
        ID_HARDWARE_LIST = 10001,
        ID_HARDWARE_ORDER_UP = 10002,
        ID_HARDWARE_ORDER_DOWN = 10003,
    };

    CHardwareSelDlg() = default;
    // The list must outlive the dialog.
    CHardwareSelDlg(wxWindow* parent, wxArrayString* devices, int id, const wxString& caption, const wxPoint& pos,
                    const wxSize& size, long style);

    // True, always; the dialog takes the size its contents need and stands centred.
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls() override;
    // The list box shows the caller's list, in its order, with no entry selected.
    void SetupDeviceList();
    // The selected entry trades places with its neighbour above (up) or below; nothing
    // happens without a list, without a selection or at the end of the list.
    void MoveDevice(bool up);

    void OnHardwareOrderUpButtonClick(wxCommandEvent& event);
    void OnHardwareOrderDownButtonClick(wxCommandEvent& event);

    wxListBox* m_device_list_box = nullptr;
    wxArrayString* m_device_list = nullptr;
};
