/*
 * Two parallel vectors, filled together from the title map, tie each list position to a channel
 * index. FillList and MappedIndex rely on that shared order.
 */
#include "CChannelEntries.h"

#include <wx/ctrlsub.h>

#include <algorithm>

void CChannelEntries::SetTitles(const std::map<int, wxString>& titles)
{
    m_indices.clear();
    m_titles.clear();
    for (const auto& title : titles) {
        m_indices.push_back(title.first);
        m_titles.push_back(title.second);
    }
}

void CChannelEntries::FillList(wxItemContainer* list, int channel) const
{
    list->Clear();
    for (const wxString& title : m_titles)
        list->Append(title);
    if (m_indices.empty())
        return;
    // With channels 2, 5 and 9, channel 5 selects entry 1; an unlisted 7 selects entry 0.
    const auto found = std::find(m_indices.begin(), m_indices.end(), channel);
    list->SetSelection(found == m_indices.end() ? 0 : static_cast<int>(found - m_indices.begin()));
}

int CChannelEntries::MappedIndex(int entry, int fallback) const
{
    if (entry < 0 || entry >= static_cast<int>(m_indices.size()))
        return fallback;
    return m_indices[static_cast<size_t>(entry)];
}
