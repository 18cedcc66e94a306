#include "MarkValue.h"

#include "CMark.h"

bool MarkValue::Isvisible(bool show_image_marks) const
{
    return CMark::IsVisibleKind(m_display_length, m_type, show_image_marks);
}

bool sort_mark_by_time(const MarkValue& a, const MarkValue& b)
{
    if (a.m_block_number != b.m_block_number)
        return a.m_block_number < b.m_block_number;
    return a.m_sample_index < b.m_sample_index;
}

bool sort_mark_by_value(const MarkValue& a, const MarkValue& b)
{
    // Character codes from the first character on; a prefix comes first.
    return a.m_text.compare(b.m_text) < 0;
}

bool sort_mark_by_channel(const MarkValue& a, const MarkValue& b)
{
    return a.m_channel < b.m_channel;
}
