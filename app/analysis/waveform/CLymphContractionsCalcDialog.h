// The contractions of a lymphatic vessel's diameter trace.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 12: the contractions of a lymphatic vessel's diameter trace. The window's id, title, settings record
// and slot are real; its module says that it is not built yet.
class CLymphContractionsCalcDialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 12;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CLymphContractionsCalcDialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Lymphatic contractions analysis"), _("LC Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
