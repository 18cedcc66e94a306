/*
 * Holds the tag names of a results page and joins them into the default template, so the array's
 * order is also the order of the parts on a new page.
 */
#include "MetabolicResultsStrings.h"

const wxString METABOLIC_RESULTS_STRINGS[NUM_METABOLIC_RESULTS_STRINGS] = {
    wxT("Your Logo"),
    wxT("Date"),
    wxT("Subject Information"),
    wxT("Test Conditions"),
    wxT("Zones"),
    wxT("Calculations"),
    wxT("Table"),
    wxT("Normative Data"),
    wxT("Graph: Metabolic: RER, Rel.Vo2, Rel VCO2 vs Time"),
    wxT("Graph: VCO2 vs VO2"),
    wxT("Graph: VE vs VO2"),
    wxT("Graph: VE vs VCO2"),
    wxT("Graph: HR,VCO2 vs VO2"),
    wxT("Graph: TV vs VE"),
    wxT("Graph: VE vs Watts"),
    wxT("Graph: HR,VO2 vs Watts"),
    wxT("Graph: VO2,VCO2 vs Watts"),
    wxT("Graph: VE,VO2,VCO2 vs Watts"),
    wxT("Graph: REE vs Watts"),
    wxT("Graph: % Fat & Carb"),
    wxT("Graph: % Fat vs HR"),
    wxT("Graph: Custom1"),
    wxT("Graph: Custom2"),
    wxT("Graph: Trend MaxHR"),
    wxT("Graph: Trend VO2Max"),
    wxT("Graph: Trend VCO2Max"),
};

wxString DefaultMetabolicResultsTemplate()
{
    wxString text;
    // The first name gives "\n[MT-Your Logo]\n". The closing and opening line ends of neighbouring
    // tags leave an empty line between them.
    for (const wxString& name : METABOLIC_RESULTS_STRINGS)
        text << wxT("\n[MT-") << name << wxT("]\n");
    return text;
}
