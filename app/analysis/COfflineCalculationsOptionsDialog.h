// The choice of the shown result columns and of the time display of an analysis dialog.
#pragma once

#include "CZvoDialog.h"
#include "COfflineCalcData.h"

#include <wx/string.h>

#include <bitset>

class wxComboBox;
class wxListBox;

// Edits a copy of a column mask: list entry k stands for bit k + 1, the time choice for
// bit 255. The caller shows it modally, calls UpdateSelection after OK and reads
// m_selection. Modal, GUI thread only.
class COfflineCalculationsOptionsDialog : public CZvoDialog
{
public:
    using Mask = std::bitset<COfflineCalcData::NUM_COLUMN_BITS>;
    static constexpr int ID_PARAMETER_LIST = 10448;
    static constexpr int ID_TIME_CHOICE = 10537;

    COfflineCalculationsOptionsDialog();
    // labels: the first of count catalog labels, whose entry 0 is not offered; the mask is
    // copied.
    COfflineCalculationsOptionsDialog(wxWindow* parent, const wxString* labels, int count, const Mask& mask, int id,
                                      const wxString& caption, const wxPoint& pos, const wxSize& size, long style);

    void CreateControls() override;
    // Bit 0, a bit per selected entry and the time choice's bit 255.
    void UpdateSelection();

    wxListBox* m_parameter_list = nullptr;
    const wxString* m_labels = nullptr;
    wxComboBox* m_time_choice = nullptr;
    Mask m_selection;
    int m_num_labels = 0;

    wxDECLARE_DYNAMIC_CLASS(COfflineCalculationsOptionsDialog);
};
