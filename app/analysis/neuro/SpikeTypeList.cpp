// The spike analysis's list of spike types.
#include "SpikeTypeList.h"

namespace spiketypes {

// Keeps a vector of spike types in which entry 0 is the unsorted one and user types are numbered
// from 1. Loading creates entry 0, adding restores it to an empty list and deleting refuses to
// remove it, so an index means the same to all of these functions.
wxColour UnsortedColour()
{
    return wxColour(192, 192, 192);
}

std::vector<CSpikeClassifierParameters> LoadSpikeTypes(const wxArrayString& strings, size_t num_types)
{
    std::vector<CSpikeClassifierParameters> types(1);
    types[0].m_colour = UnsortedColour();
    CSpikeClassifierParameters working;
    working.m_colour = wxColour(255, 0, 0);
    // The shorter of the two counts ends the loop: num_types 5 with 3 strings gives 4 entries, the
    // unsorted one included.
    for (size_t k = 0; k < num_types && k < strings.size(); ++k) {
        working.SetFromString(strings[k]);
        types.push_back(working);
    }
    return types;
}

size_t AddSpikeType(std::vector<CSpikeClassifierParameters>& types)
{
    if (types.empty()) {
        types.emplace_back();
        types[0].m_colour = UnsortedColour();
    }
    static const wxColour colours[] = {wxColour(255, 0, 0), wxColour(0, 0, 255), wxColour(0, 255, 0), wxColour(0, 0, 0),
                                       wxColour(0, 255, 255)};
    CSpikeClassifierParameters type = types[0];
    const size_t k = types.size();
    // Entry 0 exists by now, so k is at least 1 and k - 1 cannot wrap. With k = 5 the last colour,
    // colours[4], is taken; with k = 6 the colour copied from entry 0 stays.
    if (k <= sizeof(colours) / sizeof(colours[0]))
        type.m_colour = colours[k - 1];
    types.push_back(type);
    return k;
}

bool DeleteSpikeType(std::vector<CSpikeClassifierParameters>& types, int index)
{
    if (index < 1 || static_cast<size_t>(index) >= types.size())
        return false;
    types.erase(types.begin() + index);
    return true;
}

std::vector<SpikeTypeWindow> SpikeTypeWindows(const std::vector<CSpikeClassifierParameters>& types)
{
    std::vector<SpikeTypeWindow> windows;
    windows.reserve(types.size());
    // Entry 0 is included, so window k belongs to type k.
    for (const CSpikeClassifierParameters& t : types)
        windows.push_back({t.m_height_max, t.m_height_min, t.m_width_max, t.m_width_min});
    return windows;
}

void SetWindows(CSpikeClassifierParameters& type, const SpikeTypeWindow& window)
{
    type.m_height_max = window.height_max;
    type.m_height_min = window.height_min;
    type.m_width_max = window.width_max;
    type.m_width_min = window.width_min;
}

} // namespace spiketypes
