/*
 * Moves IMU settings between the data module, a working copy and the controls. CreateControls must
 * have run before UpdateDialogWithData fills the lists and loads the first record. Loading and
 * saving work on the record m_cur_imu names, and GetDataFromDialog saves once more before it hands
 * the copy over. CreateControls makes no IMU count or selection control, so the code that uses
 * them checks for null and otherwise stays with the first IMU.
 */
#include "CIMUSetupDialog.h"

#include "CDataModule.h"
#include "CListEntryNumber.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CIMUSetupDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CIMUSetupDialog, CZvoDialog)
    EVT_SPINCTRL(CIMUSetupDialog::ID_MAX_ACC_SPINCTRL, CIMUSetupDialog::OnNumImuSpinctrlUpdated)
    EVT_COMBOBOX(CIMUSetupDialog::ID_IMU_SEL_COMBOBOX, CIMUSetupDialog::OnImuSelComboboxSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // The rows of the channel slots, top to bottom: label, label id, choice id and the slot of
    // the IMU record it edits. The roll row stands above the pitch row.
    struct CImuSlotRow
    {
        // Kept untranslated, since wxTRANSLATE only marks the text; CreateControls translates it
        // when it makes the label.
        const char* label;
        int label_id;
        int choice_id;
        // Indexes both the record's m_channel_index and the dialog's control arrays; the row's
        // place in the table does not.
        int slot;
    };

    // The order decides what is visible: CreateControls hides the rows from NUM_SHOWN_SLOTS on, so
    // moving a row can show or hide it.
    const CImuSlotRow IMU_SLOT_ROWS[IMU_Setup::NUM_CHANNELS] = {
        {wxTRANSLATE("X-Acceleration Channel"), CIMUSetupDialog::ID_X_ACC_LABEL, CIMUSetupDialog::ID_X_ACC_CHOICE, 0},
        {wxTRANSLATE("Y-Acceleration Channel"), CIMUSetupDialog::ID_Y_ACC_LABEL, CIMUSetupDialog::ID_Y_ACC_CHOICE, 1},
        {wxTRANSLATE("Z-Acceleration Channel"), CIMUSetupDialog::ID_Z_ACC_LABEL, CIMUSetupDialog::ID_Z_ACC_CHOICE, 2},
        {wxTRANSLATE("Roll Channel"), CIMUSetupDialog::ID_ROLL_LABEL, CIMUSetupDialog::ID_ROLL_CHOICE, 4},
        {wxTRANSLATE("Pitch Channel"), CIMUSetupDialog::ID_PITCH_LABEL, CIMUSetupDialog::ID_PITCH_CHOICE, 3},
        {wxTRANSLATE("Yaw Channel"), CIMUSetupDialog::ID_YAW_LABEL, CIMUSetupDialog::ID_YAW_CHOICE, 5},
        {wxTRANSLATE("X-Magnetic Channel"), CIMUSetupDialog::ID_X_MAG_LABEL, CIMUSetupDialog::ID_X_MAG_CHOICE, 6},
        {wxTRANSLATE("Y-Magnetic Channel"), CIMUSetupDialog::ID_Y_MAG_LABEL, CIMUSetupDialog::ID_Y_MAG_CHOICE, 7},
        {wxTRANSLATE("Z-Magnetic Channel"), CIMUSetupDialog::ID_Z_MAG_LABEL, CIMUSetupDialog::ID_Z_MAG_CHOICE, 8},
    };

    constexpr int IMU_MIN_ACCELERATION = 1;
    constexpr int IMU_MAX_ACCELERATION = 100;

} // namespace

CIMUSetupDialog::CIMUSetupDialog() = default;

CIMUSetupDialog::CIMUSetupDialog(CDataModule* module, wxWindow* parent, int id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    m_module = module;
    Create(parent, id, caption, pos, size, style);
}

CIMUSetupDialog::~CIMUSetupDialog() = default;

void CIMUSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Two columns and as many rows as needed: each label must be followed directly by its control
    // or the pairs shift.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int cell = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Max Acceleration (g)")), 0, cell, 5);
    m_max_acc_spin = new wxSpinCtrl(this, ID_MAX_ACC_SPINCTRL, wxT("1"), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, IMU_MIN_ACCELERATION, IMU_MAX_ACCELERATION, 1, wxT("wxSpinCtrl"));
    grid->Add(m_max_acc_spin, 0, cell, 5);

    for (int row = 0; row < IMU_Setup::NUM_CHANNELS; ++row) {
        const CImuSlotRow& slot_row = IMU_SLOT_ROWS[row];
        wxStaticText* label = new wxStaticText(this, slot_row.label_id, wxGetTranslation(slot_row.label));
        wxChoice* choice = new wxChoice(this, slot_row.choice_id);
        grid->Add(label, 0, cell, 5);
        grid->Add(choice, 0, cell, 5);
        // Stored by slot and not by row, so that loading and saving can use one index for control
        // and record. The roll row, row 3, lands in element 4.
        m_ch_label[slot_row.slot] = label;
        m_ch_choice[slot_row.slot] = choice;
        // Hidden rows still get their controls, because loading and saving run over all slots;
        // their channel assignments thus pass through the dialog.
        if (row >= NUM_SHOWN_SLOTS) {
            label->Hide();
            choice->Hide();
        }
    }
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
}

void CIMUSetupDialog::UpdateDialogWithData()
{
    if (!m_module)
        return;
    CDataModule& module = *m_module;
    // Edits go to this copy, so cancelling leaves the module's settings as they were.
    m_imu_settings = module.GetIMUSettings();
    m_cur_imu = 0;
    std::map<int, wxString> titles;
    {
        // The inner block ends the busy cursor as soon as the titles are collected.
        wxBusyCursor busy;
        module.GetChTitlesMap(titles);
    }
    for (wxChoice* choice : m_ch_choice) {
        choice->Clear();
        // "None" must stay at position 0: loading searches from position 1, and saving turns
        // position 0 into -1.
        choice->Append(_("None"));
        choice->SetSelection(0);
    }
    // Each list gets the same entries in the same order, so a position found in one holds for the
    // others; LoadIMUUnitValues relies on this.
    for (const auto& [index, title] : titles) {
        for (wxChoice* choice : m_ch_choice)
            CListEntryNumber::Append(choice, title, index);
    }
    // An empty set gets one default record, so that there is something to load and edit.
    if (m_imu_settings.m_imu_vector.empty())
        m_imu_settings.m_imu_vector.emplace_back();
    if (m_num_imu_spin) {
        m_num_imu_spin->SetValue(static_cast<int>(m_imu_settings.m_imu_vector.size()));
        FillImuSelection();
        // Selected before the load below, which takes the current IMU from this list.
        m_imu_sel_combo->SetSelection(0);
    }
    LoadIMUUnitValues();
}

void CIMUSetupDialog::FillImuSelection()
{
    if (!m_imu_sel_combo)
        return;
    m_imu_sel_combo->Clear();
    // The letter follows the record's index: 0 gives A, 2 gives C.
    for (size_t i = 0; i < m_imu_settings.m_imu_vector.size(); ++i)
        m_imu_sel_combo->Append(wxString(wxUniChar('A' + static_cast<int>(i))));
}

void CIMUSetupDialog::LoadIMUUnitValues()
{
    m_cur_imu = 0;
    if (m_imu_sel_combo) {
        const int selection = m_imu_sel_combo->GetSelection();
        if (selection >= 0 && selection < static_cast<int>(m_imu_sel_combo->GetCount()))
            m_cur_imu = selection;
    }
    if (m_cur_imu >= static_cast<int>(m_imu_settings.m_imu_vector.size()))
        return;
    const IMU_Setup& imu = m_imu_settings.m_imu_vector[static_cast<size_t>(m_cur_imu)];
    for (int slot = 0; slot < IMU_Setup::NUM_CHANNELS; ++slot) {
        // Unassigned slots need their own step, since the search below starts after "None".
        if (imu.m_channel_index[slot] == -1)
            m_ch_choice[slot]->SetSelection(0);
    }
    // The first list stands for all of them, so each entry's number is read only once. If channel
    // 7 is at position 3, every slot that holds 7 selects position 3; one channel may serve
    // several slots.
    const wxChoice& items = *m_ch_choice[0];
    for (unsigned position = 1; position < items.GetCount(); ++position) {
        const int index = CListEntryNumber::At(&items, static_cast<int>(position));
        for (int slot = 0; slot < IMU_Setup::NUM_CHANNELS; ++slot) {
            if (imu.m_channel_index[slot] == index)
                m_ch_choice[slot]->SetSelection(static_cast<int>(position));
        }
    }
    // The spin control takes whole numbers from 1 to 100: a stored 250 shows as 100, and
    // confirming the dialog then saves 100.
    m_max_acc_spin->SetValue(std::min(
        IMU_MAX_ACCELERATION, std::max(IMU_MIN_ACCELERATION, static_cast<int>(m_imu_settings.m_max_acceleration))));
}

void CIMUSetupDialog::SaveIMUUnitValues()
{
    // The current record may not exist yet, for example when the list is empty, so default records
    // are added up to it.
    while (static_cast<int>(m_imu_settings.m_imu_vector.size()) < m_cur_imu + 1)
        m_imu_settings.m_imu_vector.emplace_back();
    IMU_Setup& imu = m_imu_settings.m_imu_vector[static_cast<size_t>(m_cur_imu)];
    for (int slot = 0; slot < IMU_Setup::NUM_CHANNELS; ++slot) {
        const int position = m_ch_choice[slot]->GetSelection();
        // No selection (-1) and "None" (0) both become -1; other positions are turned into the
        // channel number kept with the entry, not saved as positions.
        imu.m_channel_index[slot] = position <= 0 ? -1 : CListEntryNumber::At(m_ch_choice[slot], position);
    }
    // One maximum holds for the whole settings, not for a single IMU.
    m_imu_settings.m_max_acceleration = m_max_acc_spin->GetValue();
}

void CIMUSetupDialog::GetDataFromDialog()
{
    // Without this save the edits still in the controls would be missing from the copy.
    SaveIMUUnitValues();
    if (m_module)
        m_module->GetIMUSettings() = m_imu_settings;
}

void CIMUSetupDialog::OnImuSelComboboxSelected(wxCommandEvent&)
{
    // The order matters: m_cur_imu still names the IMU whose values the controls show, and loading
    // then changes it to the new selection.
    SaveIMUUnitValues();
    LoadIMUUnitValues();
}

void CIMUSetupDialog::OnNumImuSpinctrlUpdated(wxSpinEvent&)
{
    if (!m_num_imu_spin)
        return;
    const int count = std::max(0, m_num_imu_spin->GetValue());
    // Shrinking drops records from the end, so going from 3 to 2 loses C; growing adds default
    // records.
    m_imu_settings.m_imu_vector.resize(static_cast<size_t>(count));
    FillImuSelection();
    if (m_cur_imu >= count)
        m_cur_imu = 0;
    m_imu_sel_combo->SetSelection(m_cur_imu);
}

bool CIMUSetupDialog::ShowForDisplay(CDataModule& module, wxWindow* parent)
{
    CIMUSetupDialog dialog(&module, parent, ID_CIMUSETUPDIALOG, _("IMUSetupDialog"), wxDefaultPosition,
                           wxSize(400, 300), SYMBOL_STYLE);
    dialog.UpdateDialogWithData();
    // On cancel the dialog and its working copy simply go out of scope, and nothing reaches the
    // module.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetDataFromDialog();
    return true;
}
