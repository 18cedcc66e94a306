#include "CStimulusResponseDialog.h"

CStimulusResponseDialog::CStimulusResponseDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltDialog(wxT("CStimulusResponseDialog"), parent, id, caption, pos, size, style)
{
}

void CStimulusResponseDialog::SendDataToDialog(const std::map<int, wxString>& titles,
                                               const CStimRespMeasurementSettings& settings)
{
    m_titles = titles;
    m_settings = settings;
}
