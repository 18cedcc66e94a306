// The template of the printed metabolic exercise-test report.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// One section of the report with the three HTML fragments placed before, beside and
// after its own content, and whether the report dialog offers each for editing.
class CMetabolicReportSection
{
public:
    CMetabolicReportSection() = default;
    CMetabolicReportSection(const CMetabolicReportSection&) = default;
    CMetabolicReportSection& operator=(const CMetabolicReportSection&) = default;
    virtual ~CMetabolicReportSection() = default;

    wxString m_pre_text;
    wxString m_side_text;
    wxString m_post_text;
    wxString m_name;
    bool m_pre_text_editable = true;
    bool m_side_text_editable = true;
    bool m_post_text_editable = true;
};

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
