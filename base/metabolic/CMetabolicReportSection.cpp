/*
 * Stores one report section as keyword-delimited text, reads it back and renders it as rows of a
 * four-column HTML table. WriteFile and ReadFile share the keywords below, and the reader looks
 * for them anywhere in a line, so a change to one affects both directions. GetSectionString
 * arranges the section's texts around an image or a table, while GetNormativeDataString builds the
 * fixed rating tables. Both return bare rows that belong inside an enclosing table element.
 */
#include "CMetabolicReportSection.h"
#include "ZvoErrorCodes.h"

#include "CRecordLine.h"
#include "CResultsHtmlTable.h"
#include "CTraceLog.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

namespace {

const wxString SECTION_BEGIN = wxT("BEGIN_METABOLIC_SECTION");
const wxString SECTION_END = wxT("END_METABOLIC_SECTION");
const wxString SECTION_NAME = wxT("METABOLIC_SECTION_NAME");
// WriteFile does not write this keyword. ReadTextBlock takes it as a second end mark, so a block
// without its own end line stops there.
const wxString REPORT_SECTION_END = wxT("END_METABOLIC_REPORT_SECTION");

// The begin and end keywords of one of the three texts.
struct TextBlock
{
    const wxChar* begin;
    const wxChar* end;
};

const TextBlock PRE_TEXT = {wxT("METABOLIC_SECTION_PRETEXT_BEGIN"), wxT("METABOLIC_SECTION_PRETEXT_END")};
const TextBlock SIDE_TEXT = {wxT("METABOLIC_SECTION_SIDETEXT_BEGIN"), wxT("METABOLIC_SECTION_SIDETEXT_END")};
const TextBlock POST_TEXT = {wxT("METABOLIC_SECTION_POSTTEXT_BEGIN"), wxT("METABOLIC_SECTION_POSTTEXT_END")};

// The writer puts one blank before a text and before the name; reading takes it off.
wxString WithoutWrittenBlank(const wxString& text)
{
    // Only one blank goes, so a text that itself begins with a blank keeps its own.
    return text.StartsWith(wxT(" ")) ? text.Mid(1) : text;
}

// The lines up to the block's end line (not included), joined with their line breaks.
wxString ReadTextBlock(wxCLocaleTextInputStream& text, wxInputStream& in, const TextBlock& block)
{
    wxString collected;
    // A flag is used instead of testing for an empty result, because the first line may itself be
    // empty: an empty line followed by "a" has to give a line break and then "a".
    bool first = true;
    for (;;) {
        const wxString line = text.ReadLine();
        // The stopping line is consumed but not added. Whichever condition ends the loop, the
        // lines gathered so far are returned.
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(block.end) || line.Contains(REPORT_SECTION_END))
            break;
        if (!first)
            collected += wxT("\n");
        collected += line;
        first = false;
    }
    return WithoutWrittenBlank(collected);
}

// The full cell opens its row as well, the half cell does not, so code using the half cell writes
// the row tag first. The closing string ends both cell and row.
const wxChar* const CELL_FULL = wxT("<tr><td  style='background-color:transparent' colspan='4' rowspan='1'>");
const wxChar* const CELL_HALF = wxT("<td  style='background-color:transparent' colspan='2' rowspan='1'>");
const wxChar* const CELL_CLOSE = wxT("</td></tr>");

wxString FullRow(const wxString& content)
{
    // The content is inserted unescaped because the section texts are HTML fragments.
    return wxString(CELL_FULL) + content + CELL_CLOSE;
}

// The opening of an image element up to its source, with the width when one is given.
wxString ImageOpening(int width)
{
    // The quote of the source attribute stays open; the caller appends the image source and then
    // closes both quote and element. A width of 0 or less leaves the style out.
    return width > 0 ? wxString::Format(wxT("<img style='width: %dpx;' src='"), width) : wxString(wxT("<img src='"));
}

// One age band of the normative ratings: the band and the six ratings from very poor to
// superior, in ml/kg/min.
struct NormativeRow
{
    const wxChar* cells[7];
};

// Within a row the ratings meet without a gap at one decimal, as 30.9 is followed by 31.0, so
// moving one bound means moving its neighbour too.
const NormativeRow FEMALE_NORMS[] = {
    {{wxT("13-19"), wxT("<25.0"), wxT("25.0 - 30.9"), wxT("31.0 - 34.9"), wxT("35.0 - 38.9"), wxT("39.0 - 41.9"),
      wxT(">41.9")}},
    {{wxT("20-29"), wxT("<23.6"), wxT("23.6 - 28.9"), wxT("29.0 - 32.9"), wxT("33.0 - 36.9"), wxT("37.0 - 41.0"),
      wxT(">41.0")}},
    {{wxT("30-39"), wxT("<22.8"), wxT("22.8 - 26.9"), wxT("27.0 - 31.4"), wxT("31.5 - 35.6"), wxT("35.7 - 40.0"),
      wxT(">40.0")}},
    {{wxT("40-49"), wxT("<21.0"), wxT("21.0 - 24.4"), wxT("24.5 - 28.9"), wxT("29.0 - 32.8"), wxT("32.9 - 36.9"),
      wxT(">36.9")}},
    {{wxT("50-59"), wxT("<20.2"), wxT("20.2 - 22.7"), wxT("22.8 - 26.9"), wxT("27.0 - 31.4"), wxT("31.5 - 35.7"),
      wxT(">35.7")}},
    {{wxT("60+"), wxT("<17.5"), wxT("17.5 - 20.1"), wxT("20.2 - 24.4"), wxT("24.5 - 30.2"), wxT("30.3 - 31.4"),
      wxT(">31.4")}},
};

const NormativeRow MALE_NORMS[] = {
    {{wxT("13-19"), wxT("<35.0"), wxT("35.0 - 38.3"), wxT("38.4 - 45.1"), wxT("45.2 - 50.9"), wxT("51.0 - 55.9"),
      wxT(">55.9")}},
    {{wxT("20-29"), wxT("<33.0"), wxT("33.0 - 36.4"), wxT("36.5 - 42.4"), wxT("42.5 - 46.4"), wxT("46.5 - 52.4"),
      wxT(">52.4")}},
    {{wxT("30-39"), wxT("<31.5"), wxT("31.5 - 35.4"), wxT("35.5 - 40.9"), wxT("41.0 - 44.9"), wxT("45.0 - 49.4"),
      wxT(">49.4")}},
    {{wxT("40-49"), wxT("<30.2"), wxT("30.2 - 33.5"), wxT("33.6 - 38.9"), wxT("39.0 - 43.7"), wxT("43.8 - 48.0"),
      wxT(">48.0")}},
    {{wxT("50-59"), wxT("<26.1"), wxT("26.1 - 30.9"), wxT("31.0 - 35.7"), wxT("35.8 - 40.9"), wxT("41.0 - 45.3"),
      wxT(">45.3")}},
    {{wxT("60+"), wxT("<20.5"), wxT("20.5 - 26.0"), wxT("26.1 - 32.2"), wxT("32.3 - 36.4"), wxT("36.5 - 44.2"),
      wxT(">44.2")}},
};

// In the order of the cells of a NormativeRow; the two are matched by position only.
const wxChar* const NORMATIVE_HEADINGS[] = {wxT("Age"),  wxT("Very Poor"), wxT("Poor"),    wxT("Fair"),
                                            wxT("Good"), wxT("Excellent"), wxT("Superior")};

// The ratings of one sex as a nested table that opens with `opening`.
wxString NormativeTable(const wxChar* opening, const NormativeRow (&rows)[6])
{
    wxString html = wxT("<tr><td colspan='4' rowspan='1'>");
    html += opening;
    html += wxT("<tr>");
    for (const wxChar* heading : NORMATIVE_HEADINGS)
        html += wxString(wxT("<th>")) + wxGetTranslation(heading) + wxT("</th>");
    html += wxT("</tr>");
    // The parameter refers to an array of exactly six rows, so adding an age band needs a change
    // to the signature as well.
    for (const NormativeRow& row : rows) {
        html += wxT("<tr>");
        // The outer ratings contain a less-than or greater-than sign, which has to be escaped to
        // show as text in HTML.
        for (const wxChar* cell : row.cells)
            html += wxString(wxT("<td>")) + CResultsHtmlTable::Escape(cell) + wxT("</td>");
        html += wxT("</tr>");
    }
    return html + wxT("</table>") + CELL_CLOSE;
}

} // namespace

// Writes the section as UTF-8 with Unix line ends. The stream is checked only before the first and
// after the last line, so an error return can leave part of a section in the stream. The editable
// flags are not written.
int CMetabolicReportSection::WriteFile(wxOutputStream& out) const
{
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CMetabolicReportSection::WriteFile: Error creating file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << SECTION_BEGIN << wxT(" \n");
    text << SECTION_NAME << wxT("^ ") << m_name << wxT("\n");
    text << PRE_TEXT.begin << wxT("^\n");
    text << wxT(" ") << m_pre_text << wxT("\n");
    text << PRE_TEXT.end << wxT("^\n");
    // The leading blank makes no difference on reading, since the keyword is searched for within
    // the line.
    text << wxT(" ") << SIDE_TEXT.begin << wxT("^\n");
    text << wxT(" ") << m_side_text << wxT("\n");
    text << SIDE_TEXT.end << wxT("^\n");
    text << wxT(" ") << POST_TEXT.begin << wxT("^\n");
    text << wxT(" ") << m_post_text << wxT("\n");
    text << POST_TEXT.end << wxT("^\n");
    text << wxT(" ") << SECTION_END << wxT(" \n");
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CMetabolicReportSection::WriteFile: Error writing file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    return 0;
}

// Builds its own UTF-8 text reader and passes it to the overload, which serves callers that
// already have one on the stream.
int CMetabolicReportSection::ReadFile(wxInputStream& in)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    return ReadFile(text, in);
}

// Clears the four strings first, so an entry absent from the input ends up empty; the editable
// flags keep their values. Lines without a known keyword, the section's begin line among them, are
// skipped. Reaching the end of the text returns 0 just as the end keyword does.
int CMetabolicReportSection::ReadFile(wxCLocaleTextInputStream& text, wxInputStream& in)
{
    m_name.clear();
    m_pre_text.clear();
    m_side_text.clear();
    m_post_text.clear();
    if (!in.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    for (;;) {
        const wxString line = text.ReadLine();
        // Sees only lines outside the text blocks, because ReadTextBlock consumes the lines in
        // between.
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(SECTION_END))
            return 0;
        // The name runs from the first caret to a second one or the line's end: after the caret
        // stands " Zones", which becomes "Zones".
        if (line.Contains(SECTION_NAME))
            m_name = WithoutWrittenBlank(line.AfterFirst('^').BeforeFirst('^'));
        else if (line.Contains(PRE_TEXT.begin))
            m_pre_text = ReadTextBlock(text, in, PRE_TEXT);
        else if (line.Contains(SIDE_TEXT.begin))
            m_side_text = ReadTextBlock(text, in, SIDE_TEXT);
        else if (line.Contains(POST_TEXT.begin))
            m_post_text = ReadTextBlock(text, in, POST_TEXT);
    }
}

// A table takes precedence over an image: when both are given, the image is left out. Side text
// shares a row with the table or image, two columns each, and whatever stands alone spans all
// four. The name is escaped as plain text, whereas the texts, the table and the image source go in
// as they are.
wxString CMetabolicReportSection::GetSectionString(const wxString& image, const wxString& table, int width) const
{
    wxString html = wxT("<tr>\n<td style='background-color: rgb(66, 139, 202);' colspan='4' rowspan='1' ><big ><big>");
    html += CResultsHtmlTable::Escape(m_name) + wxT("</big></big></td>\n</tr>");
    if (!m_pre_text.empty())
        html += FullRow(m_pre_text);
    if (!table.empty()) {
        if (!m_side_text.empty())
            html += wxString(wxT("<tr>")) + CELL_HALF + m_side_text + wxT("</td>") + CELL_HALF + table + CELL_CLOSE;
        else
            html += FullRow(table);
    } else if (!m_side_text.empty() && !image.empty()) {
        // The first literal is wrapped in wxString because two character pointers cannot be joined
        // with a plus.
        html += wxString(wxT("<tr>")) + CELL_HALF + m_side_text + wxT("</td>");
        html += wxT("<td colspan='2' rowspan='1'>") + ImageOpening(width) + image + wxT("'></td></tr>");
    } else if (!m_side_text.empty()) {
        html += FullRow(m_side_text);
    } else if (!image.empty()) {
        html += CELL_FULL + ImageOpening(width) + image + wxT("'></td></tr>");
    }
    if (!m_post_text.empty())
        html += FullRow(m_post_text);
    // An empty row 10 pixels high keeps a distance to whatever follows.
    html += wxT("<tr><td  style='background-color:transparent; height: 10px;' colspan='4' rowspan='1'>");
    return html + wxT("</td></tr>");
}

// Uses none of the section's fields; the result depends only on the constants above and on the
// language loaded at the time of the call.
wxString CMetabolicReportSection::GetNormativeDataString() const
{
    wxString html = wxT("<tr >\n<td style='background-color: rgb(66, 139, 202);' colspan='4' rowspan='1' ><big ><big>");
    html += wxGetTranslation(wxT("Normative data for VO2max (published population norms)"));
    html += wxT("</big></big></td>\n</tr>");
    html += FullRow(wxGetTranslation(wxT("Female (values in ml/kg/min) ")));
    html += NormativeTable(wxT("<table border='1' cellpadding='2' cellspacing='2'>"), FEMALE_NORMS);
    html += wxString(wxT("<tr><td colspan='4' rowspan='1'>")) + wxGetTranslation(wxT("Male (values in ml/kg/min) ")) +
            CELL_CLOSE;
    html += NormativeTable(wxT("<table  border='1' cellpadding='2' cellspacing='2'>"), MALE_NORMS);
    html += wxString(wxT("<tr><td colspan='4' rowspan='1'>")) +
            wxGetTranslation(wxT("Ratings of the maximal oxygen uptake by age and sex, from published population "
                                 "norms for healthy adults.")) +
            CELL_CLOSE;
    return html + CELL_FULL + CELL_CLOSE;
}
