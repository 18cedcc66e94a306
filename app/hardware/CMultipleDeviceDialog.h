// The choice of several emulated units, in their order of use.
#pragma once

#include "CZvoDialog.h"

#include <vector>

class wxComboBox;

// Four read-only choosers of the models 7 to 29: the first always names a model, the
// other three may say "None", and the first "None" ends the list. The dialog has only
// "&OK": closing it, or Escape, ends it as OK does.
class CMultipleDeviceDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CMultipleDeviceDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_MULTIPLE_DEVICE_DIALOG = 16889,
        ID_MODEL_CHOOSER_1 = 16890,
        ID_MODEL_CHOOSER_2 = 16891,
        ID_MODEL_CHOOSER_3 = 16892,
        ID_MODEL_CHOOSER_4 = 16893,
    };

    CMultipleDeviceDialog();
    CMultipleDeviceDialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style);

    // True, always; the dialog takes the size its contents need and stands centred.
    void CreateControls() override;
    // The model numbers chosen, master first: one to four, repeats kept.
    std::vector<int> GetSelectedModels();

    wxComboBox* m_model_chooser1 = nullptr;
    wxComboBox* m_model_chooser2 = nullptr;
    wxComboBox* m_model_chooser3 = nullptr;
    wxComboBox* m_model_chooser4 = nullptr;
    // Entry i of a chooser stands for model m_first_model_number + i; the entry at
    // m_num_model_entries is "None".
    int m_first_model_number = 7;
    int m_num_model_entries = 23;
    std::vector<int> m_selected_models;
};
