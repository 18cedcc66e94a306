// The title and units boxes of the set-up dialogs that name the channel they define.
#pragma once

#include <cstddef>

class CAcquisitionSettings;
class wxTextCtrl;

// The boxes show and store the title and units text of computed channel j's units record;
// a channel without a units record shows and stores nothing.
class CChannelTitleFields
{
public:
    CChannelTitleFields() = delete;

    static void Show(const CAcquisitionSettings& settings, size_t j, wxTextCtrl* title, wxTextCtrl* units);
    // The title set with SetTitle (an empty one too), the units text as typed.
    static void Store(CAcquisitionSettings& settings, size_t j, const wxTextCtrl* title, const wxTextCtrl* units);
};
