// The template of the printed metabolic exercise-test report.
#pragma once

#include "CMetabolicReportSection.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// The report's title, the laboratory's address and logo, the width of its graph images
// and which of the 23 fixed sections it includes. Held by the data module for the life
// of the program; not part of the data file.
class CMetabolicReport
{
public:
    static constexpr int NUM_SECTIONS = 23;
    // Bits 0-10, 16, 17 and 22-31: the sections included by default.
    static constexpr uint64_t DEFAULT_SELECTION = 0xFFC307FFu;
    static constexpr int32_t DEFAULT_GRAPH_WIDTH = 300;

    // Section names by index; bit i of the selection stands for section i. Fixed before
    // any message catalog is loaded.
    static const wxString METABOLIC_SECTION_STRINGS[NUM_SECTIONS];

    CMetabolicReport() { Reset(); }
    CMetabolicReport(const CMetabolicReport&) = default;
    CMetabolicReport& operator=(const CMetabolicReport&) = default;
    virtual ~CMetabolicReport() = default;

    // The default title, selection, width and the 23 default sections; the logo file
    // name stays.
    void Reset();

    // The template file (.zvomrt). The address is written on one line, its line feeds as
    // "<br>", and keeps that form in the record afterwards. 0, or 28 when the stream is
    // not usable (nothing is written) or failed while writing.
    int WriteFile(wxOutputStream& out);
    // Replaces the record with the template the stream holds, once its line
    // "BEGIN_METABOLIC_REPORT" was read; otherwise 29 and the record stays as it was, so
    // that a foreign file never empties the document's template. Sections the file lacks
    // keep their defaults (the report addresses all 23); the logo file name stays when
    // the file names none; a selection or width that is not a number keeps its default.
    int ReadFile(wxInputStream& in);

    // The HTML rows of section index (0 to the number of sections less 1, not tested)
    // with the template's graph width.
    wxString GetSectionString(int index, const wxString& image, const wxString& table) const;

    // The logo copy prepared for the report; not stored in the template.
    wxString m_logo_working_file;
    // An HTML fragment.
    wxString m_address;
    wxString m_title;
    // Entry i is the section named METABOLIC_SECTION_STRINGS[i].
    std::vector<CMetabolicReportSection> m_sections;
    uint64_t m_selection = DEFAULT_SELECTION;
    // Pixels; 0 or less: images keep their own size.
    int32_t m_graph_width = DEFAULT_GRAPH_WIDTH;
    // The logo file as the user chose it.
    wxString m_logo_filename;
};
