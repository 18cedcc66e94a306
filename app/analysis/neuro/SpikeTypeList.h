// The spike analysis's list of spike types: UnSorted and the user types.
#pragma once

#include "CSpikeClassifierParameters.h"
#include "SpikeSorting.h"

#include <wx/arrstr.h>
#include <wx/colour.h>

#include <cstddef>
#include <vector>

namespace spiketypes {

// The colour of UnSorted, and of every user type from the sixth on.
wxColour UnsortedColour();

// UnSorted (all bounds 0, light grey) and one user type read from each of the first
// num_types strings. One working record reads them all, so that a string of fewer fields
// keeps the values of the one before; the first starts from zero bounds and red.
std::vector<CSpikeClassifierParameters> LoadSpikeTypes(const wxArrayString& strings, size_t num_types);

// A new user type at the end: a copy of UnSorted's windows, coloured by its index (1 red,
// 2 blue, 3 green, 4 black, 5 cyan; from 6 on UnSorted's grey). Its index.
size_t AddSpikeType(std::vector<CSpikeClassifierParameters>& types);

// Removes user type `index`, the later ones moving down; false, with nothing removed, for
// UnSorted or an index past the list.
bool DeleteSpikeType(std::vector<CSpikeClassifierParameters>& types, int index);

// The windows of every type, in order, as the sorting takes them.
std::vector<SpikeTypeWindow> SpikeTypeWindows(const std::vector<CSpikeClassifierParameters>& types);

// The type's four bounds become those of the window.
void SetWindows(CSpikeClassifierParameters& type, const SpikeTypeWindow& window);

} // namespace spiketypes
