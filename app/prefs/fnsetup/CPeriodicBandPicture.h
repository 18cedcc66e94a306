// The picture beside the periodic set-up's band fields.
#pragma once

#include <wx/bitmap.h>

// A dark red periodic trace on a near-white ground, crossed by the threshold line and the
// two tolerance lines that bound the band, with an arrow over the full height marked 100%:
// what the threshold and tolerance percentages are taken of.
class CPeriodicBandPicture
{
public:
    CPeriodicBandPicture() = delete;

    static constexpr int WIDTH = 172;
    static constexpr int HEIGHT = 139;

    static wxBitmap Draw();
};
