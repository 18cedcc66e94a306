#include "MarkValueTime.h"

#include "CMark.h"

bool MarkValueTime::Isvisible() const
{
    return CMark::IsVisibleKind(m_display_length, m_type);
}
