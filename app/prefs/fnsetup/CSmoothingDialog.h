// Set-up of a smoothing channel: a moving average or a Savitsky-Golay smoothing or
// derivative over a window centred on each sample.
#pragma once

#include "CZvoDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class CCompChannelSettings;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;

// Edits param1 (the polynomial order of a Savitsky-Golay kind), param3 (the window, 2 x the
// points on each side + 1) and param4 (the kind, 0 to 4; kind k > 0 is the derivative of
// order k - 1). OK refuses a Savitsky-Golay window the filter cannot be designed for.
class CSmoothingDialog : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CSmoothingDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CSMOOTHINGDIALOG = 16566,
        ID_SMOOTH_TYPE_COMBOBOX = 16567,
        ID_SMOOTH_ORDER_LABEL = 16568,
        ID_SMOOTH_ORDER_SPINCTRL = 16569,
        ID_SMOOTH_POINTS_SPINCTRL = 16570,
    };
    static constexpr int NUM_KINDS = 5;
    static constexpr int MIN_ORDER = 2;
    static constexpr int MAX_ORDER = 6;
    static constexpr int MAX_POINTS = 10000;
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;

    CSmoothingDialog();
    CSmoothingDialog(wxWindow* parent, wxWindowID id = ID_CSMOOTHINGDIALOG,
                     const wxString& caption = _("Smoothing Dialog"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300), long style = SYMBOL_STYLE);

    void CreateControls() override;

    // Shows the record; the record itself is not changed.
    void SetDialogParameters(CCompChannelSettings* record);
    void GetCompChSettingsFromDialog(CCompChannelSettings* record);
    // Refuses, with a message, a Savitsky-Golay kind whose order is above twice the points
    // on each side or below the order of its derivative; OK keeps the dialog open then.
    bool Validate() override;
    // The message of that refusal.
    static wxString RefusalText();

    void OnSmoothTypeComboboxSelected(wxCommandEvent& event);

    wxComboBox* m_type_combo = nullptr;
    wxSpinCtrl* m_order_spin = nullptr;
    wxSpinCtrl* m_points_spin = nullptr;
    wxStaticText* m_order_label = nullptr;

private:
    void ShowOrder(bool shown);
};
