/*
 * Lets the user choose how 16 input bits combine, holding each bit's choice in a three-state box.
 * CreateControls must have run first, because loading and saving use the control pointers
 * unchecked. SetDialogParameters then spreads two bit masks over the boxes, and GetSettings
 * gathers the boxes back into two masks that never share a bit. The subtype decides only whether
 * the reset row is visible, not whether its value is saved.
 */
#include "CDigInputSetupDlg.h"

#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CFormRow.h"
#include "CPlurimondConstants.h"
#include "CSampleIndex.h"
#include "CTraceLog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(CDigInputSetupDlg, CChannelSetupDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CDigInputSetupDlg, CChannelSetupDialog)
    EVT_CHECKBOX(ID_DIN_LEGEND_SEL_CHECKBOX, CDigInputSetupDlg::OnDinLegendSelCheckboxClick)
    EVT_CHECKBOX(ID_DIN_LEGEND_COMPLEMENT_CHECKBOX, CDigInputSetupDlg::OnDinLegendComplementCheckboxClick)
    EVT_CHECKBOX(ID_DIN_LEGEND_UNSEL_CHECKBOX, CDigInputSetupDlg::OnDinLegendUnselCheckboxClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CDigInputSetupDlg::CDigInputSetupDlg()
{
}

// Unlike the default constructor, which leaves the window to a later Create call, this one creates
// it at once.
CDigInputSetupDlg::CDigInputSetupDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CDigInputSetupDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    CFormRow reset_row(this, top, 0, 0);
    reset_row.AddLabel(wxGetTranslation(CPlurimondConstants::m_reset_type_comboStrings[1]), ID_DIN_RESET_LABEL);
    m_reset_time_spin =
        reset_row.Add(new wxSpinCtrl(this, ID_DIN_RESET_SPINCTRL, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                     wxSP_ARROW_KEYS, MIN_RESET_SECONDS, MAX_RESET_SECONDS, 1));
    reset_row.AddLabel(_("sec"), ID_DIN_RESET_SEC_LABEL);

    const wxString any_all[] = {_("Any Bit is Set"), _("All Bits are Set")};
    m_any_all_combo = new wxComboBox(this, ID_DIN_ANYALL_COMBOBOX, any_all[0], wxDefaultPosition, wxDefaultSize, 2,
                                     any_all, wxCB_READONLY);
    m_any_all_combo->SetSelection(0);
    top->Add(m_any_all_combo, 0, wxALL, 5);

    // One column holds the row caption and the other 16 hold the bits; with the row count given as
    // 0, the sizer adds rows as children arrive, so the order of the Add calls alone decides each
    // cell.
    auto* grid = new wxFlexGridSizer(0, NUM_BITS + 1, 0, 0);
    top->Add(grid, 0, wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Din")), 0, wxALIGN_CENTER | wxALL, 5);
    // Bits run from 15 down to 0 so that the row reads like a binary number, highest bit on the
    // left. The arrays are still indexed by bit number, not by screen position.
    for (int bit = NUM_BITS - 1; bit >= 0; --bit) {
        m_bit_labels[bit] = new wxStaticText(this, ID_DIN_BIT0_LABEL + bit, wxString::Format(wxT("%d"), bit));
        grid->Add(m_bit_labels[bit], 0, wxALIGN_CENTER | wxALL, 5);
    }
    // An empty cell under the caption; without it every box would sit one column to the left of
    // its label.
    grid->Add(new wxStaticText(this, wxID_STATIC, wxEmptyString), 0, wxALIGN_CENTER | wxALL, 2);
    for (int bit = NUM_BITS - 1; bit >= 0; --bit) {
        // The user flag lets clicks reach the third state. The legend boxes below lack it, so
        // there only code can set that state.
        m_bit_checkboxes[bit] = new wxCheckBox(this, ID_DIN_BIT0_CHECKBOX + bit, wxEmptyString, wxDefaultPosition,
                                               wxDefaultSize, wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
        m_bit_checkboxes[bit]->Set3StateValue(wxCHK_UNCHECKED);
        grid->Add(m_bit_checkboxes[bit], 0, wxALIGN_CENTER | wxALL, 2);
    }

    auto* legend = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Legend")), wxVERTICAL);
    top->Add(legend, 0, wxALL, 5);
    m_legend_sel_checkbox = new wxCheckBox(this, ID_DIN_LEGEND_SEL_CHECKBOX, _("Select Input"), wxDefaultPosition,
                                           wxDefaultSize, wxCHK_3STATE);
    m_legend_sel_checkbox->Set3StateValue(wxCHK_CHECKED);
    legend->Add(m_legend_sel_checkbox, 0, wxALL, 5);
    m_legend_complement_checkbox =
        new wxCheckBox(this, ID_DIN_LEGEND_COMPLEMENT_CHECKBOX, _("Complement Input before selecting"),
                       wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    m_legend_complement_checkbox->Set3StateValue(wxCHK_UNDETERMINED);
    legend->Add(m_legend_complement_checkbox, 0, wxALL, 5);
    m_legend_unsel_checkbox = new wxCheckBox(this, ID_DIN_LEGEND_UNSEL_CHECKBOX, _("Unselected Inputs"),
                                             wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    m_legend_unsel_checkbox->Set3StateValue(wxCHK_UNCHECKED);
    legend->Add(m_legend_unsel_checkbox, 0, wxALL, 5);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);

    // Hidden until SetDialogParameters knows the subtype. This comes last because it also fits the
    // dialog to its contents, which must all be in the sizer by then.
    ShowResetRow(false);
}

void CDigInputSetupDlg::SetDialogParameters(CAcquisitionSettings* settings, int index)
{
    const CCompChannelSettings& channel = SetUpChannel(*settings, index);
    // The evaluation reads 0 as "any" and every other value as "all".
    m_any_all_combo->SetSelection(WholeParameter(channel.m_parameters[3]) == 0 ? 0 : 1);
    m_reset_time_spin->SetValue(
        std::clamp(WholeParameter(channel.m_parameters[4]), MIN_RESET_SECONDS, MAX_RESET_SECONDS));
    const unsigned selected = static_cast<unsigned>(WholeParameter(channel.m_parameters[1]));
    const unsigned complemented = static_cast<unsigned>(WholeParameter(channel.m_parameters[2]));
    // A bit set in both masks counts as selected, since that mask is tested first. Parameters 5
    // and 6 give bit 0 checked, bit 1 in the third state and bit 2 checked, and GetSettings would
    // write them back as 5 and 2. Mask bits above 15 have no box and are dropped on saving.
    for (int bit = 0; bit < NUM_BITS; ++bit) {
        const unsigned mask = 1u << bit;
        const wxCheckBoxState state = (selected & mask)       ? wxCHK_CHECKED
                                      : (complemented & mask) ? wxCHK_UNDETERMINED
                                                              : wxCHK_UNCHECKED;
        m_bit_checkboxes[bit]->Set3StateValue(state);
    }
    ShowResetRow(channel.m_subtype >= FIRST_SUBTYPE_WITH_RESET);
}

void CDigInputSetupDlg::GetSettings(CAcquisitionSettings* settings)
{
    TraceGetSettings();
    unsigned selected = 0;
    unsigned complemented = 0;
    for (int bit = 0; bit < NUM_BITS; ++bit) {
        const wxCheckBoxState state = m_bit_checkboxes[bit]->Get3StateValue();
        if (state == wxCHK_CHECKED)
            selected |= 1u << bit;
        else if (state == wxCHK_UNDETERMINED)
            complemented |= 1u << bit;
    }
    CCompChannelSettings& channel = ChannelEntry(*settings);
    channel.m_parameters[1] = selected;
    channel.m_parameters[2] = complemented;
    // GetSelection gives -1 when nothing is selected; the maximum stores that as 0, meaning any.
    channel.m_parameters[3] = std::max(0, m_any_all_combo->GetSelection());
    // Written even while the reset row is hidden. As loading clamps the value to 1 to 1000, a
    // stored 0 comes back as 1 whatever the subtype.
    channel.m_parameters[4] = m_reset_time_spin->GetValue();
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format(wxT("\t: param1 = %f param2 = %f param3 = %f param4 = %f\n"),
                                           channel.m_parameters[1], channel.m_parameters[2], channel.m_parameters[3],
                                           channel.m_parameters[4]));
}

// A click has already changed the box when this event arrives, so the handler puts back the state
// the legend explains. The two handlers below do the same for their own states.
void CDigInputSetupDlg::OnDinLegendSelCheckboxClick(wxCommandEvent&)
{
    m_legend_sel_checkbox->Set3StateValue(wxCHK_CHECKED);
}

void CDigInputSetupDlg::OnDinLegendComplementCheckboxClick(wxCommandEvent&)
{
    m_legend_complement_checkbox->Set3StateValue(wxCHK_UNDETERMINED);
}

void CDigInputSetupDlg::OnDinLegendUnselCheckboxClick(wxCommandEvent&)
{
    m_legend_unsel_checkbox->Set3StateValue(wxCHK_UNCHECKED);
}

int CDigInputSetupDlg::WholeParameter(double value)
{
    // The clamp works on 64 bits before narrowing, so 3000000000 becomes 2147483647 instead of
    // wrapping to a negative number. Read as a bit mask, that value has all of bits 0 to 15 set.
    return static_cast<int>(std::clamp<int64_t>(CSampleIndex::Truncated(value), INT_MIN, INT_MAX));
}

void CDigInputSetupDlg::ShowResetRow(bool show)
{
    // The two labels have no member pointers, so the row is looked up by window id, and an id
    // without a window is skipped. Hidden windows take no space in the sizer, which is why the
    // size must be worked out again after each change.
    for (int id : {ID_DIN_RESET_LABEL, ID_DIN_RESET_SPINCTRL, ID_DIN_RESET_SEC_LABEL})
        if (wxWindow* window = FindWindow(id))
            window->Show(show);
    // The dialog was fitted to the controls shown when it was made.
    GetSizer()->SetSizeHints(this);
}
