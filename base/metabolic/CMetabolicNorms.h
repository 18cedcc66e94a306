// Published ratings of the maximal oxygen uptake by sex and age band.
#pragma once

#include <wx/chartype.h>

// Six age bands per sex, each with the six ratings from very poor to superior in ml/kg/min.
// The cells are plain text ("<25.0" holds a real "<"): HTML writers escape them.
struct CMetabolicNorms
{
    static constexpr int NUM_BANDS = 6;
    static constexpr int NUM_CELLS = 7;

    struct Row
    {
        const wxChar* cells[NUM_CELLS];
    };

    // "Age", "Very Poor" to "Superior".
    static const wxChar* const HEADINGS[NUM_CELLS];
    static const Row FEMALE[NUM_BANDS];
    static const Row MALE[NUM_BANDS];
};
