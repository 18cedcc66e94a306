// Set-up of a channel math channel: an expression over up to eight source channels and the
// time, with the channel's title and units.
#pragma once

#include "CExpressionSetupDialog.h"
#include "DialogStyles.h"

#include <wx/translation.h>

class wxComboBox;
class wxTextCtrl;

// The letters are fixed slots: A to D are ch1 to ch4, E to H the first four EXTRA_PARAM
// values (all four showing ch1 while the record holds fewer), T the time in the block in
// seconds. The expression must pass the expression parser over A to H and T before OK is
// accepted. Filled from and written back into computed channel j of the caller's
// acquisition settings; only the channels before this one are offered, and a list left
// without a selection keeps the stored source.
class CArithmeticSetupDlg : public CExpressionSetupDialog
{
    wxDECLARE_DYNAMIC_CLASS(CArithmeticSetupDlg);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_CARITHMETICSETUPDLG = 16481,
        // Lists A to H at + k.
        ID_MATH_CHANNEL_COMBOBOX = 16482,
        ID_MATH_TITLE_TEXTCTRL = 16490,
        ID_MATH_FN_TEXTCTRL = 16491,
        ID_MATH_UNITS_TEXTCTRL = 16492,
        ID_MATH_CHECK_BUTTON = 16493,
        // The letter, time and keypad keys, consecutive from here.
        ID_MATH_FIRST_KEY = 16500,
    };
    static constexpr long SYMBOL_STYLE = RESIZABLE_DIALOG_STYLE;
    static constexpr int NUM_LETTERS = 8;
    // Lists E to H: the first four extra parameters.
    static constexpr int NUM_EXTRA_LETTERS = 4;

    CArithmeticSetupDlg();
    CArithmeticSetupDlg(wxWindow* parent, wxWindowID id = ID_CARITHMETICSETUPDLG,
                        const wxString& caption = _("Channel Math Setup Dialog"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = SYMBOL_STYLE);

    void CreateControls() override;

    // The expression's selection (or, without one, its caret) replaced with the text.
    void OnEditFn(const wxString& text);

    wxComboBox* m_channel_combo[NUM_LETTERS] = {};
    wxTextCtrl* m_fn_text = nullptr;

protected:
    // Lists A to H.
    void ShowEntry(const CCompChannelSettings& entry, const std::map<int, wxString>& titles) override;
    void StoreEntry(CCompChannelSettings& entry) override;
    wxTextCtrl* ExpressionField() const override;
    // The program's parser over A to H and T.
    int ParseExpression(const wxString& expression) override;

private:
    // The letter key and its list, in a grid cell pair.
    void AddLetterRow(wxSizer* grid, int letter);
    // What lists E to H stand for in the record as filled: the first four extra
    // parameters, or ch1 four times.
    double m_shown_extra[NUM_EXTRA_LETTERS] = {-1, -1, -1, -1};
};
