// The channel pop-up menus and the small dialog launchers that every chart window shares.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class CAcquisitionSettings;
class CChannelUnitsSettings;
class CCompChannelSettings;
class CDisplayChannel;
class CDisplaySettings;
class CPlxDocument;
class Dspl_Channel_info;
class wxMenu;
class wxPanel;
class wxWindow;

// Static functions only. The menu builders return a new menu that the caller owns, or
// append to the caller's menu; the windows that pop the menus up handle their commands.
// Every menu is shown through ShowPopupMenu, which tests replace to pick an item. GUI
// thread only.
class AppResources
{
public:
    AppResources() = delete;

    // Shows the menu over the window; the chosen item arrives there as a menu event.
    using PopupMenuHook = std::function<void(wxWindow* window, wxMenu& menu, const wxPoint& position)>;

    // ---- Channel menus.
    // The context menu of a chart channel: "AutoScale" and "Add Function" (with display
    // settings) when the channel bar is not shown; "Invert"; the chart items unless
    // without_chart_items; "Scale"; with full and the chart items, "Normalization" and
    // "Artifact".
    static void CreateChannelMenu(wxMenu* menu, int channel_kind, bool without_chart_items, bool inverted, bool full,
                                  bool channel_bar_shown, CDisplaySettings* display_settings);
    // The read-out kinds and "Add Meter" (unless without_value_kinds), then the
    // calibration items.
    static wxMenu* CreateUnitsMenu(bool inverted, bool without_value_kinds);
    static wxMenu* CreateScaleMenu(bool between_cursors);
    static wxMenu* CreateNormalizationMenu();
    static wxMenu* CreateArtifactMenu();
    // The computed functions: the categories the display settings show, then the hidden
    // ones and the online values under "...".
    static void CreateFunctionMenu(wxMenu* menu, CDisplaySettings* display_settings);
    // The function menu popped up at the mouse over the window.
    static void ShowFunctionMenu(wxWindow* window, CDisplaySettings* display_settings);
    // A computed channel's "Setup Function" and functions, or a hardware channel's input
    // modes; empty with neither.
    static wxMenu* CreateModeMenu(CCompChannelSettings* computed, CChannelUnitsSettings* units,
                                  CDisplaySettings* display_settings);
    // The menu button of the online value bars: "Setup", "AutoSize", "Set Font Size".
    static wxMenu* CreateOnlineCalcMenu();
    // An XY chart channel: "Invert" and "Copy Graph"; with full also "Color..." and "Scale".
    static void CreateXYChannelMenu(wxMenu* menu, bool full, bool inverted);

    // ---- Measurement functions of the secondary windows: one submenu per category.
    // The analysis window's items carry help texts, and "Parameters" follows them.
    static void CreateAWinFunctionMenu(wxMenu* menu);
    static void CreateXYWinFunctionMenu(wxMenu* menu);
    static void CreateFFTWinFunctionMenu(wxMenu* menu);

    // ---- Helpers and dialogs.
    // The short label of a mapped channel index: "A1" for analog input 0, "S1" for
    // stimulator output 65, "D1" for digital input 96, "C1" for computed channel 128.
    static wxString GetChPrefixFromChIndex(int mapped_index);
    // The bar colour of the channel's kind; (200, 200, 255) without a channel.
    static void SetChBarBackgroundColour(wxPanel* bar, CDisplayChannel* channel);
    // The colour dialog "Choose the color": the chosen colour, or `colour` when cancelled.
    static wxColour ChangeColor(wxWindow* parent, wxColour colour);
    // The "Set Scale Dialog" on the channel's range; true when confirmed and applied.
    static bool SetChannelScale(wxWindow* parent, CDisplayChannel* channel);
    // The "Set Scale Dialog" on any pair of limits, changed in place when confirmed.
    static bool SetScaleWithDialog(wxWindow* parent, double& maximum, double& minimum);

    // The meter dialog "Add Meter Dialog" on one meter entry; on OK the edited entry and
    // its channel title are written back and the result is true. Cancel returns false and
    // leaves the entry and the title as they are.
    static bool GetVoltmeterSettings(CPlxDocument* document, wxWindow* parent, Dspl_Channel_info& entry,
                                     wxString& title);

    // ---- Set-up of computed channels, input modes and normalization: forwards to the
    // channel dialogs that the program installed (CChannelDialogs).
    // Opens the set-up dialog of computed channel mapped_index (128 + j) of the working
    // copy, chosen by its function and subtype; only OK writes the dialog's settings into
    // the copy, which the caller commits. The sampling speed of the copy is always taken
    // into the channel's definition. document may be null (no source trace then).
    static void OnFnSetup(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent, CPlxDocument* document);
    // The document whose online-calculation records the online rows of OnFnSetup edit: the
    // program's own (installed at start-up), whatever document a caller hands in.
    static void InstallOnlineDocument(CPlxDocument* document);
    // The input manager of a hardware channel's input modes, for the channel's mode type.
    // Bio-amplifier modes (type 4) are edited in preset_holder's list while its own input
    // records such modes, else in the channel's; on OK the edited list goes to its owner
    // and to the channel, the shown mode becoming the channel's current one.
    static void CustomInputMode(wxWindow* parent, int mode_type, CChannelUnitsSettings* channel,
                                CChannelUnitsSettings* preset_holder);
    // The normalization dialog of the display channel; OK writes it into the channel.
    static void NormalizationSetup(wxWindow* parent, CDisplayChannel* channel);
    // The artifact marking dialog on a pair of limits; true on OK, with the limits changed.
    static bool ArtifactLimits(wxWindow* parent, float& upper, float& lower);

    // ---- Pop-up menus.
    // At the mouse when position is wxDefaultPosition.
    static void ShowPopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& position = wxDefaultPosition);
    // Replaces the toolkit's pop-up (tests answer the menu); an empty hook restores it.
    static void InstallPopupMenuHook(PopupMenuHook hook);
};
