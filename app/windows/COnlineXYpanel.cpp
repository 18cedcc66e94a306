#include "COnlineXYpanel.h"

#include "CMainWinChView.h"
#include "CPlxDocument.h"

wxIMPLEMENT_CLASS(COnlineXYpanel, wxPanel);

COnlineXYpanel::COnlineXYpanel(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_document(document)
{
}

void COnlineXYpanel::ChangeView()
{
    if (!m_document)
        return;
    m_view = &m_document->GetCurrentView();
    m_x_ch_index = m_view->m_xy_channel_x;
    m_y_ch_index = m_view->m_xy_channel_y;
    m_x_channel = m_document->FindDsplChannelByMappedIndex(m_x_ch_index);
    m_y_channel = m_document->FindDsplChannelByMappedIndex(m_y_ch_index);
}
