// The pictures of a channel strip's bar, as 16 x 16 XPM data: the menu mark, zoom in,
// autoscale, zoom out and the new-function mark.
#pragma once

extern const char* const down_btn_xpm[];
extern const char* const Zoomin_small_xpm[];
extern const char* const autoscale_xpm[];
extern const char* const Zoomout_small_xpm[];
extern const char* const fx_icon_xpm[];
