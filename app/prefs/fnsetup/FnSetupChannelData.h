// The mapped channel index an entry of a set-up dialog's channel list carries as its
// client data.
#pragma once

#include "CAcquisitionSettings.h"

#include <wx/ctrlsub.h>

#include <cstdint>
#include <map>

inline void* FnSetupChannelData(int mapped)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(mapped));
}

inline int FnSetupChannelOf(const wxItemContainer* list, int item)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(static_cast<unsigned>(item))));
}

// Appends to the list every channel computed channel j may read (those of the title map
// below mapped index 128 + j, in ascending order), each carrying its mapped index, and
// selects the one whose index is `selected`, if offered.
inline void AppendFnSetupChannels(CAcquisitionSettings& settings, int j, wxItemContainer& list, int selected)
{
    std::map<int, wxString> titles;
    settings.GetChTitlesMap(titles);
    for (const auto& [mapped, title] : titles) {
        if (mapped >= CAcquisitionSettings::FIRST_COMPUTED_INDEX + j)
            break;
        const int item = list.Append(title, FnSetupChannelData(mapped));
        if (mapped == selected)
            list.SetSelection(item);
    }
}
