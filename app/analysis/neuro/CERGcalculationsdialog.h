// The electroretinogram window.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 8: the waves of an electroretinogram. The one analysis window that runs
// modally: its id lies outside the range of the modeless windows, so closing it stores
// nothing and empties no slot; the launcher stores the record on OK. Its module says that
// it is not built yet.
class CERGcalculationsdialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 8;
    static constexpr int DIALOG_ID = 10038;

    CERGcalculationsdialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                           long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Electroretinogram analysis"), _("ERG Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
