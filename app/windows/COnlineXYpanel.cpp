#include "COnlineXYpanel.h"

#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "PlurimondApp.h"

wxIMPLEMENT_CLASS(COnlineXYpanel, wxPanel);

COnlineXYpanel::COnlineXYpanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}

void COnlineXYpanel::ChangeView()
{
    CPlxDocument* document = wxGetApp().GetDocument();
    if (!document)
        return;
    m_view = &document->GetCurrentView();
    m_x_ch_index = m_view->m_xy_channel_x;
    m_y_ch_index = m_view->m_xy_channel_y;
    m_x_channel = document->FindDsplChannelByMappedIndex(m_x_ch_index);
    m_y_channel = document->FindDsplChannelByMappedIndex(m_y_ch_index);
}
