// The pictures of the analysis window's mode button, 32 x 32 pixels each.
#pragma once

// Strips of their own: a pulse trace above a triangle wave, on light grey.
extern const char* const stacked_icon_xpm[];
// The same two traces over each other, on white.
extern const char* const tiled_icon_xpm[];
