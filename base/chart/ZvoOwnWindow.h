// A chart window that the display shows as a window of its own.
#pragma once

class wxWindow;

namespace zvochart {

// Gives the window a window of its own on the display (on X11 a child window of the
// server's, where the toolkit would otherwise draw it as a part of its top-level window)
// and has its paints go straight onto it, without a buffer of the toolkit: a repaint of
// the window then draws the window alone, not the windows under it too, and its picture
// goes to the screen in one copy. For windows whose paints cover them whole. Call once the
// toolkit has made the window's own drawing surface; false, with the window left as it
// was, where the display or the toolkit offers no such window.
bool ShowAsWindowOfItsOwn(wxWindow* window);

} // namespace zvochart
