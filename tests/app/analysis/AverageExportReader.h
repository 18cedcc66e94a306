// An averaged export of an analysis dialog read as the world reads it, for the dialog tests.
#pragma once

#include "ZvoTestPaths.h"

#include <wx/ffile.h>
#include <wx/string.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <vector>

namespace zvotest {

// The average export as python3's csv module or LibreOffice ("csv" or "libreoffice") reads it
// through tests/tools/ecg_average_export_check.py, its first line `title` and, with
// final_empty_line, one empty line at its end: the number of groups and rows, then each row's
// numbers; empty when the reader found the layout broken.
inline std::vector<std::vector<double>> ReadAverageExport(const wxString& reader, const wxString& path,
                                                          const wxString& folder,
                                                          const wxString& title = wxT("Average ECG Cycle Data"),
                                                          bool final_empty_line = false)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/ecg_average_export_check.py");
    const wxString output = folder + wxT("/read-") + reader + wxT(".txt");
    std::vector<const wchar_t*> argv = {L"/usr/bin/python3",
                                        script.wc_str(),
                                        reader.wc_str(),
                                        path.wc_str(),
                                        output.wc_str(),
                                        title.wc_str(),
                                        final_empty_line ? L"1" : L"0",
                                        nullptr};
    if (wxExecute(const_cast<wchar_t**>(argv.data()), wxEXEC_SYNC) != 0)
        return {};
    wxString text;
    wxFFile file(output);
    if (!file.IsOpened() || !file.ReadAll(&text))
        return {};
    std::vector<std::vector<double>> rows;
    wxStringTokenizer lines(text, "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        std::vector<double> row;
        wxStringTokenizer fields(lines.GetNextToken(), " ", wxTOKEN_STRTOK);
        while (fields.HasMoreTokens()) {
            double v = 0;
            fields.GetNextToken().ToCDouble(&v);
            row.push_back(v);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace zvotest
