/*
 * Pairs a value with the text shown for it, so that ExactValue can tell an edited field from an
 * untouched one.
 */
#include "CDecimalSpinCtrl.h"

#include <algorithm>

namespace {

constexpr unsigned MAX_DIGITS = 6;

} // namespace

CDecimalSpinCtrl::CDecimalSpinCtrl(wxWindow* parent, wxWindowID id, double min, double max, double initial,
                                   double increment)
    : wxSpinCtrlDouble(parent, id, wxString::Format(wxT("%g"), initial), wxDefaultPosition, wxDefaultSize,
                       wxSP_ARROW_KEYS, min, max, initial, increment)
{
    SetDigits(DigitsOf(increment));
    m_exact = GetValue();
    m_exact_text = GetTextValue();
}

unsigned CDecimalSpinCtrl::DigitsOf(double increment)
{
    unsigned digits = 0;
    // An increment of 0.05 passes 0.05 and 0.5 and stops at 5, giving two digits. The bound just
    // under 1 absorbs rounding from the repeated multiplication.
    for (double step = increment; digits < MAX_DIGITS && step > 0 && step < 0.999999; step *= 10)
        ++digits;
    return digits;
}

void CDecimalSpinCtrl::SetExactValue(double value)
{
    SetValue(value);
    m_exact = value;
    // Read after SetValue, since the comparison needs the field's own formatting.
    m_exact_text = GetTextValue();
}

double CDecimalSpinCtrl::ExactValue() const
{
    if (GetTextValue() != m_exact_text)
        return GetValue();
    return std::clamp(m_exact, GetMin(), GetMax());
}

void CDecimalSpinCtrl::SetIncrementKeepingDigits(double increment)
{
    const unsigned digits = GetDigits();
    SetIncrement(increment);
    SetDigits(digits);
}
