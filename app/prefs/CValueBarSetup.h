// The set-up step the online value bars share.
#pragma once

#include <wx/string.h>

class wxWindow;

// A bar's set-up with rebuild_only true rebuilds its value grid from the stored settings;
// the bars keep no grid yet, so that step always succeeds. With false the bar's set-up
// dialog would open first: it reports that it is not built yet and answers false, so the
// bar stays hidden. Every call leaves a trace line naming the bar's operation. GUI thread
// only.
class CValueBarSetup
{
public:
    CValueBarSetup() = delete;
    // `operation` is the qualified name, for example "CBPBarPanel::SetupBPBar"; `label`
    // names the dialog in the report.
    static bool Run(wxWindow* bar, const wxString& operation, const wxString& label, bool rebuild_only);
};
