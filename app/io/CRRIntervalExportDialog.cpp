#include "CRRIntervalExportDialog.h"

#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

CRRIntervalExportDialog::CRRIntervalExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltDialog(wxT("CRRIntervalExportDialog"), parent, id, caption, pos, size, style)
{
}

void CRRIntervalExportDialog::SetDialogParameters(CPlxDocument* document)
{
    m_document = document;
}

int CRRIntervalExportDialog::ExportData()
{
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxT("CRRIntervalExportDialog::ExportData: the RR-interval writer is not built yet\n"));
    return CODE_BASE_CLASS;
}
