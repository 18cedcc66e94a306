#include "CStimRespMeasurementSettings.h"

#include "CRecordLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include "ZvoErrorCodes.h"

#include <wx/intl.h>

#include <iterator>
#include <string>
#include <utility>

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

wxString CStimParameters::GetStimulusString(wxString& channel_title) const
{
    return m_name + wxT(", ") + wxGetTranslation(wxT("Match Mark:")) + m_mark_mask + wxT(", ") +
           wxGetTranslation(wxT("Correct Response Channel:")) + channel_title + wxT("\n");
}

namespace {

// What each measurement kind is called in the report, with its trailing blank.
const char* const MEASUREMENT_WORDS[] = {wxTRANSLATE("Mean "),
                                         wxTRANSLATE("Max "),
                                         wxTRANSLATE("Min "),
                                         wxTRANSLATE("Time to Max "),
                                         wxTRANSLATE("Time to Min "),
                                         wxTRANSLATE("Response Time "),
                                         wxTRANSLATE("Correct Response Time ")};
constexpr int32_t FIRST_THRESHOLD_KIND = 5;

// The report is read by other programs: its numbers have a point whatever the locale.
wxString General(double value)
{
    return wxCLocaleTextOutputStream::FormatGeneral(value);
}

} // namespace

wxString CStimRespMeasurement::GetResponseString(wxString& channel_title) const
{
    wxString line =
        wxGetTranslation(wxT("Response: ")) + m_name + wxT(",") + wxT("Channel: ") + channel_title + wxT(",");
    line += wxGetTranslation(wxT("Measurement: "));
    if (m_measurement >= 0 && m_measurement < static_cast<int32_t>(std::size(MEASUREMENT_WORDS)))
        line += wxGetTranslation(wxString::FromAscii(MEASUREMENT_WORDS[m_measurement])) + wxT(",");
    if (m_measurement >= FIRST_THRESHOLD_KIND && m_measurement < static_cast<int32_t>(std::size(MEASUREMENT_WORDS)))
        line += wxGetTranslation(wxT("Threshold :")) + General(m_threshold) + wxT(",");
    line += wxGetTranslation(wxT("Selection Start :")) + General(m_start_time) + wxT(" sec,");
    line += wxGetTranslation(wxT("Selection Stop :")) + General(m_stop_time) + wxT(" sec\n");
    return line;
}

namespace {

// A name or mask is one field of one line: a separator or a line end in it becomes a blank.
wxString FieldText(const wxString& text)
{
    return CTextFields::Blanked(text, wxString(CRecordLine::GROUP_SEPARATOR) + wxT("\r\n"));
}

// The lines of the records that follow this one in the views entry: reading stops there
// and leaves the line to their reader.
bool IsLaterRecord(const wxString& line)
{
    return line.Contains(wxT("BEGIN_IMU_Settings")) || line.Contains(wxT("END_FILE"));
}

// Puts a line that was read back in front of the stream, with its line end.
void HandBack(wxInputStream& stream, const wxString& line)
{
    const std::string bytes = (line + wxT("\n")).utf8_string();
    stream.Ungetch(bytes.data(), bytes.size());
}

} // namespace

int CStimRespMeasurementSettings::WriteFile(wxOutputStream& stream) const
{
    if (!stream.IsOk())
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    {
        wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
        const wxString gs(CRecordLine::GROUP_SEPARATOR);
        text << wxT("BEGIN_StimRespMeasurementSettings:") << gs << static_cast<int>(m_marker_channel) << gs
             << m_marker_threshold << gs << m_max_offset << gs << wxT("\n");
        for (const CStimParameters& stimulus : m_stimuli) {
            text << wxT("STIM_VECTOR_StimResponse:") << gs << static_cast<int>(stimulus.m_correct_response_channel)
                 << gs << FieldText(stimulus.m_name) << gs << FieldText(stimulus.m_mark_mask) << gs << wxT("\n");
        }
        for (const CStimRespMeasurement& response : m_responses) {
            text << wxT("RESPONSE_VECTOR_StimResponse:") << gs << static_cast<int>(response.m_channel) << gs
                 << static_cast<int>(response.m_measurement) << gs << response.m_threshold << gs
                 << response.m_start_time << gs << response.m_stop_time << gs << FieldText(response.m_name) << gs
                 << wxT("\n");
        }
        text << wxT("END_StimRespMeasurementSettings:\n");
    }
    return stream.IsOk() ? 0 : ERROR_OPENING_BUFFER_FOR_WRITING;
}

namespace {

enum class LineKind
{
    BEGIN,
    STIMULUS,
    RESPONSE,
    OTHER
};

// Each line is told by the keyword it holds anywhere, as the records have always been read.
LineKind KindOf(const wxString& line)
{
    if (line.Contains(wxT("BEGIN_StimRespMeasurementSettings")))
        return LineKind::BEGIN;
    if (line.Contains(wxT("STIM_VECTOR_StimResponse")))
        return LineKind::STIMULUS;
    if (line.Contains(wxT("RESPONSE_VECTOR_StimResponse")))
        return LineKind::RESPONSE;
    return LineKind::OTHER;
}

bool IsEndLine(const wxString& line)
{
    return line.Contains(wxT("END_StimRespMeasurementSettings")) ||
           line.Contains(wxT("END_ACQUISITION_ERP_TOPOGRAPHIC_SETTINGS"));
}

wxString TextField(const std::vector<wxString>& fields, size_t i)
{
    return i < fields.size() ? fields[i] : wxString();
}

// A decimal field that is missing or holds no number keeps the value before it.
void DecimalField(const std::vector<wxString>& fields, size_t i, double& value)
{
    if (i < fields.size())
        CTextFields::ReadDecimal(fields[i], value);
}

// One begin, stimulus or response line into the set.
void ReadRecordLine(CStimRespMeasurementSettings& set, const wxString& line, LineKind kind)
{
    const std::vector<wxString> fields = CRecordLine::SplitFields(line, CRecordLine::GROUP_SEPARATOR);
    switch (kind) {
    case LineKind::BEGIN:
        set.m_marker_channel = CRecordLine::FieldInt(fields, 1, 0);
        DecimalField(fields, 2, set.m_marker_threshold);
        DecimalField(fields, 3, set.m_max_offset);
        break;
    case LineKind::STIMULUS: {
        CStimParameters stimulus;
        stimulus.m_correct_response_channel = CRecordLine::FieldInt(fields, 1, 0);
        stimulus.m_name = TextField(fields, 2);
        stimulus.m_mark_mask = TextField(fields, 3);
        set.m_stimuli.push_back(std::move(stimulus));
        break;
    }
    case LineKind::RESPONSE: {
        CStimRespMeasurement response;
        response.m_channel = CRecordLine::FieldInt(fields, 1, 0);
        response.m_measurement = CRecordLine::FieldInt(fields, 2, 0);
        DecimalField(fields, 3, response.m_threshold);
        DecimalField(fields, 4, response.m_start_time);
        DecimalField(fields, 5, response.m_stop_time);
        response.m_name = TextField(fields, 6);
        set.m_responses.push_back(std::move(response));
        break;
    }
    case LineKind::OTHER:
        break;
    }
}

} // namespace

int CStimRespMeasurementSettings::LoadFile(wxInputStream& stream)
{
    // A stream that cannot be read leaves the record as it was.
    if (!stream.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    m_stimuli.clear();
    m_responses.clear();
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    while (stream.IsOk()) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, stream) || IsEndLine(line))
            break;
        const LineKind kind = KindOf(line);
        // Without its record the entry goes on with the IMU settings and its end line.
        if (kind == LineKind::OTHER && IsLaterRecord(line)) {
            HandBack(stream, line);
            break;
        }
        if (kind != LineKind::OTHER)
            ReadRecordLine(*this, line, kind);
    }
    return 0;
}
