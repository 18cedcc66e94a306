#include "CMetabolicReportPage.h"

#include "CMetabolicSummaryHtml.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

namespace {

const wxChar* const PAGE_START = wxT("<!DOCTYPE html>\n<html><head><meta charset='utf-8'>  <meta content='IE=edge' "
                                     "http-equiv='X-UA-Compatible'>  <meta content='width=device-width, "
                                     "initial-scale=1' name='viewport'>  <title>Metabolic Results</title>  ");

const wxChar* const TAG_STYLES =
    wxT("body{font-family: 'Helvetica Neue',Helvetica,Arial,sans-serif; font-size: 14px; line-height: 1.42857143; "
        "color: #333}"
        "h1 small, h1 .small{font-weight: 400; line-height: 1; color: #999}"
        ".panel{margin-bottom:20px; background-color:#fff; border:1px solid transparent; border-radius:4px; "
        "box-shadow:0 1px 1px rgba(0,0,0,.05)}"
        ".panel-primary{border-color: #428bca}"
        ".page-header{padding-bottom: 9px; margin: 40px 0 20px; border-bottom: 1px solid #eee}"
        ".panel-heading{padding:10px 15px; border-bottom:1px solid transparent; border-top-right-radius:3px; "
        "border-top-left-radius:3px; color: #fff; background-color: #428bca; border-color: #428bca}"
        ".panel-title{margin-top:0; margin-bottom:0; font-size:16px; color:inherit}"
        ".panel-body{padding: 15px}"
        ".text-center{text-align: center}");

// An image element up to its source, the source and its end; nothing without a source.
wxString Picture(const wxChar* opening, const wxString& source)
{
    if (source.empty())
        return wxString();
    return opening + CMetabolicSummaryHtml::Escape(source) + wxT("'>");
}

} // namespace

wxString CMetabolicReportPage::Marker(const wxString& item)
{
    return wxT("[MT-") + item + wxT("]");
}

bool CMetabolicReportPage::ReplaceMarker(wxString& text, const wxString& item, const wxString& content)
{
    return text.Replace(Marker(item), content, true) > 0;
}

wxString CMetabolicReportPage::TagPageHead()
{
    return wxString(PAGE_START) + wxT("<style>") + TAG_STYLES + wxT("</style></head>\n<body>\n");
}

wxString CMetabolicReportPage::PageTail()
{
    return wxT("</body>\n</html>\n");
}

wxString CMetabolicReportPage::TagPageHeader(const wxString& date)
{
    return wxT("<div class='page-header'><h1>") + wxGetTranslation(wxT("Metabolic Results")) + wxT("<small>") +
           wxGetTranslation(wxT("Date: ")) + CMetabolicSummaryHtml::Escape(date) + wxT("</small></h1></div>\n");
}

wxString CMetabolicReportPage::TagLogo(const wxString& path)
{
    return wxT("<img src='") + CMetabolicSummaryHtml::Escape(path) + wxT("'><br>");
}

wxString CMetabolicReportPage::TagGraphPanel(const wxString& heading, const wxString& image)
{
    return wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 class='panel-title'>") +
           CMetabolicSummaryHtml::Escape(heading) + wxT("</h3></div>\n<img  src='") +
           CMetabolicSummaryHtml::Escape(image) + wxT("'></div><br>\n");
}

wxString CMetabolicReportPage::SectionPageHead()
{
    return wxString(PAGE_START) +
           wxT("\n<style> td{word-wrap:break-word;} thead { display: table-header-group; }tfoot { display: "
               "table-footer-group; } </style></head>\n<body>\n");
}

wxString CMetabolicReportPage::SectionHeaderRow(const wxString& logo, const wxString& address, const wxString& title,
                                                const wxString& banner)
{
    wxString lines = address.empty() ? wxGetTranslation(wxT("Your address here<br>")) : address;
    lines.Replace(wxT("\r\n"), wxT("\n"));
    lines.Replace(wxT("\n"), wxT("<br>"));
    // A picture that could not be written is left out rather than shown broken.
    wxString html = wxT("<table><thead>\n<tr>\n<td style='text-align: center;'>") + Picture(wxT("<img src='"), logo) +
                    wxT("</td>\n");
    html += wxT("<td>") + lines + wxT("</td>\n");
    html += wxT("<td style='text-align: center;'><big><big><span style='font-weight: bold;'>") +
            CMetabolicSummaryHtml::Escape(title) + wxT("</span></big></big></td>\n");
    html += wxT("<td style='text-align: right'>") +
            Picture(wxT("<img style='width: 85px; height: 71px;' src='"), banner) + wxT("</td>\n</tr>\n");
    return html;
}

wxString CMetabolicReportPage::SectionSubjectRow(const wxString& name, const wxString& sex, double age, double height,
                                                 double weight, const wxString& date)
{
    wxString html = wxT("<tr>\n<td>") + CMetabolicSummaryHtml::Escape(name) + wxT("&emsp;") +
                    CMetabolicSummaryHtml::Escape(sex) + wxT(",&emsp;");
    html += wxString::Format(wxGetTranslation(wxT("%d yrs</td>")), SaturatingCast<int>(age));
    html += wxString::Format(wxGetTranslation(wxT("<td>Height:%g cm (%g in)</td>")), height, height / 2.54);
    html += wxString::Format(wxGetTranslation(wxT("<td>Weight:%g kg (%g lb)</td>\n")), weight, weight * 2.2);
    html += wxT("<td style='text-align: right;'>Date:") + CMetabolicSummaryHtml::Escape(date) +
            wxT("</td>\n</tr>\n</thead>");
    return html;
}

wxString CMetabolicReportPage::NoZonesRow()
{
    return wxT("<tr>\n<td style='background-color: rgb(66, 139, 202);' colspan='4' rowspan='1' ><big ><big>") +
           wxGetTranslation(wxT("Zones: No Heart Rate Channel selected.")) + wxT("</big></big></td>\n</tr>");
}

wxString CMetabolicReportPage::SectionPageTail()
{
    return wxT("</tbody></table></body>\n</html>\n");
}
