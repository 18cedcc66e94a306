// The heart-rate zone tables and the normative VO2max panel of the metabolic reports.
#pragma once

#include "CMetabolicZones.h"

#include <wx/string.h>

#include <vector>

// Formatting only: the zones' statistics are read as the analysis left them. A zone whose
// heart-rate bounds are still 1000 and 0 received no row and shows " - " cells.
class CMetabolicZonesHtml
{
public:
    // The tag layout's titled panel; without a heart-rate channel only its message.
    static wxString Panel(const std::vector<CZoneData>& zones, bool has_hr_channel);
    // The section layout's bare table after a line break.
    static wxString Table(const std::vector<CZoneData>& zones);
    // The eight rows: header, colours, then heart rate, VO2, VCO2, fat, carbohydrates and
    // calories for Zone1 to Zone5.
    static wxString Rows(const std::vector<CZoneData>& zones);
    // What the terms of the zone table mean.
    static wxString Legend();
    // The female and male VO2max ratings by age band, as a titled panel.
    static wxString NormativePanel();

    static bool IsEmpty(const CZoneData& zone) { return zone.m_min_hr == 1000 && zone.m_max_hr == 0; }
};
