/*
 * Passes each value through one rounding function, Shown, both when the field is set and when it
 * is read.
 */
#include "CShownSpinCtrlDouble.h"

#include <algorithm>
#include <cmath>

CShownSpinCtrlDouble::CShownSpinCtrlDouble(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size,
                                           double min, double max, double initial, double increment, unsigned digits)
    : wxSpinCtrlDouble(parent, id, text, wxDefaultPosition, size, wxSP_ARROW_KEYS, min, max, initial, increment)
{
    SetDigits(digits);
    // The base constructor took `initial` unrounded; this must follow SetDigits, whose count it
    // reads.
    SetShownValue(initial);
}

double CShownSpinCtrlDouble::Shown(double value, unsigned digits, double min, double max)
{
    // A clamp would let NaN through, since its comparisons are all false.
    if (std::isnan(value))
        return min;
    const double scale = std::pow(10.0, static_cast<double>(digits));
    const double rounded = std::round(std::clamp(value, min, max) * scale) / scale;
    // Rounding can leave the range: 0.25 with one decimal and a maximum of 0.25 rounds to 0.3 and
    // is held back to 0.25.
    return std::clamp(rounded, min, max);
}

void CShownSpinCtrlDouble::SetShownValue(double value)
{
    SetValue(Shown(value, GetDigits(), GetMin(), GetMax()));
}

double CShownSpinCtrlDouble::ShownValue() const
{
    return Shown(GetValue(), GetDigits(), GetMin(), GetMax());
}
