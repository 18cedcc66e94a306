/*
 * Sorts a unit text into a kind by tests on its lower-case, blank-free form. Saturations and gases
 * are found anywhere in the text, volumes and flows only by exact names, and the first test that
 * fits decides.
 */
#include "CChannelUnitKind.h"

namespace {

bool IsVolumeUnit(const wxString& unit)
{
    for (const wxChar* name : {wxT("l"), wxT("ml"), wxT("litre"), wxT("litres"), wxT("liter"), wxT("liters")}) {
        if (unit == name)
            return true;
    }
    return false;
}

} // namespace

CChannelUnitKind ChannelUnitKindOf(const wxString& units)
{
    wxString unit = units.Lower();
    unit.Replace(wxT(" "), wxEmptyString);
    // A saturation names its gas too, but is no concentration of it.
    for (const wxChar* saturation : {wxT("spo2"), wxT("sao2"), wxT("smo2")}) {
        if (unit.Contains(saturation))
            return CChannelUnitKind::OTHER;
    }
    // "co2" contains "o2", so this test has to come first or CO2 units would count as O2.
    if (unit.Contains(wxT("co2")))
        return CChannelUnitKind::CO2;
    if (unit.Contains(wxT("o2")))
        return CChannelUnitKind::O2;
    if (IsVolumeUnit(unit))
        return CChannelUnitKind::VOLUME;
    // The text is split at the first slash: "l/min" gives "l" and "min", but "ml/min/kg" leaves
    // "min/kg", which is no listed time, and is OTHER.
    const int slash = unit.Find('/');
    if (slash != wxNOT_FOUND && IsVolumeUnit(unit.Left(static_cast<size_t>(slash)))) {
        const wxString per = unit.Mid(static_cast<size_t>(slash) + 1);
        if (per == wxT("s") || per == wxT("sec") || per == wxT("min") || per == wxT("m"))
            return CChannelUnitKind::FLOW;
    }
    return CChannelUnitKind::OTHER;
}
