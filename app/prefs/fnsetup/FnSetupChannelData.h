// The mapped channel index an entry of a set-up dialog's channel list carries as its
// client data, as CSourceChannelList keeps it.
#pragma once

#include "CAcquisitionSettings.h"
#include "CListEntryNumber.h"
#include "CSourceChannelList.h"
#include "ChannelTitles.h"

#include <wx/ctrlsub.h>

#include <map>

inline void* FnSetupChannelData(int mapped)
{
    return CListEntryNumber::Data(mapped);
}

inline int FnSetupChannelOf(const wxItemContainer* list, int item)
{
    return CSourceChannelList::MappedIndexAt(list, item);
}

// Appends to the list every channel computed channel j may read (those of the title map
// below mapped index 128 + j, in ascending order), each carrying its mapped index, and
// selects the one whose index is `selected`, if offered.
inline void AppendFnSetupChannels(CAcquisitionSettings& settings, int j, wxItemContainer& list, int selected)
{
    const std::map<int, wxString> titles = ChannelTitlesOf(&settings);
    CSourceChannelList::AppendOffered(&list, selected, titles, CAcquisitionSettings::FIRST_COMPUTED_INDEX + j);
}
