#include "CMetabolicReportSection.h"
#include "CMetabolicNorms.h"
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
    return text.StartsWith(wxT(" ")) ? text.Mid(1) : text;
}

// The lines up to the block's end line (not included), joined with their line breaks.
wxString ReadTextBlock(wxCLocaleTextInputStream& text, wxInputStream& in, const TextBlock& block)
{
    wxString collected;
    bool first = true;
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(block.end) || line.Contains(REPORT_SECTION_END))
            break;
        if (!first)
            collected += wxT("\n");
        collected += line;
        first = false;
    }
    return WithoutWrittenBlank(collected);
}

const wxChar* const CELL_FULL = wxT("<tr><td  style='background-color:transparent' colspan='4' rowspan='1'>");
const wxChar* const CELL_HALF = wxT("<td  style='background-color:transparent' colspan='2' rowspan='1'>");
const wxChar* const CELL_CLOSE = wxT("</td></tr>");

wxString FullRow(const wxString& content)
{
    return wxString(CELL_FULL) + content + CELL_CLOSE;
}

// The opening of an image element up to its source, with the width when one is given.
wxString ImageOpening(int width)
{
    return width > 0 ? wxString::Format(wxT("<img style='width: %dpx;' src='"), width) : wxString(wxT("<img src='"));
}

// The ratings of one sex as a nested table that opens with `opening`.
wxString NormativeTable(const wxChar* opening, const CMetabolicNorms::Row (&rows)[CMetabolicNorms::NUM_BANDS])
{
    wxString html = wxT("<tr><td colspan='4' rowspan='1'>");
    html += opening;
    html += wxT("<tr>");
    for (const wxChar* heading : CMetabolicNorms::HEADINGS)
        html += wxString(wxT("<th>")) + wxGetTranslation(heading) + wxT("</th>");
    html += wxT("</tr>");
    for (const CMetabolicNorms::Row& row : rows) {
        html += wxT("<tr>");
        for (const wxChar* cell : row.cells)
            html += wxString(wxT("<td>")) + CResultsHtmlTable::Escape(cell) + wxT("</td>");
        html += wxT("</tr>");
    }
    return html + wxT("</table>") + CELL_CLOSE;
}

} // namespace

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

int CMetabolicReportSection::ReadFile(wxInputStream& in)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    return ReadFile(text, in);
}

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
        if (CRecordLine::IsEndOfText(line, in) || line.Contains(SECTION_END))
            return 0;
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
        html += wxString(wxT("<tr>")) + CELL_HALF + m_side_text + wxT("</td>");
        html += wxT("<td colspan='2' rowspan='1'>") + ImageOpening(width) + image + wxT("'></td></tr>");
    } else if (!m_side_text.empty()) {
        html += FullRow(m_side_text);
    } else if (!image.empty()) {
        html += CELL_FULL + ImageOpening(width) + image + wxT("'></td></tr>");
    }
    if (!m_post_text.empty())
        html += FullRow(m_post_text);
    html += wxT("<tr><td  style='background-color:transparent; height: 10px;' colspan='4' rowspan='1'>");
    return html + wxT("</td></tr>");
}

wxString CMetabolicReportSection::GetNormativeDataString() const
{
    wxString html = wxT("<tr >\n<td style='background-color: rgb(66, 139, 202);' colspan='4' rowspan='1' ><big ><big>");
    html += wxGetTranslation(wxT("Normative data for VO2max (published population norms)"));
    html += wxT("</big></big></td>\n</tr>");
    html += FullRow(wxGetTranslation(wxT("Female (values in ml/kg/min) ")));
    html += NormativeTable(wxT("<table border='1' cellpadding='2' cellspacing='2'>"), CMetabolicNorms::FEMALE);
    html += wxString(wxT("<tr><td colspan='4' rowspan='1'>")) + wxGetTranslation(wxT("Male (values in ml/kg/min) ")) +
            CELL_CLOSE;
    html += NormativeTable(wxT("<table  border='1' cellpadding='2' cellspacing='2'>"), CMetabolicNorms::MALE);
    html += wxString(wxT("<tr><td colspan='4' rowspan='1'>")) +
            wxGetTranslation(wxT("Ratings of the maximal oxygen uptake by age and sex, from published population "
                                 "norms for healthy adults.")) +
            CELL_CLOSE;
    return html + CELL_FULL + CELL_CLOSE;
}
