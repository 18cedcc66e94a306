/*
 * Builds the segment export form with sizers and moves the settings into its controls and back.
 * Construction runs Init and then Create, after which the control pointers are set and
 * SendDataToDialog may fill them. That call copies the settings into m_data, and GetDataFromDialog
 * later overwrites that copy from the controls, so the caller's own settings stay untouched by the
 * dialog. Both calls need the controls to exist.
 */
#include "CSegmentsExportDialog.h"

#include "CFormRow.h"
#include "CListEntryNumber.h"
#include "CSpinControlWidth.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSegmentsExportDialog, CZvoDialog);

namespace {

// At least `width` wide, and wide enough for the platform's spin buttons beside the number.
wxSpinCtrlDouble* SecondsSpin(wxWindow* parent, int id, int width, double min, double max)
{
    // Starts at 0 and moves by 1 second per step, within min and max.
    auto* spin = new wxSpinCtrlDouble(parent, id, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min, max,
                                      0, 1, wxT("wxSpinCtrlDouble"));
    CSpinControlWidth::AtLeast(spin, width);
    return spin;
}

} // namespace

CSegmentsExportDialog::CSegmentsExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CSegmentsExportDialog()
{
    // Runs after the delegated constructor, whose Init sets the pointers to null; in the other
    // order Init would wipe the controls that building the dialog has stored in them.
    Create(parent, id, caption, pos, size, style);
}

void CSegmentsExportDialog::Init()
{
    m_ch_combo = nullptr;
    m_start_combo = nullptr;
    m_start_mark_text = nullptr;
    m_start_spin = nullptr;
    m_duration_spin = nullptr;
    m_skip_mark_text = nullptr;
}

void CSegmentsExportDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormRow channel_row(this, top, wxALL);
    channel_row.AddLabel(_("Channel"));
    m_ch_combo = channel_row.Add(
        new wxComboBox(this, ID_CH_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY));

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Selection")), wxVERTICAL);
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    CFormRow start_row(this, box, wxEXPAND | wxALL, 0);
    start_row.AddLabel(_("Start:"));
    // The list has one entry, so GetDataFromDialog does not read this choice back.
    const wxString starts[] = {_("Mark begining with")};
    m_start_combo = start_row.Add(new wxComboBox(this, ID_START_COMBO, starts[0], wxDefaultPosition, wxDefaultSize,
                                                 WXSIZEOF(starts), starts, wxCB_READONLY));
    m_start_combo->SetSelection(0);
    m_start_mark_text = start_row.Add(
        new wxTextCtrl(this, ID_START_MARK_TEXT, wxEmptyString, wxDefaultPosition, wxSize(125, -1), 0), 1);
    start_row.AddLabel(wxT("-"));
    m_start_spin = start_row.Add(SecondsSpin(this, ID_START_SPIN, 50, -100, 100));
    start_row.AddLabel(_("sec"));

    CFormRow duration_row(this, box, wxEXPAND | wxALL, 0);
    duration_row.AddLabel(_("Duration:"));
    m_duration_spin = duration_row.Add(SecondsSpin(this, ID_DURATION_SPIN, 75, 0, 100));
    duration_row.AddLabel(_("sec"));

    CFormRow skip_row(this, box, wxALL);
    skip_row.AddLabel(_("Ignore segment if it contains a mark begining with:"));
    m_skip_mark_text =
        skip_row.Add(new wxTextCtrl(this, ID_SKIP_MARK_TEXT, wxEmptyString, wxDefaultPosition, wxSize(125, -1), 0), 1);

    // The row keeps to the dialog's left edge, without a border of its own.
    AddOkCancelRow(top, 0);
}

void CSegmentsExportDialog::SendDataToDialog(std::map<int, wxString>& titles, CSegmentExportData& settings)
{
    m_data = settings;
    // Emptied first, since a second call would otherwise list the channels twice.
    m_ch_combo->Clear();
    int position = 0;
    // The map yields its keys in ascending order, and position counts the rows while index is the
    // channel number. With keys 2 and 5 and a stored channel of 5, row 1 is selected, not row 5.
    for (const auto& [index, title] : titles) {
        CListEntryNumber::Append(m_ch_combo, title, index);
        if (index == m_data.m_channel)
            m_ch_combo->SetSelection(position);
        ++position;
    }
    // A stored channel the document no longer has would read back as whatever index 0 is;
    // the first channel listed is the one the user sees chosen instead.
    if (m_ch_combo->GetSelection() == wxNOT_FOUND && !m_ch_combo->IsListEmpty())
        m_ch_combo->SetSelection(0);
    m_start_mark_text->ChangeValue(m_data.m_start_mark);
    m_start_spin->SetValue(m_data.m_start);
    m_duration_spin->SetValue(m_data.m_duration);
    m_skip_mark_text->ChangeValue(m_data.m_skip_mark);
}

CSegmentExportData& CSegmentsExportDialog::GetDataFromDialog()
{
    // The number attached to the chosen row is read, not the row's position; 0 stands in when
    // nothing is chosen, as with an empty channel list.
    m_data.m_channel = CListEntryNumber::Selected(m_ch_combo, 0);
    m_data.m_start_mark = m_start_mark_text->GetValue();
    m_data.m_start = m_start_spin->GetValue();
    m_data.m_duration = m_duration_spin->GetValue();
    m_data.m_skip_mark = m_skip_mark_text->GetValue();
    // A reference to the dialog's own member: it ends with the dialog, and the next call
    // overwrites it.
    return m_data;
}
