// The pressure-volume loops of a ventricle.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 0: the pressure-volume loops of a ventricle. The window's id, title, settings record and slot are
// real; its module says that it is not built yet.
class CPVLoopCalculationsDialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 0;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CPVLoopCalculationsDialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                              long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Pressure-volume loop analysis"), _("PV Loop Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
