// The settings of the EEG segment export: channel, start, duration and mark prefixes.
#pragma once

#include "CSegmentExportData.h"
#include "CZvoDialog.h"

#include <wx/string.h>

#include <map>

class wxComboBox;
class wxSpinCtrlDouble;
class wxTextCtrl;

// Edits a copy of the data module's segment settings: the caller fills it with
// SendDataToDialog, shows it modally and after OK takes GetDataFromDialog, which the
// export stores back. Validates nothing beyond its spin ranges. GUI thread only.
class CSegmentsExportDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSegmentsExportDialog);

public:
    enum
    {
        DIALOG_ID = 10000,
        ID_CH_COMBO = 10001,
        ID_START_COMBO = 10002,
        ID_START_MARK_TEXT = 10003,
        ID_START_SPIN = 10004,
        ID_DURATION_SPIN = 10005,
        ID_SKIP_MARK_TEXT = 10006,
    };

    CSegmentsExportDialog() { Init(); }
    CSegmentsExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void Init();

    // The channels in mapped-index order and the settings into the controls; the stored
    // channel is selected, or the first one when it is not among the titles.
    void SendDataToDialog(std::map<int, wxString>& titles, CSegmentExportData& settings);
    // The controls into the dialog's copy, which it returns.
    CSegmentExportData& GetDataFromDialog();

    wxComboBox* m_ch_combo = nullptr;
    wxComboBox* m_start_combo = nullptr;
    wxTextCtrl* m_start_mark_text = nullptr;
    wxSpinCtrlDouble* m_start_spin = nullptr;
    wxSpinCtrlDouble* m_duration_spin = nullptr;
    wxTextCtrl* m_skip_mark_text = nullptr;
    CSegmentExportData m_data;

private:
    void CreateControls() override;
};
