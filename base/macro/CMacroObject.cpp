#include "CMacroObject.h"

void CMacroObject::Reset(int kind)
{
    m_float_params.clear();
    m_string_params.clear();
    m_int_params.clear();
    m_kind = kind;
    m_add_mark = 0;
    m_mark_text.clear();
    if (kind == KIND_GENERAL)
        m_int_params.push_back(0);
}
