/*
 * Supplies the fixed section names and the default state of the report template. Reset, which the
 * constructor also calls, replaces every section, so texts edited before it are lost.
 */
#include "CMetabolicReport.h"

#include <wx/intl.h>

// wxTRANSLATE only marks a name for the catalog; the stored string stays untranslated. The order
// is tied to the selection bits and to the two indices below.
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

// Positions in the name table above; they have to follow when a section is inserted or moved.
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
    // Translated at the moment of the reset, like the title, so both keep that language if another
    // is loaded later.
    m_sections[INTRODUCTION].m_pre_text = wxGetTranslation(
        wxT("Congratulations, you have just taken the first step towards making your metabolism work for you!."));
    m_sections[TABLE].m_side_text_editable = false;
}
