// A tree list of output states, each with a check box and a "Yes" or "No" column.
#pragma once

#include "COutputState.h"

#include <wx/treelist.h>

// Column 0 shows a state's text with its check icon, column 1 its name and column 2 "Yes"
// for a state that is on (a mark of -1 or more) or "No"; the owner adds the three columns.
// Activating a row without children switches it; the owner's own handler of
// wxEVT_TREELIST_ITEM_ACTIVATED calls OnItemActivated and takes the state it returns.
// Each row keeps its own copy of the state. GUI thread only.
class zvoTreeListCheckCtrl : public wxTreeListCtrl
{
public:
    // Icons of the image list: on, on (opened), off, off (opened).
    enum
    {
        IMAGE_ON = 0,
        IMAGE_ON_OPENED = 1,
        IMAGE_OFF = 2,
        IMAGE_OFF_OPENED = 3
    };

    // No window and no image list, for creation by class name.
    zvoTreeListCheckCtrl() = default;
    zvoTreeListCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTL_DEFAULT_STYLE);

    // The four icons at size x size pixels (0: the pictures' own 12); -1 removes the list.
    void CreateImageList(int size);
    // A row under parent with a copy of the state.
    void Append(wxTreeListItem parent, COutputState state);
    // Switches a row without children between on (-1) and off (-2); the row's state as it
    // now stands (a default state for a row without one).
    COutputState DoToggleIcon(const wxTreeListItem& item);
    // A row with children is left to the next handlers (the event is skipped) and its
    // state returned unchanged; a row without children is switched.
    COutputState OnItemActivated(wxTreeListEvent& event);

    // The edge of the square icons of the image list.
    int m_image_size = 12;

private:
    void ShowState(const wxTreeListItem& item, bool on);

    wxDECLARE_DYNAMIC_CLASS(zvoTreeListCheckCtrl);
};
