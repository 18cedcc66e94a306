// Runs one of the python3 checkers of tests/tools on a file the program wrote.
#pragma once

#include "ZvoTestPaths.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/utils.h>

namespace zvotest {

// The lines the checker printed, its error lines after them; code is its exit code.
inline wxArrayString RunToolCheck(const wxString& script_name, const wxString& file, long& code)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/") + script_name;
    wxArrayString output;
    wxArrayString errors;
    code =
        wxExecute(wxT("/usr/bin/python3 \"") + script + wxT("\" \"") + file + wxT("\""), output, errors, wxEXEC_SYNC);
    for (const wxString& line : errors)
        output.Add(line);
    return output;
}

} // namespace zvotest
