// The graph menu an analysis dialog pops up, as the application's pop-up hook sees it.
#pragma once

#include "AppResources.h"
#include "CCalculationsDialogBase.h"

#include <wx/menu.h>

#include <utility>
#include <vector>

namespace zvotest {

// The items of the menu the dialog's graph-menu handler pops up, each as its id and label
// in order; `shown` counts the pop-ups, which come up over the dialog. The hook is removed
// afterwards.
inline std::vector<std::pair<int, wxString>> GraphMenuItems(CCalculationsDialogBase& dialog, int* shown = nullptr)
{
    std::vector<std::pair<int, wxString>> items;
    AppResources::InstallPopupMenuHook([&](wxWindow* window, wxMenu& menu, const wxPoint&) {
        if (shown && window == &dialog)
            ++*shown;
        for (size_t k = 0; k < menu.GetMenuItemCount(); ++k) {
            const wxMenuItem* item = menu.FindItemByPosition(k);
            items.emplace_back(item->GetId(), item->GetItemLabelText());
        }
    });
    wxCommandEvent event(wxEVT_BUTTON, CCalculationsDialogBase::ID_GRAPH_MENU);
    dialog.OnGraphMenu(event);
    AppResources::InstallPopupMenuHook(nullptr);
    return items;
}

} // namespace zvotest
