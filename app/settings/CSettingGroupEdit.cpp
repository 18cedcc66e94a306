// CSettingGroup: adding, deleting and moving the entries of a group being edited.
#include "CSettingGroup.h"

#include "CSettingInfo.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <iterator>

namespace {

bool IsRootCategory(const wxString& category)
{
    return category.Contains(CSettingGroup::RootCategory);
}

} // namespace

int CSettingGroup::AddSetting(wxString& category, wxString path, wxString beforePath)
{
    wxLogNull quiet;
    CSettingInfo info;
    info.ReadZipFile(path);
    CSettingMapInfo entry;
    entry.m_path = path;
    entry.m_aim = info.m_aim;
    const auto help = m_aim_help.find(wxFileName(path).GetName());
    if (help != m_aim_help.end())
        entry.m_help = help->second;
    // Renumbering comes before the search below, which compares with the new category. With
    // m_root_index at 1, the caller gets back "zzzzzroot2".
    if (IsRootCategory(category))
        category = RootCategory + wxString::Format(wxT("%d"), ++m_root_index);
    entry.m_category = category;
    // Both category and path must match. Without a match the result is end(), and the insertion
    // becomes an append.
    const auto before = std::find_if(m_settings.begin(), m_settings.end(), [&](const CSettingMapInfo& other) {
        return other.m_category == category && other.m_path == beforePath;
    });
    // Taken before the insertion, which invalidates the iterator. Placed before the third entry,
    // the new one gets 2; the entries behind it keep their numbers until UpdateSettingsIndex.
    entry.m_index = static_cast<int>(std::distance(m_settings.begin(), before));
    m_settings.insert(before, entry);
    return 0;
}

bool CSettingGroup::DeleteSettings(wxString category, wxString path)
{
    if (path.empty()) {
        // The category is compared exactly, so "zzzzzroot1" removes that root entry and leaves the
        // other root entries alone.
        m_settings.erase(std::remove_if(m_settings.begin(), m_settings.end(),
                                        [&](const CSettingMapInfo& entry) { return entry.m_category == category; }),
                         m_settings.end());
        return true;
    }
    const bool root = IsRootCategory(category);
    const auto found = std::find_if(m_settings.begin(), m_settings.end(), [&](const CSettingMapInfo& entry) {
        // For a root category the path alone decides among root entries, so a number that
        // WriteFile has since changed does not matter.
        return entry.m_path == path && (root ? IsRootCategory(entry.m_category) : entry.m_category == category);
    });
    if (found == m_settings.end())
        return false;
    m_settings.erase(found);
    return true;
}

int CSettingGroup::MoveSettings(wxString neighbourCategory, wxString category, wxString path, bool up)
{
    if (!IsRootCategory(category) && !IsRootCategory(neighbourCategory) && !path.empty()) {
        const auto found = std::find_if(m_settings.begin(), m_settings.end(), [&](const CSettingMapInfo& entry) {
            return entry.m_category == category && entry.m_path == path;
        });
        if (found == m_settings.end())
            return 0;
        if (up) {
            if (found == m_settings.begin())
                return 1;
            // A category may stand in several separate runs. Only a direct neighbour of the same
            // category is swapped, so an entry never jumps across a foreign one.
            if (std::prev(found)->m_category != category)
                return 0;
            std::iter_swap(found, std::prev(found));
            return 1;
        }
        if (std::next(found) == m_settings.end() || std::next(found)->m_category != category)
            return 0;
        std::iter_swap(found, std::next(found));
        return 1;
    }
    // The block of category is taken out whole, wherever its entries stand, and goes in
    // front of the first or behind the last entry of the neighbour's block; every other
    // entry keeps its order. Blocks standing together simply change places.
    if (category == neighbourCategory)
        return 2;
    auto of_neighbour = [&](const CSettingMapInfo& entry) { return entry.m_category == neighbourCategory; };
    // Without this test the searches below would find nothing and put the block at the very end
    // (up) or the very front (down).
    if (std::none_of(m_settings.begin(), m_settings.end(), of_neighbour))
        return 2;
    std::vector<CSettingMapInfo> block;
    std::vector<CSettingMapInfo> rest;
    for (const CSettingMapInfo& entry : m_settings)
        (entry.m_category == category ? block : rest).push_back(entry);
    // The base() of a reverse iterator points one place behind the match. Moving A down past B in
    // A1 B1 B2 C1 leaves B1 B2 C1 as rest; the last B is at 1, so the block goes in at 2: B1 B2 A1
    // C1.
    auto at = up ? std::find_if(rest.begin(), rest.end(), of_neighbour)
                 : std::find_if(rest.rbegin(), rest.rend(), of_neighbour).base();
    // If category has no entries the block is empty and the list comes out unchanged.
    rest.insert(at, block.begin(), block.end());
    m_settings.swap(rest);
    return 2;
}
