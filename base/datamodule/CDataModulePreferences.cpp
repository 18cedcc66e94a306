// The user preferences file after its display-settings record, the recent files and the
// display themes.
#include "CDataModule.h"

#include "CSafeFileSave.h"
#include "CTextFields.h"
#include "ZvoErrorCodes.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <algorithm>

namespace {

const wxString BEGIN_PATH_VALUES = wxT("BEGIN_PATH_VALUES");
const wxString END_PATH_VALUES = wxT("END_PATH_VALUES");
const wxString CURRENT_LIST = wxT("CURRENT_LIST");
const wxString USERNAME = wxT("USERNAME");
const wxString USEREMAIL = wxT("USEREMAIL");
const wxString LASTSETTINGPATH = wxT("LASTSETTINGPATH");
const wxString EXT_DEVICES_AVAILABLE = wxT("EXT_DEVICES_AVAILABLE");
const wxString BEGIN_FILE_HISTORY = wxT("BEGIN_FILE_HISTORY");
const wxString END_FILE_HISTORY = wxT("END_FILE_HISTORY");
const wxString BEGIN_SCRIPTING_INFO = wxT("BEGIN_SCRIPTING_INFO");
const wxString END_SCRIPTING_INFO = wxT("END_SCRIPTING_INFO");
const wxString DATA_FILE_EXTENSION = wxT("zvodata");

// External device 15 is never enabled at start-up.
constexpr size_t DEVICE_OFF_AT_START = 15;
constexpr size_t MAX_FILE_HISTORY = 10;
constexpr size_t SCRIPTING_FIELDS = 7;

// Every text goes on its one line: a line break inside a name or path would otherwise
// start a line of its own, which could pass for a key or an entry when read back.
// A key line is "KEY^value"; its key is the trimmed text before the first "^" (the whole
// trimmed line when it has none). Lines are told apart by their keys alone, so a value
// holding a keyword never passes for another line.
wxString KeyOf(const wxString& line)
{
    return line.BeforeFirst('^').Strip(wxString::both);
}

// The text between the first and the second "^", unchanged; empty without a "^".
wxString ValueOf(const wxString& line)
{
    if (line.Find('^') == wxNOT_FOUND)
        return wxString();
    return line.AfterFirst('^').BeforeFirst('^');
}

// A decimal number truncated to 32 bits, so that 4294967295 reads back as -1; 0 when the
// text holds no number.
int32_t Truncated32(const wxString& text)
{
    int64_t value = 0;
    CTextFields::ReadInteger(text, value);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// A set written in base 2, bit 31 first; of a longer text the first 32 characters count,
// a shorter one fills the lowest bits. False for an empty text or one with characters
// other than "0" and "1".
bool ReadBitSet(const wxString& text, std::bitset<32>& bits)
{
    const wxString digits = text.Left(32);
    if (digits.empty())
        return false;
    uint32_t value = 0;
    for (wxUniChar c : digits) {
        if (c != '0' && c != '1')
            return false;
        value = (value << 1) | (c == '1' ? 1u : 0u);
    }
    bits = std::bitset<32>(value);
    return true;
}

CScriptingInfo ReadScriptingEntry(const wxString& line)
{
    wxArrayString fields = wxStringTokenize(line, "^", wxTOKEN_RET_EMPTY_ALL);
    while (fields.size() < SCRIPTING_FIELDS)
        fields.Add(wxString());
    CScriptingInfo entry;
    entry.m_export_choice = Truncated32(fields[0]);
    entry.m_points_per_value = Truncated32(fields[1]);
    entry.m_menu_text = fields[2];
    entry.m_program = fields[3];
    entry.m_parameters = fields[4];
    entry.m_reserved_path = fields[5];
    entry.m_export_file = fields[6];
    return entry;
}

// The lines of a stream, one at a time, until it ends.
class CLineReader
{
public:
    explicit CLineReader(wxInputStream& in) : m_in(in), m_text(in, " \t", wxConvUTF8) {}
    bool Next(wxString& line)
    {
        if (m_in.Eof() || !m_in.IsOk())
            return false;
        line = m_text.ReadLine();
        return true;
    }
    // Reads up to the line whose trimmed text is `end`, handing each line before it over,
    // trimmed, when it is not empty.
    template <class Take> void Section(const wxString& end, Take take)
    {
        wxString line;
        while (Next(line)) {
            line.Trim(true).Trim(false);
            if (line == end)
                return;
            if (!line.empty())
                take(line);
        }
    }

private:
    wxInputStream& m_in;
    wxCLocaleTextInputStream m_text;
};

} // namespace

void CDataModule::SavePaths(wxOutputStream& out)
{
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << BEGIN_PATH_VALUES << "\n";
    for (const wxString& path : m_path_values)
        text << CTextFields::OneLine(path) << "\n";
    text << END_PATH_VALUES << "\n";
    text << CURRENT_LIST << "^" << CTextFields::OneLine(m_current_settings_list) << "\n";
    text << USERNAME << "^" << CTextFields::OneLine(m_user_name) << "\n";
    text << USEREMAIL << "^" << CTextFields::OneLine(m_user_email) << "\n";
    text << LASTSETTINGPATH << "^" << CTextFields::OneLine(m_last_setting_path) << "\n";
    text << EXT_DEVICES_AVAILABLE << "^" << wxString(m_ext_devices_available.to_string()) << "\n";
    text << BEGIN_FILE_HISTORY << "\n";
    for (const wxString& path : m_file_history)
        text << CTextFields::OneLine(path) << "\n";
    text << END_FILE_HISTORY << "\n";
    if (m_scripting_entries.empty())
        return;
    text << BEGIN_SCRIPTING_INFO << "\n";
    for (const CScriptingInfo& entry : m_scripting_entries) {
        text << static_cast<unsigned int>(static_cast<uint32_t>(entry.m_export_choice)) << "^"
             << static_cast<unsigned int>(static_cast<uint32_t>(entry.m_points_per_value)) << "^"
             << CTextFields::OneLine(entry.m_menu_text) << "^" << CTextFields::OneLine(entry.m_program) << "^" << CTextFields::OneLine(entry.m_parameters)
             << "^" << CTextFields::OneLine(entry.m_reserved_path) << "^" << CTextFields::OneLine(entry.m_export_file) << "^\n";
    }
    text << END_SCRIPTING_INFO << "\n";
}

void CDataModule::LoadPaths(wxInputStream& in)
{
    m_path_values.Clear();
    m_scripting_entries.clear();
    m_file_history.clear();
    CLineReader lines(in);
    wxString line;
    while (lines.Next(line) && line.Strip(wxString::both) != BEGIN_PATH_VALUES) {
    }
    lines.Section(END_PATH_VALUES, [this](const wxString& path) { m_path_values.Add(path); });
    bool history_read = false;
    while (lines.Next(line)) {
        const wxString key = KeyOf(line);
        if (key == CURRENT_LIST) {
            m_current_settings_list = ValueOf(line);
        } else if (key == USERNAME) {
            m_user_name = ValueOf(line);
        } else if (key == USEREMAIL) {
            m_user_email = ValueOf(line);
        } else if (key == LASTSETTINGPATH) {
            m_last_setting_path = ValueOf(line);
        } else if (key == EXT_DEVICES_AVAILABLE) {
            // A set that is not written in zeros and ones is no set: the old one stays.
            if (ReadBitSet(ValueOf(line), m_ext_devices_available))
                m_ext_devices_available.reset(DEVICE_OFF_AT_START);
        } else if (key == BEGIN_FILE_HISTORY && !history_read) {
            history_read = true;
            lines.Section(END_FILE_HISTORY, [this](const wxString& path) { m_file_history.push_back(path); });
        } else if (key == BEGIN_SCRIPTING_INFO) {
            lines.Section(END_SCRIPTING_INFO,
                          [this](const wxString& entry) { m_scripting_entries.push_back(ReadScriptingEntry(entry)); });
        }
    }
}

wxString CDataModule::GetFileFromHistory(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= m_file_history.size())
        return wxString();
    return m_file_history[static_cast<size_t>(i)];
}

void CDataModule::AddtoFileHistory(wxString path)
{
    const wxString name = path.AfterLast(wxFileName::GetPathSeparator());
    if (name.Find('.') == wxNOT_FOUND || name.AfterLast('.') != DATA_FILE_EXTENSION)
        return;
    m_file_history.erase(std::remove(m_file_history.begin(), m_file_history.end(), path), m_file_history.end());
    if (m_file_history.size() >= MAX_FILE_HISTORY)
        m_file_history.pop_back();
    m_file_history.push_front(path);
}

void CDataModule::LoadTheme(wxString path)
{
    if (!wxFileName::FileExists(path))
        return;
    wxLogNull quiet;
    wxFFileInputStream in(path, "rb");
    if (in.IsOk())
        m_display_settings.ReadFile(in);
}

int CDataModule::SaveTheme(wxString path)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return ERROR_OPENING_FOR_WRITING;
    m_display_settings.WriteFile(save.GetStream());
    return save.Commit() ? 0 : ERROR_OPENING_FOR_WRITING;
}
