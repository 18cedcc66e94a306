// The pictures of the FFT window's spectrum tools, as 16 x 16 XPM data: half and double
// the frequency range, zoom between the cursors and the cursors back in place.
#pragma once

extern const char* const big_mountain_16_xpm[];
extern const char* const dspl_zoom_16_xpm[];
extern const char* const small_mountain_16_xpm[];
extern const char* const dual_cursor_16_xpm[];
