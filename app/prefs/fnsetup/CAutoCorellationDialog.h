// Set-up of an autocorrelation channel: the template cut from the source's displayed points
// between two cursors.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CCompChannelSettings;
class CZvoBaseChart;

// Shows the caller's points (fractions of the source's display range, which the caller
// keeps alive while the dialog exists) with two cursors at 30 % and 60 %; OK stores the
// points from the left cursor up to, not including, the right one, in the channel's units
// (point x scale + offset), as the record's extra parameters. Without points the chart is
// hidden and OK keeps the template.
class CAutoCorellationDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CAutoCorellationDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CAUTOCORELLATIONDIALOG = 12971,
        ID_AUTOCORRELATION_GRAPH = 16456,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CAutoCorellationDialog();
    CAutoCorellationDialog(wxWindow* parent, wxWindowID id = ID_CAUTOCORELLATIONDIALOG,
                           const wxString& caption = _("AutoCorrelation Dialog"),
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = SYMBOL_STYLE);

    void CreateControls() override;

    void SetDialogParameters(CCompChannelSettings* settings, float* data, int count, float scale, float offset);
    void GetCompChSettingsFromDialog(CCompChannelSettings* settings);

    CZvoBaseChart* m_chart = nullptr;
    float* m_data = nullptr;
    int m_num_points = 0;
    float m_scale = 1;
    float m_offset = 0;
};
