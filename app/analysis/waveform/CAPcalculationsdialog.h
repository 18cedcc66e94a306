// The action potentials of a membrane potential trace.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 7: the action potentials of a membrane potential trace. The window's id, title, settings record and
// slot are real; its module says that it is not built yet.
class CAPcalculationsdialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 7;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CAPcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Action potential analysis"), _("AP Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
