// Event-related potentials averaged over marked segments.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 10: event-related potentials averaged over marked segments. The window's id, title, settings record and
// slot are real; its module says that it is not built yet.
class CERPCalculationDialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 10;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CERPCalculationDialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("ERP analysis"), _("ERP Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
