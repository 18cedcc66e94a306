// Spin controls wide enough for their number and both of their buttons.
#pragma once

class wxWindow;

// The native spin control needs a width of its own for the text and its two buttons; a
// control laid out narrower cuts its "+" off and makes the toolkit complain at every
// layout. Widen gives every spin control inside the window (the window itself included)
// at least that width.
class CSpinControlWidth
{
public:
    static void Widen(wxWindow* top);
    // The control at least `width` pixels wide, and as wide as its best size where that is
    // more; its height left to the sizer.
    static void AtLeast(wxWindow* control, int width);
};
