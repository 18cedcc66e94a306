// Set-up of a power channel: the band whose spectral power the channel gives, and the
// frequency resolution that fixes its analysis window.
#pragma once

#include "CZvoDialog.h"

#include <wx/arrstr.h>
#include <wx/translation.h>

#include <vector>

class CCompChannelSettings;
class CZvoBaseChart;
class wxComboBox;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticText;

// Edits param1 (the high cut-off, Hz), param2 (the low cut-off) and param4 (the resolution
// index, CPowerBandGrid); param3, the analysis window in samples, is the computation's.
// Every change puts both cut-offs on the grid of the resolution, in order and at least one
// step apart, and the preview shows the band from 0 to half the sampling speed as a filled
// area with its two edges as cursors that can be dragged. OK stores edges between 0 and
// half the sampling speed.
class CPowerDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CPowerDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CPOWERDLG = 16551,
        ID_POWER_FREQ_RESOLUTION_COMBOBOX = 16552,
        ID_FILTER_LOW_FREQ_SPINCTRL = 16553,
        ID_POWER_TIME_WINDOW_LABEL = 16554,
        ID_FILTER_HIGH_FREQ_SPINCTRL = 16555,
        ID_POWER_GRAPH = 16556,
        ID_POWER_MIDDLE_FREQ_LABEL = 16557,
        ID_POWER_MAX_FREQ_LABEL = 16558,
    };
    static constexpr long SYMBOL_STYLE = wxDEFAULT_DIALOG_STYLE;

    CPowerDlg();
    CPowerDlg(wxWindow* parent, wxWindowID id = ID_CPOWERDLG, const wxString& caption = _("Power Setup Dialog"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    // The labels of the analysis windows of the four resolutions, translated once.
    static const wxArrayString& TimeWindowStrings();

    void SetDialogParameters(CCompChannelSettings* record);
    void GetCompChSettingsFromDialog(CCompChannelSettings* record);
    // The cut-offs on the grid, the controls and the preview.
    void UpdateGraph();

    void OnPowerFreqResolutionComboboxSelected(wxCommandEvent& event);
    void OnFilterLowFreqSpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnFilterHighFreqSpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnCursorsChange(wxCommandEvent& event);

    double LowCutoff() const { return m_low_cutoff; }
    double HighCutoff() const { return m_high_cutoff; }
    double MaxFrequency() const { return m_max_frequency; }
    int ResolutionIndex() const { return m_resolution_index; }
    // The band as the preview draws it, one value per tenth of a hertz.
    const std::vector<float>& Preview() const { return m_preview; }

    wxComboBox* m_resolution_combo = nullptr;
    wxSpinCtrlDouble* m_low_spin = nullptr;
    wxSpinCtrlDouble* m_high_spin = nullptr;
    wxStaticText* m_time_window_label = nullptr;
    wxStaticText* m_middle_label = nullptr;
    wxStaticText* m_max_label = nullptr;
    CZvoBaseChart* m_chart = nullptr;

private:
    // The cut-offs as the spin controls show them, held in their ranges.
    void ShowCutoffs();
    // The band from point a to b − 1 of n, as ranges of 0 and 1.
    void FillPreview(int64_t n, int64_t a, int64_t b);

    // The chart reads the band in place: it lives as long as the dialog.
    std::vector<float> m_preview;
    double m_low_cutoff = 0;
    double m_high_cutoff = 0;
    double m_max_frequency = 0;
    int m_resolution_index = 0;
    float m_steps_per_hertz = 1.0f;
};
