/*
 * Builds the report text, traces it while tracing is enabled and shows it in a message box,
 * remembering in one set for the whole program which handlers have reported.
 */
#include "CNotBuiltReport.h"

#include "CTraceLog.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <set>

namespace {
std::set<wxString>& Shown()
{
    static std::set<wxString> shown;
    return shown;
}
} // namespace

wxString CNotBuiltReport::Text(const wxString& label)
{
    return label + _(" is not built yet.");
}

void CNotBuiltReport::Report(wxWindow* parent, const wxString& handler, const wxString& label, bool every_time)
{
    const wxString text = Text(label);
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(handler + wxT(": ") + text + wxT("\n"));
    // Inserted even when every_time is true, so a later call for that handler with every_time
    // false shows no box.
    const bool first = Shown().insert(handler).second;
    if (every_time || first)
        wxMessageBox(text, _("Warning Dialog"), wxOK | wxICON_WARNING | wxCENTRE, parent);
}

void CNotBuiltReport::ForgetShown()
{
    Shown().clear();
}
