// Set-up of a FIR filter channel: window, order and the two cut-offs, with a preview of the
// magnitude response they design.
#pragma once

#include "CCompChannelSettings.h"
#include "CZvoDialog.h"

#include <wx/translation.h>

#include <vector>

class CZvoBaseChart;
class wxComboBox;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticText;

// Edits param1 (the high cut-off, Hz: the low-pass edge), param2 (the low cut-off: the
// high-pass edge), param3 (the order in taps; the design takes the next odd number) and
// param4 (the window). The kind of filter follows from the two cut-offs alone. Every change
// raises the order to what the cut-offs need and redraws the preview: the gain from 0 Hz to
// half the sampling speed as a filled area, 0 dB at 90 % of the height and 10 dB per tenth,
// with one cursor per cut-off that can be dragged (cursor 1 past cursor 2 designs a
// band-stop). The record is only written on OK.
class CFilterDlg : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CFilterDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CFILTERDLG = 16556,
        ID_FILTER_LOW_FREQ_SPINCTRL = 16553,
        ID_FILTER_HIGH_FREQ_SPINCTRL = 16555,
        ID_FILTER_GRAPH = 16456,
        ID_FILTER_TYPE_COMBOBOX = 16557,
        ID_FILTER_ORDER_SPINCTRL = 16558,
        ID_FILTER_LEFT_FREQ_LABEL = 16559,
        ID_FILTER_MIDDLE_FREQ_LABEL = 16560,
        ID_FILTER_RIGHT_FREQ_LABEL = 16561,
    };
    static constexpr long SYMBOL_STYLE = wxDEFAULT_DIALOG_STYLE;
    static constexpr int NUM_WINDOWS = 6;
    static constexpr int MIN_ORDER = 5;
    static constexpr int MAX_ORDER = 5001;
    // The most taps the preview designs: 2^20 - 1 keeps its transform at 2^20 points and
    // the preview at 2^19 values, whatever order very low cut-offs would ask for.
    static constexpr int MAX_PREVIEW_TAPS = (1 << 20) - 1;

    CFilterDlg();
    CFilterDlg(wxWindow* parent, wxWindowID id = ID_CFILTERDLG, const wxString& caption = _("Filter Setup Dialog"),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
               long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CCompChannelSettings* record);
    void GetCompChSettingsFromDialog(CCompChannelSettings* record);
    // The copy designed from the fields and the cut-offs held, the order raised to what
    // they need, and the preview and its cursors drawn again.
    void UpdateGraph();

    void OnFilterTypeComboboxSelected(wxCommandEvent& event);
    void OnFilterLowFreqSpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnFilterOrderSpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnFilterHighFreqSpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnCursorsChange(wxCommandEvent& event);

    // The taps the cut-offs need at the sampling speed: the speed over each cut-off above 0
    // plus one, truncated, the larger of the two; 0 without a cut-off above 0.
    static double MinimumOrder(double speed, double low, double high);

    const std::vector<float>& Response() const { return m_filter_response; }
    const CCompChannelSettings& Design() const { return m_comp_settings; }

    wxComboBox* m_window_combo = nullptr;
    wxSpinCtrlDouble* m_low_spin = nullptr;
    wxSpinCtrlDouble* m_order_spin = nullptr;
    wxSpinCtrlDouble* m_high_spin = nullptr;
    wxStaticText* m_left_label = nullptr;
    wxStaticText* m_middle_label = nullptr;
    wxStaticText* m_right_label = nullptr;
    CZvoBaseChart* m_chart = nullptr;

private:
    int SelectedWindow() const;
    // The preview of the copy's design into m_filter_response; its number of values.
    int DesignPreview();

    std::vector<float> m_filter_response;
    double m_low_freq = 0;
    double m_high_freq = 0;
    double m_nyquist_freq = 0;
    CCompChannelSettings m_comp_settings;
};
