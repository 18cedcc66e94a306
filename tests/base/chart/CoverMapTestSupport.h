// Shared pieces of the series cover map tests.
#pragma once

#include "CSeriesCoverMap.h"

namespace covertest {

// How many pixels of two maps of one size hold different series.
inline int PixelsApart(const CSeriesCoverMap& a, const CSeriesCoverMap& b)
{
    int apart = 0;
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y)
            apart += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return apart;
}

} // namespace covertest
