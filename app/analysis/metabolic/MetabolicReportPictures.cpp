#include "MetabolicReportPictures.h"

namespace {

// A framed box with the word "LOGO" in block letters; scaled up to its size.
const char* const LOGO_XPM[] = {
    "31 13 3 1",
    "  c #FFFFFF",
    ". c #1F4E8C",
    "x c #D8E4F2",
    "...............................",
    ".xxxxxxxxxxxxxxxxxxxxxxxxxxxxx.",
    ".xxxxxxxxxxxxxxxxxxxxxxxxxxxxx.",
    ".xxxx.xxxxx...xxxx...xxxx...xx.",
    ".xxxx.xxxx.xxx.xx.xxx.xx.xxx.x.",
    ".xxxx.xxxx.xxx.xx.xxxxxx.xxx.x.",
    ".xxxx.xxxx.xxx.xx.x..xxx.xxx.x.",
    ".xxxx.xxxx.xxx.xx.xxx.xx.xxx.x.",
    ".xxxx....xx...xxxx...xxxx...xx.",
    ".xxxxxxxxxxxxxxxxxxxxxxxxxxxxx.",
    ".xxxxxxxxxxxxxxxxxxxxxxxxxxxxx.",
    ".xxxxxxxxxxxxxxxxxxxxxxxxxxxxx.",
    "...............................",
};

// A heart-beat trace over a blue band.
const char* const BANNER_XPM[] = {
    "17 14 3 1",         "  c #FFFFFF",       ". c #428BCA",       "r c #D62828",       "                 ",
    " ............... ", " ............... ", " ........r...... ", " .......rr...... ", " .......r.r..... ",
    " rrrr..r..r..rrr ", " ...r..r..r..r.. ", " ...r.r....r.r.. ", " ....rr....rr... ", " .....r.....r... ",
    " ............... ", " ............... ", "                 ",
};

wxImage Scaled(const char* const* xpm, int width, int height)
{
    wxImage image(xpm);
    return image.Scale(width, height, wxIMAGE_QUALITY_NEAREST);
}

} // namespace

wxImage MetabolicLogoPlaceholder()
{
    return Scaled(LOGO_XPM, 248, 100);
}

wxImage MetabolicReportBanner()
{
    return Scaled(BANNER_XPM, 85, 71);
}
