// The channel lists of the find, event and meter dialogs: one entry a channel, by title.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class wxItemContainer;

// The channels of a title map in ascending order of mapped index, and the mapped index that
// each list entry stands for. The dialog fills its lists from it and turns the entry the
// user chose back into a channel.
class CChannelEntries
{
public:
    // Takes the channels of `titles`; the lists filled before keep their entries.
    void SetTitles(const std::map<int, wxString>& titles);
    // Empties `list` and gives it one entry a channel; selects the entry of `channel`, the
    // first entry when that channel is not listed, none when no channel is.
    void FillList(wxItemContainer* list, int channel) const;
    // The mapped index entry `entry` stands for; `fallback` for no entry (-1) or one
    // outside the channels.
    int MappedIndex(int entry, int fallback) const;

private:
    std::vector<int> m_indices;
    std::vector<wxString> m_titles;
};
