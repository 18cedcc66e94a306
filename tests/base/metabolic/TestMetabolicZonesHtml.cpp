// The zone tables of both report layouts and the normative panel: empty and single-row
// zones, the carbohydrate cells, the message without a heart-rate channel.
#include "CMetabolicZonesHtml.h"

#include <gtest/gtest.h>

namespace {

// Checks the zone tables by building them from five zones in their reset state and filling in at
// most one. Rows() makes the table rows, and Table() and Panel() wrap these same rows in different
// frames and add the legend, so the rows are tested alone first and the frames are then compared
// against them. The normative panel takes no zones and is checked by searching its text.
std::vector<CZoneData> EmptyZones()
{
    std::vector<CZoneData> zones(5);
    for (CZoneData& z : zones)
        z.Reset();
    return zones;
}

TEST(MetabolicZonesHtml, EmptyZonesShowDashesInEveryValueRow)
{
    const wxString rows = CMetabolicZonesHtml::Rows(EmptyZones());
    const wxString dashes = wxT("<td> - </td><td> - </td><td> - </td><td> - </td><td> - </td></tr>\n");
    // Each label must be followed directly by five dash cells and the row end, so one stray value
    // in an empty zone fails its row.
    for (const wxChar* label :
         {wxT("<td>Heart rate (bpm)</td>"), wxT("<td>VO2 (ml/kg/min)</td>"), wxT("<td>VCO2 (ml/kg/min)</td>"),
          wxT("<td>Fat utilized (%)</td>"), wxT("<td>Carbs utilized (%)</td>"), wxT("<td>Calories (kCal/min)</td>")})
        EXPECT_TRUE(rows.Contains(wxString(wxT("<tr>\n")) + label + dashes)) << label;
    // The colour row does not depend on the data: empty zones keep their colours.
    EXPECT_TRUE(rows.StartsWith(
        wxT("<tr>\n<th> </th><th>Zone1</th><th>Zone2</th><th>Zone3</th><th>Zone4</th><th>Zone5</th></tr>\n<tr>\n"
            "<td>Color</td><td bgcolor='#0000FF'> </td><td bgcolor='#009500'> </td><td bgcolor='#FFFF00'> </td>"
            "<td bgcolor='#FF8000'> </td><td bgcolor='#FF0000'> </td></tr>\n")));
}

TEST(MetabolicZonesHtml, FilledZonesShowTheirBoundsAndCarbsFromTheOtherEnd)
{
    std::vector<CZoneData> zones = EmptyZones();
    CZoneData& z = zones[1];
    // Equal bounds, as from a single row, count as filled. Only the start values, minimum 1000 and
    // maximum 0, stand for an empty zone here.
    z.m_min_hr = z.m_max_hr = 120;
    z.m_min_fat_pct = 20;
    z.m_max_fat_pct = 35;
    z.m_min_calories = 4.0f;
    z.m_max_calories = 9.5f;
    // Only the heart-rate pair decides emptiness: untouched fields are written as they are.
    const wxString rows = CMetabolicZonesHtml::Rows(zones);
    EXPECT_TRUE(rows.Contains(wxT("<td>Heart rate (bpm)</td><td> - </td><td>120 - 120</td><td> - </td>")));
    // Carbohydrate is 100 minus fat, so the ends swap: 100 - 35 = 65 is the lower bound and 100 -
    // 20 = 80 the upper.
    EXPECT_TRUE(rows.Contains(wxT("<td>Carbs utilized (%)</td><td> - </td><td>65 - 80</td>")));
    EXPECT_TRUE(rows.Contains(wxT("<td>Calories (kCal/min)</td><td> - </td><td>4.0 - 9.5</td>")));
    // 100000 and 0 are the start values of the VO2 pair, printed because the zone has a heart
    // rate.
    EXPECT_TRUE(rows.Contains(wxT("<td>VO2 (ml/kg/min)</td><td> - </td><td>100000 - 0</td>")));
    // The fat bounds stay at 20 and 35; putting back the heart-rate pair alone must hide the
    // carbohydrate cell again.
    zones[1].m_min_hr = 1000;
    zones[1].m_max_hr = 0;
    EXPECT_FALSE(CMetabolicZonesHtml::Rows(zones).Contains(wxT("65 - 80")));
}

TEST(MetabolicZonesHtml, TheTwoLayoutsDifferOnlyInTheirFrame)
{
    const std::vector<CZoneData> zones = EmptyZones();
    // Rows and legend come from the class itself, so a change to their content does not fail this
    // test; only the frame is spelled out.
    const wxString rows = CMetabolicZonesHtml::Rows(zones);
    const wxString legend = CMetabolicZonesHtml::Legend();
    EXPECT_EQ(CMetabolicZonesHtml::Table(zones),
              wxT("<br><table border='1' cellpadding='1' cellspacing='1'>") + rows + wxT("</table>\n") + legend);
    EXPECT_EQ(CMetabolicZonesHtml::Panel(zones, true),
              wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 class='panel-title'>Zones</h3>"
                  "</div>\n<div class='panel-body'><table style='width: 100%;' border='1' cellpadding='1' "
                  "cellspacing='1'>") +
                  rows + wxT("</table></div></div>\n") + legend);
    // Without the channel the message replaces the table, and the legend is left out as well.
    EXPECT_EQ(CMetabolicZonesHtml::Panel(zones, false),
              wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 class='panel-title'>Zones</h3>"
                  "</div>\nHeart Rate channel not specified, so no Zone data was calculated.</div>"));
    EXPECT_TRUE(legend.StartsWith(wxT("<table>\n<tbody>\n<tr>\n<td>Heart Rate</td>\n")));
    EXPECT_TRUE(legend.EndsWith(wxT("</tr>\n</tbody>\n</table>\n")));
}

TEST(MetabolicZonesHtml, TheNormativePanelHoldsBothSexesWithEscapedBounds)
{
    const wxString html = CMetabolicZonesHtml::NormativePanel();
    // A second call must give the same text, so nothing may pile up between calls.
    EXPECT_EQ(html, CMetabolicZonesHtml::NormativePanel());
    const size_t female = html.find(wxT("<P>Female (values in ml/kg/min)</P>"));
    const size_t male = html.find(wxT("<P>Male (values in ml/kg/min)</P>"));
    ASSERT_NE(female, wxString::npos);
    ASSERT_NE(male, wxString::npos);
    EXPECT_LT(female, male);
    EXPECT_TRUE(html.Contains(wxT("<tr><th>Age</th><th>Very Poor</th><th>Poor</th><th>Fair</th><th>Good</th>"
                                  "<th>Excellent</th><th>Superior</th></tr>")));
    // Searching from the male title on keeps the female table from satisfying this check. The male
    // heading row uses td cells where the other uses th.
    EXPECT_TRUE(html.Mid(male).Contains(wxT("<tr><td>Age</td><td>Very Poor</td>")));
    EXPECT_TRUE(html.Contains(wxT("<td>13-19</td><td>&lt;25.0</td>")));
    EXPECT_TRUE(html.Contains(wxT("<td>&gt;41.9</td>")));
    // The search starts at the female title and runs to the end, so a raw "<25" in either table
    // would be found.
    EXPECT_FALSE(html.Mid(female).Contains(wxT("<25")));
}

} // namespace
