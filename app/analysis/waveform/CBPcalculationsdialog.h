// The cycles of a blood pressure trace.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 1: the cycles of a blood pressure trace. The window's id, title, settings record and slot are
// real; its module says that it is not built yet.
class CBPcalculationsdialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 1;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CBPcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Blood pressure analysis"), _("BP Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
