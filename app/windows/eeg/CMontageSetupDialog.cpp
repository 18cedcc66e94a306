/*
 * Edits a list of montages on the copy in m_montages, with m_current_montage naming the one the
 * controls show. SetupDialogParameters copies the caller's list in and fills the controls;
 * LoadMontage writes one montage to the sheet and range box, and SaveMontage reads them back.
 * Picking another montage saves the shown one before the index moves, and GetDataFromDialog saves
 * the last one before it hands the list out. Combo box entries and m_montages have to keep the
 * same order, because a position in one is used as an index into the other.
 */
#include "CMontageSetupDialog.h"

#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CFormRow.h"
#include "CListEntryNumber.h"
#include "CPlxDocument.h"
#include "CStepSpin.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <map>

namespace {

enum
{
    ID_MONTAGE_COMBOBOX = 10001,
    ID_RENAME = 10002,
    ID_DUPLICATE = 10003,
    ID_DELETE = 10004,
    ID_YAXIS = 10005,
    ID_UNITS = 10006,
    ID_SHEET = 10007,
    ID_REFERENCE = 10008,
};

constexpr int SHEET_WIDTH = 250;
constexpr int SHEET_COLUMNS = 2;
constexpr int SHEET_ROWS_AT_CREATION = 21;
// The ranges of the built-in montages are 0.5: whole numbers would store 0.
constexpr int YAXIS_DIGITS = 3;
constexpr double YAXIS_STEP = 0.1;

// Both ends are trimmed, so the blank entry of the electrode list reads as an empty cell.
wxString TrimmedCell(const wxGrid& sheet, int row, int column)
{
    return wxString(sheet.GetCellValue(row, column)).Trim(true).Trim(false);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMontageSetupDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CMontageSetupDialog, CZvoDialog)
    EVT_COMBOBOX(ID_MONTAGE_COMBOBOX, CMontageSetupDialog::OnCurMontageComboboxSelected)
    EVT_BUTTON(ID_RENAME, CMontageSetupDialog::OnMontageRenameButtonClick)
    EVT_BUTTON(ID_DUPLICATE, CMontageSetupDialog::OnMontageNewButtonClick)
    EVT_BUTTON(ID_DELETE, CMontageSetupDialog::OnMontageDeleteButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on

    CMontageSetupDialog::CMontageSetupDialog() = default;

CMontageSetupDialog::CMontageSetupDialog(wxWindow* parent, CPlxDocument* document, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, document, id, caption, pos, size, style);
}

bool CMontageSetupDialog::Create(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    m_document = document;
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CMontageSetupDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    CFormRow montage_row(this, column, 0, 0);
    m_montage_combobox = new wxComboBox(this, ID_MONTAGE_COMBOBOX, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxArrayString(), wxCB_DROPDOWN);
    montage_row.Add(m_montage_combobox, 1);
    m_rename_button = montage_row.Add(new wxButton(this, ID_RENAME, _("Rename")));
    montage_row.Add(new wxButton(this, ID_DUPLICATE, _("Duplicate")));

    CFormRow reference_row(this, column, wxALL);
    reference_row.AddLabel(_("Reference Channel: "));
    m_reference_choice = reference_row.Add(new wxChoice(this, ID_REFERENCE));

    CFormRow range_row(this, column, wxALL);
    range_row.AddLabel(_("Yaxis range: "));
    m_yaxis_spinctrl = new wxSpinCtrlDouble(this, ID_YAXIS, wxT("0"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                            0, 10000, 0, YAXIS_STEP);
    m_yaxis_spinctrl->SetDigits(YAXIS_DIGITS);
    range_row.Add(m_yaxis_spinctrl);
    m_units_text = range_row.AddLabel(_("units"), ID_UNITS);

    m_electrode_sheet =
        new wxGrid(this, ID_SHEET, wxDefaultPosition, wxSize(SHEET_WIDTH, -1), wxSUNKEN_BORDER | wxWANTS_CHARS);
    m_electrode_sheet->CreateGrid(SHEET_ROWS_AT_CREATION, SHEET_COLUMNS);
    m_electrode_sheet->SetColLabelValue(0, _("Active Electrode"));
    m_electrode_sheet->SetColLabelValue(1, _("Reference Electrode"));
    m_electrode_sheet->AutoSize();
    // Measured while the sheet has its 21 initial rows, so a built-in montage with few channels
    // does not shrink the sheet below that size.
    m_electrode_sheet->SetMinSize(m_electrode_sheet->GetVirtualSize() + wxSize(20, 20));
    column->Add(m_electrode_sheet, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    AddOkCancelRow(column, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

// ---- Filling and reading.

void CMontageSetupDialog::SetupDialogParameters(std::vector<CMontageData>& montages, int& current,
                                                CPlxDocument* document)
{
    if (document)
        m_document = document;
    m_cz_index = -1;
    m_reference_index = -1;
    if (m_document)
        m_document->DataModule().FindReferenceChannel(m_cz_index, m_reference_index);
    m_montages = montages;
    // An index outside the list falls back to the first montage: 5 in a list of three becomes 0.
    // For an empty list 0 is only a placeholder, which is why HasMontage is tested before
    // indexing.
    m_current_montage = current >= 0 && current < static_cast<int>(m_montages.size()) ? current : 0;
    m_montage_combobox->Clear();
    for (const CMontageData& montage : m_montages)
        m_montage_combobox->Append(montage.m_title);
    if (HasMontage())
        m_montage_combobox->SetSelection(m_current_montage);
    LoadMontage();
    FillReferenceChoice();
    // LoadMontage has already fitted the dialog, but the reference list was filled after that and
    // may need more width.
    Refit();
}

void CMontageSetupDialog::FillReferenceChoice()
{
    m_reference_choice->Clear();
    m_electrode_choices.Clear();
    // The map runs in order of channel index, and position counts list entries, not channels: with
    // indices 0, 3 and 7 a reference of 3 is found at position 1.
    std::map<int, wxString> titles;
    if (m_document)
        m_document->GetChTitlesMap(titles);
    int cz_at = -1;
    int reference_at = -1;
    int position = 0;
    for (const auto& [index, title] : titles) {
        if (index == m_cz_index)
            cz_at = position;
        if (index == m_reference_index)
            reference_at = position;
        wxString item = title;
        // Only a recorded input has an input label; a computed channel is offered by title.
        CDisplayChannel* channel = index < CAcquisitionSettings::FIRST_COMPUTED_INDEX
                                       ? m_document->FindDsplChannelByMappedIndex(index)
                                       : nullptr;
        if (channel && channel->m_units_settings) {
            const wxString& label = channel->m_units_settings->m_hardware_label;
            m_electrode_choices.Add(label);
            item = label + wxT(":") + title;
        }
        // The channel index goes with the entry, since list positions and channel indices can
        // differ; GetDataFromDialog reads it back with CListEntryNumber::At.
        CListEntryNumber::Append(m_reference_choice, item, index);
        ++position;
    }
    m_electrode_choices.Add(wxT("Gnd"));
    // Lets the user blank a cell from the list; SaveMontage then drops the row.
    m_electrode_choices.Add(wxT(" "));
    for (int c = 0; c < SHEET_COLUMNS; ++c) {
        // The grid takes over the attribute and the attribute its editor, so each column gets new
        // ones and nothing is deleted here. The true argument also admits typed text that is not
        // in the list.
        auto* attribute = new wxGridCellAttr;
        attribute->SetEditor(new wxGridCellChoiceEditor(m_electrode_choices, true));
        m_electrode_sheet->SetColAttr(c, attribute);
    }
    // The Cz channel stands in when the reference is not in the list. With neither there nothing
    // is selected, and GetDataFromDialog then leaves the reference alone.
    const int selected = reference_at >= 0 ? reference_at : cz_at;
    if (selected >= 0)
        m_reference_choice->SetSelection(selected);
}

void CMontageSetupDialog::GetDataFromDialog(std::vector<CMontageData>& montages, int& current)
{
    SaveMontage();
    const int selected = m_reference_choice->GetSelection();
    // Without a channel to choose from the reference stays what it was.
    if (selected != wxNOT_FOUND) {
        const int index = CListEntryNumber::At(m_reference_choice, selected);
        // Choosing the Cz channel means no separate reference: with Cz at 5, picking 5 passes
        // NO_REFERENCE to the data module and m_reference_index keeps its value, while picking 7
        // sets both to 7.
        if (index != m_cz_index)
            m_reference_index = index;
        if (m_document)
            m_document->DataModule().SetMontageReferenceChannel(index == m_cz_index ? CMontageData::NO_REFERENCE
                                                                                    : index);
    }
    montages = m_montages;
    current = m_current_montage;
}

void CMontageSetupDialog::SaveMontage()
{
    if (!HasMontage())
        return;
    // Text still being typed lives in the cell editor, not in the cell; without this the last
    // entry would be lost.
    if (m_electrode_sheet->IsCellEditControlEnabled())
        m_electrode_sheet->SaveEditControlValue();
    CMontageData& montage = m_montages[static_cast<size_t>(m_current_montage)];
    montage.m_y_range = CStepSpin::Value(m_yaxis_spinctrl);
    if (montage.m_montage_type != CMontageData::TYPE_USER)
        return;
    // The pairs are rebuilt from the sheet. A row with just one side filled is dropped and gaps
    // close up: rows 1, 2 and 4 become three channels, shown as rows 1 to 3 at the next load.
    montage.m_channels.clear();
    for (int row = 0; row < m_electrode_sheet->GetNumberRows(); ++row) {
        const wxString active = TrimmedCell(*m_electrode_sheet, row, 0);
        const wxString reference = TrimmedCell(*m_electrode_sheet, row, 1);
        if (!active.empty() && !reference.empty())
            montage.m_channels.emplace_back(active, reference);
    }
}

void CMontageSetupDialog::SetSheetRows(int rows)
{
    const int now = m_electrode_sheet->GetNumberRows();
    if (rows > now)
        m_electrode_sheet->AppendRows(rows - now);
    else if (rows < now)
        m_electrode_sheet->DeleteRows(rows, now - rows);
    // The rows that stay still hold the previous montage's text.
    m_electrode_sheet->ClearGrid();
}

void CMontageSetupDialog::LoadMontage()
{
    if (!HasMontage())
        return;
    if (m_current_montage < 0 || m_current_montage >= static_cast<int>(m_montages.size()))
        m_current_montage = 0;
    const CMontageData& montage = m_montages[static_cast<size_t>(m_current_montage)];
    m_yaxis_spinctrl->SetValue(montage.m_y_range);
    const int channels = static_cast<int>(montage.m_channels.size());
    const bool user = montage.m_montage_type == CMontageData::TYPE_USER;
    // A user montage with 3 channels gets 20 rows to fill in, one with 25 gets 25; a built-in one
    // gets just its own channels.
    SetSheetRows(user ? std::max(channels, USER_ROWS) : channels);
    for (int row = 0; row < channels; ++row) {
        const CMontageChannelData& channel = montage.m_channels[static_cast<size_t>(row)];
        m_electrode_sheet->SetCellValue(row, 0, channel.m_active_label);
        m_electrode_sheet->SetCellValue(row, 1, channel.GetReferenceChannelLabel());
    }
    m_rename_button->Show(user);
    Refit();
}

void CMontageSetupDialog::Refit()
{
    Layout();
    FitToSizer();
    Refresh();
}

// ---- Handlers.

void CMontageSetupDialog::OnCurMontageComboboxSelected(wxCommandEvent&)
{
    // Has to come first: SaveMontage writes to the montage m_current_montage names, which must
    // still be the one on the sheet.
    SaveMontage();
    const int selected = m_montage_combobox->GetSelection();
    // The combo box also accepts typed text, which may match no entry; the current montage is then
    // kept and reloaded.
    if (selected != wxNOT_FOUND)
        m_current_montage = selected;
    LoadMontage();
}

void CMontageSetupDialog::OnMontageRenameButtonClick(wxCommandEvent&)
{
    if (!HasMontage())
        return;
    CMontageData& montage = m_montages[static_cast<size_t>(m_current_montage)];
    if (montage.m_montage_type != CMontageData::TYPE_USER)
        return;
    wxTextEntryDialog entry(this, _("Rename Montage"), _("Create New Montage Dialog"), montage.m_title,
                            wxOK | wxCANCEL | wxCENTRE);
    if (entry.ShowModal() != wxID_OK)
        return;
    montage.m_title = entry.GetValue();
    m_montage_combobox->SetString(static_cast<unsigned>(m_current_montage), montage.m_title);
}

void CMontageSetupDialog::OnMontageNewButtonClick(wxCommandEvent&)
{
    if (!HasMontage())
        return;
    CMontageData copy = m_montages[static_cast<size_t>(m_current_montage)];
    copy.m_title += _(" Copy");
    wxTextEntryDialog entry(this, _("Name of New Montage"), _("Create New Montage Dialog"), copy.m_title,
                            wxOK | wxCANCEL | wxCENTRE);
    if (entry.ShowModal() != wxID_OK)
        return;
    copy.m_title = entry.GetValue();
    // The copy becomes a user montage even if its source is built in, so its channels and title
    // can be edited. Nothing is added to the list until the name is accepted.
    copy.m_montage_type = CMontageData::TYPE_USER;
    m_montages.push_back(copy);
    m_current_montage = static_cast<int>(m_montages.size()) - 1;
    m_montage_combobox->Append(copy.m_title);
    m_montage_combobox->SetSelection(m_current_montage);
    LoadMontage();
}

void CMontageSetupDialog::OnMontageDeleteButtonClick(wxCommandEvent&)
{
    // Montages are never deleted: no control carries this command.
}
