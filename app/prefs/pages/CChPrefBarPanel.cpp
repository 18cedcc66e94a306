/*
 * Builds one channel's row of controls on demand, moves values between them and the bound records,
 * and turns clicks into edits or requests to the page. Create makes a bare hidden panel; showing
 * it runs EnsureControls, which builds, tints and, once a record is bound, fills. Binding may come
 * before or after that, as each side checks for the other. Colour, mode and units go into the
 * record at once, while range, title and visibility wait until the page collects them. The static
 * m_ch_fn_change and m_current_ch_id are set before a menu opens, because the page's handlers read
 * them.
 */
#include "CChPrefBarPanel.h"

#include "AppResources.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDisplayScaling.h"
#include "CHardwareChannel.h"
#include "CNumberField.h"
#include "CPlurimondConstants.h"
#include "CSimpleUnitsDlg.h"
#include "ChannelMenuIds.h"
#include "ZvoColourConversion.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// A negative width passes through unscaled as -1, which wxWidgets takes as "default width". Other
// sizes are scaled and truncated: 75 by 20 at a scaling of 1.5 becomes 112 by 30.
wxSize ChBarControlSize(const wxWindow* window, int width, int height)
{
    const float scaling = CDisplayScaling::Of(window);
    return wxSize(width < 0 ? -1 : static_cast<int>(static_cast<float>(width) * scaling),
                  static_cast<int>(static_cast<float>(height) * scaling));
}

} // namespace

// -1 names no channel: the page's CurrentCompIndex then finds no computed channel.
int CChPrefBarPanel::m_current_ch_id = -1;
int CChPrefBarPanel::m_ch_fn_change = 0;
CDisplaySettings* CChPrefBarPanel::p_display_settings = nullptr;

// Creation by class name uses the default constructor, so a bar made that way has no window until
// Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(CChPrefBarPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CChPrefBarPanel, wxPanel)
    EVT_BUTTON(ID_FUNCTION_BUTTON, CChPrefBarPanel::OnChangeFunction)
    EVT_BUTTON(ID_ADD_FUNCTION_BUTTON, CChPrefBarPanel::OnNewFunction)
    EVT_BUTTON(ID_UNITS_BUTTON, CChPrefBarPanel::OnChangeUnits)
    EVT_BUTTON(ID_COLOR_BUTTON, CChPrefBarPanel::OnChangeColor)
    EVT_CHECKBOX(ID_VISIBLE_CHECK, CChPrefBarPanel::OnChangeVisible)
    EVT_MENU_RANGE(ID_INPUT_MODE_FIRST, LAST_INPUT_MODE_ID, CChPrefBarPanel::SetInputMode)
    EVT_MENU(ID_INPUT_MANAGER, CChPrefBarPanel::OnCustomInputMode)
wxEND_EVENT_TABLE()
    // clang-format on

    CChPrefBarPanel::CChPrefBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool CChPrefBarPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The panel alone, created hidden: its controls come with the first Show.
    wxPanel::Show(false);
    // Creating the window after the hide makes it start hidden. The call goes straight to wxPanel,
    // so no controls are built here.
    return wxPanel::Create(parent, id, pos, size, style);
}

// Hiding a bar that was not shown before builds nothing, which lets the page hide hundreds of bars
// cheaply while scrolling.
bool CChPrefBarPanel::Show(bool show)
{
    if (show)
        EnsureControls();
    return wxPanel::Show(show);
}

void CChPrefBarPanel::EnsureControls()
{
    // Makes repeated calls harmless; the page calls this on its first bar at each update to
    // measure a row.
    if (HasControls())
        return;
    CreateControls();
    FitToSizer();
    // The colour may have been set while the panel was still bare, so it is handed on to the new
    // controls here.
    TintBar(GetBackgroundColour());
    if (p_units_settings)
        FillControls();
}

// The widths match the page's column headings. The title has the only stretching share of the row
// and takes the width the others leave. The texts given here are placeholders until FillControls
// runs.
void CChPrefBarPanel::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    const int fixed = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;

    // HasControls tests this pointer alone and is true from here on, although the other controls
    // are still null. Nothing before the end of this method may call code that relies on it.
    m_visible_check =
        new wxCheckBox(this, ID_VISIBLE_CHECK, wxT("R1"), wxDefaultPosition, ChBarControlSize(this, 50, 20));
    row->Add(m_visible_check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    m_title_text =
        new wxTextCtrl(this, ID_TITLE_TEXT, _("Title..."), wxDefaultPosition, ChBarControlSize(this, -1, 20));
    row->Add(m_title_text, 1, fixed, 1);
    m_function_button = new wxButton(this, ID_FUNCTION_BUTTON, wxT("change function"), wxDefaultPosition,
                                     ChBarControlSize(this, 150, 20));
    row->Add(m_function_button, 0, fixed, 1);
    m_ymax_text = new wxTextCtrl(this, ID_YMAX_TEXT, wxT("ymax"), wxDefaultPosition, ChBarControlSize(this, 75, 20));
    row->Add(m_ymax_text, 0, fixed, 1);
    m_ymin_text = new wxTextCtrl(this, ID_YMIN_TEXT, wxT("ymin"), wxDefaultPosition, ChBarControlSize(this, 75, 20));
    row->Add(m_ymin_text, 0, fixed, 1);
    m_add_function_button = new wxButton(this, ID_ADD_FUNCTION_BUTTON, _("Add Function"), wxDefaultPosition,
                                         ChBarControlSize(this, 125, 20));
    row->Add(m_add_function_button, 0, fixed, 1);
    m_units_button = new wxButton(this, ID_UNITS_BUTTON, _("Units"), wxDefaultPosition, ChBarControlSize(this, 50, 20));
    row->Add(m_units_button, 0, fixed, 1);
    m_color_button = new wxButton(this, ID_COLOR_BUTTON, wxEmptyString, wxDefaultPosition,
                                  ChBarControlSize(this, 50, 20), wxBORDER_NONE);
    row->Add(m_color_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

void CChPrefBarPanel::SetChannelUnitsSettingsPointer(CChannelUnitsSettings* units, CCompChannelSettings* comp, int kind,
                                                     int index, bool visible, CChannelUnitsSettings* mode_list_owner)
{
    // A null record unbinds the bar. The kind and channel index keep their old values, but IsBound
    // also tests this pointer, so the buttons go dead.
    p_units_settings = units;
    p_mode_list_settings = mode_list_owner;
    if (!units)
        return;
    m_ch_type = kind;
    // Turns the index within the kind into the mapped index. A kind outside 0 to 3 uses the first
    // start index instead of reading past the table.
    m_ch_id = index + CPlurimondConstants::CHANNEL_START_INDEX[kind >= 0 && kind <= 3 ? kind : 0];
    m_visible = visible;
    p_comp_settings = kind == KIND_COMPUTED ? comp : nullptr;
    // The tint for "i..." labels is relative to the present colour, so binding an analog bar again
    // needs SetColor first, or it shifts twice. The page sets the colour in AppendBar just before
    // it binds.
    if (kind == KIND_ANALOG)
        TintAnalogBar(units->m_hardware_label);
    if (HasControls())
        FillControls();
}

// Only what changed is set again: rebinding every computed bar after an added channel
// then costs little.
void CChPrefBarPanel::FillControls()
{
    // Needs both a bound record and existing controls; the two callers check whichever of them
    // they cannot take for granted. ChangeValue is used for the text because, unlike SetValue, it
    // raises no text event.
    const CChannelUnitsSettings& units = *p_units_settings;
    if (m_title_text->GetValue() != units.GetTitle())
        m_title_text->ChangeValue(units.GetTitle());
    FillRangeFields();
    if (m_color_button->GetLabel() != _("color"))
        m_color_button->SetLabel(_("color"));
    PaintSwatch(ToWxColour(units.m_colour));
    m_visible_check->SetValue(m_visible);
    if (m_visible_check->GetLabel() != units.m_hardware_label)
        m_visible_check->SetLabel(units.m_hardware_label);
    // A computed bar names its function, the others their input mode. Mode names sit one place
    // above the mode index: index -1, a channel switched off, shows name 0, and index 2 shows name
    // 3.
    if (m_ch_type == KIND_COMPUTED)
        SetButtonLabel(p_comp_settings ? p_comp_settings->m_title : wxString());
    else
        ShowModeName(units.m_mode_index + 1);
}

void CChPrefBarPanel::UpdateChannelUnitsSettingsPointer()
{
    // A bar never shown was never edited.
    if (!p_units_settings || !HasControls())
        return;
    // Starting from the record's own limits is what keeps a limit when its field holds no number.
    double maximum = p_units_settings->m_display_max;
    double minimum = p_units_settings->m_display_min;
    CNumberField::ReadLeading(m_ymax_text, maximum);
    CNumberField::ReadLeading(m_ymin_text, minimum);
    p_units_settings->m_display_max = maximum;
    p_units_settings->m_display_min = minimum;
}

bool CChPrefBarPanel::GetVisibleState() const
{
    // Binding sets the box from m_visible, but a click changes the box alone, so the box counts as
    // soon as it exists.
    return HasControls() ? m_visible_check->GetValue() : m_visible;
}

wxString CChPrefBarPanel::GetTitle() const
{
    if (HasControls())
        return m_title_text->GetValue();
    // A bar with neither controls nor a record has an empty title.
    return p_units_settings ? p_units_settings->GetTitle() : wxString();
}

void CChPrefBarPanel::SetColor(wxColour colour)
{
    TintBar(colour);
}

void CChPrefBarPanel::OnChangeFunction(wxCommandEvent&)
{
    if (!IsBound())
        return;
    // A positive id tells the page to change this channel rather than add one. It must be stored
    // before the menu opens, since the command is handled while the menu is up. Input-mode
    // commands end in this bar's event table; function commands are not in it and travel up to the
    // page.
    m_ch_fn_change = GetId();
    m_current_ch_id = m_ch_id;
    // Popping up a menu does not take ownership of it, so the pointer keeps it alive until the
    // call returns and then deletes it.
    std::unique_ptr<wxMenu> menu(AppResources::CreateModeMenu(p_comp_settings, p_units_settings, p_display_settings));
    AppResources::ShowPopupMenu(this, *menu);
}

void CChPrefBarPanel::OnNewFunction(wxCommandEvent&)
{
    if (!IsBound())
        return;
    // The minus sign asks for an added channel: a bar with id 40 leaves -40, and the page treats
    // values not above zero as "add". The channel stored next becomes the new one's source.
    m_ch_fn_change = -GetId();
    m_current_ch_id = m_ch_id;
    AppResources::ShowFunctionMenu(this, p_display_settings);
}

void CChPrefBarPanel::OnChangeUnits(wxCommandEvent&)
{
    if (!IsBound())
        return;
    m_ch_fn_change = GetId();
    m_current_ch_id = m_ch_id;
    CSimpleUnitsDlg dialog(this, p_units_settings, CSimpleUnitsDlg::ID_CSIMPLEUNITSDLG, _("Simple Units Conversion"),
                           wxDefaultPosition, wxSize(400, 300),
                           wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    // Any other result leaves before SetSlopeOffset and leaves the fields as they are.
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.ReadDataFromDialog(false);
    p_units_settings->SetSlopeOffset(dialog.GetSlope(), dialog.GetOffset(), dialog.GetUnits());
    // The range now stands in the new units: the old numbers in the fields would undo the
    // conversion when the page reads the bar back.
    FillRangeFields();
}

void CChPrefBarPanel::OnChangeColor(wxCommandEvent&)
{
    if (!IsBound())
        return;
    m_ch_fn_change = GetId();
    // The result is stored and painted without a test for a cancelled dialog, so the value
    // ChangeColor returns is final.
    const wxColour chosen = AppResources::ChangeColor(this, ToWxColour(p_units_settings->m_colour));
    p_units_settings->m_colour = ToZvoColour(chosen);
    PaintSwatch(chosen);
}

void CChPrefBarPanel::OnChangeVisible(wxCommandEvent& event)
{
    if (!IsBound())
        return;
    m_current_ch_id = m_ch_id;
    // Cleared first, so that ticking a box leaves no request behind. The event ends here unless
    // Skip is called, which happens for a cleared computed box alone.
    m_ch_fn_change = -1;
    const bool computed = m_ch_type == KIND_COMPUTED;
    if (m_visible_check->GetValue()) {
        if (computed) {
            p_units_settings->m_mode_index = 0;
        } else if (p_units_settings->m_mode_index < 0) {
            // A channel that was off comes back in its first mode: name 1 and index 0. One that
            // already has a mode keeps it.
            ShowModeName(1);
            p_units_settings->m_mode_index = 0;
        }
        return;
    }
    if (computed) {
        // The page deletes the computed channel.
        m_ch_fn_change = GetId();
        // Skip lets the event travel up to the page, whose OnDeleteCompChannel then finds the
        // positive id stored above.
        event.Skip();
        return;
    }
    // Off is name 0 on the button and index -1 in the record.
    ShowModeName(0);
    p_units_settings->m_mode_index = -1;
}

void CChPrefBarPanel::SetInputMode(wxCommandEvent& event)
{
    const int command = event.GetId();
    if (command < ID_INPUT_MODE_FIRST || !p_units_settings)
        return;
    // The command's distance from the first id is the name's position, and the mode index is one
    // less. The first command thus gives -1, switched off, and the fourth gives name 3 and index
    // 2.
    ShowModeName(command - ID_INPUT_MODE_FIRST);
    p_units_settings->m_mode_index = command - ID_INPUT_MODE_FIRST - 1;
}

void CChPrefBarPanel::OnCustomInputMode(wxCommandEvent&)
{
    if (!p_units_settings)
        return;
    if (!p_mode_list_settings)
        p_mode_list_settings = p_units_settings;
    // Without a hardware channel the type is 0, which edits the list of the owner given at
    // binding.
    const CHardwareChannel* hardware = p_units_settings->GetHardwareChannel();
    const int mode_type = hardware ? hardware->GetChModeType() : 0;
    CChannelUnitsSettings* owner = mode_type == OWN_LIST_MODE_TYPE ? p_units_settings : p_mode_list_settings;
    AppResources::CustomInputMode(this, mode_type, p_units_settings, owner);
    // The list may have been edited, so the name at the present index is looked up again.
    ShowModeName(p_units_settings->m_mode_index + 1);
}

void CChPrefBarPanel::ShowModeName(int position)
{
    const wxArrayString& names = p_units_settings->m_options;
    // A negative position shows name 0. Without this the cast below would turn -1 into a huge
    // number and the button would go blank.
    if (position < 0)
        position = 0;
    SetButtonLabel(static_cast<size_t>(position) < names.size() ? names[static_cast<size_t>(position)] : wxString());
}

void CChPrefBarPanel::SetButtonLabel(const wxString& label)
{
    if (m_function_button->GetLabel() != label)
        m_function_button->SetLabel(label);
}

void CChPrefBarPanel::FillRangeFields()
{
    // The comparison is by text with six decimals, so a typed "5" is replaced by "5.000000"
    // although the value is the same.
    const wxString maximum = wxString::Format("%f", static_cast<double>(p_units_settings->m_display_max));
    const wxString minimum = wxString::Format("%f", static_cast<double>(p_units_settings->m_display_min));
    if (m_ymax_text->GetValue() != maximum)
        m_ymax_text->ChangeValue(maximum);
    if (m_ymin_text->GetValue() != minimum)
        m_ymin_text->ChangeValue(minimum);
}

void CChPrefBarPanel::PaintSwatch(wxColour colour)
{
    if (m_color_button->GetBackgroundColour() == colour)
        return;
    m_color_button->SetBackgroundColour(colour);
    m_color_button->SetOwnBackgroundColour(colour);
    // The label takes the swatch's own colour, so the word on it blends into the background.
    m_color_button->SetOwnForegroundColour(colour);
    m_color_button->Refresh();
}

void CChPrefBarPanel::TintBar(wxColour colour)
{
    // Works on a bare panel too: the colour then rests in the panel until EnsureControls passes it
    // on. The swatch is left out because its background is the channel's colour.
    SetBackgroundColour(colour);
    if (!HasControls())
        return;
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_visible_check, m_title_text, m_function_button, m_ymax_text, m_ymin_text,
                                          m_add_function_button, m_units_button})
        control->SetBackgroundColour(colour);
    Refresh();
}

void CChPrefBarPanel::TintAnalogBar(const wxString& label)
{
    if (label == wxT("-"))
        return;
    // The test is case-sensitive, and a label with neither prefix keeps the colour. A bar of (200,
    // 210, 220) becomes (170, 180, 255); a red of 20 becomes 246.
    if (label.StartsWith(wxT("i"))) {
        const wxColour current = GetBackgroundColour();
        // Eight-bit arithmetic: a component below 30 wraps round.
        TintBar(wxColour(static_cast<unsigned char>(current.Red() - 30),
                         static_cast<unsigned char>(current.Green() - 30), 255, 255));
    } else if (label.StartsWith(wxT("E"))) {
        TintBar(wxColour(220, 220, 255));
    }
}
