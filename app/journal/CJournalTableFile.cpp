#include "CJournalTableFile.h"

namespace {

bool IsLineEnd(wchar_t c)
{
    return c == L'\n' || c == L'\r';
}

// Reads a quoted field whose opening quote is at `at`; on success `at` stands after the
// closing quote. False, with `at` unchanged, when the quote is never closed.
bool ReadQuoted(const wchar_t*& at, const wchar_t* end, wxString& cell)
{
    wxString text;
    for (const wchar_t* p = at + 1; p < end; ++p) {
        if (*p != L'"') {
            text += *p;
            continue;
        }
        if (p + 1 < end && p[1] == L'"') {
            text += L'"';
            ++p;
            continue;
        }
        cell += text;
        at = p + 1;
        return true;
    }
    return false;
}

} // namespace

wxString CJournalTableFile::Field(const wxString& cell)
{
    if (cell.find_first_of(wxT(",\"\r\n")) == wxString::npos)
        return cell;
    wxString quoted = cell;
    quoted.Replace(wxT("\""), wxT("\"\""));
    return wxT("\"") + quoted + wxT("\"");
}

// Plain ASCII cells, nearly every cell of a results table, are copied byte by byte; the
// table file of a long recording holds hundreds of thousands of them.
void CJournalTableFile::AppendField(std::string& line, const wxString& cell)
{
    bool plain = true;
    for (wxUniChar c : cell) {
        const wxUint32 code = c.GetValue();
        if (code >= 0x80 || code == ',' || code == '"' || code == '\r' || code == '\n') {
            plain = false;
            break;
        }
    }
    if (!plain) {
        const wxString field = Field(cell);
        const wxScopedCharBuffer bytes = field.utf8_str();
        line.append(bytes.data(), bytes.length());
        return;
    }
    for (wxUniChar c : cell)
        line.push_back(static_cast<char>(c.GetValue()));
}

CJournalTableFile::Rows CJournalTableFile::Parse(const wxString& text)
{
    Rows rows;
    const wchar_t* at = text.wc_str();
    const wchar_t* const end = at + text.length();
    while (at < end) {
        std::vector<wxString> cells(1);
        while (at < end && !IsLineEnd(*at)) {
            if (*at == L',') {
                cells.emplace_back();
                ++at;
            } else if (*at == L'"' && cells.back().empty() && ReadQuoted(at, end, cells.back())) {
                continue;
            } else {
                cells.back() += *at++;
            }
        }
        if (at < end && *at == L'\r' && at + 1 < end && at[1] == L'\n')
            ++at;
        if (at < end)
            ++at;
        rows.push_back(std::move(cells));
    }
    return rows;
}
