// Decimal spin fields that show as many decimals as their step needs.
#pragma once

#include <wx/string.h>

class wxSpinCtrlDouble;
class wxWindow;

// The set-up dialogs' decimal fields: a step of 1 or more shows no decimals, a smaller step
// -floor(log10(step)) of them (0.01 two, 0.001 three, at most 20), and the value read from a
// field is the value it shows. Putting values into a field raises no events.
class CStepSpin
{
public:
    CStepSpin() = delete;

    static constexpr int MAX_DIGITS = 20;

    // A field with its arrow keys, a step of 1 and no decimals, showing `text`: 75 pixels
    // wide, or as wide as FitWidth makes it.
    static wxSpinCtrlDouble* CreateField(wxWindow* parent, int id, const wxString& text, double minimum, double maximum,
                                         double initial);
    // The decimals a step needs.
    static int DigitsFor(double step);
    // Range, step and the decimals of the step; the value is held inside the range.
    static void SetRange(wxSpinCtrlDouble* spin, double minimum, double maximum, double step);
    // The value as the field shows it, rounded to its decimals.
    static double Value(const wxSpinCtrlDouble* spin);
    // The value held inside the field's range.
    static void SetValue(wxSpinCtrlDouble* spin, double value);
    // At least the minimum width, and as wide as the toolkit needs for the range's longest
    // value with the field's decimals and for its spin buttons (GTK's need more than 75
    // pixels).
    static void FitWidth(wxSpinCtrlDouble* spin, int minimum = 75);
};
