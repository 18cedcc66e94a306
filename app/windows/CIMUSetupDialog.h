// The dialog that assigns recorded channels to an inertial measurement unit.
#pragma once

#include "CZvoDialog.h"
#include "CIMUSettings.h"
#include "DialogStyles.h"

#include <wx/string.h>

class CDataModule;

class wxChoice;
class wxComboBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

// Edits a working copy of the document's IMU settings: the first IMU's nine channel slots
// (the three acceleration rows shown, roll, pitch, yaw and the magnetic rows kept in step
// but hidden) and the maximum acceleration. Only GetDataFromDialog, after OK, writes the
// copy back into the data module, whole.
class CIMUSetupDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CIMUSetupDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CIMUSETUPDIALOG = 10000,
        ID_MAX_ACC_SPINCTRL = 10001,
        ID_IMU_SEL_COMBOBOX = 10002,
        ID_X_ACC_CHOICE = 10003,
        ID_Y_ACC_CHOICE = 10004,
        ID_Z_ACC_CHOICE = 10005,
        ID_PITCH_CHOICE = 10006,
        ID_ROLL_CHOICE = 10007,
        ID_YAW_CHOICE = 10008,
        ID_X_MAG_CHOICE = 10009,
        ID_Y_MAG_CHOICE = 10010,
        ID_Z_MAG_CHOICE = 10011,
        ID_X_ACC_LABEL = 10013,
        ID_Y_ACC_LABEL = 10014,
        ID_Z_ACC_LABEL = 10015,
        ID_PITCH_LABEL = 10016,
        ID_ROLL_LABEL = 10017,
        ID_YAW_LABEL = 10018,
        ID_X_MAG_LABEL = 10019,
        ID_Y_MAG_LABEL = 10020,
        ID_Z_MAG_LABEL = 10021,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_TAB_DIALOG_STYLE;
    // Rows of the channel slots the dialog shows: the three acceleration channels.
    static constexpr int NUM_SHOWN_SLOTS = 3;

    CIMUSetupDialog();
    // The dialog edits the IMU settings of the module; without one it shows empty
    // lists and writes nothing.
    CIMUSetupDialog(CDataModule* module, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                    const wxSize& size, long style);
    ~CIMUSetupDialog() override;

    void CreateControls() override;

    // The document's IMU settings and channel list into the controls; call once, before
    // showing.
    void UpdateDialogWithData();
    // The controls into the working copy, which then replaces the data module's IMU
    // settings; call only after OK.
    void GetDataFromDialog();
    void LoadIMUUnitValues();
    void SaveIMUUnitValues();

    void OnImuSelComboboxSelected(wxCommandEvent& event);
    void OnNumImuSpinctrlUpdated(wxSpinEvent& event);

    // The set-up as the IMU view runs it: the dialog over the parent, filled, shown
    // modally and, after OK, written back; true when the user confirmed.
    static bool ShowForDisplay(CDataModule& module, wxWindow* parent);

    wxSpinCtrl* m_num_imu_spin = nullptr;
    wxSpinCtrl* m_max_acc_spin = nullptr;
    wxComboBox* m_imu_sel_combo = nullptr;
    wxChoice* m_ch_choice[IMU_Setup::NUM_CHANNELS] = {};
    wxStaticText* m_ch_label[IMU_Setup::NUM_CHANNELS] = {};
    int m_cur_imu = 0;
    CIMUSettings m_imu_settings;

private:
    CDataModule* m_module = nullptr;

    // The letter items A, B, ... of the IMU selection list, one per IMU.
    void FillImuSelection();
};
