// What the recording worker reports for the main frame's status bar.
#pragma once

#include <wx/string.h>

// A status text (for example "Acquiring Data"), a progress percentage and a flag that
// says the main frame has not shown them yet.
struct CStatusInfo
{
    void Reset()
    {
        m_text.clear();
        m_progress = 0;
        m_changed = false;
    }

    wxString m_text;
    int m_progress = 0;
    bool m_changed = false;
};
