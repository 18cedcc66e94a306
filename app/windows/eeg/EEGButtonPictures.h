// The pictures of the EEG window's small buttons.
#pragma once

#include <wx/bitmap.h>

namespace zvoeegpictures {

// A down arrow: the buttons that open a menu.
wxBitmap OptionsArrow();
// A circular arrow: the band-power update.
wxBitmap Update();
// A cog wheel: the head-map settings.
wxBitmap Settings();

} // namespace zvoeegpictures
