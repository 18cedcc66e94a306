// The averaged electroretinogram export, without a window.
#pragma once

#include <wx/string.h>

#include <deque>
#include <vector>

// The group averages (or their band-passed copies) as comma-separated text: a title line, the
// header "Time (ms),Group1,...,GroupG," and one line per sample, the time in ms ("%g") and each
// group's sample ("%f", empty where the group has none), every field followed by a comma, then
// one empty line. Numbers always with a point, whatever the user's locale; lines end in "\n".
class CERGAverageExport
{
public:
    // Empty when there is nothing to export: no group, or no group with a sample. The number
    // of lines is the longest average's length.
    static wxString Text(const std::vector<std::deque<float>>& averages, float rate, bool op);
};
