// The source-channel lists of the set-up dialogs: entries that carry a mapped channel index.
#pragma once

#include <wx/string.h>

class wxComboBox;

// Each entry of such a list is a channel title whose client data is the channel's mapped
// index.
class CSourceChannelList
{
public:
    CSourceChannelList() = delete;

    // The title appended with its mapped index.
    static void Append(wxComboBox* list, const wxString& title, int mapped);
    // The mapped index entry `item` carries.
    static int MappedIndexAt(const wxComboBox* list, int item);
};
