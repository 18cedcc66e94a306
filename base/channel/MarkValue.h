// A mark's fields as a plain record.
#pragma once

#include "MarkType.h"

#include <wx/string.h>

#include <cstdint>

// A plain copy of a mark's fields, in the mark's order, for code that moves marks around
// without the mark object.
struct MarkValue
{
    int64_t m_display_index = -1;
    int64_t m_sample_index = -1;
    int32_t m_block_number = -1;
    double m_y_position = -1.0;
    int32_t m_channel = -1;
    int32_t m_display_length = 4;
    wxString m_text = wxT("Mark");
    int64_t m_mark_id = -1;
    MARK_TYPE m_type = MARK_ORDINARY;
    int32_t m_colour_index = 0;
    int32_t m_extra_value = 0;
    wxString m_extra_text;

    bool Isvisible(bool show_image_marks = true) const;
};

// Orders of mark records, each a strict "less than".
bool sort_mark_by_time(const MarkValue& a, const MarkValue& b);
bool sort_mark_by_value(const MarkValue& a, const MarkValue& b);
bool sort_mark_by_channel(const MarkValue& a, const MarkValue& b);
