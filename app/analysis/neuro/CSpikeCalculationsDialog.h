// The spikes of a nerve or unit recording.
#pragma once

#include "CNotBuiltCalculationsDialog.h"

#include <wx/intl.h>

// Analysis type 13: the spikes of a nerve or unit recording. The window's id, title, settings record and slot are
// real; its module says that it is not built yet.
class CSpikeCalculationsDialog : public CNotBuiltCalculationsDialog
{
public:
    static constexpr int ANALYSIS_TYPE = 13;
    static constexpr int DIALOG_ID = FIRST_DIALOG_ID + ANALYSIS_TYPE;

    CSpikeCalculationsDialog(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                             long style)
        : CNotBuiltCalculationsDialog(ANALYSIS_TYPE, _("Spike analysis"), _("Spike Calculations : "))
    {
        Create(parent, id, caption, pos, size, style);
    }
};
