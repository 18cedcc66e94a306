// The fixed parts of the two metabolic report pages: the tag layout, whose user text holds
// "[MT-<item>]" markers, and the section layout, a header table followed by the report
// template's sections.
#pragma once

#include <wx/string.h>

class CMetabolicReportPage
{
public:
    // "[MT-" + item + "]", matched literally.
    static wxString Marker(const wxString& item);
    // Replaces every occurrence of the item's marker; true when there was one.
    static bool ReplaceMarker(wxString& text, const wxString& item, const wxString& content);

    // ---- Tag layout.
    // The document head with its panel style sheet, up to the opened body.
    static wxString TagPageHead();
    static wxString PageTail();
    // The "Date" item: the page's heading with the test's date.
    static wxString TagPageHeader(const wxString& date);
    // The "Your Logo" item.
    static wxString TagLogo(const wxString& path);
    // A graph item: a panel headed by plain text (escaped here) over the picture.
    static wxString TagGraphPanel(const wxString& heading, const wxString& image);

    // ---- Section layout.
    static wxString SectionPageHead();
    // Logo, address (an HTML fragment; line feeds become "<br>", an empty one a prompt),
    // title (plain text), banner.
    static wxString SectionHeaderRow(const wxString& logo, const wxString& address, const wxString& title,
                                     const wxString& banner);
    // The subject line under the header; name and sex are plain text. Height in cm,
    // weight in kg, age in years (whole years shown).
    static wxString SectionSubjectRow(const wxString& name, const wxString& sex, double age, double height,
                                      double weight, const wxString& date);
    // The zone section without a heart-rate channel.
    static wxString NoZonesRow();
    static wxString SectionPageTail();
};
