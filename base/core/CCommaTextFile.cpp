/*
 * Loads a whole file into memory and cuts its text into cells. ReadText gets its bytes from
 * ReadBytes and converts them; a caller can then pass the text to ForEachLine, which calls back
 * for one line before it scans the next. Nothing is kept from one call to another.
 */
#include "CCommaTextFile.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

bool CCommaTextFile::ReadBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file;
    if (!file.Open(path, wxT("rb")))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    // An empty file skips the read and succeeds; a short read counts as a failure, so no partial
    // contents come back.
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != bytes.size()) {
        bytes.clear();
        return false;
    }
    return true;
}

bool CCommaTextFile::ReadText(const wxString& path, wxString& text)
{
    text.clear();
    std::string bytes;
    if (!ReadBytes(path, bytes))
        return false;
    if (bytes.empty())
        return true;
    wxConvAuto conversion;
    text = wxString(bytes.data(), conversion, bytes.size());
    return true;
}

void CCommaTextFile::ForEachLine(const wxString& text, const LineCells& line, wchar_t separator)
{
    const wchar_t* at = text.wc_str();
    const wchar_t* const end = at + text.length();
    std::vector<wxString> cells;
    size_t last_count = 0;
    // A line "a,,b" gives the cells a, an empty one and b. When the text ends in a line end, at
    // has reached end by then, so no extra empty line is reported.
    while (at < end) {
        // The callback may take the cells away; the next line starts with room for as
        // many cells as this one had, since the cells are copied when the vector grows.
        cells.clear();
        cells.reserve(last_count);
        const wchar_t* cell = at;
        while (at < end && *at != L'\n' && *at != L'\r') {
            if (*at == separator) {
                cells.emplace_back(cell, static_cast<size_t>(at - cell));
                cell = at + 1;
            }
            ++at;
        }
        cells.emplace_back(cell, static_cast<size_t>(at - cell));
        // Steps over the CR of a CR LF pair, so that the pair ends one line and not two.
        if (at < end && *at == L'\r' && at + 1 < end && at[1] == L'\n')
            ++at;
        if (at < end)
            ++at;
        last_count = cells.size();
        line(cells);
    }
}
