// A floating-point spin field that gives back exactly what the program put into it.
#pragma once

#include <wx/spinctrl.h>

// The toolkit reads a floating-point spin field back from its text, so a value with more
// decimals than the field shows (a rise time of 0.01 s in a field of one decimal) would come
// back rounded, and a command that collects the fields would change a setting nobody
// touched. This field remembers the value the program set and the text it showed for it:
// while the text is unchanged, ExactValue answers that value (inside the field's range);
// once the user has edited or stepped it, it answers what the field shows. The field takes
// the toolkit's width for its range: narrower, the toolkit cannot draw its arrows and text.
// GUI thread only.
class CDecimalSpinCtrl : public wxSpinCtrlDouble
{
public:
    // Decimals as the creation increment has (0.01 gives two, 0.1 one, 0.001 three).
    CDecimalSpinCtrl(wxWindow* parent, wxWindowID id, double min, double max, double initial, double increment);

    void SetExactValue(double value);
    double ExactValue() const;
    // The increment changes, the decimals shown stay.
    void SetIncrementKeepingDigits(double increment);

    // The decimals of an increment: the digits after the point down to its first non-zero one.
    static unsigned DigitsOf(double increment);

private:
    double m_exact = 0;
    wxString m_exact_text;
};
