// The transients of a calcium signal.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 6: the transients of a calcium signal. The window's id, title, settings record and slot are
// real; its module says that it is not built yet.
class CCAcalculationsdialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 6;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CCAcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                          long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Calcium transient analysis"), _("CA Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
