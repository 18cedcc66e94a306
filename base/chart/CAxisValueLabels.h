// The label texts of the ticks along one value axis.
#pragma once

#include <wx/string.h>

#include <vector>

// The labels of one axis are written together: one unit letter for the whole axis ("K" and
// "M" above a thousand and a million, "m" and "u" for thousandths and millionths), the same
// number of decimals on every label, as few as keep each label exact (so neighbours never
// read alike and no label carries zeros that all of them would share), and of the letters
// the one that gives the shortest texts. Zero reads "0".
class CAxisValueLabels
{
public:
    // The texts of the values, in their order.
    static std::vector<wxString> Texts(const std::vector<double>& values);

private:
    struct Unit
    {
        const char* letter;
        double scale;
    };
    static bool Fits(const Unit& unit, double largest);
    static int Decimals(const std::vector<double>& scaled, double spacing);
    static std::vector<wxString> Written(const std::vector<double>& values, const Unit& unit);
};
