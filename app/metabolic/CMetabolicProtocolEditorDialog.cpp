/*
 * Edits a working copy of the document's metabolic protocols, one at a time, and hands the list
 * back in GetDialogParameters. LoadProtocol puts the record at m_current_protocol into the
 * controls and SaveProtocol reads them back into it, so choosing another protocol means saving
 * first, then changing the index, then loading. The combo box and the working list keep the same
 * order, which lets a combo position serve as list index. Built-in protocols, type 1, are shown
 * but not saved; a duplicate gets type 0 and can be edited.
 */
#include "CMetabolicProtocolEditorDialog.h"

#include "CPlxDocument.h"
#include "CProtocolStageRow.h"
#include "CQuestionBoxAnswer.h"
#include "CSheetGrid.h"
#include "CZvoPromptHook.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/numformatter.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

namespace {

constexpr int STAGE_COLUMNS = 4;

wxUniChar DecimalSeparator()
{
    return wxNumberFormatter::GetDecimalSeparator();
}

// The equipment's entry in the four-entry choice: a bike with a cadence shows as "Bike".
int EquipmentEntry(MET_PROTOCOL_EQUIPMENT equipment)
{
    // The cadence variant is not lost by this: SaveProtocol stores the plain bike, and ReadStages
    // turns it back into the variant when a stage has a second parameter.
    if (equipment == MET_BIKE_CADENCE)
        return MET_BIKE;
    // The entry is the enum value itself, so MET_EQUIPMENT_LIST has to follow the order of the
    // enum; a value outside the range selects nothing.
    return equipment >= MET_TREADMILL && equipment <= MET_NO_EQUIPMENT ? static_cast<int>(equipment) : wxNOT_FOUND;
}

double OneDecimal(double value)
{
    // 1.74 becomes 17.4, rounds to 17 and returns 1.7; halves go away from zero.
    return std::round(value * 10) / 10;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CMetabolicProtocolEditorDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CMetabolicProtocolEditorDialog,
                    CZvoDialog) EVT_COMBOBOX(CMetabolicProtocolEditorDialog::ID_PROTOCOL_COMBO,
                                             CMetabolicProtocolEditorDialog::OnProtocolComboboxSelected)
    EVT_BUTTON(CMetabolicProtocolEditorDialog::ID_DUPLICATE_BUTTON, CMetabolicProtocolEditorDialog::OnButtonNewClick)
        EVT_BUTTON(CMetabolicProtocolEditorDialog::ID_DELETE_BUTTON,
                   CMetabolicProtocolEditorDialog::OnButtonDeleteClick)
            EVT_BUTTON(CMetabolicProtocolEditorDialog::ID_RENAME_BUTTON,
                       CMetabolicProtocolEditorDialog::OnButtonRenameClick)
                EVT_CHOICE(CMetabolicProtocolEditorDialog::ID_EQUIPMENT_CHOICE,
                           CMetabolicProtocolEditorDialog::OnEquipmentChoiceSelected) wxEND_EVENT_TABLE()

                    CMetabolicProtocolEditorDialog::CMetabolicProtocolEditorDialog(wxWindow* parent, wxWindowID id,
                                                                                   const wxString& caption,
                                                                                   const wxPoint& pos,
                                                                                   const wxSize& size, long style)
{
    // Init goes first: run after Create, it would set the pointers to the new controls back to
    // null.
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool CMetabolicProtocolEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                            const wxPoint& pos, const wxSize& size, long style)
{
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CMetabolicProtocolEditorDialog::Init()
{
    m_protocol_combo = nullptr;
    m_baseline_spin = nullptr;
    m_stage_sheet = nullptr;
    m_delete_button = nullptr;
    m_rename_button = nullptr;
    m_equipment_choice = nullptr;
    m_message_textctrl = nullptr;
    m_recovery_spin = nullptr;
    m_speed_units_choice = nullptr;
    m_speed_units_label = nullptr;
    m_recovery_label = nullptr;
    m_current_protocol = 0;
}

void CMetabolicProtocolEditorDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* protocol_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(protocol_row, 0, wxALL, 5);
    protocol_row->Add(new wxStaticText(this, wxID_STATIC, _("Current Protocol")), 0, centred, 5);
    m_protocol_combo = new wxComboBox(this, ID_PROTOCOL_COMBO, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                      wxCB_READONLY, wxDefaultValidator, wxT("m_protocol_combo"));
    protocol_row->Add(m_protocol_combo, 0, centred, 5);
    protocol_row->Add(new wxButton(this, ID_DUPLICATE_BUTTON, _("Duplicate")), 0, centred, 5);
    m_delete_button = new wxButton(this, ID_DELETE_BUTTON, _("Delete"));
    protocol_row->Add(m_delete_button, 0, centred, 5);
    m_rename_button = new wxButton(this, ID_RENAME_BUTTON, _("Rename"));
    protocol_row->Add(m_rename_button, 0, centred, 5);

    auto* equipment_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(equipment_row, 0, 0, 0);
    equipment_row->Add(new wxStaticText(this, wxID_STATIC, _("Equipment")), 0, centred, 5);
    // These entries last until LoadProtocol calls FillEquipmentChoice, which clears them and adds
    // those that fit the protocol.
    wxArrayString equipment;
    equipment.Add(_("Treadmill"));
    equipment.Add(_("Bike"));
    equipment.Add(_("Ergometer"));
    m_equipment_choice = new wxChoice(this, ID_EQUIPMENT_CHOICE, wxDefaultPosition, wxDefaultSize, equipment);
    m_equipment_choice->SetSelection(0);
    equipment_row->Add(m_equipment_choice, 0, centred, 5);
    m_speed_units_label = new wxStaticText(this, ID_SPEED_UNITS_LABEL, _("Speed Units ="));
    equipment_row->Add(m_speed_units_label, 0, centred, 5);
    wxArrayString units;
    units.Add(_("mph"));
    units.Add(_("kph"));
    m_speed_units_choice = new wxChoice(this, ID_SPEED_UNITS_CHOICE, wxDefaultPosition, wxDefaultSize, units);
    m_speed_units_choice->SetSelection(0);
    equipment_row->Add(m_speed_units_choice, 0, centred, 5);

    auto* message_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(message_row, 0, wxEXPAND, 0);
    message_row->Add(new wxStaticText(this, wxID_STATIC, _("Initial Message")), 0, centred, 5);
    m_message_textctrl = new wxTextCtrl(this, ID_MESSAGE_TEXT, wxString(), wxDefaultPosition, wxSize(-1, 75),
                                        wxTE_MULTILINE, wxDefaultValidator, wxT("m_message_textctrl"));
    message_row->Add(m_message_textctrl, 1, wxEXPAND | wxALL, 5);

    auto* baseline_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(baseline_row, 0, wxEXPAND, 0);
    baseline_row->Add(new wxStaticText(this, wxID_STATIC, _("Record Baseline for the first")), 0, centred, 5);
    m_baseline_spin = new wxSpinCtrl(this, ID_BASELINE_SPIN, wxT("10"), wxDefaultPosition, wxSize(50, -1),
                                     wxSP_ARROW_KEYS, 0, 10000, 10);
    baseline_row->Add(m_baseline_spin, 0, centred, 5);
    baseline_row->Add(new wxStaticText(this, wxID_STATIC, _("seconds")), 0, centred, 5);

    auto* recovery_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(recovery_row, 0, wxEXPAND, 0);
    m_recovery_label = new wxStaticText(this, ID_RECOVERY_LABEL, _("Recovery: Gradient = 0: Speed ="));
    recovery_row->Add(m_recovery_label, 0, centred, 5);
    // One decimal: recovery speeds such as 1.7 mph are kept as typed. The default width
    // shows both of its buttons.
    m_recovery_spin = new wxSpinCtrlDouble(this, ID_RECOVERY_SPIN, wxT("0"), wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 0, 10000, 0, 1);
    // The arrows still step by whole units; tenths have to be typed.
    m_recovery_spin->SetDigits(1);
    recovery_row->Add(m_recovery_spin, 0, centred, 5);

    m_stage_sheet = new CSheetGrid(this, ID_STAGE_SHEET, wxDefaultPosition, wxSize(250, 425), wxBORDER_SUNKEN);
    m_stage_sheet->CreateSheet(CProtocolStageRow::GridRows(0), STAGE_COLUMNS);
    top->Add(m_stage_sheet, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

// ---- The list in and out.

void CMetabolicProtocolEditorDialog::SetDialogParameters(CPlxDocument* doc, int& protocol_index)
{
    // Editing works on this copy, so the document keeps its own list until GetDialogParameters is
    // called.
    m_working_protocols = doc->DataModule().GetMetabolicProtocols();
    m_current_protocol = protocol_index;
    m_protocol_combo->Clear();
    for (const CMetabolicProtocol& protocol : m_working_protocols)
        m_protocol_combo->Append(protocol.m_name);
    KeepIndexInList();
    m_protocol_combo->SetSelection(m_current_protocol);
    LoadProtocol();
}

void CMetabolicProtocolEditorDialog::GetDialogParameters(CPlxDocument* doc, int& protocol_index)
{
    // The protocol on display may hold edits made since the last save, so its controls are read
    // once more before the list goes back.
    SaveProtocol();
    doc->DataModule().GetMetabolicProtocols() = m_working_protocols;
    protocol_index = m_current_protocol;
}

void CMetabolicProtocolEditorDialog::KeepIndexInList()
{
    // An index of -1, which a combo box without a selection reports, or of 5 in a list of three
    // becomes 0. In an empty list 0 is still no valid index, which is why LoadProtocol adds a
    // protocol before calling this.
    if (m_current_protocol < 0 || m_current_protocol >= static_cast<int32_t>(m_working_protocols.size()))
        m_current_protocol = 0;
}

bool CMetabolicProtocolEditorDialog::IsBuiltIn() const
{
    // The index is not checked here: callers run KeepIndexInList first, and the list must not be
    // empty.
    return m_working_protocols[static_cast<size_t>(m_current_protocol)].m_type == 1;
}

// ---- One protocol in and out of the controls.

void CMetabolicProtocolEditorDialog::LoadProtocol()
{
    // IsBuiltIn and the code below index the list without testing for emptiness, so it must hold
    // at least one protocol. Deleting the last one therefore brings this one in.
    if (m_working_protocols.empty()) {
        CMetabolicProtocol bruce;
        bruce.CreateBruceProtocol();
        m_working_protocols.push_back(bruce);
        m_protocol_combo->Append(bruce.m_name);
    }
    KeepIndexInList();
    m_protocol_combo->SetSelection(m_current_protocol);
    const CMetabolicProtocol& protocol = m_working_protocols[static_cast<size_t>(m_current_protocol)];
    m_baseline_spin->SetValue(protocol.m_baseline_seconds);
    m_speed_units_choice->SetSelection(protocol.m_speed_units == 1 ? 1 : 0);
    m_recovery_spin->SetValue(OneDecimal(protocol.m_recovery_value));
    // Read back from the control rather than taken from the record, so that SaveProtocol compares
    // two values the control itself produced.
    m_recovery_shown = m_recovery_spin->GetValue();
    m_stage_sheet->CreateSheet(CProtocolStageRow::GridRows(protocol.m_stages.size()), STAGE_COLUMNS);
    m_stage_sheet->SetColLabelValue(0, _("Stage"));
    m_stage_sheet->SetColLabelValue(1, _("Elapsed Time(min)"));
    OnEquipmentChanged(protocol.m_equipment);
    const bool built_in = protocol.m_type == 1;
    m_delete_button->Show(!built_in);
    m_rename_button->Show(!built_in);
    FillEquipmentChoice(protocol);
    WriteStages(protocol);
    m_stage_sheet->SetRowLabelSize(40);
    const int widths[STAGE_COLUMNS] = {75, 150, 75, 75};
    for (int c = 0; c < STAGE_COLUMNS; ++c)
        m_stage_sheet->SetColSize(c, widths[c]);
    m_message_textctrl->ChangeValue(protocol.m_prestart_message);
    Layout();
}

// A built-in protocol offers its own equipment only; a user protocol every equipment,
// "None" included, so that a copy of a protocol without equipment keeps it.
void CMetabolicProtocolEditorDialog::FillEquipmentChoice(const CMetabolicProtocol& protocol)
{
    m_equipment_choice->Clear();
    const int entry = EquipmentEntry(protocol.m_equipment);
    // The single entry sits at position 0 whatever the equipment is, so here the position is not
    // an enum value. SaveProtocol and OnEquipmentChoiceSelected return for a built-in protocol
    // before they would cast it.
    if (protocol.m_type == 1) {
        m_equipment_choice->Append(entry == wxNOT_FOUND
                                       ? wxString(_("None"))
                                       : wxGetTranslation(CMetabolicProtocol::MET_EQUIPMENT_LIST[entry]));
        m_equipment_choice->SetSelection(0);
        return;
    }
    for (const wxString& name : CMetabolicProtocol::MET_EQUIPMENT_LIST)
        m_equipment_choice->Append(wxGetTranslation(name));
    // Here the position equals the enum value, which SaveProtocol relies on when it casts the
    // selection back. wxNOT_FOUND leaves the choice without a selection.
    m_equipment_choice->SetSelection(entry);
}

void CMetabolicProtocolEditorDialog::WriteStages(const CMetabolicProtocol& protocol)
{
    const wxUniChar separator = DecimalSeparator();
    for (size_t i = 0; i < protocol.m_stages.size(); ++i) {
        const CProtocolStageRow::Cells cells =
            CProtocolStageRow::Format(protocol.m_stages[i], protocol.m_equipment, separator);
        for (int c = 0; c < STAGE_COLUMNS; ++c)
            m_stage_sheet->SetCellText(static_cast<int>(i), c, cells[static_cast<size_t>(c)]);
    }
}

void CMetabolicProtocolEditorDialog::OnEquipmentChanged(MET_PROTOCOL_EQUIPMENT equipment)
{
    // Starts from the labels for watts and then adjusts them: a treadmill gets gradient, speed and
    // the speed units, both bike kinds get an RPM column, and other equipment keeps the dash. Only
    // labels change; the numbers in the cells are not converted.
    m_speed_units_label->Hide();
    m_speed_units_choice->Hide();
    m_stage_sheet->SetColLabelValue(2, _("Watts"));
    m_stage_sheet->SetColLabelValue(3, _("-"));
    m_recovery_label->SetLabel(_("Recovery: Watts ="));
    if (equipment == MET_TREADMILL) {
        m_stage_sheet->SetColLabelValue(2, _("Gradient"));
        m_stage_sheet->SetColLabelValue(3, _("Speed"));
        m_recovery_label->SetLabel(_("Recovery: Gradient = 0: Speed ="));
        m_speed_units_label->Show();
        m_speed_units_choice->Show();
    } else if (equipment == MET_BIKE || equipment == MET_BIKE_CADENCE) {
        m_stage_sheet->SetColLabelValue(3, _("Rec. RPM"));
    }
    Layout();
}

void CMetabolicProtocolEditorDialog::SaveProtocol()
{
    KeepIndexInList();
    if (IsBuiltIn())
        return;
    // Text in a cell still being edited is not in the grid yet; without this call ReadStages would
    // miss the last entry.
    m_stage_sheet->SaveEditControlValue();
    CMetabolicProtocol& protocol = m_working_protocols[static_cast<size_t>(m_current_protocol)];
    protocol.m_prestart_message = m_message_textctrl->GetValue();
    const int entry = m_equipment_choice->GetSelection();
    // Without a selection the stored equipment stays, so a value the choice cannot show survives
    // the save.
    if (entry != wxNOT_FOUND)
        protocol.m_equipment = static_cast<MET_PROTOCOL_EQUIPMENT>(entry);
    protocol.m_speed_units = m_speed_units_choice->GetSelection();
    // The control shows one decimal, so a stored 1.74 appears as 1.7. Writing back only a changed
    // value keeps the 1.74 when the user leaves the field alone.
    if (m_recovery_spin->GetValue() != m_recovery_shown)
        protocol.m_recovery_value = m_recovery_spin->GetValue();
    protocol.m_baseline_seconds = m_baseline_spin->GetValue();
    // Comes after the equipment is stored, because ReadStages examines it and may change it.
    ReadStages(protocol);
}

void CMetabolicProtocolEditorDialog::ReadStages(CMetabolicProtocol& protocol)
{
    const wxUniChar separator = DecimalSeparator();
    // The stages are rebuilt from the grid, and rows that Parse rejects are left out, so gaps
    // close up: valid rows 0, 1 and 3 become stages 0, 1 and 2.
    protocol.m_stages.clear();
    for (int row = 0; row < m_stage_sheet->GetNumberRows(); ++row) {
        CProtocolStageRow::Cells cells;
        for (int c = 0; c < STAGE_COLUMNS; ++c)
            cells[static_cast<size_t>(c)] = m_stage_sheet->GetCellText(row, c);
        CMetabolicProtocolStage stage;
        bool has_param2 = false;
        if (!CProtocolStageRow::Parse(cells, separator, stage, has_param2))
            continue;
        // One stage with a second parameter is enough to make a plain bike a cadence bike.
        // SaveProtocol has just stored the plain bike for both variants, so a protocol in which no
        // row reports that parameter ends up plain.
        if (has_param2 && protocol.m_equipment == MET_BIKE)
            protocol.m_equipment = MET_BIKE_CADENCE;
        protocol.m_stages.push_back(stage);
    }
}

// ---- Handlers.

void CMetabolicProtocolEditorDialog::OnProtocolComboboxSelected(wxCommandEvent&)
{
    // The combo box already shows the new choice while the controls still hold the old protocol.
    // Saving has to come before the index changes, or the old contents would overwrite the newly
    // chosen record.
    SaveProtocol();
    m_current_protocol = m_protocol_combo->GetSelection();
    LoadProtocol();
}

// The name argument carries the suggestion in and the answer out. False means cancelled or
// refused, and the callers then leave the list as it is; a refused name is not asked for again.
bool CMetabolicProtocolEditorDialog::AskName(const wxString& caption, wxString& name)
{
    if (!CZvoPromptHook::GetTextEntry(_("Protocol Name"), caption, name))
        return false;
    if (name.find_first_of(wxT("^\r\n")) != wxString::npos) {
        wxMessageBox(_("A protocol name cannot hold a \"^\" or a line break."), caption, wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

void CMetabolicProtocolEditorDialog::OnButtonNewClick(wxCommandEvent&)
{
    // Pending edits are saved first so that the copy contains them. For a built-in protocol
    // nothing is saved, and the copy starts from the stored record.
    SaveProtocol();
    m_current_protocol = m_protocol_combo->GetSelection();
    KeepIndexInList();
    wxString name = m_working_protocols[static_cast<size_t>(m_current_protocol)].m_name + _("_copy");
    if (AskName(_("Duplicate Protocol Dialog"), name)) {
        CMetabolicProtocol copy = m_working_protocols[static_cast<size_t>(m_current_protocol)];
        copy.m_name = name;
        copy.m_type = 0;
        m_working_protocols.push_back(copy);
        m_protocol_combo->Append(name);
        // The copy went to the end of both the list and the combo box, so with five protocols
        // before, it is at index 5 in each.
        m_current_protocol = static_cast<int32_t>(m_working_protocols.size()) - 1;
    }
    // Runs after a cancelled prompt too, which returns the controls of a built-in protocol to its
    // stored values.
    LoadProtocol();
}

void CMetabolicProtocolEditorDialog::OnButtonDeleteClick(wxCommandEvent&)
{
    const int k = m_protocol_combo->GetSelection();
    const int n = static_cast<int>(m_working_protocols.size());
    if (k < 0 || k >= n)
        return;
    const wxString question =
        wxString::Format(_("Delete Protocol %s?"), m_working_protocols[static_cast<size_t>(k)].m_name);
    if (CQuestionBoxAnswer::ShowBox(question, question, true) != CZvoQuestionHook::Reply::Yes)
        return;
    m_working_protocols.erase(m_working_protocols.begin() + k);
    m_protocol_combo->Delete(static_cast<unsigned>(k));
    // Shows the protocol that moved up into place k, or the new last one when the last was
    // deleted: of four, deleting 1 keeps 1 and deleting 3 gives 2. Deleting the only one gives -1,
    // which LoadProtocol turns into 0 after adding a protocol.
    m_current_protocol = k < n - 1 ? k : n - 2;
    LoadProtocol();
}

void CMetabolicProtocolEditorDialog::OnButtonRenameClick(wxCommandEvent&)
{
    const int k = m_protocol_combo->GetSelection();
    if (k < 0 || k >= static_cast<int>(m_working_protocols.size()))
        return;
    wxString name = m_working_protocols[static_cast<size_t>(k)].m_name;
    if (!AskName(_("Rename Protocol Dialog"), name))
        return;
    // Only the name is written and the controls are not reloaded, so other edits not yet saved
    // stay on screen.
    m_working_protocols[static_cast<size_t>(k)].m_name = name;
    m_protocol_combo->SetString(static_cast<unsigned>(k), name);
    m_protocol_combo->SetSelection(k);
}

void CMetabolicProtocolEditorDialog::OnEquipmentChoiceSelected(wxCommandEvent&)
{
    KeepIndexInList();
    if (IsBuiltIn())
        return;
    // This only relabels the controls; the record takes the new equipment when SaveProtocol runs.
    // A missing selection counts as entry 0.
    const int entry = m_equipment_choice->GetSelection();
    OnEquipmentChanged(static_cast<MET_PROTOCOL_EQUIPMENT>(entry < 0 ? 0 : entry));
}
