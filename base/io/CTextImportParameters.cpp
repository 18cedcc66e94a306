/*
 * Saves the text import settings as lines between a begin and an end key, and reads them back.
 * WriteFile puts the numbers on one caret-separated line, the delimiters on another, and the
 * titles and units in blocks of their own with one text per line. ReadFile starts from the
 * defaults and recognises each line by the key it contains, so unknown lines are skipped and
 * missing ones leave the default.
 */
#include "CTextImportParameters.h"

#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

namespace {

const wxChar* const BEGIN_KEY = wxT("BEGIN_TEXT_IMPORT_PARAMETERS");
const wxChar* const END_KEY = wxT("END_TEXT_IMPORT_PARAMETERS");
// Keys are found by substring, and the final 1 keeps this one apart from the delimiters key:
// without it, the delimiters line would match here first and be split into numbers.
const wxChar* const SETTING_KEY = wxT("TEXT_IMPORT_SETTING1");
const wxChar* const DELIMITERS_KEY = wxT("TEXT_IMPORT_SETTING_DELIMITERS");
const wxChar* const BEGIN_TITLES_KEY = wxT("BEGIN_TEXT_IMPORT_TITLE_STRING_VCTR");
const wxChar* const END_TITLES_KEY = wxT("END_TEXT_IMPORT_TITLE_STRING_VCTR");
const wxChar* const BEGIN_UNITS_KEY = wxT("BEGIN_TEXT_IMPORT_UNITS_STRING_VCTR");
const wxChar* const END_UNITS_KEY = wxT("END_TEXT_IMPORT_UNITS_STRING_VCTR");

// A title or units text kept on one line: its line breaks become carets.
wxString OneLine(wxString text)
{
    // The pair has to go first so that one line break gives one caret: "a\r\nb" becomes "a^b",
    // where replacing the single characters first would give "a^^b".
    text.Replace(wxT("\r\n"), wxT("^"));
    text.Replace(wxT("\n"), wxT("^"));
    text.Replace(wxT("\r"), wxT("^"));
    return text;
}

void WriteTexts(wxCLocaleTextOutputStream& text, const std::vector<wxString>& texts, const wxChar* begin,
                const wxChar* end)
{
    // No block is written for an empty list; reading then leaves the list empty, as Reset made it.
    if (texts.empty())
        return;
    text << begin << wxT("\n");
    for (const wxString& t : texts)
        text << OneLine(t) << wxT("\n");
    text << end << wxT("\n");
}

// The next line of the entry; false when the entry has no more text.
bool NextLine(wxCLocaleTextInputStream& text, const wxInputStream& in, wxString& line)
{
    if (in.Eof() || !in.IsOk())
        return false;
    line = text.ReadLine();
    return !CRecordLine::IsEndOfText(line, in);
}

void ReadTexts(wxCLocaleTextInputStream& text, const wxInputStream& in, const wxChar* end, std::vector<wxString>& texts)
{
    wxString line;
    // The end line is consumed here, so the caller goes on with the line after the block. If the
    // text ends early, the texts read so far stay.
    while (NextLine(text, in, line) && !line.Contains(end)) {
        line.Replace(wxT("^"), wxT("\n"));
        texts.push_back(line);
    }
}

// A present field that holds no number leaves the member as it was.
void FieldInt(const std::vector<wxString>& fields, size_t index, int32_t& value)
{
    if (index < fields.size())
        value = CRecordLine::ToInt(fields[index], value);
}

void FieldFloat(const std::vector<wxString>& fields, size_t index, float& value)
{
    if (index >= fields.size())
        return;
    wxString field = fields[index];
    // WriteFile puts a blank after each caret, so a field arrives as " 100" and is trimmed before
    // the empty test.
    field.Trim(false).Trim(true);
    if (!field.empty())
        value = static_cast<float>(wxCLocaleTextInputStream::String2Double(field, '.'));
}

} // namespace

int CTextImportParameters::WriteFile(wxOutputStream& out) const
{
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text << BEGIN_KEY << wxT("\n");
    text << SETTING_KEY << wxT("^ ");
    // The order is the format: the key is field 0, the import mode field 1, and so on to the
    // discontinuous flag in field 8. ReadFile fetches the values by these positions, so both lists
    // must change together.
    text << static_cast<int>(m_import_mode) << wxT("^ ") << static_cast<int>(m_num_import_channels) << wxT("^ ")
         << static_cast<int>(m_start_row) << wxT("^ ") << static_cast<int>(m_start_column) << wxT("^ ")
         << static_cast<double>(m_block_speed) << wxT("^ ") << static_cast<double>(m_file_speed) << wxT("^ ")
         << static_cast<int>(m_first_channel) << wxT("^ ") << static_cast<int>(m_discontinuous) << wxT("^ ")
         << wxT("\n");
    text << DELIMITERS_KEY << wxT("^ ") << m_delimiters << wxT("\n");
    WriteTexts(text, m_titles, BEGIN_TITLES_KEY, END_TITLES_KEY);
    WriteTexts(text, m_units, BEGIN_UNITS_KEY, END_UNITS_KEY);
    text << END_KEY << wxT("\n");
    return 0;
}

int CTextImportParameters::ReadFile(wxZipInputStream& zip)
{
    Reset();
    wxCLocaleTextInputStream text(zip, wxT(" \t"), wxConvUTF8);
    wxString line;
    bool begun = false;
    // Without a begin line the second loop never runs and the record keeps its defaults.
    while (!begun && NextLine(text, zip, line))
        begun = line.Contains(BEGIN_KEY);
    while (begun && NextLine(text, zip, line)) {
        if (line.Contains(END_KEY))
            break;
        if (line.Contains(SETTING_KEY)) {
            // Empty fields between two carets count, so the positions hold.
            const std::vector<wxString> fields = CRecordLine::SplitFields(line, wxT('^'));
            FieldInt(fields, 1, m_import_mode);
            FieldInt(fields, 2, m_num_import_channels);
            FieldInt(fields, 3, m_start_row);
            FieldInt(fields, 4, m_start_column);
            FieldFloat(fields, 5, m_block_speed);
            FieldFloat(fields, 6, m_file_speed);
            FieldInt(fields, 7, m_first_channel);
            FieldInt(fields, 8, m_discontinuous);
        } else if (line.Contains(DELIMITERS_KEY)) {
            const int caret = line.Find(wxT('^'));
            wxString value = caret == wxNOT_FOUND ? wxString() : line.Mid(static_cast<size_t>(caret) + 1);
            // Takes off only the one blank that WriteFile adds after the caret. Delimiters of
            // blank and comma are stored with two blanks before the comma, and trimming them all
            // would lose the blank delimiter.
            if (value.StartsWith(wxT(" ")))
                value.Remove(0, 1);
            m_delimiters = value;
        } else if (line.Contains(BEGIN_TITLES_KEY)) {
            ReadTexts(text, zip, END_TITLES_KEY, m_titles);
        } else if (line.Contains(BEGIN_UNITS_KEY)) {
            ReadTexts(text, zip, END_UNITS_KEY, m_units);
        }
    }
    return 0;
}
