/*
 * Shows the display settings as colour buttons, spin controls, choices and a function list, and
 * reads them back into a settings record. CreateControls builds the controls with neutral starting
 * values, SetDisplaySettings loads a record into them, and GetNewDisplaySettings writes them out,
 * so the load has to come before the write. Between the two, the controls themselves hold the
 * edits: a colour lives as its button's background. A stored choice value that has no list entry
 * gets an extra one, remembered in a KeptChoice, so that it survives a load and write unchanged.
 */
#include "CDsplPrefPanel.h"
#include "CDisplayScaling.h"
#include "CFixedChoice.h"
#include "CSpinControlWidth.h"

#include "AppResources.h"
#include "CDisplaySettings.h"
#include "CPlurimondConstants.h"
#include "ZvoColourConversion.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>

namespace {

// The name a category is listed under: the whole entry, or its part before the subtypes.
wxString ListedCategoryName(int category)
{
    // Categories with no subtypes are stored as the plain name. The others are rows to be split,
    // and the first piece is the name; a row that splits into nothing is listed whole.
    const wxString& entry = CPlurimondConstants::m_Comp_fn_Categories[category];
    if (CPlurimondConstants::m_Comp_fn_NumSubCategories[category] == 0)
        return entry;
    const wxArrayString pieces = CPlurimondConstants::SplitCategoryRow(entry);
    return pieces.empty() ? entry : pieces[0];
}

} // namespace

// Run-time creation goes through the default constructor, which makes no window, so Create has to
// be called on such an object before its controls are used.
wxIMPLEMENT_DYNAMIC_CLASS(CDsplPrefPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CDsplPrefPanel, wxPanel)
    EVT_BUTTON(ID_RAW_CH_CLR, CDsplPrefPanel::OnRawChClrChange)
    EVT_BUTTON(ID_COMP_CH_CLR, CDsplPrefPanel::OnCompChClrChange)
    EVT_BUTTON(ID_DAC_CLR, CDsplPrefPanel::OnDacClrChange)
    EVT_BUTTON(ID_DIN_CLR, CDsplPrefPanel::OnDinClrChange)
    EVT_BUTTON(ID_GRID_CLR, CDsplPrefPanel::OnGridClrChange)
    EVT_BUTTON(ID_GRAPH_BK_CLR, CDsplPrefPanel::OnGraphBkClrChange)
    EVT_BUTTON(ID_CUR_CLR, CDsplPrefPanel::OnCurClrChange)
    EVT_BUTTON(ID_BLK_CUR_CLR, CDsplPrefPanel::OnBlkCurClrChange)
    EVT_BUTTON(ID_MARK_CUR_CLR, CDsplPrefPanel::OnMarkCurClrChange)
wxEND_EVENT_TABLE()
    // clang-format on

    CDsplPrefPanel::CDsplPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Construction in one step and default construction followed by Create share this path.
    Create(parent, id, pos, size, style);
}

bool CDsplPrefPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateCentredPanel(parent, id, pos, size, style);
}

// The panel is the parent of every control and owns the top sizer through SetSizer, so wxWidgets
// frees them all and the member pointers only borrow. Each two-column grid fills left to right,
// label then control, so the order of the calls below is the order of the rows.
void CDsplPrefPanel::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    auto* display = new wxStaticBoxSizer(wxVERTICAL, this, _("Display"));
    row->Add(display, 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    display->Add(grid, 0, wxALL, 2);
    const auto label = [this](wxFlexGridSizer* to, const wxString& text) {
        to->Add(new wxStaticText(this, wxID_STATIC, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    };
    // The button has no text or border because its background is the value: SetDisplaySettings
    // sets it and GetNewDisplaySettings reads it back.
    const auto colour = [&](const wxString& text, int id, const wxColour& initial) {
        label(grid, text);
        auto* button = new wxButton(this, id, wxEmptyString, wxDefaultPosition,
                                    wxSize(CDisplayScaling::Scaled(this, 45), CDisplayScaling::Scaled(this, 17)),
                                    wxBORDER_NONE | wxBU_NOTEXT);
        // The four channel bar buttons pass wxNullColour and keep the system's button colour until
        // the settings are loaded.
        if (initial.IsOk())
            button->SetBackgroundColour(initial);
        grid->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return button;
    };
    // The starting value arrives as text and is parsed again for the numeric argument, so both
    // forms agree. The low and high limits bound what the user can enter and so what is written
    // back.
    const auto spin = [&](wxFlexGridSizer* to, const wxString& text, int low, int high, const wxString& initial) {
        label(to, text);
        auto* control =
            new wxSpinCtrl(this, wxID_ANY, initial, wxDefaultPosition, wxSize(CDisplayScaling::Scaled(this, 75), -1),
                           wxSP_ARROW_KEYS, low, high, wxAtoi(initial));
        to->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return control;
    };
    // The entries are plain literals translated here at run time, while the calls pass them in
    // English.
    const auto choice = [&](const wxString& text, std::initializer_list<const char*> entries) {
        label(grid, text);
        wxArrayString names;
        for (const char* entry : entries)
            names.Add(wxGetTranslation(entry));
        wxChoice* control = CFixedChoice::Make(this, wxID_ANY, names);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return control;
    };

    m_raw_ch_clr_button = colour(_("Raw Data Channel Bar Color"), ID_RAW_CH_CLR, wxNullColour);
    m_comp_ch_clr_button = colour(_("Computed Channel Bar Color"), ID_COMP_CH_CLR, wxNullColour);
    m_dac_clr_button = colour(_("Stimulator Output Channel Bar Color"), ID_DAC_CLR, wxNullColour);
    m_din_clr_button = colour(_("Digital Input Channel Bar Color"), ID_DIN_CLR, wxNullColour);
    m_minor_div_spin = spin(grid, _("Number of Minor Divisions"), 2, 5, wxT("2"));
    m_minor_time_div_spin = spin(grid, _("Number of Minor TimeDivisions"), 0, 100, wxT("0"));
    m_grid_clr_button = colour(_("Grid Color"), ID_GRID_CLR, *wxBLACK);
    m_graph_bk_clr_button = colour(_("Graph Background Color"), ID_GRAPH_BK_CLR, *wxWHITE);
    m_graph_line_width_spin = spin(grid, _("Graph Line Width"), 1, 10, wxT("1"));
    m_cur_clr_button = colour(_("Cursors Color"), ID_CUR_CLR, wxColour(0, 0, 255));
    m_cur_width_spin = spin(grid, _("Cursors Width"), 1, 10, wxT("1"));
    m_cur_click_width_spin = spin(grid, _("Cursors Mouse Click Width"), 1, 100, wxT("1"));
    m_blk_cur_clr_button = colour(_("Block Separator Color"), ID_BLK_CUR_CLR, *wxBLACK);
    m_blk_cur_width_spin = spin(grid, _("Block Separator Width"), 1, 10, wxT("5"));
    m_mark_cur_clr_button = colour(_("Mark Line Color"), ID_MARK_CUR_CLR, *wxBLACK);
    m_mark_cur_width_spin = spin(grid, _("Mark Line Width"), 1, 10, wxT("1"));
    // The position in this list is the stored number: 0 is None, 3 is ECG, 10 is Respiration.
    // Inserting or reordering entries would change the meaning of settings already stored; new
    // ones belong at the end.
    m_analysis_button_choice = choice(_("Advanced Analysis Button"),
                                      {"None", "PV Loop", "BP", "ECG", "Metabolic BYB", "Metabolic MC", "Dose Response",
                                       "Ca. Transients", "Action Potential", "ERG", "Respiration"});
    // Stored by position as well: 0 for Mixing Chamber, 1 for Breath By Breath.
    m_metabolic_type_choice = choice(_("Metabolic Analysis Type"), {"Mixing Chamber", "Breath By Breath"});
    // Here the stored value is the port itself, not the position. SetDisplaySettings and
    // GetNewDisplaySettings both hard-code entry 0 as port 0 and entry 1 as OFFERED_SERVER_PORT,
    // so a change to this list must be matched in both.
    m_server_port_choice = choice(_("Experiment Server Port"), {"None", "3000"});

    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 1, wxEXPAND | wxALL, 2);
    auto* functions = new wxStaticBoxSizer(wxVERTICAL, this, _("MainWindow Functions"));
    right->Add(functions, 1, wxEXPAND | wxALL, 2);
    functions->Add(new wxStaticText(this, wxID_STATIC, _("Functions in the Channel Menu")), 0,
                   wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    // The extended style lets several rows be selected at once, one per visible function category.
    // The list is not sorted, which keeps row r tied to category r + 1.
    m_functions_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    functions->Add(m_functions_list, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, _("Data"));
    right->Add(data, 0, wxEXPAND | wxALL, 2);
    auto* data_grid = new wxFlexGridSizer(2, 0, 0);
    data->Add(data_grid, 0, wxALL, 2);
    m_data_precision_spin = spin(data_grid, _("Data display precision"), 1, 10, wxT("3"));
    label(data_grid, _("Data Separator"));
    // The position is the stored separator number, so Comma is 2; the order must stay as it is.
    const wxString separators[] = {_("Spaces"), _("Tab"), _("Comma"), _("SemiColon"), _("Colon")};
    m_data_separator_combo = new wxComboBox(this, wxID_ANY, separators[0], wxDefaultPosition, wxDefaultSize,
                                            static_cast<int>(std::size(separators)), separators, wxCB_READONLY);
    data_grid->Add(m_data_separator_combo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    // Point counts use the floating-point spin control with no decimals, from 1000 up in steps of
    // 10000. The largest limit, 1000000000, is exact in a double and fits a 32-bit long, so the
    // cast on reading back loses nothing.
    const auto points = [&](const wxString& text, double high) {
        label(data_grid, text);
        auto* control = new wxSpinCtrlDouble(this, wxID_ANY, wxT("100000"), wxDefaultPosition,
                                             wxSize(CDisplayScaling::Scaled(this, 100), -1), wxSP_ARROW_KEYS, 1000,
                                             high, 100000, 10000);
        control->SetDigits(0);
        data_grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return control;
    };
    m_max_display_points_spin = points(_("Maximum display points"), 1000000000.0);
    m_max_online_points_spin = points(_("Maximum Online points"), 10000000.0);
    CSpinControlWidth::Widen(this);
}

// Null leaves the page untouched, and the result is 0 either way. Calling it again is fine: the
// function list is rebuilt and earlier kept entries are replaced.
int CDsplPrefPanel::SetDisplaySettings(const CDisplaySettings* settings)
{
    if (!settings)
        return 0;
    const CDisplaySettings& s = *settings;
    m_raw_ch_clr_button->SetBackgroundColour(ToWxColour(s.m_raw_ch_bar_color));
    m_comp_ch_clr_button->SetBackgroundColour(ToWxColour(s.m_comp_ch_bar_color));
    m_dac_clr_button->SetBackgroundColour(ToWxColour(s.m_dac_ch_bar_color));
    m_din_clr_button->SetBackgroundColour(ToWxColour(s.m_din_ch_bar_color));
    m_grid_clr_button->SetBackgroundColour(ToWxColour(s.m_grid_color));
    m_graph_bk_clr_button->SetBackgroundColour(ToWxColour(s.m_graph_background_color));
    m_cur_clr_button->SetBackgroundColour(ToWxColour(s.m_cursor_color));
    m_blk_cur_clr_button->SetBackgroundColour(ToWxColour(s.m_block_separator_color));
    m_mark_cur_clr_button->SetBackgroundColour(ToWxColour(s.m_mark_line_color));

    m_cur_width_spin->SetValue(s.m_cursor_width);
    m_cur_click_width_spin->SetValue(s.m_cursor_click_width);
    m_blk_cur_width_spin->SetValue(s.m_block_separator_width);
    m_mark_cur_width_spin->SetValue(s.m_mark_line_width);
    m_minor_div_spin->SetValue(s.m_num_minor_divisions);
    m_minor_time_div_spin->SetValue(s.m_num_minor_time_divisions);
    m_data_precision_spin->SetValue(s.m_data_precision);
    // A separator outside the table falls back to the first entry.
    const bool listed =
        s.m_data_separator >= 0 && s.m_data_separator < static_cast<int>(m_data_separator_combo->GetCount());
    m_data_separator_combo->SetSelection(listed ? s.m_data_separator : 0);
    m_max_display_points_spin->SetValue(static_cast<double>(s.m_max_display_length));
    m_max_online_points_spin->SetValue(static_cast<double>(s.m_max_online_display_length));
    m_graph_line_width_spin->SetValue(s.m_graph_line_width);

    // The stored number serves both as the value to keep and as the position to select. With the
    // 11 entries from CreateControls, 3 selects ECG, while 42 has no entry, so "Other (42)" is
    // appended at position 11 and selected.
    SelectOrKeep(m_analysis_button_choice, s.m_analysis_button_index, static_cast<int>(s.m_analysis_button_index),
                 wxString::Format(_("Other (%ld)"), s.m_analysis_button_index), m_kept_analysis);
    SelectOrKeep(m_metabolic_type_choice, s.m_metabolic_analysis_type, static_cast<int>(s.m_metabolic_analysis_type),
                 wxString::Format(_("Other (%ld)"), s.m_metabolic_analysis_type), m_kept_metabolic);
    // Port 0 maps to entry 0 and the offered port to entry 1. Any other port gives -1, which makes
    // SelectOrKeep add an entry showing the number, such as "8080".
    const long port = s.m_socket_server_port;
    SelectOrKeep(m_server_port_choice, port, port == 0 ? 0 : (port == OFFERED_SERVER_PORT ? 1 : -1),
                 wxString::Format("%ld", port), m_kept_port);

    m_functions_list->Clear();
    // Category 0 is not listed, so rows run one behind categories: category 5 sits in row 4 and is
    // governed by bit 5.
    for (int category = 1; category <= NUM_LISTED_CATEGORIES; ++category) {
        m_functions_list->Append(ListedCategoryName(category));
        // In a multiple-selection list box this adds the row to the selection and leaves the rows
        // selected before it alone.
        if (s.m_visible_functions.test(static_cast<size_t>(category)))
            m_functions_list->SetSelection(category - 1);
    }
    // Entries appended above can change the size a control wants, so the sizers run again.
    Layout();
    // Setting a background colour does not repaint by itself; this makes the loaded colours show.
    Refresh();
    return 0;
}

// Only the fields shown on the page are overwritten. Null does nothing, and the result is 0 either
// way. Without an earlier SetDisplaySettings, the starting values from CreateControls would be
// written, including the system's button colour for the channel bars.
int CDsplPrefPanel::GetNewDisplaySettings(CDisplaySettings* settings)
{
    if (!settings)
        return 0;
    CDisplaySettings& s = *settings;
    s.m_raw_ch_bar_color = ToZvoColour(m_raw_ch_clr_button->GetBackgroundColour());
    s.m_comp_ch_bar_color = ToZvoColour(m_comp_ch_clr_button->GetBackgroundColour());
    s.m_dac_ch_bar_color = ToZvoColour(m_dac_clr_button->GetBackgroundColour());
    s.m_din_ch_bar_color = ToZvoColour(m_din_clr_button->GetBackgroundColour());
    s.m_grid_color = ToZvoColour(m_grid_clr_button->GetBackgroundColour());
    s.m_graph_background_color = ToZvoColour(m_graph_bk_clr_button->GetBackgroundColour());
    s.m_cursor_color = ToZvoColour(m_cur_clr_button->GetBackgroundColour());
    s.m_block_separator_color = ToZvoColour(m_blk_cur_clr_button->GetBackgroundColour());
    s.m_mark_line_color = ToZvoColour(m_mark_cur_clr_button->GetBackgroundColour());

    s.m_block_separator_width = m_blk_cur_width_spin->GetValue();
    s.m_mark_line_width = m_mark_cur_width_spin->GetValue();
    s.m_cursor_width = m_cur_width_spin->GetValue();
    s.m_cursor_click_width = m_cur_click_width_spin->GetValue();
    s.m_num_minor_divisions = m_minor_div_spin->GetValue();
    s.m_num_minor_time_divisions = m_minor_time_div_spin->GetValue();
    s.m_graph_line_width = m_graph_line_width_spin->GetValue();
    s.m_data_precision = m_data_precision_spin->GetValue();
    s.m_max_display_length = static_cast<long>(m_max_display_points_spin->GetValue());
    s.m_max_online_display_length = static_cast<long>(m_max_online_points_spin->GetValue());

    // For these two lists the selected position is the value, unless the kept entry is selected;
    // then ChosenValue returns the stored number instead of the position.
    s.m_analysis_button_index =
        ChosenValue(m_analysis_button_choice, m_kept_analysis, m_analysis_button_choice->GetSelection());
    s.m_metabolic_analysis_type =
        ChosenValue(m_metabolic_type_choice, m_kept_metabolic, m_metabolic_type_choice->GetSelection());
    // Any entry other than 1 yields port 0 here, but that result is used only when ChosenValue
    // finds the kept port is not selected.
    const int port_entry = m_server_port_choice->GetSelection();
    s.m_socket_server_port = ChosenValue(m_server_port_choice, m_kept_port, port_entry == 1 ? OFFERED_SERVER_PORT : 0);
    // No selection reads as -1 and is written as 0, Spaces. There is no kept entry for separators,
    // so a number outside the table is written back as the entry shown for it.
    s.m_data_separator = std::max(0, m_data_separator_combo->GetSelection());
    // The reverse of the loading loop: row 4 writes bit 5. Deselected rows clear their bits, and
    // bit 0 keeps whatever the record held.
    for (int row = 0; row < NUM_LISTED_CATEGORIES; ++row)
        s.m_visible_functions.set(static_cast<size_t>(row + 1), m_functions_list->IsSelected(row));
    return 0;
}

// Selects entry `listed` if it exists; otherwise appends `label` as an extra entry standing for
// `value` and records it in `kept`. Each choice needs its own KeptChoice, since the record refers
// to a position in that one list.
void CDsplPrefPanel::SelectOrKeep(wxChoice* choice, long value, int listed, const wxString& label, KeptChoice& kept)
{
    // The previous extra entry goes before the range test. Left in place at position 11, it would
    // make a stored 11 look like a listed value. It is the last entry, so deleting it shifts no
    // others.
    if (kept.entry >= 0 && kept.entry < static_cast<int>(choice->GetCount()))
        choice->Delete(static_cast<unsigned>(kept.entry));
    // A negative entry means nothing is kept, and both this method and ChosenValue test for that.
    kept = KeptChoice();
    if (listed >= 0 && listed < static_cast<int>(choice->GetCount())) {
        choice->SetSelection(listed);
        return;
    }
    // The number is held apart from the label, so reading it back never parses translated text.
    kept.value = value;
    kept.entry = choice->Append(label);
    choice->SetSelection(kept.entry);
}

// Turns the selection back into a stored value. The kept entry is tested first because its
// position is not its value: with "Other (42)" selected at position 11, the caller passes 11 but
// 42 is returned. No selection gives 0, whatever the caller passed.
long CDsplPrefPanel::ChosenValue(const wxChoice* choice, const KeptChoice& kept, long listed_value)
{
    const int selected = choice->GetSelection();
    if (kept.entry >= 0 && selected == kept.entry)
        return kept.value;
    return selected < 0 ? 0 : listed_value;
}

// The current background is handed to ChangeColor as the colour to start from, and the returned
// colour goes straight onto the button. The settings record is not touched until
// GetNewDisplaySettings runs.
void CDsplPrefPanel::ChangeButtonColour(wxButton* button)
{
    button->SetBackgroundColour(AppResources::ChangeColor(this, button->GetBackgroundColour()));
    button->Refresh();
}

// This and the handlers below ignore the event and name their button directly, so each window id
// in the event table must lead to the handler of the button created with that id.
void CDsplPrefPanel::OnRawChClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_raw_ch_clr_button);
}

void CDsplPrefPanel::OnCompChClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_comp_ch_clr_button);
}

void CDsplPrefPanel::OnDacClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_dac_clr_button);
}

void CDsplPrefPanel::OnDinClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_din_clr_button);
}

void CDsplPrefPanel::OnGridClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_grid_clr_button);
}

void CDsplPrefPanel::OnGraphBkClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_graph_bk_clr_button);
}

void CDsplPrefPanel::OnCurClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_cur_clr_button);
}

void CDsplPrefPanel::OnBlkCurClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_blk_cur_clr_button);
}

// A further colour needs the same set of pieces as this one: a button with its own id in
// CreateControls, an event table row, a handler, and a line in both SetDisplaySettings and
// GetNewDisplaySettings. Without the load line, the write would replace the stored colour with the
// button's starting one.
void CDsplPrefPanel::OnMarkCurClrChange(wxCommandEvent&)
{
    ChangeButtonColour(m_mark_cur_clr_button);
}
