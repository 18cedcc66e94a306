// The two amplitude limits of a channel's valid range, before the program marks the
// stretches outside them as artifacts.
#pragma once

#include "CZvoDialog.h"
#include <wx/intl.h>

class wxSpinCtrlDouble;

// Lower limit, "< Valid  Amplitude <", upper limit, over OK and Cancel. The opener presets
// the limits, shows it modally and reads them back after OK.
class CArtifactMarkingDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CArtifactMarkingDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ARTIFACT_MARKING_DIALOG = 10663,
        ID_UPPER_LIMIT = 10452,
        ID_LOWER_LIMIT = 10453,
        ID_VALID_AMPLITUDE_TEXT = 10449,
    };

    // Decimals the limits show and keep.
    static constexpr unsigned ARTIFACT_LIMIT_DIGITS = 6;

    CArtifactMarkingDialog();
    CArtifactMarkingDialog(wxWindow* parent, wxWindowID id = ID_ARTIFACT_MARKING_DIALOG,
                           const wxString& caption = _("Artifact Marking Dialog"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Both controls get one range symmetric about 0 that holds twice either limit and the
    // lower control's present range; then they show the limits. 0.
    int SetArtifactLimits(const float& upper, const float& lower);
    // The controls' values in single precision. 0.
    int GetArtifactLimits(float& upper, float& lower);

    wxSpinCtrlDouble* m_lower_limit = nullptr;
    wxSpinCtrlDouble* m_upper_limit = nullptr;
};
