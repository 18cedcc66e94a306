/*
 * Creates decimal spin fields, derives their decimals from the step, and keeps values inside the
 * range and at the shown precision. SetRange sets the decimals by which Value later rounds.
 * FitWidth measures for the range and decimals of the moment.
 */
#include "CStepSpin.h"

#include "CSpinControlWidth.h"

#include <wx/spinctrl.h>

#include <algorithm>
#include <cmath>

wxSpinCtrlDouble* CStepSpin::CreateField(wxWindow* parent, int id, const wxString& text, double minimum, double maximum,
                                         double initial)
{
    auto* spin = new wxSpinCtrlDouble(parent, id, text, wxDefaultPosition, wxSize(75, -1), wxSP_ARROW_KEYS, minimum,
                                      maximum, initial, 1);
    FitWidth(spin);
    return spin;
}

int CStepSpin::DigitsFor(double step)
{
    // The negated test also catches NaN, which has no usable logarithm.
    if (!(step > 0) || step >= 1)
        return 0;
    // For 0.05 the logarithm is about -1.3 and its floor -2, so two decimals.
    return std::min(MAX_DIGITS, static_cast<int>(-std::floor(std::log10(step))));
}

void CStepSpin::SetRange(wxSpinCtrlDouble* spin, double minimum, double maximum, double step)
{
    // The decimals first: the toolkit rounds the range and the value to what the field shows.
    spin->SetDigits(static_cast<unsigned>(DigitsFor(step)));
    spin->SetIncrement(step);
    spin->SetRange(minimum, maximum);
}

double CStepSpin::Value(const wxSpinCtrlDouble* spin)
{
    // With two digits 1.238 becomes 123.8, then 124, then 1.24.
    const double scale = std::pow(10.0, static_cast<double>(spin->GetDigits()));
    return std::round(spin->GetValue() * scale) / scale;
}

void CStepSpin::SetValue(wxSpinCtrlDouble* spin, double value)
{
    const double minimum = spin->GetMin();
    const double maximum = spin->GetMax();
    // std::clamp would pass NaN through, and its result is undefined for a minimum above the
    // maximum.
    if (std::isnan(value))
        value = minimum;
    spin->SetValue(minimum <= maximum ? std::clamp(value, minimum, maximum) : value);
}

void CStepSpin::FitWidth(wxSpinCtrlDouble* spin, int minimum)
{
    spin->InvalidateBestSize();
    spin->SetMinSize(wxDefaultSize);
    CSpinControlWidth::AtLeast(spin, minimum);
}
