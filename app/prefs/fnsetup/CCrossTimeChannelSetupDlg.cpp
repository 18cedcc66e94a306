/*
 * Builds the cross-time dialog and translates between its controls and one computed channel's
 * entry. ShowEntry fills the trigger, times and four measure rows, and StoreEntry writes them back
 * at the same positions, so the two must change together. The trigger list decides which of the
 * mark text and the crossing levels is visible. The expression is parsed with the letters A to D,
 * which are also the captions of the row keys.
 */
#include "CCrossTimeChannelSetupDlg.h"

#include "CAcquisitionSettings.h"
#include "CExpressionCheck.h"
#include "CFormRow.h"
#include "CSourceChannelList.h"
#include "FunctionParser.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CCrossTimeChannelSetupDlg, CExpressionSetupDialog);

namespace {

// Decimals of the times (seconds) and levels (the channel's units): the field rounds what it
// shows and gives back, so without them a window of 0.25 s would come back as 0 s.
constexpr unsigned SETUP_SPIN_DIGITS = 3;

// Times in seconds and levels in the channel's units, stepped by 1.
wxSpinCtrlDouble* SetupSpin(wxWindow* parent, int id, double initial)
{
    // Typed and stepped values are limited to 0 to 100, for times and levels alike.
    auto* spin = new wxSpinCtrlDouble(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                                      100, initial, 1);
    spin->SetDigits(SETUP_SPIN_DIGITS);
    return spin;
}

// The measure code a stored value names: its whole part, 0 ("Mean") for anything else.
int MeasureOf(double stored)
{
    // The test is written as a negation so that NaN, which fails every comparison, also gives 0. A
    // stored 4.9 gives 4, -0.5 truncates to 0, and 5 is out of range and gives 0.
    if (!(stored > -1 && stored < CCrossTimeChannelSetupDlg::NUM_MEASURES))
        return 0;
    return static_cast<int>(std::trunc(stored));
}

} // namespace

CCrossTimeChannelSetupDlg::CCrossTimeChannelSetupDlg() : CExpressionSetupDialog(ID_CROSS_TIME_FIRST_KEY) {}

CCrossTimeChannelSetupDlg::CCrossTimeChannelSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : CExpressionSetupDialog(ID_CROSS_TIME_FIRST_KEY)
{
    Create(parent, id, caption, pos, size, style);
}

void CCrossTimeChannelSetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    // Takes the member pointer by reference, so that the row both creates the field and sets the
    // member.
    const auto seconds_row = [&](const wxString& label, int id, wxSpinCtrlDouble*& spin) {
        CFormRow row(this, top, wxALIGN_LEFT | wxALL, 2, 3);
        row.AddLabel(label);
        spin = row.Add(SetupSpin(this, id, 0));
        row.AddLabel(_("seconds"));
    };
    seconds_row(_("Initial Delay"), ID_CROSS_TIME_DELAY_SPINCTRL, m_delay_spin);
    seconds_row(_("Selection Duration"), ID_CROSS_TIME_DURATION_SPINCTRL, m_duration_spin);

    CFormRow trigger(this, top, wxEXPAND | wxALL, 2, 3);
    trigger.AddLabel(_("Selection starts when "));
    m_trigger_combo = trigger.Add(new wxComboBox(this, ID_CROSS_TIME_TRIGGER_CH_COMBOBOX, wxEmptyString,
                                                 wxDefaultPosition, wxDefaultSize, wxArrayString(), wxCB_DROPDOWN));
    m_from_label = trigger.AddLabel(_("data crosses from "), ID_CROSS_TIME_FROM_LABEL);
    // The crossing controls start hidden, and ApplyTriggerVisibility shows them once a channel is
    // the trigger.
    m_from_label->Hide();
    m_from_spin = trigger.Add(SetupSpin(this, ID_CROSS_TIME_FROM_SPINCTRL, 1));
    m_from_spin->Hide();
    m_to_label = trigger.AddLabel(_("to "), ID_CROSS_TIME_TO_LABEL);
    m_to_label->Hide();
    m_to_spin = trigger.Add(SetupSpin(this, ID_CROSS_TIME_TO_SPINCTRL, 1));
    m_to_spin->Hide();
    m_mark_text = trigger.Add(new wxTextCtrl(this, ID_CROSS_TIME_MARK_TEXTCTRL), 1);

    // Eight columns match the eight items CreateMeasureRow adds: key, source, measure, start and
    // end, with three texts between and after them. Adding an item there means changing the count
    // here, or the rows no longer line up.
    auto* measures = new wxFlexGridSizer(0, 8, 0, 0);
    top->Add(measures, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    for (int k = 0; k < NUM_ROWS; ++k)
        CreateMeasureRow(measures, k);

    top->Add(m_keypad.CreateKeypadGrid(), 0, wxALIGN_LEFT | wxALL, 2);

    m_expression_text = AddFormulaRows(
        top, {ID_CROSS_TIME_TITLE_TEXTCTRL, ID_CROSS_TIME_EXPRESSION_TEXTCTRL, ID_CROSS_TIME_UNITS_TEXTCTRL}, wxT(" ="),
        ID_MATH_CHECK_BUTTON);
}

void CCrossTimeChannelSetupDlg::CreateMeasureRow(wxSizer* grid, int k)
{
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    static const char* const LETTER_CAPTIONS[NUM_ROWS] = {"A ", "B", "C", "D"};
    static const char* const LETTERS[NUM_ROWS] = {"A", "B", "C", "D"};
    m_keypad.AddKey(grid, LETTER_CAPTIONS[k], LETTERS[k], CExpressionKeypad::NARROW_KEY);
    // Ids go up in steps of four per row: row C (k = 2) has its source at 16728. The last row's
    // end field is 16735, still below the first key id 16740, so a fifth row would end just short
    // of it at 16739.
    m_source_combo[k] = new wxComboBox(this, ID_CROSS_TIME_ROW_SOURCE + 4 * k, wxEmptyString, wxDefaultPosition,
                                       wxSize(120, -1), wxArrayString(), wxCB_READONLY);
    grid->Add(m_source_combo[k], 0, centred, 2);
    // The order gives the stored measure codes, 0 for Mean to 4 for Time to Min, and has to agree
    // with NUM_MEASURES.
    const wxString measures[NUM_MEASURES] = {_("Mean"), _("Maximum"), _("Minimum"), _("Time to Max"), _("Time to Min")};
    m_measure_combo[k] = new wxComboBox(this, ID_CROSS_TIME_ROW_MEASURE + 4 * k, measures[0], wxDefaultPosition,
                                        wxDefaultSize, NUM_MEASURES, measures, wxCB_READONLY);
    m_measure_combo[k]->SetSelection(0);
    grid->Add(m_measure_combo[k], 0, centred, 2);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("of data from time")), 0, centred, 2);
    m_start_spin[k] = SetupSpin(this, ID_CROSS_TIME_ROW_START + 4 * k, 0);
    grid->Add(m_start_spin[k], 0, centred, 2);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("sec. to")), 0, centred, 2);
    m_end_spin[k] = SetupSpin(this, ID_CROSS_TIME_ROW_END + 4 * k, 0);
    grid->Add(m_end_spin[k], 0, centred, 2);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("sec.")), 0, centred, 2);
}

// ---- Filling.

void CCrossTimeChannelSetupDlg::ShowEntry(const CCompChannelSettings& entry, const std::map<int, wxString>& titles)
{
    const double* p = entry.m_parameters;
    m_duration_spin->SetValue(p[1]);
    m_delay_spin->SetValue(p[2]);
    m_from_spin->SetValue(p[4]);
    m_mark_text->ChangeValue(entry.m_mark_string);

    // Computed channels are numbered from FIRST_COMPUTED_INDEX in the title map, so this is the
    // number of the channel being edited.
    const int own_mapped_index = CAcquisitionSettings::FIRST_COMPUTED_INDEX + m_cur_ch_index;
    CSourceChannelList::Offer(m_source_combo, entry.m_source_channels, NUM_ROWS, titles, own_mapped_index);
    m_trigger_combo->Clear();
    // The mark trigger has to stay first: ApplyTriggerVisibility takes position 0 for it and
    // higher positions for channels.
    CSourceChannelList::Append(m_trigger_combo, _("Mark contains "), -1);
    if (p[3] == -1)
        m_trigger_combo->SetSelection(0);
    // Counts the channels added so far. Position 0 is the mark entry, so the first channel stands
    // at 1 and the second at 2.
    int i = 0;
    for (const auto& [mapped, title] : titles) {
        // The map runs in ascending order, so the first number at or above this channel's own ends
        // the list. This keeps a channel from being triggered by itself or a later one.
        if (mapped >= own_mapped_index)
            break;
        CSourceChannelList::Append(m_trigger_combo, title, mapped);
        // A stored trigger that matches no offered channel leaves the list without a selection,
        // and StoreEntry then keeps the stored value.
        if (static_cast<double>(mapped) == p[3])
            m_trigger_combo->SetSelection(i + 1);
        ++i;
    }

    const std::vector<double>& extra = entry.m_extra_parameters;
    // A list of another length is not read at all, and the measure rows and to-level keep what the
    // controls hold.
    if (extra.size() == NUM_EXTRA) {
        for (size_t k = 0; k < static_cast<size_t>(NUM_ROWS); ++k) {
            // Row k uses elements 3k to 3k + 2: row C (k = 2) has its measure at 6, start at 7 and
            // end at 8. Row D ends at 11, just before the to-level at 12.
            m_measure_combo[k]->SetSelection(MeasureOf(extra[3 * k]));
            m_start_spin[k]->SetValue(extra[3 * k + 1]);
            m_end_spin[k]->SetValue(extra[3 * k + 2]);
        }
        m_to_spin->SetValue(extra[TO_LEVEL]);
    }
    // Needed after filling, because selecting an item from code sends no event to the handler.
    UpdateTriggerChLabels();
}

void CCrossTimeChannelSetupDlg::ApplyTriggerVisibility()
{
    // There are three cases: 0 shows the mark text, a higher position the two levels, and no
    // selection (-1) hides both groups.
    const int selected = m_trigger_combo->GetSelection();
    const bool crossing = selected > 0;
    m_mark_text->Show(selected == 0);
    m_from_label->Show(crossing);
    m_from_spin->Show(crossing);
    m_to_label->Show(crossing);
    m_to_spin->Show(crossing);
    // Hidden controls take no room in a sizer, so the row must be laid out again after each
    // change.
    Layout();
}

void CCrossTimeChannelSetupDlg::UpdateTriggerChLabels()
{
    ApplyTriggerVisibility();
}

void CCrossTimeChannelSetupDlg::OnTriggerChComboboxSelected(wxCommandEvent&)
{
    ApplyTriggerVisibility();
}

// ---- Reading back.

void CCrossTimeChannelSetupDlg::StoreEntry(CCompChannelSettings& entry)
{
    // Stored whether or not the box is visible, so switching to a channel trigger does not lose
    // the mark text.
    entry.m_mark_string = m_mark_text->GetValue();
    // A list without a selection keeps what is stored: an unused row stays unused.
    for (int k = 0; k < NUM_ROWS; ++k)
        CSourceChannelList::ReadSelected(m_source_combo[k], entry.m_source_channels[k]);
    const int trigger = m_trigger_combo->GetSelection();
    if (trigger != wxNOT_FOUND)
        entry.m_parameters[3] = CSourceChannelList::MappedIndexAt(m_trigger_combo, trigger);
    entry.m_parameters[1] = m_duration_spin->GetValue();
    entry.m_parameters[2] = m_delay_spin->GetValue();
    entry.m_parameters[4] = m_from_spin->GetValue();

    std::vector<double>& extra = entry.m_extra_parameters;
    // Must come before the loop, which reads and writes by index. New elements start at 0, which
    // as a measure is "Mean".
    extra.resize(NUM_EXTRA, 0.0);
    for (size_t k = 0; k < static_cast<size_t>(NUM_ROWS); ++k) {
        const int measure = m_measure_combo[k]->GetSelection();
        // Without a selection the stored measure is kept, but reduced to a valid whole code.
        extra[3 * k] = measure == wxNOT_FOUND ? MeasureOf(extra[3 * k]) : measure;
        extra[3 * k + 1] = m_start_spin[k]->GetValue();
        extra[3 * k + 2] = m_end_spin[k]->GetValue();
    }
    extra[TO_LEVEL] = m_to_spin->GetValue();
}

// ---- The expression.

int CCrossTimeChannelSetupDlg::ParseExpression(const wxString& expression)
{
    FunctionParser parser;
    // The four names must be the letters the row keys insert, in CreateMeasureRow.
    return parser.Parse(expression.wc_str(), 4, 'A', 'B', 'C', 'D');
}

wxString CCrossTimeChannelSetupDlg::ParseErrorText(const wxString& before)
{
    return CExpressionCheck::ErrorText(before);
}

wxTextCtrl* CCrossTimeChannelSetupDlg::ExpressionField() const
{
    return m_expression_text;
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CCrossTimeChannelSetupDlg, CExpressionSetupDialog)
    EVT_COMBOBOX(ID_CROSS_TIME_TRIGGER_CH_COMBOBOX, CCrossTimeChannelSetupDlg::OnTriggerChComboboxSelected)
    EVT_BUTTON(ID_MATH_CHECK_BUTTON, CCrossTimeChannelSetupDlg::OnMathCheckButtonClick)
wxEND_EVENT_TABLE()
