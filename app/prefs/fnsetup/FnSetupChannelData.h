// The mapped channel index an entry of a set-up dialog's channel list carries as its
// client data.
#pragma once

#include <wx/ctrlsub.h>

#include <cstdint>

inline void* FnSetupChannelData(int mapped)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(mapped));
}

inline int FnSetupChannelOf(const wxItemContainer* list, int item)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(static_cast<unsigned>(item))));
}
