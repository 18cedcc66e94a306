/*
 * Builds the pop-up menus of channels and secondary windows, shows them through one replaceable
 * entry point, and opens the dialogs behind some of their commands. The builders only fill menus;
 * no command is handled here. Many item ids are a base id plus a position in a label table, so
 * reordering a table changes which command a label sends. The colour and scale dialogs run here,
 * while the set-up dialogs are reached through the installed CChannelDialogs object. That object
 * and the pop-up hook are shared by the whole program, and the dialogs must be installed before a
 * set-up request can do anything.
 */
#include "AppResources.h"

#include "CChannelDialogs.h"

#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CPlurimondConstants.h"
#include "CSetScaleDlg.h"
#include "CZvoOnlineCalcData.h"
#include "ChannelMenuIds.h"
#include "ZvoColourConversion.h"

#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

constexpr int SET_SCALE_DIALOG_ID = 16548;

// Holds the single pop-up hook. The function-local static is built on first use, so a hook can be
// installed during start-up whatever the order of static initialisation. The reference lets
// InstallPopupMenuHook and ShowPopupMenu work on the same object.
AppResources::PopupMenuHook& AppResourcesPopupHook()
{
    static AppResources::PopupMenuHook hook;
    return hook;
}

// The online values of the mixing-chamber and blood-pressure toolbars, from entry 2 of
// their catalogues.
const wxString APP_BP_TOOLBAR_LABELS[] = {"Heart Rate (HR)",
                                          "Systolic Duration",
                                          "Diastolic Duration",
                                          "Cycle Duration",
                                          "Fill Time",
                                          "Time:ESP-EDP",
                                          "P1:Max Pressure (Pmax)",
                                          "P1:Min Pressure (Pmin)",
                                          "P1:Max dP/dt (dPmax)",
                                          "P1:Min dP/dt (dPmin)",
                                          "P1:Mean Pressure",
                                          "P1:MAP",
                                          "P1:Contractility Index",
                                          "P1:Relaxation Index",
                                          "P1:Pulse Height"};
const wxString APP_MC_TOOLBAR_LABELS[] = {"Abs.VO2",     "Abs.VCO2",     "Rel.VO2",      "Rel.VCO2", "RER",
                                          "REE",         "METS",         "%Fat",         "%Carbs",   "Calories",
                                          "Min O2 conc", "Max CO2 conc", "Expired Vol.", "Watts",    "Heart Rate (HR)",
                                          "Resp Rate",   "Lactate"};
// Array position k stands for catalogue entry k + 2, and that entry number is what goes into the
// item id. In the blood-pressure table "Heart Rate (HR)" at position 0 gets base + 2, and
// "P1:Pulse Height" at position 14 gets base + 16. A label inserted in the middle shifts the ids
// of those after it.
constexpr int APP_FIRST_ONLINE_ENTRY = 2;
constexpr int APP_LAST_PVLOOP_ENTRY = 19;

// The array is taken by reference so that N is its real length and the loop follows the table when
// it grows. The labels are translated here, when the menu is built, not when the static tables are
// initialised.
template <size_t N> wxMenu* OnlineValueMenu(int first_id, const wxString (&labels)[N])
{
    wxMenu* menu = new wxMenu;
    for (size_t k = 0; k < N; ++k)
        menu->Append(first_id + APP_FIRST_ONLINE_ENTRY + static_cast<int>(k), wxGetTranslation(labels[k]));
    return menu;
}

wxMenu* PVLoopValueMenu()
{
    wxMenu* menu = new wxMenu;
    const std::vector<wxString>& labels = CZvoOnlineCalcData::Online_PVLOOP_Long_Labels;
    // Here k indexes the full catalogue, so the id is base + k with no further shift, and entry 2
    // again gets base + 2. The last entry is included, which gives up to 18 items; a shorter
    // catalogue ends the menu early instead of being read past its end.
    for (int k = APP_FIRST_ONLINE_ENTRY; k <= APP_LAST_PVLOOP_ENTRY && k < static_cast<int>(labels.size()); ++k)
        menu->Append(ID_PVLOOP_TOOLBAR_MENU + k, wxGetTranslation(labels[static_cast<size_t>(k)]));
    return menu;
}

// One computed-function category into the target menu: a single item, or a submenu of
// its subtypes.
void AppendFunctionCategory(wxMenu* target, int category)
{
    const wxString text = wxGetTranslation(CPlurimondConstants::m_Comp_fn_Categories[category]);
    const int first_id = CPlurimondConstants::m_Comp_fn_MENU_ID_START[category];
    // A category without subtypes sends its start id itself, and its text is used whole, without
    // splitting.
    if (CPlurimondConstants::m_Comp_fn_NumSubCategories[category] == 0) {
        target->Append(first_id, text);
        return;
    }
    const wxArrayString pieces = CPlurimondConstants::SplitCategoryRow(text);
    wxMenu* sub = new wxMenu;
    // Piece 0 is the category's name, so the items begin at piece 1 and the id takes off one:
    // piece 1 gets first_id, piece 3 gets first_id + 2.
    for (size_t k = 1; k < pieces.size(); ++k)
        sub->Append(first_id + static_cast<int>(k) - 1, pieces[k]);
    // The submenu's own entry carries first_id too, the same id as its first item.
    target->AppendSubMenu(sub, pieces.empty() ? text : pieces[0])->SetId(first_id);
}

// One submenu per category of a window-function table ("name;item,item,..."), item k with
// id first id + k; the analysis window's items take the help text at the same place.
void AppendWindowFunctionCategories(wxMenu* menu, const wxString* categories, const int* first_ids, int count,
                                    const wxString* help)
{
    for (int c = 0; c < count; ++c) {
        const wxArrayString pieces = CPlurimondConstants::SplitCategoryRow(wxGetTranslation(categories[c]));
        // The help row is split like the label row, so piece k of one belongs to piece k of the
        // other. Translations must keep the separators and the order of both rows. Where the help
        // row is absent or shorter, the item gets an empty help text.
        const wxArrayString help_pieces =
            help ? CPlurimondConstants::SplitCategoryRow(wxGetTranslation(help[c])) : wxArrayString();
        wxMenu* sub = new wxMenu;
        for (size_t k = 1; k < pieces.size(); ++k) {
            const wxString help_text = k < help_pieces.size() ? help_pieces[k] : wxString();
            sub->Append(first_ids[c] + static_cast<int>(k) - 1, pieces[k], help_text);
        }
        menu->AppendSubMenu(sub, pieces.empty() ? wxString() : pieces[0])->SetId(first_ids[c]);
    }
}

} // namespace

// ---- Channel menus.

void AppResources::CreateChannelMenu(wxMenu* menu, int channel_kind, bool without_chart_items, bool inverted, bool full,
                                     bool channel_bar_shown, CDisplaySettings* display_settings)
{
    if (!channel_bar_shown) {
        menu->Append(ID_AUTOSCALE, _("AutoScale"));
        if (display_settings) {
            wxMenu* functions = new wxMenu;
            CreateFunctionMenu(functions, display_settings);
            // AppendSubMenu passes ownership of the submenu to the parent menu, which deletes it.
            // The entry first gets an id chosen by the toolkit; SetId replaces it with a fixed one
            // by which it can be found.
            menu->AppendSubMenu(functions, _("Add Function"))->SetId(ID_ADD_FUNCTION_MENU);
        }
        menu->AppendSeparator();
    }
    // The check mark is a snapshot of the state passed in and nothing here updates it later, so a
    // menu that is kept would show an old state.
    menu->AppendCheckItem(ID_CH_INVERT, _("Invert"))->Check(inverted);
    if (!without_chart_items) {
        menu->Append(ID_COPY_GRAPH, _("Copy Graph"));
        menu->Append(ID_CH_HIDE, _("Hide"));
        menu->Append(ID_CH_MINIMIZE, _("Minimize"));
        menu->Append(ID_CH_RESTORE_SIZE, _("Restore Size"));
        if (channel_kind == 3)
            menu->Append(ID_CH_DELETE, _("Delete"));
        menu->Append(ID_CH_TITLE, _("Title..."));
        menu->Append(ID_CH_COLOR, _("Color..."));
        // The units submenu is built without the read-out kinds but has its own "Invert", with the
        // same id and check mark as the one above, so both send the same command.
        menu->AppendSubMenu(CreateUnitsMenu(inverted, true), _("Units"))->SetId(ID_UNITS_MENU);
    }
    // full also decides whether the scale submenu offers "AutoScale Between Cursors", even when
    // without_chart_items suppresses the sections below.
    menu->AppendSubMenu(CreateScaleMenu(full), _("Scale"))->SetId(ID_SCALE_MENU);
    if (full && !without_chart_items) {
        menu->AppendSeparator();
        menu->AppendSubMenu(CreateNormalizationMenu(), _("Normalization"))->SetId(ID_NORMALIZATION_MENU);
        menu->AppendSeparator();
        menu->AppendSubMenu(CreateArtifactMenu(), _("Artifact"))->SetId(ID_ARTIFACT_MENU);
    }
}

wxMenu* AppResources::CreateUnitsMenu(bool inverted, bool without_value_kinds)
{
    wxMenu* menu = new wxMenu;
    if (!without_value_kinds) {
        // The id offset is the index of the read-out function, so the strings must stay in the
        // order of those functions.
        for (int k = 0; k < CDisplayChannel::NUM_READOUT_FUNCTIONS; ++k)
            menu->Append(ID_READOUT_FIRST + k, wxGetTranslation(CPlurimondConstants::MainWindow_CV_Strings[k]));
        menu->Append(ID_ADD_METER, _("Add Meter"));
        menu->AppendSeparator();
    }
    menu->AppendCheckItem(ID_CH_INVERT, _("Invert"))->Check(inverted);
    menu->Append(ID_UNITS_SIMPLE, _("Simple..."));
    menu->Append(ID_UNITS_ADVANCED, _("Advanced..."));
    menu->Append(ID_UNITS_SET_OFFSET, _("Set Offset..."));
    menu->Append(ID_UNITS_OFF, _("Off (all blocks)"));
    return menu;
}

wxMenu* AppResources::CreateScaleMenu(bool between_cursors)
{
    wxMenu* menu = new wxMenu;
    menu->Append(ID_SET_SCALE, _("Set Scale..."));
    menu->Append(ID_PREFERRED_SCALE, _("Preferred Scale"));
    menu->Append(ID_ZOOM_IN, _("Zoom In"));
    menu->Append(ID_AUTOSCALE, _("AutoScale"));
    if (between_cursors)
        menu->Append(ID_AUTOSCALE_BETWEEN_CURSORS, _("AutoScale Between Cursors"));
    menu->Append(ID_ZOOM_OUT, _("Zoom Out"));
    return menu;
}

wxMenu* AppResources::CreateNormalizationMenu()
{
    wxMenu* menu = new wxMenu;
    menu->Append(ID_NORMALIZE_ADD_POINT, _("Add Point"));
    menu->Append(ID_NORMALIZE_CALCULATE, _("Calculate"));
    return menu;
}

wxMenu* AppResources::CreateArtifactMenu()
{
    wxMenu* menu = new wxMenu;
    menu->Append(ID_ARTIFACT_ADD, _("Add Artifact Region to Channel"));
    menu->Append(ID_ARTIFACT_ADD_ALL, _("Add Artifact Region to All Channels"));
    menu->Append(ID_ARTIFACT_REMOVE, _("Remove Artifact Region from Channel"));
    menu->Append(ID_ARTIFACT_REMOVE_ALL, _("Remove Artifact Region from All Channels"));
    menu->AppendSeparator();
    menu->Append(ID_ARTIFACT_AUTO_ADD, _("Auto. Add Artifact Region to Channel..."));
    menu->AppendSeparator();
    menu->Append(ID_ARTIFACT_DELETE_ALL, _("Delete All Marked Artifacts"));
    return menu;
}

void AppResources::CreateFunctionMenu(wxMenu* menu, CDisplaySettings* display_settings)
{
    // hidden belongs to no parent while it is being filled; the end of this method must either
    // attach it or delete it.
    wxMenu* hidden = new wxMenu;
    bool any_hidden = false;
    // Category 0 gets no menu entry.
    for (int category = 1; category < CPlurimondConstants::NUM_COMP_FN_CATEGORIES; ++category) {
        // A category is visible only when its flag is set. Without display settings, or for a
        // category beyond the flags, it counts as hidden; the range check has to come before
        // test() so that no flag outside the set is read.
        const bool visible = display_settings && category < CDisplaySettings::NUM_VISIBLE_FUNCTIONS &&
                             display_settings->m_visible_functions.test(static_cast<size_t>(category));
        AppendFunctionCategory(visible ? menu : hidden, category);
        any_hidden = any_hidden || !visible;
    }
    menu->AppendSeparator();
    hidden->AppendSubMenu(PVLoopValueMenu(), _("PV Loop Toolbar"))->SetId(ID_PVLOOP_TOOLBAR_MENU);
    hidden->AppendSubMenu(OnlineValueMenu(ID_BP_TOOLBAR_MENU, APP_BP_TOOLBAR_LABELS), _("BP Toolbar"))
        ->SetId(ID_BP_TOOLBAR_MENU);
    hidden->AppendSubMenu(OnlineValueMenu(ID_MIXCHAMBER_TOOLBAR_MENU, APP_MC_TOOLBAR_LABELS), _("M-MixChamber Toolbar"))
        ->SetId(ID_MIXCHAMBER_TOOLBAR_MENU);
    menu->AppendSeparator();
    // Once appended, hidden is owned by menu. Otherwise it is deleted here, which also frees the
    // submenus already attached to it.
    if (any_hidden)
        menu->AppendSubMenu(hidden, wxT("..."))->SetId(ID_HIDDEN_FUNCTIONS_MENU);
    else
        delete hidden;
}

void AppResources::ShowFunctionMenu(wxWindow* window, CDisplaySettings* display_settings)
{
    // The menu can live on the stack because the pop-up call returns only after the menu has
    // closed. Its submenus are destroyed with it.
    wxMenu menu;
    CreateFunctionMenu(&menu, display_settings);
    ShowPopupMenu(window, menu);
}

wxMenu* AppResources::CreateModeMenu(CCompChannelSettings* computed, CChannelUnitsSettings* units,
                                     CDisplaySettings* display_settings)
{
    wxMenu* menu = new wxMenu;
    // A computed channel takes precedence: when both pointers are given, units is ignored. For a
    // hardware channel, a mode index that matches no checkable item leaves the modes unchecked.
    if (computed) {
        // Function types 3 and 12 get no set-up item; their menu starts with the functions.
        if (computed->m_function_type != 3 && computed->m_function_type != 12) {
            menu->Append(ID_SETUP_FUNCTION, _("Setup Function"));
            menu->AppendSeparator();
        }
        CreateFunctionMenu(menu, display_settings);
        return menu;
    }
    if (!units)
        return menu;
    for (size_t k = 0; k < units->m_options.size(); ++k)
        menu->AppendCheckItem(ID_INPUT_MODE_FIRST + static_cast<int>(k), units->m_options[k]);
    // Only option types 1 to 99 offer the input manager; for others the menu ends with the modes.
    if (units->m_option_type >= 1 && units->m_option_type <= 99) {
        menu->AppendSeparator();
        menu->Append(ID_INPUT_MANAGER, _("Input Manager..."));
    }
    // The current option holds the list position less one: -1 (off) checks position 0.
    if (wxMenuItem* current = menu->FindItem(ID_INPUT_MODE_FIRST + 1 + units->m_mode_index))
        if (current->IsCheckable())
            current->Check(true);
    return menu;
}

wxMenu* AppResources::CreateOnlineCalcMenu()
{
    wxMenu* menu = new wxMenu;
    menu->Append(ID_ONLINE_CALC_SETUP, _("Setup"));
    menu->Append(ID_ONLINE_CALC_AUTOSIZE, _("AutoSize"));
    menu->Append(ID_ONLINE_CALC_FONT_SIZE, _("Set Font Size"));
    return menu;
}

void AppResources::CreateXYChannelMenu(wxMenu* menu, bool full, bool inverted)
{
    menu->AppendCheckItem(ID_CH_INVERT, _("Invert"))->Check(inverted);
    menu->Append(ID_COPY_GRAPH, _("Copy Graph"));
    // The short form ends here. The full form has a scale submenu without the between-cursors
    // item.
    if (!full)
        return;
    menu->Append(ID_CH_COLOR, _("Color..."));
    menu->AppendSubMenu(CreateScaleMenu(false), _("Scale"))->SetId(ID_SCALE_MENU);
}

void AppResources::CreateAWinFunctionMenu(wxMenu* menu)
{
    AppendWindowFunctionCategories(menu, CPlurimondConstants::A_fn_Categories, CPlurimondConstants::A_fn_MENU_ID_START,
                                   CPlurimondConstants::NUM_A_FN_CATEGORIES, CPlurimondConstants::A_fn_Categories_Help);
    menu->AppendSeparator();
    menu->Append(CPlurimondConstants::A_FN_PARAMETERS_MENU_ID, _("Parameters"));
}

void AppResources::CreateXYWinFunctionMenu(wxMenu* menu)
{
    AppendWindowFunctionCategories(menu, CPlurimondConstants::XY_fn_Categories,
                                   CPlurimondConstants::XY_fn_MENU_ID_START, CPlurimondConstants::NUM_XY_FN_CATEGORIES,
                                   nullptr);
}

void AppResources::CreateFFTWinFunctionMenu(wxMenu* menu)
{
    AppendWindowFunctionCategories(menu, CPlurimondConstants::FFT_fn_Categories,
                                   CPlurimondConstants::FFT_fn_MENU_ID_START,
                                   CPlurimondConstants::NUM_FFT_FN_CATEGORIES, nullptr);
}

// ---- Helpers and dialogs.

wxString AppResources::GetChPrefixFromChIndex(int mapped_index)
{
    // The tests name only upper bounds, so their order matters. Each kind counts from 1: indices 0
    // to 64 give A1 to A65, 65 to 95 give S1 to S31, 96 to 127 give D1 to D32, and 128 starts at
    // C1.
    if (mapped_index <= 64)
        return wxString::Format(wxT("A%d"), mapped_index + 1);
    if (mapped_index <= 95)
        return wxString::Format(wxT("S%d"), mapped_index - 64);
    if (mapped_index <= 127)
        return wxString::Format(wxT("D%d"), mapped_index - 95);
    return wxString::Format(wxT("C%d"), mapped_index - 127);
}

void AppResources::SetChBarBackgroundColour(wxPanel* bar, CDisplayChannel* channel)
{
    if (!bar)
        return;
    if (!channel) {
        bar->SetBackgroundColour(wxColour(200, 200, 255));
        return;
    }
    const CDisplaySettings* settings = channel->Window().p_display_settings;
    // Stands in when the channel's window has no display settings. It must stay in this scope,
    // because s and the colour pointers below may refer into it.
    const CDisplaySettings defaults;
    const CDisplaySettings& s = settings ? *settings : defaults;
    // The order is that of m_ch_type, 0 to 3, which indexes this array.
    const CZvoColour* colours[] = {&s.m_raw_ch_bar_color, &s.m_dac_ch_bar_color, &s.m_din_ch_bar_color,
                                   &s.m_comp_ch_bar_color};
    // A type outside the table leaves the bar's present colour alone.
    if (channel->m_ch_type < 0 || channel->m_ch_type > 3)
        return;
    bar->SetBackgroundColour(ToWxColour(*colours[channel->m_ch_type]));
}

wxColour AppResources::ChangeColor(wxWindow* parent, wxColour colour)
{
    wxColourData data;
    data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    dialog.SetTitle(wxT("Choose the color"));
    // Cancelling returns the colour passed in, so a caller cannot tell it from choosing the same
    // colour again.
    if (dialog.ShowModal() != wxID_OK)
        return colour;
    return dialog.GetColourData().GetColour();
}

bool AppResources::SetScaleWithDialog(wxWindow* parent, double& maximum, double& minimum)
{
    CSetScaleDlg dialog(parent, SET_SCALE_DIALOG_ID, _("Set Scale Dialog"), wxDefaultPosition, wxSize(400, 300),
                        wxDEFAULT_DIALOG_STYLE);
    dialog.m_max_text->SetValue(wxString::Format("%f", maximum));
    dialog.m_min_text->SetValue(wxString::Format("%f", minimum));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The toolkit's conversion takes the number a field begins with, and leaves the limit
    // as it was when the field does not begin with one.
    dialog.m_max_text->GetValue().ToDouble(&maximum);
    dialog.m_min_text->GetValue().ToDouble(&minimum);
    return true;
}

bool AppResources::SetChannelScale(wxWindow* parent, CDisplayChannel* channel)
{
    if (!channel)
        return false;
    // The dialog edits these local copies, so cancelling leaves the channel's scale untouched.
    double maximum = channel->GetYMax();
    double minimum = channel->GetYMin();
    if (!SetScaleWithDialog(parent, maximum, minimum))
        return false;
    channel->SetScale(maximum, minimum);
    return true;
}

// ---- Pop-up menus.

void AppResources::ShowPopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& position)
{
    if (!window)
        return;
    // An installed hook replaces the toolkit's pop-up completely. It is called after the null
    // check, so it can count on having a window.
    if (AppResourcesPopupHook()) {
        AppResourcesPopupHook()(window, menu, position);
        return;
    }
    window->PopupMenu(&menu, position);
}

void AppResources::InstallPopupMenuHook(PopupMenuHook hook)
{
    // One hook serves all windows and stays until the next call, so a test that installs one
    // affects later pop-ups until it is replaced.
    AppResourcesPopupHook() = std::move(hook);
}

// The set-up dialogs live above this folder: the program installs what opens them.
namespace {

// Execution can continue after the assertion, and builds without assertions skip it, so null can
// still be returned and callers must test the result.
CChannelDialogs* ChannelDialogs()
{
    CChannelDialogs* dialogs = CChannelDialogs::Installed();
    wxASSERT_MSG(dialogs, "the program installs its channel dialogs before any window opens one");
    return dialogs;
}

} // namespace

bool AppResources::GetVoltmeterSettings(CPlxDocument* document, wxWindow* parent, Dspl_Channel_info& entry,
                                        wxString& title)
{
    CChannelDialogs* dialogs = ChannelDialogs();
    // Without installed dialogs the result is false, as for a cancel, and entry and title are not
    // touched.
    return dialogs && dialogs->MeterSettings(document, parent, entry, title);
}

void AppResources::OnFnSetup(CAcquisitionSettings* settings, int mapped_index, wxWindow* parent, CPlxDocument* document)
{
    if (CChannelDialogs* dialogs = ChannelDialogs())
        dialogs->FunctionSetup(settings, mapped_index, parent, document);
}

void AppResources::InstallOnlineDocument(CPlxDocument* document)
{
    // This asks Installed() directly, so calling it without dialogs raises no assertion. The
    // document is then not remembered, so the dialogs have to be installed first and the document
    // after them.
    if (CChannelDialogs* dialogs = CChannelDialogs::Installed())
        dialogs->SetOnlineDocument(document);
}

void AppResources::CustomInputMode(wxWindow* parent, int mode_type, CChannelUnitsSettings* channel,
                                   CChannelUnitsSettings* preset_holder)
{
    // The pointers are passed on as they come, null included; without installed dialogs the call
    // does nothing.
    if (CChannelDialogs* dialogs = ChannelDialogs())
        dialogs->InputModes(parent, mode_type, channel, preset_holder);
}

void AppResources::NormalizationSetup(wxWindow* parent, CDisplayChannel* channel)
{
    if (CChannelDialogs* dialogs = ChannelDialogs())
        dialogs->Normalization(parent, channel);
}

bool AppResources::ArtifactLimits(wxWindow* parent, float& upper, float& lower)
{
    CChannelDialogs* dialogs = ChannelDialogs();
    // The limits are changed, if at all, by the installed dialog; without one they stay as they
    // are and the result is false.
    return dialogs && dialogs->ArtifactLimits(parent, upper, lower);
}
