#include "CStimRespMeasurementSettings.h"

#include "CRecordLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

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

namespace {


} // namespace

int CStimRespMeasurementSettings::WriteFile(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
    const wxString gs(CRecordLine::GROUP_SEPARATOR);
    text << wxT("BEGIN_StimRespMeasurementSettings:") << gs << static_cast<int>(m_marker_channel) << gs
         << m_marker_threshold << gs << m_max_offset << gs << wxT("\n");
    for (const CStimParameters& stimulus : m_stimuli) {
        text << wxT("STIM_VECTOR_StimResponse:") << gs << static_cast<int>(stimulus.m_correct_response_channel) << gs
             << stimulus.m_name << gs << stimulus.m_mark_mask << gs << wxT("\n");
    }
    for (const CStimRespMeasurement& response : m_responses) {
        text << wxT("RESPONSE_VECTOR_StimResponse:") << gs << static_cast<int>(response.m_channel) << gs
             << static_cast<int>(response.m_measurement) << gs << response.m_threshold << gs << response.m_start_time
             << gs << response.m_stop_time << gs << response.m_name << gs << wxT("\n");
    }
    text << wxT("END_StimRespMeasurementSettings:\n");
    return 0;
}

int CStimRespMeasurementSettings::LoadFile(wxInputStream& stream)
{
    m_stimuli.clear();
    m_responses.clear();
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    while (stream.IsOk()) {
        const wxString line = text.ReadLine();
        if (line.empty() && !stream.IsOk())
            break;
        if (line.Contains(wxT("END_StimRespMeasurementSettings")) ||
            line.Contains(wxT("END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS")))
            break;
        const std::vector<wxString> fields = CRecordLine::SplitFields(line, CRecordLine::GROUP_SEPARATOR);
        auto text_field = [&fields](size_t i) { return i < fields.size() ? fields[i] : wxString(); };
        // A decimal field that is missing or holds no number keeps the value before it.
        auto decimal_field = [&fields](size_t i, double& value) {
            if (i < fields.size())
                CTextFields::ReadDecimal(fields[i], value);
        };
        if (line.Contains(wxT("BEGIN_StimRespMeasurementSettings"))) {
            m_marker_channel = CRecordLine::FieldInt(fields, 1, 0);
            decimal_field(2, m_marker_threshold);
            decimal_field(3, m_max_offset);
        } else if (line.Contains(wxT("STIM_VECTOR_StimResponse"))) {
            CStimParameters stimulus;
            stimulus.m_correct_response_channel = CRecordLine::FieldInt(fields, 1, 0);
            stimulus.m_name = text_field(2);
            stimulus.m_mark_mask = text_field(3);
            m_stimuli.push_back(stimulus);
        } else if (line.Contains(wxT("RESPONSE_VECTOR_StimResponse"))) {
            CStimRespMeasurement response;
            response.m_channel = CRecordLine::FieldInt(fields, 1, 0);
            response.m_measurement = CRecordLine::FieldInt(fields, 2, 0);
            decimal_field(3, response.m_threshold);
            decimal_field(4, response.m_start_time);
            decimal_field(5, response.m_stop_time);
            response.m_name = text_field(6);
            m_responses.push_back(response);
        }
    }
    return 0;
}
