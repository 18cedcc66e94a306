/*
 * Keeps the find settings as a record that can be reset, copied and written to or read from
 * colon-separated text lines. Construction and reading both start from the defaults set by Reset,
 * and both copy operations go through assign. Writing and reading share one field layout: the
 * writer puts the keyword first and ends each value with a colon and a blank, and the reader picks
 * values by position. A change to the order on one side therefore needs the same change on the
 * other, and files already stored keep the old order.
 */
#include "CFindCalculation.h"

#include "CRecordLine.h"
#include "CTextFields.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/stream.h>

#include <algorithm>
#include <vector>

namespace {

// The fields of one cursor's line, in the order they stand there.
struct FindCursorFields
{
    // The references bind to the record's own members, so parsing fills the record directly. The
    // braced lists in ReadFile must follow this order: offset, high and low are all floats, and
    // swapping them would still compile.
    int32_t& option;
    float& offset;
    int32_t& channel;
    float& high;
    float& low;
    wxString& mark;
};

wxString FindFieldText(const wxString& text)
{
    return CTextFields::OneLine(text);
}

void WriteFindCursor(wxCLocaleTextOutputStream& out, const wchar_t* keyword, int option, float offset, int channel,
                     float high, float low, const wxString& mark)
{
    const wchar_t* const sep = L": ";
    // The colon after the keyword makes it field 0, so the option is field 1, the offset 2, the
    // channel 3, high 4, low 5 and the mark 6, the positions ReadFindCursor uses.
    out << keyword << option << sep << offset << sep << channel << sep << high << sep << low << sep
        << FindFieldText(mark) << sep << L"\n";
}

const wxString& FindField(const std::vector<wxString>& fields, size_t k)
{
    // Static because a reference to it is returned. A line cut short then gives empty text for its
    // absent fields, which parses as no number and leaves the target as it was.
    static const wxString none;
    return k < fields.size() ? fields[k] : none;
}

// A text field less the one blank the writer puts after its colon; unchanged when the
// line has no such field.
void ReadFindText(const std::vector<wxString>& fields, size_t k, wxString& text)
{
    if (k >= fields.size())
        return;
    text = fields[k];
    // Only one blank goes, so a text's own leading blanks survive: "  x" becomes " x", and an
    // empty mark, stored as a single blank, becomes empty again.
    if (!text.empty() && text[0] == ' ')
        text.erase(0, 1);
}

void ReadFindCursor(const std::vector<wxString>& fields, const FindCursorFields& cursor)
{
    CTextFields::ReadInteger(FindField(fields, 1), cursor.option);
    CTextFields::ReadLeadingDecimal(FindField(fields, 2), cursor.offset);
    CTextFields::ReadInteger(FindField(fields, 3), cursor.channel);
    CTextFields::ReadLeadingDecimal(FindField(fields, 4), cursor.high);
    CTextFields::ReadLeadingDecimal(FindField(fields, 5), cursor.low);
    ReadFindText(fields, 6, cursor.mark);
}

// Keywords are looked for in the text before the first colon only, so that a mark text
// holding a keyword never passes for that keyword's line.
bool FindLineHas(const wxString& line, const wchar_t* keyword)
{
    return CRecordLine::KeywordField(line).Contains(keyword);
}

} // namespace

CFindCalculation::CFindCalculation()
{
    Reset();
}

CFindCalculation::CFindCalculation(const CFindCalculation& other)
{
    assign(other);
}

CFindCalculation& CFindCalculation::operator=(const CFindCalculation& other)
{
    // Without this test, assigning a record to itself would set its running count back to 0.
    if (&other != this)
        assign(other);
    return *this;
}

void CFindCalculation::assign(const CFindCalculation& other)
{
    m_find_cur1_ch = std::max(other.m_find_cur1_ch, 0);
    m_find_cur1_high = other.m_find_cur1_high;
    m_find_cur1_low = other.m_find_cur1_low;
    m_find_cur1_offset = other.m_find_cur1_offset;
    m_find_cur1_option = other.m_find_cur1_option;
    m_find_cur1_mark = other.m_find_cur1_mark;
    m_find_cur2_ch = std::max(other.m_find_cur2_ch, 0);
    m_find_cur2_high = other.m_find_cur2_high;
    m_find_cur2_low = other.m_find_cur2_low;
    m_find_cur2_offset = other.m_find_cur2_offset;
    m_find_cur2_option = other.m_find_cur2_option;
    m_find_cur2_mark = other.m_find_cur2_mark;
    m_find_repeat_mode = other.m_find_repeat_mode;
    m_find_repeat_count = other.m_find_repeat_count;
    // The count belongs to a run and not to the settings, so a copy starts its own.
    m_find_count = 0;
    m_mark_cur1_text = other.m_mark_cur1_text;
    m_mark_cur2_text = other.m_mark_cur2_text;
    m_mark_cur1 = other.m_mark_cur1;
    m_mark_cur2 = other.m_mark_cur2;
    m_export_filename = other.m_export_filename;
    m_find_dialog_mode = other.m_find_dialog_mode;
}

void CFindCalculation::Reset()
{
    m_find_cur1_ch = 0;
    m_find_cur1_high = 0;
    m_find_cur1_low = 0;
    m_find_cur1_offset = 0;
    m_find_cur1_option = 0;
    m_find_cur1_mark.clear();
    m_find_cur2_ch = 0;
    m_find_cur2_high = 0;
    m_find_cur2_low = 0;
    m_find_cur2_offset = 0;
    m_find_cur2_option = 0;
    m_find_cur2_mark.clear();
    m_find_repeat_mode = 0;
    // The one number whose default is not 0: a fresh record asks for one repeat.
    m_find_repeat_count = 1;
    m_mark_cur1_text.clear();
    m_mark_cur2_text.clear();
    m_mark_cur1 = false;
    m_mark_cur2 = false;
    m_export_filename.clear();
    m_find_dialog_mode = 0;
}

bool CFindCalculation::WriteFile(wxOutputStream& stream) const
{
    wxCLocaleTextOutputStream out(stream, wxEOL_NATIVE, wxConvUTF8);
    const wchar_t* const sep = L": ";
    out << L"BEGIN_FIND_SETTING\n";
    WriteFindCursor(out, L"  FIND_CURSOR1: ", m_find_cur1_option, m_find_cur1_offset, m_find_cur1_ch, m_find_cur1_high,
                    m_find_cur1_low, m_find_cur1_mark);
    WriteFindCursor(out, L"  FIND_CURSOR2: ", m_find_cur2_option, m_find_cur2_offset, m_find_cur2_ch, m_find_cur2_high,
                    m_find_cur2_low, m_find_cur2_mark);
    out << L"  FIND_REPEAT: " << static_cast<int>(m_find_repeat_mode) << sep << static_cast<int>(m_find_repeat_count)
        << sep << L"\n";
    // The flag has no field of its own; the line's presence stands for it. A set flag with an
    // empty text is therefore read back as clear.
    if (m_mark_cur1 && !m_mark_cur1_text.empty())
        out << L"  FIND_MARK_CURSOR1: " << FindFieldText(m_mark_cur1_text) << sep << L"\n";
    if (m_mark_cur2 && !m_mark_cur2_text.empty())
        out << L"  FIND_MARK_CURSOR2: " << FindFieldText(m_mark_cur2_text) << sep << L"\n";
    // The name gets a line to itself, with no separator, because a colon inside it, as in
    // "C:\a.txt", would otherwise end the field.
    if (!m_export_filename.empty())
        out << L"FIND_EXPORTFILENAME\n" << FindFieldText(m_export_filename) << L"\n";
    out << L"FIND_DIALOG_MODE:" << static_cast<int>(m_find_dialog_mode) << sep << L"\n";
    out << L"END_FIND_SETTING\n";
    return true;
}

bool CFindCalculation::ReadFile(wxInputStream& stream)
{
    // Lines absent from the block leave their fields untouched, so the defaults must be in place
    // before the first line is read.
    Reset();
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    while (stream.IsOk()) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, stream) || FindLineHas(line, L"END_FIND_SETTING"))
            break;
        const std::vector<wxString> fields = CRecordLine::SplitFields(line);
        // The order of these tests is free, since no keyword contains another: "FIND_MARK_CURSOR1"
        // does not hold "FIND_CURSOR1".
        if (FindLineHas(line, L"FIND_CURSOR1")) {
            ReadFindCursor(fields, {m_find_cur1_option, m_find_cur1_offset, m_find_cur1_ch, m_find_cur1_high,
                                    m_find_cur1_low, m_find_cur1_mark});
        } else if (FindLineHas(line, L"FIND_CURSOR2")) {
            ReadFindCursor(fields, {m_find_cur2_option, m_find_cur2_offset, m_find_cur2_ch, m_find_cur2_high,
                                    m_find_cur2_low, m_find_cur2_mark});
        } else if (FindLineHas(line, L"FIND_REPEAT")) {
            CTextFields::ReadInteger(FindField(fields, 1), m_find_repeat_mode);
            CTextFields::ReadInteger(FindField(fields, 2), m_find_repeat_count);
        } else if (FindLineHas(line, L"FIND_MARK_CURSOR1")) {
            ReadFindText(fields, 1, m_mark_cur1_text);
            m_mark_cur1 = true;
        } else if (FindLineHas(line, L"FIND_MARK_CURSOR2")) {
            ReadFindText(fields, 1, m_mark_cur2_text);
            m_mark_cur2 = true;
        } else if (FindLineHas(line, L"FIND_EXPORTFILENAME")) {
            // Takes the following line whole, without splitting it, and so consumes it before the
            // loop can test it for keywords.
            m_export_filename = text.ReadLine();
        } else if (FindLineHas(line, L"FIND_DIALOG_MODE")) {
            CTextFields::ReadInteger(FindField(fields, 1), m_find_dialog_mode);
        }
    }
    return true;
}
