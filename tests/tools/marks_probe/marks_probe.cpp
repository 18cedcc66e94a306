// Writes the marks file of one block, with texts that try to forge fields and lines, to
// the path given as the only argument.
#include "CMark.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/init.h>
#include <wx/wfstream.h>

#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    wxInitializer initializer;
    wxFileOutputStream file(wxString::FromUTF8(argv[1]));
    if (!file.IsOk())
        return 1;
    wxCLocaleTextOutputStream out(file, wxEOL_NATIVE, wxConvUTF8);
    std::vector<CMark> marks;
    marks.emplace_back(wxT("Start"), 0, 0, -1, true, MARK_ORDINARY);
    marks.emplace_back(wxT("Stim^A3"), 0, 1500, -1, true, MARK_ORDINARY);
    marks.emplace_back(wxT("forged\x1D"
                           "0\x1D"
                           "7\x1D-1"),
                       0, 2000, -1, true, MARK_REMOTE);
    marks.emplace_back(wxT("two\nlines\r\nhere"), 0, 2500, 3, true, MARK_EVENT);
    marks.emplace_back(wxT(""), 0, 3000, -1, true, MARK_ORDINARY);
    marks.emplace_back(wxString::FromUTF8("Grüße, µV"), 0, 6000000000L, 1, true, MARK_IMAGE);
    marks[2].m_extra_text = wxT("x\x1Dy\nz");
    marks[5].m_extra_value = -7;
    marks[5].m_colour_index = 3;
    CMark().WriteHeader(out);
    for (const CMark& mark : marks)
        mark.WriteMark(out, 0, 1);
    return file.Close() ? 0 : 1;
}
