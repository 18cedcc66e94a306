// Decimal spin fields that show as many decimals as their step needs.
#pragma once

class wxSpinCtrlDouble;

// The set-up dialogs' decimal fields: a step of 1 or more shows no decimals, a smaller step
// -floor(log10(step)) of them (0.01 two, 0.001 three, at most 20), and the value read from a
// field is the value it shows. Putting values into a field raises no events.
class CStepSpin
{
public:
    CStepSpin() = delete;

    static constexpr int MAX_DIGITS = 20;

    // The decimals a step needs.
    static int DigitsFor(double step);
    // Range, step and the decimals of the step; the value is held inside the range.
    static void SetRange(wxSpinCtrlDouble* spin, double minimum, double maximum, double step);
    // The value as the field shows it, rounded to its decimals.
    static double Value(const wxSpinCtrlDouble* spin);
    // The value held inside the field's range.
    static void SetValue(wxSpinCtrlDouble* spin, double value);
};
