// The menu identifiers of the scale menus: the charts' and the axis panels'.
#pragma once

enum
{
    ID_SET_SCALE = 11213,
    ID_PREFERRED_SCALE = 11214,
    ID_ZOOM_IN = 11215,
    ID_AUTOSCALE = 11216,
    ID_AUTOSCALE_BETWEEN_CURSORS = 11217,
    ID_ZOOM_OUT = 11218
};
