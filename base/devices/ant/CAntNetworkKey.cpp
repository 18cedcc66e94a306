#include "CAntNetworkKey.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

namespace {

int HexDigit(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    return -1;
}

bool IsSeparator(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

} // namespace

bool CAntNetworkKey::Parse(const wxString& text, Key& key)
{
    key.fill(0);
    Key read{};
    size_t count = 0;
    size_t at = 0;
    const size_t length = text.length();
    while (at < length) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        if (text[at] == '0' && at + 1 < length && (text[at + 1] == 'x' || text[at + 1] == 'X'))
            at += 2;
        if (at + 1 >= length || count == read.size())
            return false;
        const int high = HexDigit(text[at]);
        const int low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0)
            return false;
        read[count++] = static_cast<uint8_t>(high * 16 + low);
        at += 2;
    }
    if (count != read.size())
        return false;
    key = read;
    return true;
}

CAntNetworkKey::Key CAntNetworkKey::Read(const wxString& path)
{
    Key key{};
    wxLogNull quiet;
    wxFFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb"))
        return key;
    wxString text;
    if (file.Length() > 1024 || !file.ReadAll(&text, wxConvUTF8))
        return key;
    Parse(text, key);
    return key;
}

wxString CAntNetworkKey::DefaultPath()
{
    return wxStandardPaths::Get().GetUserDataDir() + wxFILE_SEP_PATH + FILE_NAME;
}

CAntNetworkKey::Key CAntNetworkKey::Load()
{
    return Read(DefaultPath());
}
