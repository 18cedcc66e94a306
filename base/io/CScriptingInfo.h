// One user entry of the Scripting menu.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Exports the displayed data (unless the export choice is 0) and then runs a program of
// the user's with the user's parameters followed by the exported file names. A plain
// value type.
class CScriptingInfo
{
public:
    wxString m_menu_text;
    // Full path of the program to run.
    wxString m_program;
    // Passed to the program ahead of the exported file names, unchanged.
    wxString m_parameters;
    // 0 no data exported; 1 value at every N points, 2 mean, 3 maximum, 4 minimum of N.
    int32_t m_export_choice = 0;
    // Kept and stored with the entry; nothing uses it.
    wxString m_reserved_path;
    // N, 1 to 100000.
    int32_t m_points_per_value = 1;
    // Its extension chooses the format: mat, dat, xls or txt.
    wxString m_export_file;
};
