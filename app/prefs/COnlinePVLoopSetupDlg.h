// Set-up of the online pressure-volume loop and blood-pressure calculations.
#pragma once

#include "COnlineSetupDialog.h"

#include <wx/translation.h>

class CCompChannelSettings;
struct COnlineAveraging;
class CPlxDocument;
class CZvoOnlineCalcData;
class wxChoice;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;

// The input channels, the two cycle thresholds set with two horizontal cursors over a
// preview of the pressure channel, the averaging over cycles or a time, the outputs the
// value bar shows and where each new row goes. Online index 1 is the pressure-volume loop;
// 2 to 9 are the blood-pressure bars, which have no volume channel and offer their own
// outputs. The dialog reads the data module's record and writes a record it is handed
// (the caller's copy), so nothing changes until the caller takes the copy over. OK is
// refused for an averaging of no cycles or no time and for "Export to File" without a file.
class COnlinePVLoopSetupDlg : public COnlineSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(COnlinePVLoopSetupDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PERCENT_RADIO = 16452,
        ID_ABSOLUTE_RADIO = 16453,
        ID_PV_P_COMBOBOX = 16899,
        ID_PV_V_COMBOBOX = 16900,
        ID_PREVIEW_CHART = 16921,
        ID_DIALOG = 16928,
        ID_CALCULATIONS_LIST = 16929,
        ID_REDIRECT_COMBOBOX = 16932,
        ID_EXPORT_FILE_TEXT = 16933,
        ID_EXPORT_FILE_BUTTON = 16934,
        ID_PV_AVERAGE_CHOICE = 16935,
        ID_PV_AVERAGE_COUNT = 16936,
        ID_PV_MINUTES_LABEL = 16937,
        ID_PV_SECONDS = 16938,
        ID_PV_SECONDS_LABEL = 16939,
    };
    static constexpr long SYMBOL_STYLE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER;
    static constexpr int NUM_PVLOOP_OUTPUTS = 20;
    static constexpr int NUM_BP_OUTPUTS = 17;

    COnlinePVLoopSetupDlg();
    COnlinePVLoopSetupDlg(wxWindow* parent, wxWindowID id = ID_DIALOG,
                          const wxString& caption = _("Online Calculation Setup"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 600),
                          long style = SYMBOL_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = _("Online Calculation Setup"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 600),
                long style = SYMBOL_STYLE);
    void CreateControls() override;

    void SetupDialogParameters(CPlxDocument* document, int online_index);
    void GetDataFromDialog(CZvoOnlineCalcData* record, CCompChannelSettings* settings);
    // Refills the preview from the selected pressure channel.
    void OnChChanged();
    bool Validate() override;

    void OnPvPComboboxSelected(wxCommandEvent& event);
    void OnPvVComboboxSelected(wxCommandEvent& event);
    void OnPvAverageChoice1Selected(wxCommandEvent& event);

    bool IsBloodPressure() const { return m_online_index >= 2; }

    wxComboBox* m_pressure_channel = nullptr;
    wxStaticText* m_volume_label = nullptr;
    wxComboBox* m_volume_channel = nullptr;
    wxChoice* m_average_mode = nullptr;
    wxSpinCtrl* m_average_count = nullptr;
    wxStaticText* m_minutes_label = nullptr;
    wxSpinCtrl* m_average_seconds = nullptr;
    wxStaticText* m_seconds_label = nullptr;

protected:
    wxString ExportFileName() const override;

private:
    void ShowAveraging(bool cycles);
    // The averaging the mode, count and seconds fields show.
    COnlineAveraging ChosenAveraging() const;
};
