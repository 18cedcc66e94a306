// Runs one of the python3 checkers of tests/tools on files the program wrote.
#pragma once

#include "ZvoTestPaths.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <vector>

namespace zvotest {

// The lines the checker printed, its error lines after them; code is its exit code. The
// files are its arguments, in order.
inline wxArrayString RunToolCheck(const wxString& script_name, const std::vector<wxString>& files, long& code)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/") + script_name;
    wxString command = wxT("/usr/bin/python3 \"") + script + wxT("\"");
    for (const wxString& file : files)
        command += wxT(" \"") + file + wxT("\"");
    wxArrayString output;
    wxArrayString errors;
    code = wxExecute(command, output, errors, wxEXEC_SYNC);
    for (const wxString& line : errors)
        output.Add(line);
    return output;
}

inline wxArrayString RunToolCheck(const wxString& script_name, const wxString& file, long& code)
{
    return RunToolCheck(script_name, std::vector<wxString>{file}, code);
}

} // namespace zvotest
