#include "CStimRespMeasurementSettings.h"

#include <wx/intl.h>

void CStimParameters::Reset()
{
    m_name = wxGetTranslation(wxT("Stimulus"));
    m_mark_mask = wxT("*");
    m_correct_response_channel = -1;
}

void CStimRespMeasurement::Reset()
{
    m_name = wxGetTranslation(wxT("Response"));
    m_channel = 0;
    m_measurement = 0;
    m_threshold = 0;
    m_start_time = 0;
    m_stop_time = 10.0;
}
