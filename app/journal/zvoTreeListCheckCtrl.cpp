/*
 * Shows output states as tree rows and lets the user switch the childless ones on and off. Append
 * stores a copy of the state in the row's item data; activation runs through OnItemActivated and
 * DoToggleIcon, which change the mark in that copy, and ShowState then brings icon and text into
 * line with it. The mark is the only record of on or off.
 */
#include "zvoTreeListCheckCtrl.h"

#include "COutStateTreeItemData.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(zvoTreeListCheckCtrl, wxTreeListCtrl);

namespace {

// A white box in a black frame, with a tick or empty; 12 x 12.
const char* const checked_xpm[] = {"12 12 2 1",    "  c #000000",  ". c #FFFFFF",  "            ", " .......... ",
                                   " .......... ", " ....... .. ", " ......  .. ", " . ...  ... ", " .  .  .... ",
                                   " ..   ..... ", " ... ...... ", " .......... ", " .......... ", "            "};
const char* const unchecked_xpm[] = {"12 12 2 1",    "  c #000000",  ". c #FFFFFF",  "            ", " .......... ",
                                     " .......... ", " .......... ", " .......... ", " .......... ", " .......... ",
                                     " .......... ", " .......... ", " .......... ", " .......... ", "            "};

bool IsOn(const COutputState& state)
{
    return state.m_mark >= -1;
}

// Null for an invalid item and for a row without state data.
COutStateTreeItemData* StateOf(const wxTreeListCtrl& tree, const wxTreeListItem& item)
{
    return item.IsOk() ? dynamic_cast<COutStateTreeItemData*>(tree.GetItemData(item)) : nullptr;
}

wxBitmap Icon(const char* const* picture, int size)
{
    const wxBitmap bitmap(picture);
    if (bitmap.GetWidth() == size)
        return bitmap;
    return wxBitmap(bitmap.ConvertToImage().Rescale(size, size, wxIMAGE_QUALITY_NORMAL));
}

wxString YesNo(bool on)
{
    return on ? _("Yes") : _("No");
}

} // namespace

zvoTreeListCheckCtrl::zvoTreeListCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    Create(parent, id, pos, size, style, "treelistctrl");
    CreateImageList(12);
}

void zvoTreeListCheckCtrl::CreateImageList(int size)
{
    if (size == -1) {
        SetImageList(nullptr);
        return;
    }
    if (size == 0)
        size = wxBitmap(checked_xpm).GetWidth();
    m_image_size = size;
    wxBusyCursor busy;
    auto* images = new wxImageList(size, size, true, 1);
    // The order follows the IMAGE_ constants. The opened variants use the same pictures, so
    // expanding a row does not change its icon.
    for (const char* const* picture : {checked_xpm, checked_xpm, unchecked_xpm, unchecked_xpm})
        images->Add(Icon(picture, size));
    // The control takes ownership of the list here.
    AssignImageList(images);
}

void zvoTreeListCheckCtrl::Append(wxTreeListItem parent, COutputState state)
{
    // The tree owns the data once it is appended and deletes it with the row.
    auto* data = new COutStateTreeItemData(state);
    const bool on = IsOn(state);
    data->SetImage(on ? IMAGE_ON : IMAGE_OFF);
    const wxTreeListItem item =
        AppendItem(parent, state.m_text, on ? IMAGE_ON : IMAGE_OFF, on ? IMAGE_ON_OPENED : IMAGE_OFF_OPENED, data);
    // Columns 1 and 2 must exist before the first row is added.
    SetItemText(item, 2, YesNo(on));
    SetItemText(item, 1, state.m_name);
}

// The item must carry state data, as the pointer is used unchecked; DoToggleIcon makes sure of it.
void zvoTreeListCheckCtrl::ShowState(const wxTreeListItem& item, bool on)
{
    const int image = on ? IMAGE_ON : IMAGE_OFF;
    SetItemImage(item, image, image);
    StateOf(*this, item)->SetImage(image);
    SetItemText(item, 2, YesNo(on));
}

COutputState zvoTreeListCheckCtrl::DoToggleIcon(const wxTreeListItem& item)
{
    COutStateTreeItemData* data = StateOf(*this, item);
    if (!data)
        return COutputState();
    if (GetFirstChild(item).IsOk())
        return data->m_state;
    const bool on = !IsOn(data->m_state);
    // Switching does not keep the earlier mark: a row with mark 3 goes to -2, and then to -1.
    data->m_state.m_mark = on ? -1 : -2;
    ShowState(item, on);
    return data->m_state;
}

COutputState zvoTreeListCheckCtrl::OnItemActivated(wxTreeListEvent& event)
{
    const wxTreeListItem item = event.GetItem();
    if (item.IsOk() && GetFirstChild(item).IsOk()) {
        event.Skip();
        const COutStateTreeItemData* data = StateOf(*this, item);
        return data ? data->m_state : COutputState();
    }
    return DoToggleIcon(item);
}
