/*
 * Shows the acquisition settings with one bar per channel and writes the user's choices back.
 * SetAcquisitionSettings fills the groups and appends bars in the order analog, stimulator,
 * digital, computed, so a bar's position gives both its window id and its record. The
 * Update...Options methods show or hide rows, and those for start and stop also store the choice;
 * UpdateAcquisitionSettings collects the rest. Adding or deleting a computed channel moves records
 * in their vectors, so the computed bars are bound again each time. Requests from bars arrive
 * through the static members of CChPrefBarPanel, and UpdateChBars decides which bars are in view.
 */
#include "CChPrefPanel.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CChPrefBarPanel.h"
#include "CDisplayScaling.h"
#include "CDisplaySettings.h"
#include "CFormRow.h"
#include "CNumberField.h"
#include "CPlurimondConstants.h"
#include "ChannelMenuIds.h"
#include "ZvoColourConversion.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The height of -1 leaves each control its own default height.
wxSize PageScaledWidth(const wxWindow* window, int width)
{
    return wxSize(CDisplayScaling::Scaled(window, width), -1);
}

wxString PageReal(double value)
{
    return wxString::Format("%f", value);
}

// Goes through a double because ReadLeading fills one. It starts from the present value, so a box
// without a leading number changes nothing.
void PageReadBox(const wxTextCtrl* box, float& value)
{
    double read = value;
    CNumberField::ReadLeading(box, read);
    value = static_cast<float>(read);
}

void PageShowAll(std::initializer_list<wxWindow*> windows, bool show)
{
    for (wxWindow* window : windows)
        window->Show(show);
}

// The number of entries that may be indexed: a claim of 16 channels with 8 records gives 8, and a
// negative claim gives 0.
int PageListCount(int available, size_t records)
{
    return std::max(0, std::min(available, static_cast<int>(records)));
}

// An index outside the mapped range counts as not displayed, and the set is not asked about it.
bool PageDisplayed(const CAcquisitionSettings& settings, int mapped_index)
{
    return mapped_index >= 0 && mapped_index < CAcquisitionSettings::NUM_MAPPED_CHANNELS &&
           settings.m_displayed.test(static_cast<size_t>(mapped_index));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CChPrefPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CChPrefPanel, wxPanel)
    EVT_COMBOBOX(ID_ACQ_MODE_COMBO, CChPrefPanel::OnAcqModeComboboxSelected)
    EVT_COMBOBOX(ID_START_COMBO, CChPrefPanel::OnStartComboboxSelected)
    EVT_COMBOBOX(ID_STOP_COMBO, CChPrefPanel::OnStopComboboxSelected)
    EVT_MENU_RANGE(FIRST_FUNCTION_ID, LAST_FUNCTION_ID, CChPrefPanel::AddNewFunction)
    EVT_MENU_RANGE(FIRST_TOOLBAR_FUNCTION_ID, LAST_TOOLBAR_FUNCTION_ID, CChPrefPanel::AddNewFunction)
    EVT_MENU(ID_SETUP_FUNCTION, CChPrefPanel::OnFnSetup)
    EVT_CHECKBOX(CChPrefBarPanel::ID_VISIBLE_CHECK, CChPrefPanel::OnDeleteCompChannel)
    EVT_COMMAND_SCROLL(ID_BAR_SCROLL, CChPrefPanel::OnChScroll)
    EVT_IDLE(CChPrefPanel::OnIdle)
wxEND_EVENT_TABLE()
    // clang-format on

    CChPrefPanel::CChPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CChPrefPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // A new page starts with no request of a bar pending.
    CChPrefBarPanel::m_current_ch_id = -1;
    // These values are shared by all pages, and a positive leftover would name a bar of an earlier
    // page. With -1 OnDeleteCompChannel does nothing.
    CChPrefBarPanel::m_ch_fn_change = -1;
    return CreateCentredPanel(parent, id, pos, size, style);
}

// ---- Controls.

void CChPrefPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    column->Add(groups, 0, wxEXPAND | wxALL, 2);
    CreateAcquisitionGroup(groups);
    CreateStartGroup(groups);
    CreateStopGroup(groups);
    CreateSpeedGroup(groups);
    // The bar area is the only part of the column that stretches, so extra height goes to it and
    // makes room for more bars.
    CreateBarArea(column);
}

void CChPrefPanel::CreateAcquisitionGroup(wxBoxSizer* groups)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Acquisition Mode"));
    groups->Add(box, 0, wxEXPAND | wxALL, 2);
    // An entry's position is the number stored as the acquisition mode, and UpdateAcqModeOptions
    // compares positions. Reordering the list would change the meaning of stored settings.
    const wxString modes[] = {_("Chart"), _("Scope:Repetitive"), _("Scope:Multiple"), _("Scope:Averaged"),
                              _("Chart:Multiple")};
    m_acq_mode_combo = new wxComboBox(this, ID_ACQ_MODE_COMBO, _("Chart"), wxDefaultPosition, wxDefaultSize,
                                      NUM_ACQUISITION_MODES, modes, wxCB_READONLY);
    box->Add(m_acq_mode_combo, 0, wxEXPAND | wxALL, 2);

    CFormRow sweeps(this, box, wxALL, 1, 2);
    m_sweeps_label = sweeps.AddLabel(_("Number of Sweeps :"));
    m_sweeps_spin = sweeps.Add(new wxSpinCtrl(this, ID_SWEEPS_SPIN, wxT("1"), wxDefaultPosition,
                                              PageScaledWidth(this, 50), wxSP_ARROW_KEYS, 1, 10000, 1));

    CFormRow delay(this, box, wxALL, 1, 2);
    m_delay_label = delay.AddLabel(_("Delay Between Sweeps:"));
    m_delay_text =
        delay.Add(new wxTextCtrl(this, ID_DELAY_TEXT, wxT("0"), wxDefaultPosition, PageScaledWidth(this, 60)));
    m_delay_units = delay.AddLabel(_("sec"));

    CFormRow save(this, box, wxALL, 1, 2);
    m_save_file_label = save.AddLabel(_("Save file every"));
    m_save_file_text =
        save.Add(new wxTextCtrl(this, ID_SAVE_FILE_TEXT, wxT("0"), wxDefaultPosition, PageScaledWidth(this, 60)));
    m_save_file_units = save.AddLabel(_("blocks"));
    // Hidden until UpdateAcqModeOptions finds the chart-multiple mode selected.
    PageShowAll({m_save_file_label, m_save_file_text, m_save_file_units}, false);
}

void CChPrefPanel::CreateStartGroup(wxBoxSizer* groups)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Start"));
    groups->Add(box, 0, wxEXPAND | wxALL, 2);
    // Left empty, since the entries depend on the inputs present; FillStartList adds them once the
    // settings are known.
    m_start_combo = new wxComboBox(this, ID_START_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_READONLY);
    box->Add(m_start_combo, 0, wxEXPAND | wxALL, 2);

    CFormRow values(this, box, wxALL, 1, 2);
    m_lower_text =
        values.Add(new wxTextCtrl(this, ID_LOWER_TEXT, wxT("-5.0"), wxDefaultPosition, PageScaledWidth(this, 45)));
    // The label serves two start options. For a timed start UpdateStartOptions changes it to "Wait
    // (sec)", and the upper box then holds the waiting time.
    m_value_label = values.AddLabel(_("< value <"), ID_VALUE_LABEL);
    m_upper_text =
        values.Add(new wxTextCtrl(this, ID_UPPER_TEXT, wxT("5.0"), wxDefaultPosition, PageScaledWidth(this, 45)));

    CFormRow pretrigger(this, box, wxALL, 1, 2);
    m_pretrigger_check = pretrigger.Add(new wxCheckBox(this, ID_PRETRIGGER_CHECK, _("Pretrigger")));
    m_pretrigger_text = pretrigger.Add(
        new wxTextCtrl(this, ID_PRETRIGGER_TEXT, wxEmptyString, wxDefaultPosition, PageScaledWidth(this, 50)));
    m_pretrigger_units = pretrigger.AddLabel(_("msec"));
}

void CChPrefPanel::CreateStopGroup(wxBoxSizer* groups)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Stop"));
    groups->Add(box, 0, wxEXPAND | wxALL, 2);
    // The table holds untranslated words, so they are looked up at run time. Their positions serve
    // as the stop modes: SelectStoredOptions passes the stored mode as the selection.
    const wxString stops[] = {wxGetTranslation(CPlurimondConstants::m_stop_comboStrings[0]),
                              wxGetTranslation(CPlurimondConstants::m_stop_comboStrings[1])};
    m_stop_combo =
        new wxComboBox(this, ID_STOP_COMBO, stops[0], wxDefaultPosition, wxDefaultSize, 2, stops, wxCB_READONLY);
    m_stop_combo->SetSelection(STOP_USER);
    box->Add(m_stop_combo, 0, wxEXPAND | wxALL, 2);
    CFormRow time(this, box, wxALL, 1, 2);
    m_stop_time_text =
        time.Add(new wxTextCtrl(this, ID_STOP_TIME_TEXT, wxT("-1"), wxDefaultPosition, PageScaledWidth(this, 60)));
    m_stop_time_units = time.AddLabel(_("sec"));
}

void CChPrefPanel::CreateSpeedGroup(wxBoxSizer* groups)
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    groups->Add(box, 0, wxEXPAND | wxALL, 2);
    CFormRow speed(this, box, wxALL, 1, 2);
    speed.AddLabel(_("Speed"));
    // These entries are replaced by UpdateSpeedCombo, which lists the speeds the present channels
    // allow.
    m_speed_combo = speed.Add(new wxComboBox(this, ID_SPEED_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 10,
                                             CPlurimondConstants::m_speed_comboStrings, wxCB_READONLY));
    // The second entry means the speed list holds seconds per sample; reading back then stores one
    // over the chosen number.
    const wxString units[] = {_("Samples/Sec"), _("Sec/Samples")};
    m_speed_units_combo = speed.Add(new wxComboBox(this, ID_SPEED_UNITS_COMBO, units[0], wxDefaultPosition,
                                                   wxDefaultSize, 2, units, wxCB_READONLY));

    CFormRow display(this, box, wxALL, 1, 2);
    display.AddLabel(_("Display Time"));
    m_display_time_text = display.Add(
        new wxTextCtrl(this, ID_DISPLAY_TIME_TEXT, wxEmptyString, wxDefaultPosition, PageScaledWidth(this, 80)));
    display.AddLabel(_("sec"));
}

void CChPrefPanel::CreateBarArea(wxBoxSizer* column)
{
    auto* area = new wxPanel(this, ID_BARS_PANEL, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    column->Add(area, 1, wxEXPAND | wxALL, 2);
    auto* across = new wxBoxSizer(wxHORIZONTAL);
    area->SetSizer(across);
    auto* bars = new wxBoxSizer(wxVERTICAL);
    across->Add(bars, 1, wxEXPAND);

    // The headings line up with the bar's columns, the check box first.
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    bars->Add(header, 0, wxEXPAND);
    // The width of the check box column: its scaled 50 plus a border of 1 on each side.
    header->AddSpacer(CDisplayScaling::Scaled(this, 50) + 2);
    // A negative width makes the heading stretch as the bar's title field does. The other widths
    // must equal those in the bar's CreateControls, or the columns drift apart.
    const auto heading = [&](const wxString& text, int width) {
        auto* label =
            new wxStaticText(area, wxID_STATIC, text, wxDefaultPosition,
                             width < 0 ? wxDefaultSize : PageScaledWidth(this, width), wxALIGN_CENTRE_HORIZONTAL);
        header->Add(label, width < 0 ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 1);
    };
    heading(_("Title"), -1);
    heading(_("Mode/Function"), 150);
    heading(_("Y Max"), 75);
    heading(_("Y Min"), 75);
    heading(_("Add Function"), 125);
    heading(_("Units"), 50);
    heading(_("Color"), 50);
    // Room for the colour swatch, whose border is 5 on each side where other controls have 1.
    header->AddSpacer(10);

    // The parent of the bars. UpdateChBars divides its height by the height of a row to find how
    // many fit.
    m_bar_column = new wxPanel(area, ID_BAR_COLUMN, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER);
    bars->Add(m_bar_column, 1, wxEXPAND);
    m_bar_sizer = new wxBoxSizer(wxVERTICAL);
    m_bar_column->SetSizer(m_bar_sizer);

    m_scroll_bar = new wxScrollBar(area, ID_BAR_SCROLL, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_scroll_bar->SetScrollbar(0, 1, 100, 1);
    across->Add(m_scroll_bar, 0, wxEXPAND | wxALL, 5);
}

// ---- Filling.

void CChPrefPanel::SetAcquisitionSettings(CPlxDocument* document, CAcquisitionSettings* settings, float displayTime,
                                          CDisplaySettings* displaySettings, CMainWinChView view)
{
    // The page keeps these pointers without owning them and edits the settings in place, so they
    // must outlive it. Call this once per page with settings: bars are appended to those already
    // there.
    m_document = document;
    m_settings = settings;
    m_display_settings = displaySettings;
    m_view = std::move(view);
    // The methods that store or read back settings test for this null themselves and then do
    // nothing.
    if (!settings)
        return;
    CAcquisitionSettings& s = *settings;
    m_display_time_text->SetValue(PageReal(displayTime));
    m_lower_text->SetValue(PageReal(s.m_trigger_low));
    m_upper_text->SetValue(PageReal(s.m_trigger_high));
    m_pretrigger_text->SetValue(PageReal(s.m_trigger_time));
    // There is no separate flag for the pretrigger: a time above zero means on, and an unticked
    // box is stored as 0.
    m_pretrigger_check->SetValue(s.m_trigger_time > 0);
    m_sweeps_spin->SetValue(s.m_num_sweeps);
    m_delay_text->SetValue(PageReal(s.m_sweep_delay));
    m_save_file_text->SetValue(wxString::Format("%d", s.m_save_file_every));
    m_stop_time_text->SetValue(PageReal(s.m_stop_time));
    CChPrefBarPanel::SetDisplaysettings(displaySettings);
    FillStartList();

    // Kept as members because reading back must walk the same positions as the loops below.
    m_num_analog_bars = PageListCount(s.m_num_ain_available, s.m_ain_calibration.size());
    m_num_stim_bars = PageListCount(s.m_num_dac_available, s.m_dac_calibration.size());
    m_has_digital_bar = PageListCount(s.m_num_din_available, s.m_din_calibration.size()) > 0;
    // The analog bars share the first record as owner of the mode list. Each bar holds a pointer
    // into the vector, so the vector must not grow or shrink while the bars exist.
    for (int i = 0; i < m_num_analog_bars; ++i)
        AppendBar(BarColour(CChPrefBarPanel::KIND_ANALOG))
            ->SetChannelUnitsSettingsPointer(&s.m_ain_calibration[static_cast<size_t>(i)], nullptr,
                                             CChPrefBarPanel::KIND_ANALOG, i, PageDisplayed(s, i),
                                             &s.m_ain_calibration.front());
    for (int j = 0; j < m_num_stim_bars; ++j)
        AppendBar(BarColour(CChPrefBarPanel::KIND_STIMULATOR))
            ->SetChannelUnitsSettingsPointer(&s.m_dac_calibration[static_cast<size_t>(j)], nullptr,
                                             CChPrefBarPanel::KIND_STIMULATOR, j,
                                             PageDisplayed(s, CAcquisitionSettings::FIRST_STIM_INDEX + j), nullptr);
    // One bar stands for the digital inputs however many there are, and it edits the first record.
    if (m_has_digital_bar)
        AppendBar(BarColour(CChPrefBarPanel::KIND_DIGITAL))
            ->SetChannelUnitsSettingsPointer(&s.m_din_calibration.front(), nullptr, CChPrefBarPanel::KIND_DIGITAL, 0,
                                             PageDisplayed(s, CAcquisitionSettings::FIRST_DIGITAL_INDEX), nullptr);
    // Positions below this stay fixed for the life of the page; computed bars come and go from
    // here on.
    m_first_comp_bar = static_cast<int>(m_bars.size());
    // The two vectors describe the same channels in parallel, and a longer one is read just as far
    // as its partner reaches.
    const size_t computed = std::min(s.m_comp_calibration.size(), s.m_comp_settings.size());
    for (size_t j = 0; j < computed; ++j) {
        const int k = static_cast<int>(j);
        AppendBar(BarColour(CChPrefBarPanel::KIND_COMPUTED))
            ->SetChannelUnitsSettingsPointer(&s.m_comp_calibration[j], &s.m_comp_settings[j],
                                             CChPrefBarPanel::KIND_COMPUTED, k,
                                             PageDisplayed(s, CAcquisitionSettings::FIRST_COMPUTED_INDEX + k), nullptr);
    }
    m_bars_in_use = static_cast<int>(m_bars.size());
    UpdateChBars();

    // The selections come first because the option methods read them. The acquisition mode goes
    // before the stop options, as it may switch the stop list to timed.
    SelectStoredOptions();
    UpdateAcqModeOptions(false);
    UpdateStartOptions(false);
    UpdateStopOptions(false);
    UpdateSpeedCombo();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Layout();
    Update();
    Refresh();
    // The first idle event lays the page out once more.
    m_needs_layout = true;
}

void CChPrefPanel::FillStartList()
{
    const CAcquisitionSettings& s = *m_settings;
    const wxString* words = CPlurimondConstants::m_start_comboStrings;
    m_start_combo->Clear();
    // For these entries position and code are the same number, which SelectStoredOptions relies
    // on.
    for (int mode = START_USER; mode < START_THRESHOLD; ++mode)
        m_start_combo->Append(wxGetTranslation(words[mode]), wxUIntToPtr(static_cast<unsigned>(mode)));
    const int analog = PageListCount(s.m_num_ain_available, s.m_ain_calibration.size());
    // The client data carries the code that UpdateStartOptions decodes: the base code plus the
    // input counted from 0. The visible number counts from 1, so input 0 is listed as 1.
    for (int i = 0; i < analog; ++i)
        m_start_combo->Append(wxString::Format("%s %d", wxGetTranslation(words[3]), i + 1),
                              wxUIntToPtr(static_cast<unsigned>(START_ANALOG_CODE + i)));
    for (int k = 0; k < s.m_num_din_available; ++k)
        m_start_combo->Append(wxString::Format("%s %d", wxGetTranslation(words[4]), k + 1),
                              wxUIntToPtr(static_cast<unsigned>(START_DIGITAL_CODE + k)));
}

// Stored choices without an entry in their list select nothing: they stay as they are until
// the user picks an entry.
void CChPrefPanel::SelectStoredOptions()
{
    const CAcquisitionSettings& s = *m_settings;
    const int analog = PageListCount(s.m_num_ain_available, s.m_ain_calibration.size());
    // Counts the inputs as FillStartList does, by the available number alone and not by records,
    // so that the positions agree.
    const int digital = std::max(0, s.m_num_din_available);
    // Positions follow the list's layout: plain modes, then analog inputs, then digital ones. With
    // 8 analog inputs, digital input 2 sits at START_THRESHOLD + 8 + 2.
    int start = wxNOT_FOUND;
    if (s.m_start_mode >= START_USER && s.m_start_mode < START_THRESHOLD)
        start = s.m_start_mode;
    else if (s.m_start_mode == START_THRESHOLD && s.m_trigger_channel >= 0 && s.m_trigger_channel < analog)
        start = START_THRESHOLD + s.m_trigger_channel;
    else if (s.m_start_mode == START_DIGITAL && s.m_trigger_channel >= 0 && s.m_trigger_channel < digital)
        start = START_THRESHOLD + analog + s.m_trigger_channel;
    m_start_combo->SetSelection(start);
    const bool stop_listed = s.m_stop_mode == STOP_USER || s.m_stop_mode == STOP_TIMED;
    m_stop_combo->SetSelection(stop_listed ? s.m_stop_mode : wxNOT_FOUND);
    const bool mode_listed = s.m_acquisition_mode >= 0 && s.m_acquisition_mode < NUM_ACQUISITION_MODES;
    m_acq_mode_combo->SetSelection(mode_listed ? s.m_acquisition_mode : wxNOT_FOUND);
}

CChPrefBarPanel* CChPrefPanel::AppendBar(wxColour colour)
{
    // The id comes from the position, and AddNewFunction reverses this to check a request. It
    // holds because bars are not taken out of m_bars.
    const int position = static_cast<int>(m_bars.size());
    auto* bar =
        new CChPrefBarPanel(m_bar_column, FIRST_BAR_ID + position, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_bar_sizer->Add(bar, 0, wxEXPAND);
    // The vector just refers to the bar; its parent window deletes it.
    m_bars.push_back(bar);
    // Shown, and so given its controls, by UpdateChBars when it comes into view.
    bar->SetColor(colour);
    return bar;
}

wxColour CChPrefPanel::BarColour(int kind) const
{
    // Without display settings the default colours apply. Analog bars, and a kind not listed
    // below, take the raw channel colour.
    const CDisplaySettings defaults;
    const CDisplaySettings& s = m_display_settings ? *m_display_settings : defaults;
    switch (kind) {
    case CChPrefBarPanel::KIND_STIMULATOR:
        return ToWxColour(s.m_dac_ch_bar_color);
    case CChPrefBarPanel::KIND_DIGITAL:
        return ToWxColour(s.m_din_ch_bar_color);
    case CChPrefBarPanel::KIND_COMPUTED:
        return ToWxColour(s.m_comp_ch_bar_color);
    default:
        return ToWxColour(s.m_raw_ch_bar_color);
    }
}

// ---- Shown bars.

void CChPrefPanel::UpdateChBars()
{
    // Hidden first, so the scroll bar returns only when the bars do not fit.
    m_scroll_bar->Hide();
    if (m_bars.empty() || m_bars_in_use <= 0) {
        m_bar_column->Layout();
        return;
    }
    CChPrefBarPanel* first_bar = m_bars.front();
    // A bar without controls has no useful height to measure, so the first one gets them even if
    // it is scrolled out of view.
    first_bar->EnsureControls();
    // The first bar may not be laid out yet, in which case its minimum height is the better
    // measure.
    const int row_height = std::max(first_bar->GetSize().GetHeight(), first_bar->GetEffectiveMinSize().GetHeight());
    const int column_height = m_bar_column->GetSize().GetHeight();
    // While the column has no real height yet, the maximum is assumed. Otherwise whole rows count:
    // 400 pixels at 30 per row give 13.
    int visible = MAX_SHOWN_BARS;
    if (column_height >= LOW_COLUMN_PIXELS && row_height > 0)
        visible = std::min(column_height / row_height, MAX_SHOWN_BARS);
    // A row taller than the column would give 0; one bar is shown even then.
    visible = std::max(visible, 1);
    if (m_bars_in_use > visible) {
        m_scroll_bar->Show();
        // The window of bars is pulled back when the list has become shorter: with 20 in use, 16
        // visible and the thumb at 6, the first becomes 4 and bars 4 to 19 are shown.
        int first = m_scroll_bar->GetThumbPosition();
        if (first + visible > m_bars_in_use)
            first = m_bars_in_use - visible;
        first = std::max(first, 0);
        // A page step is one less than the visible number, so one bar stays in view as a landmark.
        m_scroll_bar->SetScrollbar(first, visible, m_bars_in_use, visible - 1);
        // Showing a bar builds its controls if it has none. Bars beyond m_bars_in_use are not
        // touched here; deletion hides them.
        for (int p = 0; p < m_bars_in_use; ++p)
            m_bars[static_cast<size_t>(p)]->Show(p >= first && p < first + visible);
    } else {
        for (int p = 0; p < m_bars_in_use; ++p)
            m_bars[static_cast<size_t>(p)]->Show();
    }
    m_bar_column->Layout();
}

void CChPrefPanel::UpdateAcqModeOptions(bool relayout)
{
    const int mode = m_acq_mode_combo->GetSelection();
    PageShowAll({m_save_file_label, m_save_file_text, m_save_file_units}, mode == CHART_MULTIPLE_MODE);
    // A stored mode without an entry keeps its rows until the user picks one.
    if (mode != wxNOT_FOUND)
        PageShowAll({m_sweeps_label, m_sweeps_spin, m_delay_label, m_delay_text, m_delay_units}, mode >= 2);
    // Modes other than plain chart end by time, so the stop list is set to match. Just the control
    // changes here; UpdateStopOptions stores the mode.
    if (mode >= 1) {
        m_stop_combo->SetSelection(STOP_TIMED);
        // A hidden box means the stop was left to the user, so the display time is offered as a
        // start. A box already in view keeps its number, as it does at the first fill, when it has
        // not been hidden yet.
        if (!m_stop_time_text->IsShown()) {
            // NaN serves as the mark for "nothing read", since ReadLeading leaves the variable
            // alone when there is no number.
            double display_time = std::numeric_limits<double>::quiet_NaN();
            CNumberField::ReadLeading(m_display_time_text, display_time);
            if (!std::isnan(display_time))
                m_stop_time_text->SetValue(PageReal(display_time));
        }
        PageShowAll({m_stop_time_text, m_stop_time_units}, true);
    }
    Relayout(relayout);
}

void CChPrefPanel::UpdateStartOptions(bool relayout)
{
    if (!m_settings)
        return;
    CAcquisitionSettings& s = *m_settings;
    const int selected = m_start_combo->GetSelection();
    // No entry selected: the stored start option stays.
    if (selected != wxNOT_FOUND) {
        // The code's range tells the kind: below START_THRESHOLD it is the mode itself, from
        // START_DIGITAL_CODE on a digital input, and in between an analog one. Subtracting the
        // base gives the input.
        const int code = static_cast<int>(wxPtrToUInt(m_start_combo->GetClientData(static_cast<unsigned>(selected))));
        if (code < START_THRESHOLD) {
            // These modes watch no channel, so the channel and type of an earlier trigger are
            // cleared.
            s.m_start_mode = code;
            s.m_trigger_channel = -1;
            s.m_trigger_type = 0;
        } else if (code >= START_DIGITAL_CODE) {
            s.m_start_mode = START_DIGITAL;
            s.m_trigger_channel = code - START_DIGITAL_CODE;
        } else {
            s.m_start_mode = START_THRESHOLD;
            s.m_trigger_channel = code - START_ANALOG_CODE;
        }
    }
    // Shown for all modes first, then hidden again for user and timed starts; a digital start
    // keeps these rows but not the limits.
    PageShowAll({m_pretrigger_check, m_pretrigger_text, m_pretrigger_units}, true);
    if (s.m_start_mode == START_THRESHOLD) {
        PageShowAll({m_lower_text, m_value_label, m_upper_text}, true);
        m_value_label->SetLabel(_("< value <"));
        // With no entry selected the stored trigger type stays, like the rest of the stored start
        // option.
        if (selected != wxNOT_FOUND)
            s.m_trigger_type = TRIGGER_THRESHOLD;
    } else {
        PageShowAll({m_lower_text, m_value_label, m_upper_text}, false);
        if (s.m_start_mode == START_USER) {
            PageShowAll({m_pretrigger_check, m_pretrigger_text, m_pretrigger_units}, false);
        } else if (s.m_start_mode == START_TIMED) {
            PageShowAll({m_pretrigger_check, m_pretrigger_text, m_pretrigger_units}, false);
            // The upper box now holds the wait, which UpdateAcquisitionSettings stores in
            // m_trigger_high.
            PageShowAll({m_upper_text, m_value_label}, true);
            m_value_label->SetLabel(_("Wait (sec)"));
            s.m_trigger_type = TRIGGER_TIMED;
        }
    }
    Relayout(relayout);
}

void CChPrefPanel::UpdateStopOptions(bool relayout)
{
    if (!m_settings)
        return;
    CAcquisitionSettings& s = *m_settings;
    // Gives a positive stop time and writes it back, so that box and setting agree: "2.5" stays
    // 2.5, while an empty box, 0 or -1 becomes 1.
    const auto normalise = [&] {
        double read = 1;
        CNumberField::ReadLeading(m_stop_time_text, read);
        s.m_stop_time = read > 0 ? static_cast<float>(read) : 1.0f;
        m_stop_time_text->SetValue(PageReal(s.m_stop_time));
    };
    const int mode = m_acq_mode_combo->GetSelection();
    const int stop = m_stop_combo->GetSelection();
    // A mode other than plain chart overrides whatever the stop list says.
    if (mode != wxNOT_FOUND && mode != CHART_MODE) {
        m_stop_combo->SetSelection(STOP_TIMED);
        PageShowAll({m_stop_time_text, m_stop_time_units}, true);
        s.m_stop_mode = STOP_TIMED;
        normalise();
    } else if (stop == STOP_USER) {
        // The time itself is left alone here; UpdateAcquisitionSettings sets it to -1 for a user
        // stop.
        PageShowAll({m_stop_time_text, m_stop_time_units}, false);
        s.m_stop_mode = STOP_USER;
    } else if (stop != wxNOT_FOUND) {
        PageShowAll({m_stop_time_text, m_stop_time_units}, true);
        normalise();
        s.m_stop_mode = stop;
    } else {
        // A stored stop mode without an entry stays, with its time.
        PageShowAll({m_stop_time_text, m_stop_time_units}, s.m_stop_mode != STOP_USER);
    }
    Relayout(relayout);
}

void CChPrefPanel::UpdateSpeedCombo(bool)
{
    if (!m_settings)
        return;
    CAcquisitionSettings& s = *m_settings;
    const int* speeds = CPlurimondConstants::m_speed_combo_values;
    const int last_entry = CPlurimondConstants::MAX_NUM_SPEEDS - 1;
    // Speeds are kept in samples per second. Below 1 the reciprocal is shown with the other unit:
    // 0.1 appears as 10 seconds per sample.
    const bool per_sample = s.m_speed < 1;
    m_speed_units_combo->SetSelection(per_sample ? 1 : 0);
    const double shown = per_sample ? 1.0 / s.m_speed : s.m_speed;
    m_speed_combo->Clear();

    int top = 0;
    const int hardware_top = static_cast<int>(s.m_max_speed);
    // Stops at the first table speed not below the hardware's maximum. The test of top comes first
    // so that the table is not read past its end.
    while (top <= last_entry && speeds[top] < hardware_top)
        ++top;
    // Brings the sets of used channels up to date before they are counted.
    s.UpdateChannelsUsed(false);
    const int analog = static_cast<int>(s.m_ain_used.count());
    const int total = analog + static_cast<int>(s.m_dac_used.count()) + static_cast<int>(s.m_din_used.count());
    // With a shared converter, the top speed drops one table step for each threshold the analog
    // count exceeds. Five inputs exceed 1, 2 and 4, so it drops three steps.
    if (s.m_shared_speed && s.m_speed >= 1)
        for (const int threshold : {1, 2, 4, 8, 16, 32})
            if (analog > threshold)
                --top;
    // A top speed beyond the table, or a shared converter for more inputs than the table
    // has steps, ends at the table's edge.
    top = std::max(0, std::min(top, last_entry));
    int top_speed = speeds[top];
    // The product is taken in 64 bits, as speed times channels may not fit an int. With no channel
    // in use it is 0, so the division by the count below is not reached.
    if (static_cast<int64_t>(top_speed) * total > MAX_TOTAL_SPEED) {
        const int cap = static_cast<int>(static_cast<float>(MAX_TOTAL_SPEED) / static_cast<float>(total));
        // Steps down to the fastest speed each channel can have within the total, or to the
        // slowest in the table if none fits.
        while (top > 0 && speeds[top] > cap)
            --top;
        top_speed = speeds[top];
    }
    // One over a speed of 0 is no number of samples: the top speed stands for it.
    const double capped = std::min(static_cast<double>(top_speed), shown);
    const int selected = std::isfinite(capped) ? static_cast<int>(capped) : top_speed;
    // A speed that is not in the table selects nothing.
    for (int k = 0; k <= top; ++k) {
        m_speed_combo->Append(wxString::Format("%d", speeds[k]));
        if (speeds[k] == selected)
            m_speed_combo->SetSelection(k);
    }
}

void CChPrefPanel::Relayout(bool relayout)
{
    // While the page is being filled the layout waits, since SetAcquisitionSettings does it once
    // at the end.
    if (!relayout)
        return;
    Layout();
    Refresh();
}

// ---- Reading back.

void CChPrefPanel::UpdateAcquisitionSettings(double& displayTime)
{
    // Without settings displayTime also stays as the caller passed it.
    if (!m_settings)
        return;
    CAcquisitionSettings& s = *m_settings;
    PageReadBox(m_lower_text, s.m_trigger_low);
    PageReadBox(m_upper_text, s.m_trigger_high);
    CNumberField::ReadLeading(m_display_time_text, displayTime);
    if (m_acq_mode_combo->GetSelection() != wxNOT_FOUND)
        s.m_acquisition_mode = m_acq_mode_combo->GetSelection();
    // Settles the start mode, trigger channel and type from the list, using the same code as a
    // selection by the user.
    UpdateStartOptions(true);
    s.m_num_sweeps = m_sweeps_spin->GetValue();
    PageReadBox(m_delay_text, s.m_sweep_delay);
    // A text that is no whole number, or one too large for an int, leaves the stored value.
    int64_t blocks = 0;
    if (CNumberField::ReadWholeNumber(m_save_file_text->GetValue(), blocks) && blocks >= INT32_MIN &&
        blocks <= INT32_MAX)
        s.m_save_file_every = static_cast<int>(blocks);
    if (m_pretrigger_check->GetValue())
        PageReadBox(m_pretrigger_text, s.m_trigger_time);
    else
        s.m_trigger_time = 0;
    // Must come before the stop time is read: it settles the stop mode tested next and puts a
    // positive number into the box.
    UpdateStopOptions(true);
    if (s.m_stop_mode != STOP_USER)
        PageReadBox(m_stop_time_text, s.m_stop_time);
    else
        s.m_stop_time = -1.0f;
    // A sweep must fit the display: with a stop after 5 seconds and a display time of 2, the
    // display time becomes 5. A plain chart scrolls on and keeps its own.
    if (s.m_acquisition_mode != CHART_MODE && s.m_stop_time > displayTime)
        displayTime = s.m_stop_time;

    int64_t speed = 100;
    // An empty speed list or an unusable number falls back to 100. Refusing 0 also keeps the
    // division below valid.
    if (!CNumberField::ReadWholeNumber(m_speed_combo->GetValue(), speed) || speed <= 0)
        speed = 100;
    s.m_speed =
        m_speed_units_combo->GetSelection() == 1 ? 1.0 / static_cast<double>(speed) : static_cast<double>(speed);

    // The set is rebuilt from the bars, so a channel without a bar ends up not displayed.
    s.m_displayed.reset();
    // Reads the bar at a position into its record and its display bit. A computed channel counts
    // as displayed whenever it exists, because clearing its box deletes it. A bar that was not
    // shown yet gives back its record's title and the flag it was bound with.
    const auto read_bar = [&](int position, CChannelUnitsSettings& units, int mapped_index) {
        CChPrefBarPanel* bar = m_bars[static_cast<size_t>(position)];
        bar->UpdateChannelUnitsSettingsPointer();
        units.SetTitle(bar->GetTitle());
        if (mapped_index < CAcquisitionSettings::NUM_MAPPED_CHANNELS)
            s.m_displayed.set(static_cast<size_t>(mapped_index),
                              mapped_index >= CAcquisitionSettings::FIRST_COMPUTED_INDEX || bar->GetVisibleState());
    };
    // The positions repeat the order in which SetAcquisitionSettings appended the bars; the two
    // must change together.
    for (int i = 0; i < m_num_analog_bars; ++i)
        read_bar(i, s.m_ain_calibration[static_cast<size_t>(i)], i);
    for (int j = 0; j < m_num_stim_bars; ++j)
        read_bar(m_num_analog_bars + j, s.m_dac_calibration[static_cast<size_t>(j)],
                 CAcquisitionSettings::FIRST_STIM_INDEX + j);
    if (m_has_digital_bar)
        read_bar(m_num_analog_bars + m_num_stim_bars, s.m_din_calibration.front(),
                 CAcquisitionSettings::FIRST_DIGITAL_INDEX);
    const int computed = static_cast<int>(std::min(s.m_comp_calibration.size(), s.m_comp_settings.size()));
    // Stops at the last bar in use, so a record without a bar is left as it is.
    for (int j = 0; j < computed && m_first_comp_bar + j < m_bars_in_use; ++j)
        read_bar(m_first_comp_bar + j, s.m_comp_calibration[static_cast<size_t>(j)],
                 CAcquisitionSettings::FIRST_COMPUTED_INDEX + j);
}

// ---- Computed channels.

void CChPrefPanel::BindCompBar(int j)
{
    // The index must be valid in both computed vectors and the bar must exist. The visible flag is
    // true because a computed channel that exists is kept.
    CAcquisitionSettings& s = *m_settings;
    m_bars[static_cast<size_t>(m_first_comp_bar + j)]->SetChannelUnitsSettingsPointer(
        &s.m_comp_calibration[static_cast<size_t>(j)], &s.m_comp_settings[static_cast<size_t>(j)],
        CChPrefBarPanel::KIND_COMPUTED, j, true, nullptr);
}

void CChPrefPanel::RebindCompBars()
{
    // Run this after the vectors change size: growth may move the records and an erase shifts
    // them, leaving the bars' pointers wrong. The vectors must be equally long, with a bar for
    // each channel.
    const int computed = static_cast<int>(m_settings->m_comp_calibration.size());
    for (int j = 0; j < computed; ++j) {
        CChPrefBarPanel* bar = m_bars[static_cast<size_t>(m_first_comp_bar + j)];
        bar->SetColor(BarColour(CChPrefBarPanel::KIND_COMPUTED));
        BindCompBar(j);
    }
}

int CChPrefPanel::CurrentCompIndex() const
{
    if (!m_settings)
        return -1;
    // Turns the mapped index of the bar used last into a place in the computed vectors. An analog
    // channel, or -1 for none, gives a negative difference and so -1.
    const int k = CChPrefBarPanel::m_current_ch_id - CAcquisitionSettings::FIRST_COMPUTED_INDEX;
    const int computed =
        static_cast<int>(std::min(m_settings->m_comp_calibration.size(), m_settings->m_comp_settings.size()));
    return k >= 0 && k < computed ? k : -1;
}

void CChPrefPanel::AddNewFunction(wxCommandEvent& event)
{
    if (!m_settings)
        return;
    CAcquisitionSettings& s = *m_settings;
    // Zero or below means add: minus a bar's id from its "Add Function" button, or a value that
    // names no bar.
    if (CChPrefBarPanel::m_ch_fn_change <= 0) {
        const int n = static_cast<int>(s.m_comp_calibration.size());
        // Both the settings and the range of bar ids set a limit. The test comes before anything
        // is changed, so a refusal leaves the settings as they were.
        if (n >= static_cast<int>(CAcquisitionSettings::MAX_COMPUTED) || m_bars_in_use >= MAX_BARS) {
            wxMessageBox(wxString::Format(_("A recording holds at most %d computed channels: no channel was added."),
                                          static_cast<int>(CAcquisitionSettings::MAX_COMPUTED)),
                         wxEmptyString, wxOK | wxICON_WARNING, this);
            return;
        }
        CChannelUnitsSettings units;
        // Numbers count from 1: with two computed channels present, the new one is "Comp Ch 3"
        // with the label "C3".
        units.m_default_title = wxString::Format("%s %d", _("Comp Ch"), n + 1);
        units.m_hardware_label = wxString::Format("C%d", n + 1);
        // The channel whose bar was used becomes the source. The units go in by address and are
        // stored afterwards, so what the call sets in them is kept.
        const CCompChannelSettings comp =
            s.GetCompChannelSettings(event.GetId(), CChPrefBarPanel::m_current_ch_id, &units);
        s.m_comp_calibration.push_back(units);
        s.m_comp_settings.push_back(comp);
        // A bar left over from a deletion is used again; a new one is made when there is none to
        // spare.
        if (m_bars_in_use == static_cast<int>(m_bars.size()))
            AppendBar(BarColour(CChPrefBarPanel::KIND_COMPUTED));
        ++m_bars_in_use;
        // Adding to the vectors may have moved the records, so the older computed bars are bound
        // again along with the new one.
        RebindCompBars();
        // Makes the new channel the current one, which the set-up call at the end works on.
        CChPrefBarPanel::m_current_ch_id = CAcquisitionSettings::FIRST_COMPUTED_INDEX + n;
    } else {
        const int k = CurrentCompIndex();
        // The bar that asked must be the one of the current computed channel. With 21 bars before
        // the computed ones and k = 2 the position has to be 23; any other is ignored.
        const int position = CChPrefBarPanel::m_ch_fn_change - FIRST_BAR_ID;
        if (k < 0 || position != m_first_comp_bar + k)
            return;
        const size_t at = static_cast<size_t>(k);
        // Works on a copy, which goes into the record together with the new function. The first
        // source is kept, so just the function changes.
        CChannelUnitsSettings units = s.m_comp_calibration[at];
        const CCompChannelSettings comp =
            s.GetCompChannelSettings(event.GetId(), s.m_comp_settings[at].m_source_channels[0], &units);
        s.m_comp_settings[at] = comp;
        s.m_comp_calibration[at] = units;
        // The records were overwritten in place and have not moved, so this one bar is enough.
        BindCompBar(k);
    }
    UpdateChBars();
    Refresh();
    // Paints at once, so the changed bars are drawn before the set-up is called.
    Update();
    AppResources::OnFnSetup(m_settings, CChPrefBarPanel::m_current_ch_id, this, nullptr);
}

void CChPrefPanel::OnFnSetup(wxCommandEvent&)
{
    // Also covers missing settings, for which the index is -1.
    if (CurrentCompIndex() < 0)
        return;
    AppResources::OnFnSetup(m_settings, CChPrefBarPanel::m_current_ch_id, this, nullptr);
}

// Gives the first other computed channel that reads channel k, or -1. Channel k itself is passed
// over, since its own use goes with it.
int CChPrefPanel::FindCompUser(int k) const
{
    const int mapped_index = CAcquisitionSettings::FIRST_COMPUTED_INDEX + k;
    const std::vector<CCompChannelSettings>& comps = m_settings->m_comp_settings;
    for (size_t j = 0; j < comps.size(); ++j)
        if (static_cast<int>(j) != k && comps[j].ReadsChannel(mapped_index))
            return static_cast<int>(j);
    return -1;
}

void CChPrefPanel::OnDeleteCompChannel(wxCommandEvent&)
{
    const int k = CurrentCompIndex();
    // Acts just on a cleared box of a computed bar, which leaves its positive window id.
    if (CChPrefBarPanel::m_ch_fn_change <= 0 || k < 0)
        return;
    CAcquisitionSettings& s = *m_settings;
    // The request is taken back before anything else, so that it cannot be carried out twice.
    CChPrefBarPanel::m_ch_fn_change = -1;
    const int user = FindCompUser(k);
    // The click has already cleared the box, so a refusal has to tick it again.
    if (user >= 0) {
        // Deleting it would leave the other channel reading a neighbour's data.
        m_bars[static_cast<size_t>(m_first_comp_bar + k)]->m_visible_check->SetValue(true);
        wxMessageBox(wxString::Format(_("%s cannot be deleted: %s is computed from it."),
                                      s.m_comp_calibration[static_cast<size_t>(k)].GetTitle(),
                                      s.m_comp_calibration[static_cast<size_t>(user)].GetTitle()),
                     wxEmptyString, wxOK | wxICON_WARNING, this);
        return;
    }
    // Both vectors lose the same place, which keeps them parallel.
    s.m_comp_calibration.erase(s.m_comp_calibration.begin() + k);
    s.m_comp_settings.erase(s.m_comp_settings.begin() + k);
    // Later channels move down by one, so sources that name them must follow: with the second of
    // three deleted, the third becomes the second.
    for (CCompChannelSettings& comp : s.m_comp_settings)
        comp.RenumberAfterRemoval(CAcquisitionSettings::FIRST_COMPUTED_INDEX + k);
    // The bars now stand for shifted records. This loop reaches the channels that remain, and the
    // bar beyond them is hidden below.
    RebindCompBars();
    m_bars_in_use = m_first_comp_bar + static_cast<int>(s.m_comp_calibration.size());
    // Surplus bars are hidden and not destroyed: AddNewFunction uses them again, and their ids
    // still match their positions.
    for (size_t p = static_cast<size_t>(m_bars_in_use); p < m_bars.size(); ++p)
        m_bars[p]->Hide();
    UpdateChBars();
    Layout();
    Refresh();
}

void CChPrefPanel::OnAcqModeComboboxSelected(wxCommandEvent&)
{
    // Selecting a stop entry from code raises no event, so the stored stop mode follows when
    // UpdateStopOptions next runs, at the latest on reading back.
    UpdateAcqModeOptions(true);
}

void CChPrefPanel::OnStartComboboxSelected(wxCommandEvent&)
{
    UpdateStartOptions(true);
}

void CChPrefPanel::OnStopComboboxSelected(wxCommandEvent&)
{
    UpdateStopOptions(true);
}

void CChPrefPanel::OnChScroll(wxScrollEvent&)
{
    // The scroll bar has moved its thumb by now, and the new first bar is taken from there.
    UpdateChBars();
    m_bar_column->Layout();
    Refresh();
}

void CChPrefPanel::OnIdle(wxIdleEvent& event)
{
    // Lets other idle processing go on as well.
    event.Skip();
    if (!m_needs_layout)
        return;
    Layout();
    Refresh();
    // One layout per fill is enough; with the flag left set, each idle event would repaint the
    // page.
    m_needs_layout = false;
}
