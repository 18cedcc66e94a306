#include "CSegmentsExportDialog.h"

CSegmentsExportDialog::CSegmentsExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltDialog(wxT("CSegmentsExportDialog"), parent, id, caption, pos, size, style)
{
}

void CSegmentsExportDialog::SendDataToDialog(std::map<int, wxString>&, CSegmentExportData& settings)
{
    m_data = settings;
}

CSegmentExportData& CSegmentsExportDialog::GetDataFromDialog()
{
    return m_data;
}
