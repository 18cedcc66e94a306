// One section of the metabolic exercise-test report.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

class wxCLocaleTextInputStream;

// A section's name and the three HTML fragments placed before, beside and after its own
// content (a results table, a graph image, the normative table), and whether the report
// dialog offers each for editing. A value type.
class CMetabolicReportSection
{
public:
    CMetabolicReportSection() = default;
    CMetabolicReportSection(const CMetabolicReportSection&) = default;
    CMetabolicReportSection& operator=(const CMetabolicReportSection&) = default;
    virtual ~CMetabolicReportSection() = default;

    // The section block of the template file (the editable flags are not stored). 0, or
    // 28 when the stream is not usable (nothing is written) or failed while writing.
    int WriteFile(wxOutputStream& out) const;
    // Reads one section block from the line after its begin line: the name and the three
    // texts as they were written (the blank the writer puts before each is taken off and
    // the texts keep their line breaks). 0, or 29 when the stream is not usable.
    int ReadFile(wxInputStream& in);
    // The same on the template reader's text stream.
    int ReadFile(wxCLocaleTextInputStream& text, wxInputStream& in);

    // The rows of a four-column HTML table for the section: its header row with the name
    // (escaped: it is plain text), the pre-text, then the table (which takes the place of
    // the image), or the side text and the image side by side, or either alone across the
    // width, then the post-text and a spacer row. image: the source of a graph picture
    // (empty: none); table: an HTML fragment (empty: none); width: the picture's width in
    // pixels (0 or less: its own).
    wxString GetSectionString(const wxString& image, const wxString& table, int width) const;
    // The rows of the normative VO2max section: the female and male rating tables by age
    // band and their source. Uses no field of the section.
    wxString GetNormativeDataString() const;

    wxString m_pre_text;
    wxString m_side_text;
    wxString m_post_text;
    wxString m_name;
    bool m_pre_text_editable = true;
    bool m_side_text_editable = true;
    bool m_post_text_editable = true;
};
