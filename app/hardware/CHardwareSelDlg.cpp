/*
 * Shows a list of device names and lets the user reorder it with two buttons. The string array
 * belongs to the caller and is the only record of the order; the list box is just a view of it.
 * Both button handlers go through MoveDevice, which changes the array and then has SetupDeviceList
 * rebuild the view, so entry numbers in the box and in the array agree.
 */
#include "CHardwareSelDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(CHardwareSelDlg, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CHardwareSelDlg, CZvoDialog)
    EVT_BUTTON(CHardwareSelDlg::ID_HARDWARE_ORDER_UP, CHardwareSelDlg::OnHardwareOrderUpButtonClick)
    EVT_BUTTON(CHardwareSelDlg::ID_HARDWARE_ORDER_DOWN, CHardwareSelDlg::OnHardwareOrderDownButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CHardwareSelDlg::CHardwareSelDlg(wxWindow* parent, wxArrayString* devices, int id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_device_list(devices)
{
    Create(parent, id, caption, pos, size, style);
}

bool CHardwareSelDlg::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                             long style)
{
    m_device_list_box = nullptr;
    if (!CreateDialog(parent, id, caption, pos, size, style))
        return false;
    // The box is filled after CreateDialog because SetupDeviceList returns without effect while
    // there is no list box. The constructor sets the array pointer before it calls Create for the
    // same reason.
    SetupDeviceList();
    return true;
}

void CHardwareSelDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* prompt = new wxStaticText(this, wxID_STATIC, _("Choose Hardware Order"));
    top->Add(prompt, 0, wxALIGN_LEFT | wxALL, 5);

    m_device_list_box =
        new wxListBox(this, ID_HARDWARE_LIST, wxDefaultPosition, wxDefaultSize, wxArrayString(), wxLB_SINGLE);
    top->Add(m_device_list_box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    top->Add(moves, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    moves->Add(new wxButton(this, ID_HARDWARE_ORDER_UP, _("Up")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    moves->Add(new wxButton(this, ID_HARDWARE_ORDER_DOWN, _("Down")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    AddButtonRow(this, top, wxALIGN_RIGHT | wxALL, {wxID_OK});
}

void CHardwareSelDlg::SetupDeviceList()
{
    if (!m_device_list || !m_device_list_box)
        return;
    m_device_list_box->Clear();
    for (const wxString& device : *m_device_list)
        m_device_list_box->Append(device);
}

void CHardwareSelDlg::MoveDevice(bool up)
{
    if (!m_device_list || !m_device_list_box)
        return;
    const int selected = m_device_list_box->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    // The count is made an int before 1 is taken off, so an empty array gives -1 instead of
    // wrapping round to a huge unsigned number.
    const int last = static_cast<int>(m_device_list->GetCount()) - 1;
    if (selected > last || (up && selected == 0) || (!up && selected == last))
        return;
    const int target = selected + (up ? -1 : 1);
    // The name is copied first because RemoveAt destroys the array's own string. Moving entry 0 of
    // A, B, C down gives target 1: removal leaves B, C and insertion at 1 gives B, A, C.
    const wxString moved = (*m_device_list)[static_cast<size_t>(selected)];
    m_device_list->RemoveAt(static_cast<size_t>(selected));
    m_device_list->Insert(moved, static_cast<size_t>(target));
    SetupDeviceList();
}

void CHardwareSelDlg::OnHardwareOrderUpButtonClick(wxCommandEvent&)
{
    MoveDevice(true);
}

void CHardwareSelDlg::OnHardwareOrderDownButtonClick(wxCommandEvent&)
{
    MoveDevice(false);
}
