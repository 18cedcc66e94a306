// The one-item click menus of the side displays.
#pragma once

#include "CChartModalHooks.h"

#include <wx/gdicmn.h>

#include <functional>
#include <memory>

class wxMenu;
class wxString;
class wxWindow;

// Builds the click menu of a side display (one item, menu id 10000) and shows it over the
// display; the chosen item arrives at the display as a menu event. Show is also where the
// axis panels pop their scale menus up: the chart controls' one pop-up seam, where tests
// answer a menu through a hook instead of a pop-up that would wait for a user.
class CSideDisplayMenu
{
public:
    static constexpr int ID_MENU_ITEM = 10000;

    // Shows the menu at a position of the window; the hook gets the same arguments.
    using PopupHook = CChartModalHooks::Popup;

    CSideDisplayMenu() = delete;

    // A menu holding the one item with the (translated) label.
    static std::unique_ptr<wxMenu> Build(const wxString& label);
    // Shows the menu through the hook when one is installed, else as the toolkit's pop-up
    // menu; returns once the menu has closed.
    static void Show(wxWindow* window, wxMenu& menu, const wxPoint& position);
    // An empty hook restores the toolkit's pop-up. Kept in CChartModalHooks.
    static void InstallPopupHook(PopupHook hook);
};
