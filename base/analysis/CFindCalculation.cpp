#include "CFindCalculation.h"

#include <algorithm>

CFindCalculation::CFindCalculation()
{
    Reset();
}

CFindCalculation::CFindCalculation(const CFindCalculation& other)
{
    assign(other);
}

CFindCalculation& CFindCalculation::operator=(const CFindCalculation& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CFindCalculation::assign(const CFindCalculation& other)
{
    m_find_cur1_ch = std::max(other.m_find_cur1_ch, 0);
    m_find_cur1_high = other.m_find_cur1_high;
    m_find_cur1_low = other.m_find_cur1_low;
    m_find_cur1_offset = other.m_find_cur1_offset;
    m_find_cur1_option = other.m_find_cur1_option;
    m_find_cur1_mark = other.m_find_cur1_mark;
    m_find_cur2_ch = std::max(other.m_find_cur2_ch, 0);
    m_find_cur2_high = other.m_find_cur2_high;
    m_find_cur2_low = other.m_find_cur2_low;
    m_find_cur2_offset = other.m_find_cur2_offset;
    m_find_cur2_option = other.m_find_cur2_option;
    m_find_cur2_mark = other.m_find_cur2_mark;
    m_find_repeat_mode = other.m_find_repeat_mode;
    m_find_repeat_count = other.m_find_repeat_count;
    m_find_count = 0;
    m_mark_cur1_text = other.m_mark_cur1_text;
    m_mark_cur2_text = other.m_mark_cur2_text;
    m_mark_cur1 = other.m_mark_cur1;
    m_mark_cur2 = other.m_mark_cur2;
    m_export_filename = other.m_export_filename;
    m_find_dialog_mode = other.m_find_dialog_mode;
}

void CFindCalculation::Reset()
{
    m_find_cur1_ch = 0;
    m_find_cur1_high = 0;
    m_find_cur1_low = 0;
    m_find_cur1_offset = 0;
    m_find_cur1_option = 0;
    m_find_cur1_mark.clear();
    m_find_cur2_ch = 0;
    m_find_cur2_high = 0;
    m_find_cur2_low = 0;
    m_find_cur2_offset = 0;
    m_find_cur2_option = 0;
    m_find_cur2_mark.clear();
    m_find_repeat_mode = 0;
    m_find_repeat_count = 1;
    m_mark_cur1_text.clear();
    m_mark_cur2_text.clear();
    m_mark_cur1 = false;
    m_mark_cur2 = false;
    m_export_filename.clear();
    m_find_dialog_mode = 0;
}
