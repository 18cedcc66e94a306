/*
 * Holds the document and both settings objects as plain pointers, so they must outlive any use
 * made of them through the page, while the view is taken by value and moved into place.
 */
#include "CChPrefPanel.h"

CChPrefPanel::CChPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltPage(parent, id, pos, size, style, _("Channel"))
{
}

void CChPrefPanel::SetAcquisitionSettings(CPlxDocument* document, CAcquisitionSettings* settings, float display_time,
                                          CDisplaySettings* display_settings, CMainWinChView view)
{
    m_document = document;
    m_acquisition_settings = settings;
    m_display_time = display_time;
    m_display_settings = display_settings;
    m_view = std::move(view);
}

void CChPrefPanel::UpdateAcquisitionSettings(double&) {}

void CChPrefPanel::UpdateChBars() {}
