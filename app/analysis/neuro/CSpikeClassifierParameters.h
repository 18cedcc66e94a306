// One spike type of the spike analysis.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// A spike type: the width window (microseconds) and the height window (channel units) that
// its spikes fall in, and the colour of its spikes and windows on the graphs. A spike falls
// in the windows when m_width_min <= width < m_width_max and m_height_min <= height <
// m_height_max. Stored among the analysis settings as its one-line string form. A value type.
class CSpikeClassifierParameters
{
public:
    double m_width_max = 0.0;
    double m_width_min = 0.0;
    double m_height_max = 0.0;
    double m_height_min = 0.0;
    wxColour m_colour;

    // "2", then the four bounds in member order, each written as "%g" with a point whatever
    // the locale, every field followed by the group separator 0x1D; then the colour by its
    // name, else "rgb(r, g, b)" (or "rgba(...)" when not opaque).
    wxString GetString() const;
    // Reads a string form: the current one (first field 2, fields split at 0x1D only) or an
    // older one (fields split at commas and 0x1D, the first field skipped). A field that is
    // missing or does not begin with a number, or a colour the toolkit does not read, leaves
    // its member as it was. Always true.
    bool SetFromString(wxString text);
    // Swaps the bounds of a window whose upper bound is below its lower one.
    void CheckValues();
};
