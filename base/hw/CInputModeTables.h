// The filter and range choices an input-mode manager offers, by the mode type of the input.
#pragma once

#include <wx/string.h>

// A read-only table of choices: a pointer into static data and its length.
template <class T> struct CInputModeChoices
{
    const T* values = nullptr;
    int count = 0;

    bool Has(int position) const { return position >= 0 && position < count; }
    T operator[](int position) const { return values[position]; }
    // The position of `value`, -1 when the table lacks it.
    int Find(T value) const
    {
        for (int k = 0; k < count; ++k)
            if (values[k] == value)
                return k;
        return -1;
    }
};

// What one mode type offers: how many leading modes are the recorder's own, the high-pass
// corners (thousandths of a hertz, 0 DC), the low-pass corners (hertz) and the input ranges
// (full scale in `units`). A mode stores its range as a position in the range table; mode
// type 2 has a second range table for DC coupling, used while the high-pass is DC.
struct CInputModeTables
{
    // The 648 recorder's bio-amplifier inputs; every type without tables of its own uses theirs.
    static constexpr int BIO_648_MODE_TYPE = 2;

    int mode_type = BIO_648_MODE_TYPE;
    int num_fixed = 0;
    CInputModeChoices<int> high_pass;
    CInputModeChoices<int> low_pass;
    CInputModeChoices<float> range;
    CInputModeChoices<float> range_dc; // empty unless the type has a DC range table
    const char* units = "";            // untranslated; empty for no unit
    bool first_high_pass_is_dc = false;

    static CInputModeTables ForModeType(int mode_type);
    // The tables of the generic manager, the same for every input (no fixed modes).
    static CInputModeTables Generic();

    // The label of a high-pass corner: "DC" for the first entry of a table that starts with
    // DC, else "%g" of the corner in hertz.
    wxString HighPassLabel(int position) const;
    static wxString CornerLabel(int thousandths);
    // The range table to use with the high-pass at `high_pass_position` (-1 none chosen).
    CInputModeChoices<float> RangesFor(int high_pass_position) const;
    wxString Units() const;
};
