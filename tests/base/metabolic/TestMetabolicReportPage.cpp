// The fixed parts of both report pages: marker replacement, the heads and tails, the header
// table and the subject line with plain-text fields escaped.
#include "CMetabolicReportPage.h"

#include <gtest/gtest.h>

namespace {

TEST(MetabolicReportPage, MarkersAreReplacedLiterallyEverywhere)
{
    // A marker matches only as the exact text [MT-name]: letter case, an added space and extra
    // characters before the closing bracket all count, so the last three survive while both
    // [MT-Zones] become Z.
    wxString text = wxT("a [MT-Zones] b [MT-Zones] [mt-Zones] [MT- Zones] [MT-Zones2]");
    EXPECT_TRUE(CMetabolicReportPage::ReplaceMarker(text, wxT("Zones"), wxT("Z")));
    EXPECT_EQ(text, wxT("a Z b Z [mt-Zones] [MT- Zones] [MT-Zones2]"));
    // The return value tells whether anything was replaced; with both markers gone the same call
    // reports false.
    EXPECT_FALSE(CMetabolicReportPage::ReplaceMarker(text, wxT("Zones"), wxT("Z")));
    // The percent sign, ampersand and spaces in this name match as plain characters, and an empty
    // replacement removes the marker entirely.
    wxString fat = wxT("[MT-Graph: % Fat & Carb]");
    EXPECT_TRUE(CMetabolicReportPage::ReplaceMarker(fat, wxT("Graph: % Fat & Carb"), wxString()));
    EXPECT_TRUE(fat.empty());
}

TEST(MetabolicReportPage, TheTagPageFrame)
{
    const wxString head = CMetabolicReportPage::TagPageHead();
    EXPECT_TRUE(head.StartsWith(wxT("<!DOCTYPE html>\n<html><head><meta charset='utf-8'>")));
    EXPECT_TRUE(head.Contains(wxT("<title>Metabolic Results</title>  <style>body{font-family:")));
    EXPECT_TRUE(head.Contains(wxT(".panel-primary{border-color: #428bca}")));
    EXPECT_TRUE(head.EndsWith(wxT(".text-center{text-align: center}</style></head>\n<body>\n")));
    // No rule before the closing style tag may start on a new line, which keeps the style sheet
    // running on in one line.
    EXPECT_FALSE(head.Mid(0, head.find(wxT("</style>"))).Contains(wxT("\n.")));
    EXPECT_EQ(CMetabolicReportPage::PageTail(), wxT("</body>\n</html>\n"));
    // The title is plain text, so its angle brackets are escaped; the image path goes into a
    // single-quoted attribute.
    EXPECT_EQ(CMetabolicReportPage::TagGraphPanel(wxT("Lactate <mmol>"), wxT("/tmp/i/custom_graph1.jpg")),
              wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 class='panel-title'>Lactate "
                  "&lt;mmol&gt;</h3></div>\n<img  src='/tmp/i/custom_graph1.jpg'></div><br>\n"));
}

TEST(MetabolicReportPage, TheSectionHeaderTable)
{
    // An empty address gets a placeholder cell. The row opens table and thead and leaves both open
    // for what follows.
    EXPECT_EQ(CMetabolicReportPage::SectionHeaderRow(wxT("/i/logo.jpg"), wxString(), wxT("Fit & Well"),
                                                     wxT("/i/devizor.jpg")),
              wxT("<table><thead>\n<tr>\n<td style='text-align: center;'><img src='/i/logo.jpg'></td>\n<td>Your "
                  "address here<br></td>\n<td style='text-align: center;'><big><big><span style='font-weight: "
                  "bold;'>Fit &amp; Well</span></big></big></td>\n<td style='text-align: right'><img "
                  "style='width: 85px; height: 71px;' src='/i/devizor.jpg'></td>\n</tr>\n"));
    // The address is the lab's own HTML; only its line breaks change.
    EXPECT_TRUE(CMetabolicReportPage::SectionHeaderRow(wxT("l"), wxT("<b>Lab</b>\r\nMain St 1\n2"), wxT("t"), wxT("b"))
                    .Contains(wxT("<td><b>Lab</b><br>Main St 1<br>2</td>")));
}

TEST(MetabolicReportPage, TheSubjectLineEscapesTheNameAndRoundsTheAgeDown)
{
    // 25.9 years is cut to 25, 180 cm is 180 / 2.54 = 70.8661 in, and 80 kg is 80 * 2.2 = 176 lb.
    const wxString row = CMetabolicReportPage::SectionSubjectRow(wxT("<script>x</script> O'Neil"), wxT("Male"), 25.9,
                                                                 180, 80, wxT("3/4/26"));
    // The row ends by closing the thead that SectionHeaderRow opened, so it has to come after that
    // row.
    EXPECT_EQ(row, wxT("<tr>\n<td>&lt;script&gt;x&lt;/script&gt; O&#39;Neil&emsp;Male,&emsp;25 yrs</td>"
                       "<td>Height:180 cm (70.8661 in)</td><td>Weight:80 kg (176 lb)</td>\n"
                       "<td style='text-align: right;'>Date:3/4/26</td>\n</tr>\n</thead>"));
}

TEST(MetabolicReportPage, TheSectionPageFrame)
{
    EXPECT_TRUE(CMetabolicReportPage::SectionPageHead().EndsWith(
        wxT("<title>Metabolic Results</title>  \n<style> td{word-wrap:break-word;} thead { display: "
            "table-header-group; }tfoot { display: table-footer-group; } </style></head>\n<body>\n")));
    // The tail closes a tbody and a table, yet the page head ends at body: SectionHeaderRow opens
    // the table, and the content in between has to open the tbody.
    EXPECT_EQ(CMetabolicReportPage::SectionPageTail(), wxT("</tbody></table></body>\n</html>\n"));
    EXPECT_TRUE(CMetabolicReportPage::NoZonesRow().Contains(wxT("Zones: No Heart Rate Channel selected.")));
}

} // namespace
