#include "CSettingTreeItemData.h"

#include <utility>

CSettingTreeItemData::CSettingTreeItemData(wxString path, wxString category)
    : m_path(std::move(path)), m_category(std::move(category))
{
    if (!m_path.empty())
        m_info.ReadZipFile(m_path);
}
