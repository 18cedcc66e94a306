#include "CMetabolicReport.h"
#include "ZvoErrorCodes.h"

#include "CRecordLine.h"
#include "CTraceLog.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>

const wxString CMetabolicReport::METABOLIC_SECTION_STRINGS[CMetabolicReport::NUM_SECTIONS] = {
    wxTRANSLATE("Introduction"),
    wxTRANSLATE("Test Conditions"),
    wxTRANSLATE("Zones"),
    wxTRANSLATE("Results"),
    wxTRANSLATE("Normative Data"),
    wxTRANSLATE("Graph: RER,VO2,VCO2 vs Time"),
    wxTRANSLATE("Graph: VCO2 vs VO2"),
    wxTRANSLATE("Graph: VE vs VO2"),
    wxTRANSLATE("Graph: VE vs VCO2"),
    wxTRANSLATE("Graph: HR,VCO2 vs VO2"),
    wxTRANSLATE("Graph: TV vs VE"),
    wxTRANSLATE("Graph: VE vs Watts"),
    wxTRANSLATE("Graph: HR,VO2 vs Watts"),
    wxTRANSLATE("Graph: VO2,VCO2 vs Watts"),
    wxTRANSLATE("Graph: VE,VO2,VCO2 vs Watts"),
    wxTRANSLATE("Graph: REE vs Watts"),
    wxTRANSLATE("Graph: % Fat"),
    wxTRANSLATE("Graph: % Fat vs HR"),
    wxTRANSLATE("Graph: Custom"),
    wxTRANSLATE("Graph: Trend HR"),
    wxTRANSLATE("Graph: Trend VO2"),
    wxTRANSLATE("Graph: Trend VCO2"),
    wxTRANSLATE("Table"),
};

namespace {

const int INTRODUCTION = 0;
const int TABLE = 22;

} // namespace

void CMetabolicReport::Reset()
{
    m_logo_working_file.clear();
    m_address.clear();
    m_title = wxGetTranslation(wxT("Fitness Assessment Report"));
    m_selection = DEFAULT_SELECTION;
    m_graph_width = DEFAULT_GRAPH_WIDTH;
    m_sections.assign(NUM_SECTIONS, CMetabolicReportSection());
    for (int i = 0; i < NUM_SECTIONS; ++i)
        m_sections[i].m_name = METABOLIC_SECTION_STRINGS[i];
    m_sections[INTRODUCTION].m_pre_text = wxGetTranslation(
        wxT("Congratulations, you have just taken the first step towards making your metabolism work for you!."));
    m_sections[TABLE].m_side_text_editable = false;
}

namespace {

const wxString REPORT_BEGIN = wxT("BEGIN_METABOLIC_REPORT");
const wxString REPORT_END = wxT("END_METABOLIC_REPORT");
const wxString REPORT_SECTION_BEGIN = wxT("BEGIN_METABOLIC_SECTION");
const wxString KEY_LOGO = wxT("METABOLIC_REPORT_LOGO_FILENAME");
const wxString KEY_SELECTION = wxT("METABOLIC_REPORT_SELECTION");
const wxString KEY_GRAPH_WIDTH = wxT("METABOLIC_REPORT_GRAPH_WIDTH");
const wxString KEY_TITLE = wxT("METABOLIC_REPORT_TITLE");
const wxString KEY_ADDRESS = wxT("METABOLIC_REPORT_ADDRESS");

// The value after the keyword field, up to the next caret.
wxString ReportToken(const std::vector<wxString>& tokens)
{
    return tokens.size() > 1 ? tokens[1] : wxString();
}

// The low 32 bits of the token's leading integer; false (value unchanged) without one.
bool ReportInteger(const std::vector<wxString>& tokens, bool is_unsigned, int64_t& value)
{
    const wxString token = CRecordLine::TrimLeading(ReportToken(tokens));
    if (token.empty() || (is_unsigned && !wxIsdigit(token[0])))
        return false;
    return CRecordLine::LeadingInteger(token, value);
}

} // namespace

int CMetabolicReport::WriteFile(wxOutputStream& out)
{
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CMetabolicReport::WriteFile: Error creating file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    m_address.Replace(wxT("\r\n"), wxT("<br>"));
    m_address.Replace(wxT("\n"), wxT("<br>"));
    {
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << REPORT_BEGIN << wxT("\n");
        text << KEY_LOGO << wxT("^") << m_logo_filename << wxT("\n");
        text << KEY_SELECTION << wxT("^") << static_cast<unsigned int>(m_selection & 0xFFFFFFFFu) << wxT("^\n");
        text << KEY_GRAPH_WIDTH << wxT("^") << static_cast<int>(m_graph_width) << wxT("^\n");
        text << KEY_TITLE << wxT("^") << m_title << wxT("\n");
        text << KEY_ADDRESS << wxT("^") << m_address << wxT("\n");
    }
    for (const CMetabolicReportSection& section : m_sections) {
        if (section.WriteFile(out) != 0)
            return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << REPORT_END << wxT(" \n");
    if (!out.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CMetabolicReport::WriteFile: Error writing file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    return 0;
}

int CMetabolicReport::ReadFile(wxInputStream& in)
{
    if (!in.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in))
            return ERROR_OPENING_BUFFER_FOR_READING;
        if (line.BeforeFirst('^').Contains(REPORT_BEGIN))
            break;
    }
    // Read into a copy, swapped in once the template proved to be one.
    CMetabolicReport read(*this);
    read.Reset();
    const std::vector<CMetabolicReportSection> defaults = read.m_sections;
    read.m_sections.clear();
    CMetabolicReportSection section;
    for (;;) {
        const wxString line = text.ReadLine();
        if (CRecordLine::IsEndOfText(line, in))
            break;
        // Keywords count in the text before the first caret only, so that a title or an
        // address holding one stays a title or an address.
        const std::vector<wxString> tokens = CRecordLine::SplitFields(line, '^');
        const wxString keyword = line.BeforeFirst('^');
        int64_t value = 0;
        if (keyword.Contains(REPORT_END))
            break;
        if (keyword.Contains(KEY_LOGO))
            read.m_logo_filename = ReportToken(tokens);
        else if (keyword.Contains(KEY_TITLE))
            read.m_title = ReportToken(tokens);
        else if (keyword.Contains(KEY_SELECTION) && ReportInteger(tokens, true, value))
            read.m_selection = static_cast<uint64_t>(value) & 0xFFFFFFFFu;
        else if (keyword.Contains(KEY_GRAPH_WIDTH) && ReportInteger(tokens, false, value))
            read.m_graph_width = static_cast<int32_t>(static_cast<uint32_t>(value));
        else if (keyword.Contains(KEY_ADDRESS))
            read.m_address = ReportToken(tokens);
        else if (keyword.Contains(REPORT_SECTION_BEGIN) && section.ReadFile(text, in) == 0)
            read.m_sections.push_back(section);
    }
    for (size_t i = read.m_sections.size(); i < defaults.size(); ++i)
        read.m_sections.push_back(defaults[i]);
    *this = read;
    return 0;
}

wxString CMetabolicReport::GetSectionString(int index, const wxString& image, const wxString& table) const
{
    return m_sections[static_cast<size_t>(index)].GetSectionString(image, table, m_graph_width);
}
