// The frequency axis under the response preview of the filter and power set-ups.
#pragma once

#include <wx/string.h>

#include <array>

class wxSizer;
class wxStaticText;
class wxWindow;

// Three labels in one row under the preview, from 0 at the left over half the top frequency
// in the middle to the top frequency at the right, each taking a third of the row, and the
// caption "Frequency" centred beneath them.
class CFrequencyAxis
{
public:
    CFrequencyAxis() = delete;

    // One label: its id, what it shows until the first Show, and its style.
    struct Label
    {
        int id;
        wxString text;
        long style;
    };

    // The row and the caption added to `top`; the labels, left, middle and right.
    static std::array<wxStaticText*, 3> Add(wxWindow* parent, wxSizer* top, const std::array<Label, 3>& labels);
    // Half the top frequency and the top frequency, in whole hertz, in the middle and the
    // right label.
    static void Show(wxStaticText* middle, wxStaticText* right, double top_frequency);
};
