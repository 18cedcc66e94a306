#include "CSourceChannelList.h"

#include <wx/combobox.h>

#include <cstdint>

void CSourceChannelList::Append(wxComboBox* list, const wxString& title, int mapped)
{
    list->Append(title, reinterpret_cast<void*>(static_cast<intptr_t>(mapped)));
}

int CSourceChannelList::MappedIndexAt(const wxComboBox* list, int item)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(static_cast<unsigned>(item))));
}
