/*
 * Makes menus that the caller owns, and looks the hook up in CChartModalHooks at each Show, so a
 * hook takes effect only if installed before that call.
 */
#include "CSideDisplayMenu.h"

#include <wx/menu.h>
#include <wx/string.h>
#include <wx/window.h>

#include <utility>

std::unique_ptr<wxMenu> CSideDisplayMenu::Build(const wxString& label)
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_MENU_ITEM, label);
    return menu;
}

void CSideDisplayMenu::Show(wxWindow* window, wxMenu& menu, const wxPoint& position)
{
    if (const PopupHook& popup = CChartModalHooks::Current().popup)
        popup(window, menu, position);
    else
        window->PopupMenu(&menu, position);
}

void CSideDisplayMenu::InstallPopupHook(PopupHook hook)
{
    // The hook held before is overwritten and not handed back.
    CChartModalHooks::Current().popup = std::move(hook);
}
