// Numbers in OpenDocument attributes and CSS lengths: always with a decimal point, whatever
// locale the program runs in.
#pragma once

#include <wx/string.h>

#include <locale>
#include <sstream>

// With decimals < 0 as "%g" writes it (six significant digits), otherwise with that many
// decimals.
inline wxString OdtNumberText(double value, int decimals = -1)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    if (decimals >= 0) {
        text.setf(std::ios::fixed, std::ios::floatfield);
        text.precision(decimals);
    }
    text << value;
    return wxString::FromAscii(text.str().c_str());
}
