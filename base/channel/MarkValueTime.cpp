#include "MarkValueTime.h"

#include "CMark.h"

bool MarkValueTime::Isvisible(bool show_image_marks) const
{
    return CMark::IsVisibleKind(m_display_length, m_type, show_image_marks);
}
