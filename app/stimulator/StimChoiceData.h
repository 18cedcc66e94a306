// The value an entry of a stimulator choice or combo box stands for, kept as its client data.
#pragma once

#include <wx/ctrlsub.h>

#include <cstdint>

inline void* StimChoiceData(int value)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

inline int StimChoiceValue(const wxItemContainer* box, unsigned entry)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(box->GetClientData(entry)));
}
