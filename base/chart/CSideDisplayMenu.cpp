#include "CSideDisplayMenu.h"

#include <wx/menu.h>
#include <wx/string.h>
#include <wx/window.h>

#include <utility>

CSideDisplayMenu::PopupHook CSideDisplayMenu::m_popup_hook;

std::unique_ptr<wxMenu> CSideDisplayMenu::Build(const wxString& label)
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(ID_MENU_ITEM, label);
    return menu;
}

void CSideDisplayMenu::Show(wxWindow* window, wxMenu& menu, const wxPoint& position)
{
    if (m_popup_hook)
        m_popup_hook(window, menu, position);
    else
        window->PopupMenu(&menu, position);
}

void CSideDisplayMenu::InstallPopupHook(PopupHook hook)
{
    m_popup_hook = std::move(hook);
}
