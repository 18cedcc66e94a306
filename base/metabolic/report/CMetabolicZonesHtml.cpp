/*
 * Formats the training zones as HTML rows with five zone columns, and the VO2max norms as rating
 * tables. Rows makes the zone rows for both Panel and Table, so the two show the same figures and
 * differ only in their frame; each appends the Legend. Zones that are empty or absent from the
 * vector become dashes, which keeps the columns aligned. NormativePanel uses no test data.
 */
#include "CMetabolicZonesHtml.h"

#include "CMetabolicNorms.h"
#include "CMetabolicSummaryHtml.h"

#include <wx/intl.h>

#include <functional>

namespace {

// Indexed by zone, lowest first. The headings in Rows are written out for five zones, so a change
// of NUM_ZONES must reach both.
const wxChar* const ZONE_COLOURS[CMetabolicZones::NUM_ZONES] = {wxT("#0000FF"), wxT("#009500"), wxT("#FFFF00"),
                                                                wxT("#FF8000"), wxT("#FF0000")};

wxString Row(const wxString& cells)
{
    return wxT("<tr>\n") + cells + wxT("</tr>\n");
}

// One value row: the label, then each zone's pair, or " - " for an empty zone.
wxString ValueRow(const std::vector<CZoneData>& zones, const wxChar* label,
                  const std::function<wxString(const CZoneData&)>& cell)
{
    // The label must bring its own cell markup, as it is used unchanged.
    wxString cells = label;
    for (size_t z = 0; z < size_t(CMetabolicZones::NUM_ZONES); ++z) {
        // The size test comes first, so a short vector is never indexed past its end. The cell
        // function runs only for zones that hold data; zones beyond NUM_ZONES are not shown.
        if (z >= zones.size() || CMetabolicZonesHtml::IsEmpty(zones[z]))
            cells += wxT("<td> - </td>");
        else
            cells += cell(zones[z]);
    }
    return Row(cells);
}

// The parameters are int, so bounds print as whole numbers.
wxString Pair(int low, int high)
{
    return wxString::Format(wxT("<td>%d - %d</td>"), low, high);
}

// Leaves the title, the heading div and the panel div open. Whoever uses it must close all three,
// the first two right after the title text.
const wxChar* const PANEL_OPENING =
    wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 class='panel-title'>");

// Taking the array by reference with its size fixes the number of age bands at compile time. The
// heading cell's opening and closing markup are passed in because the two tables differ there.
wxString RatingsTable(const CMetabolicNorms::Row (&rows)[CMetabolicNorms::NUM_BANDS], const wxChar* heading_cell,
                      const wxChar* heading_close)
{
    wxString html = wxT("<div class='panel-body'><table style='width: 100%;' border='1' cellpadding='1' "
                        "cellspacing='1'>\n<tr>");
    // Headings go in as markup, while the cells below are escaped as plain text.
    for (const wxChar* heading : CMetabolicNorms::HEADINGS)
        html += wxString(heading_cell) + heading + heading_close;
    html += wxT("</tr>\n");
    for (const CMetabolicNorms::Row& row : rows) {
        html += wxT("<tr>");
        for (const wxChar* cell : row.cells)
            html += wxString(wxT("<td>")) + CMetabolicSummaryHtml::Escape(cell) + wxT("</td>");
        html += wxT("</tr>\n");
    }
    return html + wxT("</table></div>\n");
}

} // namespace

wxString CMetabolicZonesHtml::Rows(const std::vector<CZoneData>& zones)
{
    wxString html = Row(wxT("<th> </th><th>Zone1</th><th>Zone2</th><th>Zone3</th><th>Zone4</th><th>Zone5</th>"));
    wxString colours = wxT("<td>Color</td>");
    // Runs over the colour array rather than the zones, so the colours appear even when there is
    // no zone data.
    for (const wxChar* colour : ZONE_COLOURS)
        colours += wxString::Format(wxT("<td bgcolor='%s'> </td>"), colour);
    html += Row(colours);
    html += ValueRow(zones, wxT("<td>Heart rate (bpm)</td>"),
                     [](const CZoneData& z) { return Pair(z.m_min_hr, z.m_max_hr); });
    html += ValueRow(zones, wxT("<td>VO2 (ml/kg/min)</td>"),
                     [](const CZoneData& z) { return Pair(z.m_min_rel_vo2, z.m_max_rel_vo2); });
    html += ValueRow(zones, wxT("<td>VCO2 (ml/kg/min)</td>"),
                     [](const CZoneData& z) { return Pair(z.m_min_rel_vco2, z.m_max_rel_vco2); });
    // Fat and carbohydrate are taken to add up to 100 percent. A zone with 30 to 60 percent fat
    // reads 30 - 60 here and 40 - 70 in the next row.
    html += ValueRow(zones, wxT("<td>Fat utilized (%)</td>"),
                     [](const CZoneData& z) { return Pair(z.m_min_fat_pct, z.m_max_fat_pct); });
    // The most fat gives the least carbohydrate, which comes first.
    html += ValueRow(zones, wxT("<td>Carbs utilized (%)</td>"),
                     [](const CZoneData& z) { return Pair(100 - z.m_max_fat_pct, 100 - z.m_min_fat_pct); });
    // Calories per minute are small numbers, so they keep one decimal and don't go through Pair,
    // which would cut them to whole numbers.
    html += ValueRow(zones, wxT("<td>Calories (kCal/min)</td>"), [](const CZoneData& z) {
        return wxString::Format(wxT("<td>%.1f - %.1f</td>"), double(z.m_min_calories), double(z.m_max_calories));
    });
    return html;
}

wxString CMetabolicZonesHtml::Legend()
{
    // The terms follow the order of the value rows in Rows. They are put out as written, without a
    // catalog lookup.
    static const wxChar* const TERMS[6][2] = {
        {wxT("<td>Heart Rate</td>\n"), wxT("<td>Heart Rate - number of beats per minute</td>\n")},
        {wxT("<td>VO<sub>2&nbsp;</sub></td>\n"),
         wxT("<td>Volume of Oxygen in ml consumed per minute per Kg of body weight. <br>The higher your "
             "VO<sub>2&nbsp;</sub> the more efficiently your body is burning fat</td>\n")},
        {wxT("<td>VCO<sub>2</sub></td>\n"),
         wxT("<td>Volume of Carbon-dioxide in ml produced per minute per Kg of body weight</td>\n")},
        {wxT("<td>fat utilized</td>\n"),
         wxT("<td>Percentage of total fat calories burned during workout.<br> The more fat you burn at higher "
             "intensities the easier your workout feels.</td>\n")},
        {wxT("<td>carbs utilized</td>\n"),
         wxT("<td>Percentage of carbohydrate calories burned during your workout. </td>\n")},
        {wxT("<td>Calories</td>\n"), wxT("<td>Calories burned during your workout in kCal.min </td>\n")},
    };
    wxString html = wxT("<table>\n<tbody>\n");
    for (const auto& term : TERMS)
        html += Row(wxString(term[0]) + term[1]);
    return html + wxT("</tbody>\n</table>\n");
}

wxString CMetabolicZonesHtml::Panel(const std::vector<CZoneData>& zones, bool has_hr_channel)
{
    // Without the channel the zones are not read at all, and the panel holds just the message,
    // with no table or legend. The text closes its heading div itself, so the one closing tag
    // added here ends the panel.
    if (!has_hr_channel)
        return wxGetTranslation(wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 "
                                    "class='panel-title'>Zones</h3></div>\nHeart Rate channel not specified, so no "
                                    "Zone data was calculated.")) +
               wxT("</div>");
    // The whole opening, markup included, is one catalog key; changing any character of it loses
    // its translation.
    wxString html = wxGetTranslation(wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 "
                                         "class='panel-title'>Zones</h3></div>\n<div class='panel-body'><table "
                                         "style='width: 100%;' border='1' cellpadding='1' cellspacing='1'>"));
    html += Rows(zones);
    // Closes the table, the panel body and the panel, so the legend follows below the panel and
    // not inside it.
    html += wxT("</table></div></div>\n");
    return html + Legend();
}

wxString CMetabolicZonesHtml::Table(const std::vector<CZoneData>& zones)
{
    // There is no channel check here: an empty zone vector still gives the full table, with dashes
    // in the value rows.
    wxString html = wxGetTranslation(wxT("<br><table border='1' cellpadding='1' cellspacing='1'>"));
    html += Rows(zones);
    html += wxT("</table>\n");
    return html + Legend();
}

wxString CMetabolicZonesHtml::NormativePanel()
{
    wxString html = PANEL_OPENING;
    // Finishes the title and heading div that PANEL_OPENING left open. The panel div itself stays
    // open until the return, so both rating tables and the source note lie inside it.
    html += wxT("Normative data for VO2max (published population norms)</h3></div>\n");
    html += wxT("<P>Female (values in ml/kg/min)</P>\n");
    html += RatingsTable(CMetabolicNorms::FEMALE, wxT("<th>"), wxT("</th>"));
    html += wxT("<P>Male (values in ml/kg/min)</P>\n");
    // The male heading row is written in plain cells.
    html += RatingsTable(CMetabolicNorms::MALE, wxT("<td>"), wxT("</td>"));
    html += wxT("<P>Ratings of the maximal oxygen uptake by age and sex, from published population norms for healthy "
                "adults.</P>\n");
    return html + wxT("</div>");
}
