// The source-channel lists of the set-up dialogs: entries that carry a mapped channel index.
#pragma once

#include <wx/string.h>

#include <map>

class CCompChannelSettings;
class wxComboBox;
class wxItemContainer;

// Each entry of such a list is a channel title whose client data is the channel's mapped
// index. A computed channel reads only the channels below its own mapped index: the raw
// channels and the computed channels before it.
class CSourceChannelList
{
public:
    CSourceChannelList() = delete;

    // The title appended with its mapped index.
    static void Append(wxItemContainer* list, const wxString& title, int mapped);
    // The mapped index entry `item` carries.
    static int MappedIndexAt(const wxItemContainer* list, int item);
    // The list emptied and given the channels of the title map below mapped index `below`,
    // in ascending order, selecting the entry of channel `wanted` (none when it is not
    // offered).
    static void Offer(wxItemContainer* list, int wanted, const std::map<int, wxString>& titles, int below);
    // The same after the entries the list already holds.
    static void AppendOffered(wxItemContainer* list, int wanted, const std::map<int, wxString>& titles, int below);
    // The count lists emptied and given the channels of the title map below mapped index
    // `below`, in ascending order; list k selects the entry of channel wanted[k], or none
    // when that channel is not offered.
    static void Offer(wxComboBox* const* lists, const int* wanted, int count, const std::map<int, wxString>& titles,
                      int below);
    // The channel selected in the list; stored unchanged when nothing is selected.
    static void ReadSelected(const wxItemContainer* list, int& stored);
    // The trace line of the four sources and the expression as stored.
    static wxString SourcesTraceLine(const CCompChannelSettings& entry);
};
