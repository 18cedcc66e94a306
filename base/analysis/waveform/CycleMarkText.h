// The text of the marks that lie inside one cycle of a cycle module's selection.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CMark;

// The texts, one after another in list order, of the marks of the main window's display
// whose display point lies in [first, last); hidden marks (kind 3) are left out. The cycle
// bounds are display points, so the marks are placed by their display index: their sample
// index counts the samples of their block, which equals the display point only when the
// display shows its block from the start at one sample per point.
wxString CycleMarkText(const std::vector<CMark>& marks, int64_t first, int64_t last);
