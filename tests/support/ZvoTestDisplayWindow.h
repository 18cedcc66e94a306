// The display window of the channels a test or benchmark makes on its own.
#pragma once

#include "CDisplayWindow.h"

#ifdef ZVO_TEST_APP_DOCUMENT_WINDOW
// In the GUI test program the application document's window, which the charts of the
// program's frame show: the channels a test makes show it too, and a test sets what the
// display shows here. A test that needs a window apart makes one of its own. Defined in
// the GUI test program, so that what includes this header does not depend on the document.
CDisplayWindow& TestDisplayWindow();
#else
// One per program: the tests that set what the display shows set it here, and every
// channel they make shows it. A test that needs a window apart makes one of its own.
inline CDisplayWindow& TestDisplayWindow()
{
    static CDisplayWindow window;
    return window;
}
#endif
