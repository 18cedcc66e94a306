#include "CAuditData.h"

const wxString CAuditData::m_audit_categories[CAuditData::NUM_CATEGORIES] = {
    wxT("File"), wxT("Block"), wxT("Channel"), wxT("Mark"), wxT("Settings"),
};

CAuditDataItem::CAuditDataItem()
{
    Reset();
}

void CAuditDataItem::Reset()
{
    m_user_name.clear();
    m_time = wxDateTime::Now();
    m_time_text.clear();
    m_category.clear();
    m_message.clear();
}
