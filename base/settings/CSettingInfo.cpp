#include "CSettingInfo.h"

CSettingInfo::CSettingInfo()
{
    Reset();
}

CSettingInfo::CSettingInfo(const CSettingInfo& other)
{
    assign(other);
}

CSettingInfo& CSettingInfo::operator=(const CSettingInfo& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CSettingInfo::assign(const CSettingInfo& other)
{
    m_author = other.m_author;
    m_aim = other.m_aim;
    m_notes = other.m_notes;
    m_difficulty = other.m_difficulty;
    m_file_name = other.m_file_name;
}

void CSettingInfo::Reset()
{
    m_author.clear();
    m_aim.clear();
    m_notes.clear();
    m_file_name.clear();
    m_difficulty = DEFAULT_DIFFICULTY;
    m_info_read = false;
}
