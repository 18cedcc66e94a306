// One entry of the document's list of marks with their times.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

// A mark as the mark menu and the marks dialog see it: its time in the document's
// recorded time, its wall-clock time and the value of its channel. Edits find their mark
// again by the mark id; an invalid time of day asks for the mark's deletion.
struct MarkValueTime
{
    double m_time = 0.0;
    wxString m_text;
    int32_t m_channel = -1;
    int32_t m_display_length = 0;
    wxDateTime m_time_of_day;
    int64_t m_mark_id = -1;
    double m_channel_value = 0.0;
    int32_t m_type = 0;
    int32_t m_colour_index = 0;
    int32_t m_extra_value = 0;
    wxString m_extra_text;

    bool Isvisible(bool show_image_marks = true) const;
};
