// The GUI test program's display window: the application document's.
#include "ZvoTestDisplayWindow.h"

#include "CPlxDocument.h"
#include "PlurimondApp.h"

CDisplayWindow& TestDisplayWindow()
{
    return wxGetApp().GetDocument()->GetDisplayWindow();
}
