#include "CVideoPlaybackPanel.h"

#include "CNotBuiltReport.h"

#include <wx/intl.h>

wxIMPLEMENT_CLASS(CVideoPlaybackPanel, wxPanel);

CVideoPlaybackPanel::CVideoPlaybackPanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_document(document)
{
}

void CVideoPlaybackPanel::SetVideoOffsetForBlock()
{
    CNotBuiltReport::Report(this, wxT("CVideoPlaybackPanel::SetVideoOffsetForBlock"),
                            _("Set Video Offset from Cursors"), true);
}
