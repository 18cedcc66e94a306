/*
 * Writes the trace line before choosing a branch, with rebuild_only as 1 or 0, for example
 * "CBPBarPanel::SetupBPBar(1)".
 */
#include "CValueBarSetup.h"

#include "CNotBuiltReport.h"
#include "CTraceLog.h"

bool CValueBarSetup::Run(wxWindow* bar, const wxString& operation, const wxString& label, bool rebuild_only)
{
    CTraceLog::Append(wxString::Format(wxT("%s(%d)\n"), operation, rebuild_only ? 1 : 0));
    if (rebuild_only)
        return true;
    CNotBuiltReport::Report(bar, operation, label, true);
    return false;
}
