// One entry of a window-function list.
#pragma once

#include <wx/string.h>

// One column of the analysis, XY, FFT or online-XY window's value row: which function of
// which category it shows, how wide its grid column is and the name it was given.
struct FN_STRUCT
{
    static constexpr int DEFAULT_COLUMN_WIDTH = 70;

    int category_index = 0;
    int subtype_index = 0;
    int column_width = DEFAULT_COLUMN_WIDTH;
    wxString function_name;
};
