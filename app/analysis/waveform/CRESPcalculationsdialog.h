// The breaths of a flow or volume trace.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 9: the breaths of a flow or volume trace. The window's id, title, settings record and slot are
// real; its module says that it is not built yet.
class CRESPcalculationsdialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 9;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CRESPcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                            long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Respiratory analysis"), _("Respiratory Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
