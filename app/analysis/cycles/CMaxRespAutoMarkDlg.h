// The set-up dialog of the peak-analysis automark.
#pragma once

#include "CZvoDialog.h"
#include "CAutoMarkData.h"

class CPlxDocument;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxTextCtrl;

// Sets up the peak-analysis automark over one channel: where marking begins and ends,
// how each window's start and stop are found, the peak's type and levels, the marks to
// place and the parameters to report. Measures nothing itself: the controls are filled
// from the document and read back as one automark settings record. GUI thread only.
class CMaxRespAutoMarkDlg : public CZvoDialog
{
public:
    static constexpr int DIALOG_ID = 16850;
    enum
    {
        ID_CHANNEL = 16851,
        ID_START_MARK = 16852,
        ID_STOP_MARK = 16853,
        ID_STARTING_INDEX = 16854,
        ID_MARK_MAXIMUM = 16855,
        ID_MARK_MINIMUM = 16856,
        ID_SELECTION_START = 16857,
        ID_START_TEXT = 16858,
        ID_START_OFFSET = 16859,
        ID_SELECTION_STOP = 16860,
        ID_STOP_TEXT = 16861,
        ID_STOP_OFFSET = 16862,
        ID_PEAK_TYPE = 16863,
        ID_USE_FIRST = 16865,
        ID_PULSE_WIDTH_LEVEL = 16866,
        ID_UPPER_LEVEL = 16867,
        ID_LOWER_LEVEL = 16868,
        ID_PARAMETER_LIST = 16694,
    };
    // The start-kind and stop-kind choices whose window ends need no text.
    static constexpr int BLOCK_START = 1;
    static constexpr int SELECTION_START = 4;

    CMaxRespAutoMarkDlg();
    CMaxRespAutoMarkDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void CreateControls() override;

    // Fills the channel, start, stop and parameter lists from the document; the other
    // controls keep what they hold. OK stays disabled while no channel can be chosen.
    void UpdateDialogWithData(CPlxDocument* document);
    // The record of the controls' choices.
    CAutoMarkData GetDataFromDialog() const;

    void OnMaxrespChComboboxSelected(wxCommandEvent& event);
    void OnMaxrespStartComboboxSelected(wxCommandEvent& event);
    void OnMaxrespStopComboboxSelected(wxCommandEvent& event);
    // Show the start (stop) text field unless its choice needs no text.
    void OnSelStartComboboxSelected(wxCommandEvent& event);
    void OnSelStopComboboxSelected(wxCommandEvent& event);

    wxComboBox* m_channel_combo = nullptr;
    wxComboBox* m_start_mark_combo = nullptr;
    wxComboBox* m_stop_mark_combo = nullptr;
    wxSpinCtrl* m_starting_index_spin = nullptr;
    wxCheckBox* m_mark_maximum_check = nullptr;
    wxCheckBox* m_mark_minimum_check = nullptr;
    wxListBox* m_parameter_list = nullptr;
    wxComboBox* m_selection_start_combo = nullptr;
    wxTextCtrl* m_start_text = nullptr;
    wxSpinCtrlDouble* m_start_offset_spin = nullptr;
    wxComboBox* m_selection_stop_combo = nullptr;
    wxTextCtrl* m_stop_text = nullptr;
    wxSpinCtrlDouble* m_stop_offset_spin = nullptr;
    wxComboBox* m_peak_type_combo = nullptr;
    wxSpinCtrl* m_use_first_spin = nullptr;
    wxSpinCtrl* m_pulse_width_spin = nullptr;
    wxSpinCtrl* m_upper_level_spin = nullptr;
    wxSpinCtrl* m_lower_level_spin = nullptr;

private:
    // The general and selection set-up groups and the peak group, into the sizer.
    void CreateGeneralGroups(wxSizer* top);
    void CreateSelectionGroup(wxSizer* top);
    void CreatePeakGroup(wxSizer* top);
    void ShowText(wxTextCtrl* text, bool needs_text);

    wxDECLARE_DYNAMIC_CLASS(CMaxRespAutoMarkDlg);
    wxDECLARE_EVENT_TABLE();
};
