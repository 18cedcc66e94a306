// Fixed-point number texts of the results table, with a point whatever the user's locale.
#pragma once

#include <wx/string.h>

// The text "%.<D>f" gives in the C locale: D digits after the point, rounded to the nearest
// (ties to even on the exact binary value), "nan", "inf" and "-inf" for the values that are
// not finite. A negative D counts as 0 and D above MAX_DECIMALS as MAX_DECIMALS.
class CFixedPointText
{
public:
    static constexpr int MAX_DECIMALS = 50;

    static wxString Format(double value, int decimals);
    // Appends the text to out, without a temporary string.
    static void Append(wxString& out, double value, int decimals);
};
