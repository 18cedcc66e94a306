/*
 * Fills choice lists with channels from a title map keyed by mapped index, and turns a selection
 * back into that index. The index is attached to the entry through CListEntryNumber, so list
 * position and channel number need not agree. The filling methods share one rule: entries go in by
 * ascending index and stop at the limit.
 */
#include "CSourceChannelList.h"

#include "CCompChannelSettings.h"
#include "CListEntryNumber.h"

#include <wx/combobox.h>

void CSourceChannelList::Append(wxItemContainer* list, const wxString& title, int mapped)
{
    CListEntryNumber::Append(list, title, mapped);
}

int CSourceChannelList::MappedIndexAt(const wxItemContainer* list, int item)
{
    return CListEntryNumber::At(list, item);
}

void CSourceChannelList::Offer(wxComboBox* const* lists, const int* wanted, int count,
                               const std::map<int, wxString>& titles, int below)
{
    for (int k = 0; k < count; ++k)
        lists[k]->Clear();
    // Position of the current entry in each list; they agree because all the lists were just
    // emptied and are filled in step.
    int i = 0;
    for (const auto& [mapped, title] : titles) {
        // The map iterates in ascending key order, so the first key at the limit ends the loop:
        // keys 0, 1, 4 with below = 3 give two entries.
        if (mapped >= below)
            break;
        for (int k = 0; k < count; ++k) {
            Append(lists[k], title, mapped);
            if (wanted[k] == mapped)
                lists[k]->SetSelection(i);
        }
        ++i;
    }
}

void CSourceChannelList::Offer(wxItemContainer* list, int wanted, const std::map<int, wxString>& titles, int below)
{
    list->Clear();
    AppendOffered(list, wanted, titles, below);
}

void CSourceChannelList::AppendOffered(wxItemContainer* list, int wanted, const std::map<int, wxString>& titles,
                                       int below)
{
    for (const auto& [mapped, title] : titles) {
        if (mapped >= below)
            break;
        Append(list, title, mapped);
        // The new entry is the last one: with two entries already held, the first channel lands at
        // position 2.
        if (wanted == mapped)
            list->SetSelection(static_cast<int>(list->GetCount()) - 1);
    }
}

void CSourceChannelList::ReadSelected(const wxItemContainer* list, int& stored)
{
    const int selected = list->GetSelection();
    if (selected != wxNOT_FOUND)
        stored = MappedIndexAt(list, selected);
}

wxString CSourceChannelList::SourcesTraceLine(const CCompChannelSettings& entry)
{
    return wxString::Format(wxT("\t: ch1 = %d ch2 = %d ch3 = %d ch4 = %d fn_str = %s\n"), entry.m_source_channels[0],
                            entry.m_source_channels[1], entry.m_source_channels[2], entry.m_source_channels[3],
                            entry.m_expression);
}
