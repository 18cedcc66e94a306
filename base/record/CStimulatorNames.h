// The names of the stimulator outputs that the hardware in use offers.
#pragma once

#include <wx/string.h>

#include <array>

// What the device set-up gathered: the name of each stimulator output counted over all
// devices (0 to 31) and how many outputs there are. Until a device reports, the names are
// the start-up table of CPlurimondConstants and the count is its start-up count. A value
// type: the acquisition settings carry it with their other hardware fields, and the macro
// editor and the step descriptions read it from there.
class CStimulatorNames
{
public:
    static constexpr int MAX_OUTPUTS = 32;

    CStimulatorNames();

    // The untranslated name of output i; the empty text outside 0 to 31.
    wxString Name(int output) const;
    // Sets the name of output i; an output outside 0 to 31 is left alone.
    void SetName(int output, const wxString& name);
    // The number of outputs offered, 0 to 32 whatever was set.
    int Count() const;
    void SetCount(int count) { m_count = count; }

private:
    std::array<wxString, MAX_OUTPUTS> m_names;
    int m_count;
};
