// A floating-point spin field whose value is exactly what it shows.
#pragma once

#include <wx/spinctrl.h>

// The toolkit keeps the value given to a floating-point spin field with all its digits
// while it shows only some of them, so a setting read back could differ from what the user
// saw. This field rounds every value to its shown decimals, when set and when read, inside
// its range. GUI thread only.
class CShownSpinCtrlDouble : public wxSpinCtrlDouble
{
public:
    CShownSpinCtrlDouble(wxWindow* parent, wxWindowID id, const wxString& text, const wxSize& size, double min,
                         double max, double initial, double increment, unsigned digits);

    void SetShownValue(double value);
    double ShownValue() const;

    // A value rounded to a number of decimals and held to a range; the minimum for a value
    // that is not a number.
    static double Shown(double value, unsigned digits, double min, double max);
};
