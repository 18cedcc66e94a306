/*
 * Builds a test's heading, patient panel and test conditions as three separate HTML fragments.
 * Build first converts height and weight to metric and prints both units from those values, which
 * it also returns. The channel rows need at least three extra parameters and take their pressure
 * from Pressure, whose lower limit also keeps the volume factor's divisor positive. Name, sex and
 * protocol pass through Escape before they enter the markup.
 */
#include "CMetabolicSummaryHtml.h"

#include "CResultsHtmlTable.h"

#include <wx/intl.h>

namespace {

constexpr double SEA_LEVEL_MMHG = 760.0;
// An exclusive limit. Above it the volume factor stays below 400 / 353, about 1.133.
constexpr double LOWEST_PRESSURE_MMHG = 400.0;
// The water-vapour pressure at body temperature, mmHg.
constexpr double BODY_VAPOUR_MMHG = 47.0;

// Both arguments go in as markup, so plain text must be escaped by the caller.
wxString Row(const wxString& label, const wxString& cell)
{
    return wxT("<tr><td>") + label + wxT("</td><td>") + cell + wxT("</td></tr>\n");
}

} // namespace

wxString CMetabolicSummaryHtml::Escape(const wxString& text)
{
    // The apostrophe is replaced last: its entity contains an ampersand, which the first step
    // would otherwise escape again. It matters because attributes in these fragments are in single
    // quotes.
    wxString out = CResultsHtmlTable::Escape(text);
    out.Replace(wxT("'"), wxT("&#39;"));
    return out;
}

double CMetabolicSummaryHtml::Pressure(const std::vector<double>& extra, int stored_pressure)
{
    double pressure = extra.empty() ? 0.0 : extra[0];
    // The size test must come before element 11 is read. A stored pressure of -1, the input's
    // default, then fails the limit below and gives 760, not parameter 0.
    if (extra.size() >= 12 && extra[11] > 0)
        pressure = stored_pressure;
    return pressure > LOWEST_PRESSURE_MMHG ? pressure : SEA_LEVEL_MMHG;
}

CMetabolicSummaryHtml CMetabolicSummaryHtml::Build(const CMetabolicSummaryInputs& in)
{
    CMetabolicSummaryHtml out;
    out.age = in.age;
    // 70 in become 177.8 cm, and 154 lb become 70 kg. The same factors are used for printing back,
    // so the entered figure reappears in its own unit.
    out.height_cm = in.height_in_inches ? double(in.height) * 2.54 : double(in.height);
    out.weight_kg = in.weight_in_pounds ? double(in.weight) / 2.2 : double(in.weight);

    out.heading = _("<h1>Metabolic Results <small>Date: ") + in.test_time.FormatDate() + wxT("</small></h1>\n");

    wxString& p = out.patient;
    p = wxT("<div class='panel panel-primary'>\n<div class='panel-heading'><h3 class='panel-title'>");
    p += _("Patient Information");
    p += wxT("</h3></div>\n<div class='panel-body'><table style='width: 100%;' border='1' cellpadding='1' "
             "cellspacing='1'>\n");
    p += Row(_("Name"), Escape(in.name));
    p += wxT("<tr><td>") + _("Age") + wxString::Format(_("</td><td>%d</td></tr>\n"), in.age);
    p += wxT("<tr><td>") + _("Sex") + wxString::Format(wxT("</td><td>%s</td></tr>\n"), Escape(in.sex));
    p += wxT("<tr><td>") + _("Height") +
         wxString::Format(_("</td><td>%g (cm) %g (in)"), out.height_cm, out.height_cm / 2.54) + wxT("</td></tr>\n");
    p += wxT("<tr><td>") + _("Weight") +
         wxString::Format(_("</td><td>%g (kg) %g (lb)"), out.weight_kg, out.weight_kg * 2.2) + wxT("</td></tr>\n");
    // Both readings must exceed 10, or the row is left out.
    if (in.systolic > 10 && in.diastolic > 10)
        p += wxString::Format(_("<tr><td>Blood Pressure</td><td>%g / %g </td></tr>\n"), in.systolic, in.diastolic);
    p += wxT("</table></div></div>\n");

    wxString& t = out.test;
    t = _("Protocol:\t") + Escape(in.protocol) + _("<br>\n");
    t += wxString::Format(_("Average Every:\t%d (sec)<br>\n"), in.average_seconds);
    t += _("<table border='1' cellpadding='1' cellspacing='1'>\n");
    t += wxString::Format(_("<tr><td>Insp. O2</td><td>%.2f %%</td></tr>\n"), in.inspired_o2);
    t += wxString::Format(_("<tr><td>Insp. CO2</td><td>%.2f %%</td></tr>\n"), in.inspired_co2);
    // The cast drops the fraction, so a rate of 0.8 counts as none and is not printed as 1.
    if (int(in.flow_rate) > 0)
        t += wxString::Format(_("<tr><td>Gas Analyzer flow rate</td><td>%.0f (ml/min)</td></tr>\n"), in.flow_rate);
    if (in.has_channel && in.extra_parameters.size() >= 3) {
        const double pressure = Pressure(in.extra_parameters, in.stored_pressure);
        t += wxString::Format(_("<tr><td>Baro. Pressure</td><td>%.1f mmHg</td></tr>\n"), pressure);
        const double temperature = in.extra_parameters[1];
        const double humidity = in.extra_parameters[2];
        // The mode changes only the labels; the same two parameters are printed either way.
        if (in.mode == 1) {
            t += wxString::Format(_("<tr><td>Insp. Temp</td><td>%.1f deg </td></tr>\n"), temperature);
            t += wxString::Format(_("<tr><td>Insp. Humidity</td><td>%.1f mmHg</td></tr>\n"), humidity);
        } else {
            t += wxString::Format(_("<tr><td>Chamber Temp</td><td>%.1f deg </td></tr>\n"), temperature);
            t += wxString::Format(_("<tr><td>Chamber Humidity</td><td>%.1f mmHg</td></tr>\n"), humidity);
        }
        out.has_volume_factor = true;
        // At 760 mmHg this is 760 / 713, shown as 1.066. The flag set with it tells callers that
        // the factor is not just its initial 0.
        out.volume_factor = pressure / (pressure - BODY_VAPOUR_MMHG);
        t += wxString::Format(_("<tr><td>STPD to BTPS</td><td>%.3f</td></tr>\n"), out.volume_factor);
    }
    t += _("</table>\n");
    return out;
}
