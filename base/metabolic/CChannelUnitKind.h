// What a channel measures, read from its units.
#pragma once

#include <wx/string.h>

// The quantities the metabolic calculations take from a recorded channel, as its units name
// them: a gas concentration ("%O2", "%CO2"), a flow (a volume per second or minute) or a
// volume (litres or millilitres). Every other unit, an empty one included, is OTHER.
enum class CChannelUnitKind
{
    OTHER,
    O2,
    CO2,
    FLOW,
    VOLUME,
};

// The kind of a channel with the given units. Case and blanks do not matter: "% co2" is CO2,
// "l/min" a flow, "mL" a volume; "%" alone and a saturation ("%SpO2") are OTHER.
CChannelUnitKind ChannelUnitKindOf(const wxString& units);
