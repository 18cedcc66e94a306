#include "CVideoCaptureData.h"

#include "CRecordLine.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <cmath>
#include <vector>

namespace {

const wxChar* const BEGIN_LINE = wxT("BEGIN_VIDEOCAPTURE_DATA_SETTINGS");
const wxChar* const END_KEY = wxT("END_VIDEOCAPTURE_DATA_SETTINGS");
const wxChar* const START_KEY = wxT("STARTTIME");
const wxChar* const OFFSET_KEY = wxT("VIDEOCAPTURE_TIME_OFFSET");

wxString FieldAt(const std::vector<wxString>& fields, size_t k)
{
    return k < fields.size() ? fields[k] : wxString();
}

} // namespace

int CVideoCaptureData::WriteFile(wxOutputStream& out) const
{
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << BEGIN_LINE << wxT("\n");
    if (m_start_time.IsValid())
        text << START_KEY << wxT("^") << m_start_time.Format(wxT("%Y-%m-%d^%H:%M:%S^%l")) << wxT("\n");
    text << OFFSET_KEY << wxT("^");
    text.WriteDouble(static_cast<double>(m_time_offset));
    text << wxT("^\n");
    text << END_KEY << wxT(" \n");
    return out.IsOk() ? 0 : ERROR_OPENING_BUFFER_FOR_WRITING;
}

int CVideoCaptureData::ReadFile(wxInputStream& in)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        if (line.Contains(END_KEY) || CRecordLine::IsEndOfText(line, in))
            return 0;
        const std::vector<wxString> fields = CRecordLine::SplitFields(line, '^');
        if (line.Contains(START_KEY)) {
            m_start_time = CRecordLine::ParseDateTime(FieldAt(fields, 1), FieldAt(fields, 2));
            long milliseconds = 0;
            if (m_start_time.IsValid() && FieldAt(fields, 3).Strip(wxString::both).ToLong(&milliseconds, 10))
                m_start_time += wxTimeSpan::Milliseconds(milliseconds);
        } else if (line.Contains(OFFSET_KEY)) {
            const double offset = wxCLocaleTextInputStream::String2Double(FieldAt(fields, 1), '.');
            // A damaged offset would move the video to no place at all.
            m_time_offset = std::isfinite(offset) ? static_cast<float>(offset) : 0.0f;
        }
    }
}

int CVideoCaptureData::SetTimeOffset(float offset)
{
    const float change = offset - m_time_offset;
    m_video_start_in_block += change;
    m_video_start_in_file += change;
    m_time_offset = offset;
    return 0;
}
