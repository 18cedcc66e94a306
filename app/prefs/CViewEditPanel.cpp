/*
 * Carries the view list unchanged from SetSettings to GetSettings; SetSettings must come first,
 * since GetSettings otherwise returns an empty list, which CPrefDialog saves as the document's
 * views.
 */
#include "CViewEditPanel.h"

CViewEditPanel::CViewEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltPage(parent, id, pos, size, style, _("Views"))
{
}

void CViewEditPanel::SetSettings(CAcquisitionSettings* settings, std::vector<CMainWinChView> views, int current_view)
{
    m_acquisition_settings = settings;
    m_views = std::move(views);
    m_current_view = current_view;
}

std::vector<CMainWinChView> CViewEditPanel::GetSettings(CAcquisitionSettings*)
{
    return m_views;
}
