// Set-up of a template-match channel: a stretch of the source's displayed waveform as the
// template and the tolerance band around it.
#pragma once

#include "CTemplateBand.h"
#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

#include <deque>

class CCompChannelSettings;
class CDisplayChannel;
class CZvoBaseChart;
class wxButton;
class wxComboBox;
class wxSpinCtrl;
class wxSpinCtrlDouble;
class wxSpinDoubleEvent;
class wxStaticBoxSizer;

// Edits the subtype (tolerance type: 0 fixed, 1 variable), param1 (the fixed tolerance v),
// param2 (N) and the 3N extra parameters (template, high curve, low curve). The template is
// taken from the display points between the data graph's cursors; in fixed mode the band is
// template +/- v, written when a template is made and on OK; in variable mode one curve at a
// time is moved as a block or by a Gaussian freehand drag on the template graph. The
// vertical scale is the source display channel's range.
class CTemplateDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CTemplateDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CTEMPLATEDIALOG = 16869,
        ID_TEMPLATE_DATA_GRAPH = 16456,
        ID_TEMPLATE_CREATE_BUTTON = 16870,
        ID_TEMPLATE_HIGH_BOX = 16871,
        ID_TEMPLATE_LOW_BOX = 16872,
        ID_TEMPLATE_TOLERANCE_TYPE = 16873,
        ID_TEMPLATE_FIXED_TOLERANCE = 16874,
        ID_TEMPLATE_HIGH_MODE = 16875,
        ID_TEMPLATE_HIGH_WIDTH = 16876,
        ID_TEMPLATE_LOW_MODE = 16877,
        ID_TEMPLATE_LOW_WIDTH = 16878,
        ID_TEMPLATE_GRAPH = 16879,
    };
    // The curve modes of the two mode lists.
    enum
    {
        LOCK_CURVE = 0,
        BLOCK_MOVE = 1,
        FREEHAND_MOVE = 2,
        RESET_CURVE = 3,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CTemplateDialog();
    CTemplateDialog(wxWindow* parent, wxWindowID id = ID_CTEMPLATEDIALOG,
                    const wxString& caption = _("Template Match Dialog"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(700, 400), long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CCompChannelSettings* settings, CDisplayChannel* channel);
    void GetCompChSettingsFromDialog(CCompChannelSettings* settings);
    void ToleranceTypeChanged();
    // At most one curve movable: a moving high curve locks the low one, and the other way
    // round; the freehand width shows for a freehand curve only.
    void UpdateThresholdSizers();
    void UpdateTemplateGraph();

    void OnToleranceTypeChanged(wxCommandEvent& event);
    void OnFixedToleranceSpinctrlUpdated(wxSpinDoubleEvent& event);
    void OnHighToleranceComboboxSelected(wxCommandEvent& event);
    void OnLowToleranceComboboxSelected(wxCommandEvent& event);
    void OnThresholdMoved(wxCommandEvent& event);
    void OnTemplateChanged(wxCommandEvent& event);

    const CTemplateBand& Band() const { return m_band; }

    CDisplayChannel* m_display_channel = nullptr;
    int m_tolerance_type = 0;
    double m_ymax = 0;
    double m_ymin = 0;
    CZvoBaseChart* m_data_chart = nullptr;
    wxButton* m_create_button = nullptr;
    wxComboBox* m_tolerance_type_combo = nullptr;
    wxSpinCtrlDouble* m_fixed_tolerance_spin = nullptr;
    wxStaticBoxSizer* m_high_box = nullptr;
    wxComboBox* m_high_mode_combo = nullptr;
    wxSpinCtrl* m_high_width_spin = nullptr;
    wxStaticBoxSizer* m_low_box = nullptr;
    wxComboBox* m_low_mode_combo = nullptr;
    wxSpinCtrl* m_low_width_spin = nullptr;
    CZvoBaseChart* m_template_chart = nullptr;

private:
    wxStaticBoxSizer* CurveBox(int box_id, const wxString& title, int mode_id, int width_id, wxComboBox*& mode,
                               wxSpinCtrl*& width);
    // "Reset curve" asked and answered, or the other curve locked by a move.
    void CurveModeChosen(CTemplateBand::Curve curve, wxComboBox* mode, wxComboBox* other);
    bool FixedMode() const { return m_tolerance_type == 0; }

    CTemplateBand m_band;
    std::deque<float> m_template_trace;
    std::deque<float> m_high_trace;
    std::deque<float> m_low_trace;
};
