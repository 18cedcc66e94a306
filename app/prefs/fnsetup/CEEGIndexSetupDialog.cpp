/*
 * Edits an EEG index as two sets of bands and a type, with the resulting fraction shown as text.
 * Picking a type goes through UpdateTypeChoice, which sets the list selections from a preset table
 * and locks the lists for a preset. Selecting bands goes through UpdateEquation, which derives the
 * band sets and the equation from the lists. The lists are therefore the source of what is stored,
 * and the band members only hold the last result read from them.
 */
#include "CEEGIndexSetupDialog.h"

#include "CCompChannelSettings.h"
#include "CFixedChoice.h"
#include "CPlurimondConstants.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CEEGIndexSetupDialog, CZvoDialog);

namespace {

// The bands of a preset: numerator and denominator sets, and the equation's two texts.
struct EEGPreset
{
    // One bit per band in list order: 1 is Alpha, 2 Beta, 4 Theta and 8 Delta.
    uint64_t numerator;
    uint64_t denominator;
    const char* numerator_text;
    const char* denominator_text;
};

// Indexed by type, so the rows follow the order of the type list. Task Engagement has denominator
// 5 = 1 + 4, Alpha plus Theta, and each text has to name the same bands as its set.
const EEGPreset PRESETS[CEEGIndexSetupDialog::NUM_TYPES] = {
    {0, 0, "", ""},
    {1, 2, "Alpha Power", "Beta Power"},
    {2, 1, "Beta Power", "Alpha Power"},
    {2, 5, "Beta Power", "Alpha Power + Theta Power"},
};

// The list items of a band set selected; those of no band left alone.
void SelectBands(wxListBox* list, uint64_t bands)
{
    // Only adds to the selection, so a caller that wants exactly this set must deselect the others
    // first.
    for (int bit = 0; bit < CEEGIndexSetupDialog::NUM_BANDS; ++bit) {
        if (bands & (uint64_t{1} << bit))
            list->SetSelection(bit);
    }
}

// The set and the equation text of a list's selected bands, in list order.
uint64_t BandsOf(const wxListBox* list, wxString& text)
{
    uint64_t bands = 0;
    text.clear();
    wxArrayInt selected;
    list->GetSelections(selected);
    for (const int item : selected) {
        // Skips the fifth item, Gamma, which has no bit and would otherwise index past the four
        // bands.
        if (item < 0 || item >= CEEGIndexSetupDialog::NUM_BANDS)
            continue;
        // Alpha (item 0) and Theta (item 2) selected give 1 + 4 = 5.
        bands |= uint64_t{1} << item;
        if (!text.empty())
            text += wxT(" + ");
        text += wxGetTranslation(CPlurimondConstants::EEG_power_label[item]);
    }
    return bands;
}

// The low four bits of a stored band set.
uint64_t StoredBands(double stored)
{
    // The negated test also turns NaN into an empty set, and the upper limit of 2 to the power 32
    // keeps the cast below within range.
    if (!(stored >= 0 && stored < 4294967296.0))
        return 0;
    // A stored 21 (binary 10101) becomes 5, as the bit above Delta is dropped.
    return static_cast<uint64_t>(stored) & 0xF;
}

} // namespace

CEEGIndexSetupDialog::CEEGIndexSetupDialog() = default;

CEEGIndexSetupDialog::CEEGIndexSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CEEGIndexSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Type")), 0, cell, 5);
    // The position is the stored type and the row of PRESETS, so the two orders must stay the
    // same.
    const wxString types[NUM_TYPES] = {_("Custom"), _("Relaxation"), _("Attention"), _("Task Engagement")};
    m_type_choice = CFixedChoice::Make(this, ID_EEG_INDEX_TYPE_CHOICE, wxArrayString(NUM_TYPES, types), 1);
    grid->Add(m_type_choice, 0, wxEXPAND | cell, 5);

    // A band's position is its bit number, so Gamma has to stay last, after the four that count.
    const wxString bands[] = {_("Alpha"), _("Beta"), _("Theta"), _("Delta"), _("Gamma")};
    const auto band_list = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, cell, 5);
        auto* list = new wxListBox(this, id, wxDefaultPosition, wxDefaultSize, WXSIZEOF(bands), bands, wxLB_EXTENDED);
        // Tall enough for all five bands without scrolling.
        list->SetMinSize(wxSize(-1, static_cast<int>(WXSIZEOF(bands)) * (list->GetCharHeight() + 10)));
        grid->Add(list, 1, wxEXPAND | wxALL, 5);
        return list;
    };
    m_numerator_list = band_list(_("EEG bands to Sum\n in Numenator"), ID_EEG_INDEX_NUMERATOR_LISTBOX);
    m_denominator_list = band_list(_("EEG bands to Sum\n in Denominator"), ID_EEG_INDEX_DENOMINATOR_LISTBOX);

    auto* equation = new wxBoxSizer(wxHORIZONTAL);
    top->Add(equation, 0, wxEXPAND | wxALL, 5);
    equation->Add(new wxStaticText(this, wxID_STATIC, _("Output Equation = ")), 0, cell, 5);
    auto* fraction = new wxBoxSizer(wxVERTICAL);
    equation->Add(fraction, 1, wxEXPAND | wxALL, 5);
    // Without automatic resizing the text keeps its width when the label changes, and stays
    // centred over the fraction line.
    m_numerator_text = new wxStaticText(this, ID_EEG_INDEX_NUMERATOR_TEXT, _("Numerator"), wxDefaultPosition,
                                        wxSize(400, -1), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    fraction->Add(m_numerator_text, 0, wxEXPAND, 0);
    fraction->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
    m_denominator_text = new wxStaticText(this, ID_EEG_INDEX_DENOMINATOR_TEXT, _("Denominator"), wxDefaultPosition,
                                          wxSize(400, -1), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    fraction->Add(m_denominator_text, 0, wxEXPAND, 0);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

int CEEGIndexSetupDialog::TypeOf(double stored)
{
    // Fractions are cut, so 2.9 is type 2, while 4, -0.5 and NaN all give 1.
    if (!(stored >= 0 && stored < NUM_TYPES))
        return 1;
    return static_cast<int>(std::trunc(stored));
}

void CEEGIndexSetupDialog::UpdateTypeChoice(int type)
{
    // Covers a type list without a selection, whose -1 would index before the table.
    if (type < 0 || type >= NUM_TYPES)
        return;
    // Clears the old bands because SelectBands only adds. Custom skips this, so changing from a
    // preset to Custom leaves the preset's bands selected as a starting point.
    if (type > 0) {
        for (wxListBox* list : {m_numerator_list, m_denominator_list}) {
            for (int bit = 0; bit < NUM_BANDS; ++bit)
                list->Deselect(bit);
        }
    }
    const EEGPreset& preset = PRESETS[type];
    // The Custom row has empty sets, so these two calls select nothing for it.
    SelectBands(m_numerator_list, preset.numerator);
    SelectBands(m_denominator_list, preset.denominator);
    m_numerator_list->Enable(type == 0);
    m_denominator_list->Enable(type == 0);
    // Only the text changes here, not the band members, which are brought up to date by the next
    // UpdateEquation.
    m_numerator_text->SetLabel(type == 0 ? wxString() : wxGetTranslation(preset.numerator_text));
    m_denominator_text->SetLabel(type == 0 ? wxString() : wxGetTranslation(preset.denominator_text));
}

void CEEGIndexSetupDialog::UpdateEquation()
{
    wxString numerator;
    wxString denominator;
    m_numerator_bands = BandsOf(m_numerator_list, numerator);
    m_denominator_bands = BandsOf(m_denominator_list, denominator);
    m_numerator_text->SetLabel(numerator);
    m_denominator_text->SetLabel(denominator);
}

void CEEGIndexSetupDialog::SetDialogParameters(CCompChannelSettings* settings)
{
    const double* p = settings->m_parameters;
    const int type = TypeOf(p[3]);
    m_type_choice->SetSelection(type);
    // A custom index shows the bands it stores, so that looking at it keeps it.
    if (type == 0) {
        // Has to precede UpdateTypeChoice only in that both add to the lists; for Custom that call
        // leaves these selections alone. For a preset the stored sets are ignored and the table's
        // are used.
        SelectBands(m_numerator_list, StoredBands(p[1]));
        SelectBands(m_denominator_list, StoredBands(p[2]));
    }
    UpdateTypeChoice(type);
    // Comes last because UpdateTypeChoice blanks a Custom equation, and this fills it in again
    // from the selected bands.
    UpdateEquation();
}

void CEEGIndexSetupDialog::GetCompChSettingsFromDialog(CCompChannelSettings* settings)
{
    // Reads the lists afresh, since picking a preset changes the selections without updating the
    // band members.
    UpdateEquation();
    double* p = settings->m_parameters;
    p[1] = static_cast<double>(m_numerator_bands);
    p[2] = static_cast<double>(m_denominator_bands);
    const int selected = m_type_choice->GetSelection();
    // Without a selection the stored type is kept, reduced to a valid whole number.
    p[3] = selected == wxNOT_FOUND ? TypeOf(p[3]) : selected;
}

void CEEGIndexSetupDialog::OnTypeChoiceSelected(wxCommandEvent&)
{
    UpdateTypeChoice(m_type_choice->GetSelection());
}

void CEEGIndexSetupDialog::OnNumeratorListboxSelected(wxCommandEvent&)
{
    // A preset disables both lists, so the user can get here only with Custom chosen.
    UpdateEquation();
}

void CEEGIndexSetupDialog::OnDenominatorListboxSelected(wxCommandEvent&)
{
    UpdateEquation();
}

// The event table stands last, where nothing follows it (the formatter cannot parse it).
// clang-format off
wxBEGIN_EVENT_TABLE(CEEGIndexSetupDialog, CZvoDialog)
    EVT_CHOICE(ID_EEG_INDEX_TYPE_CHOICE, CEEGIndexSetupDialog::OnTypeChoiceSelected)
    EVT_LISTBOX(ID_EEG_INDEX_NUMERATOR_LISTBOX, CEEGIndexSetupDialog::OnNumeratorListboxSelected)
    EVT_LISTBOX(ID_EEG_INDEX_DENOMINATOR_LISTBOX, CEEGIndexSetupDialog::OnDenominatorListboxSelected)
wxEND_EVENT_TABLE()
