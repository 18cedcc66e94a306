// The program's entry point: without a display to open, it says so in one line and ends;
// otherwise the toolkit creates the application object and runs it.
#include "PlurimondApp.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {

wxAppConsole* CreatePlurimondApp()
{
    return new PlurimondApp;
}

bool DisplayIsNamed()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int SayNoDisplay()
{
    std::fputs("plurimond: no usable display (DISPLAY and WAYLAND_DISPLAY are unset or cannot be opened); "
               "without a screen start it as: xvfb-run -a build/app/plurimond\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayIsNamed())
        return SayNoDisplay();
    wxApp::SetInitializerFunction(CreatePlurimondApp);
    bool started = false;
    {
        // The toolkit's own complaint about the display is replaced by the line above.
        wxLogNull quiet;
        started = wxEntryStart(argc, argv);
    }
    if (!started)
        return SayNoDisplay();
    int result = -1;
    if (wxTheApp->CallOnInit()) {
        result = wxTheApp->OnRun();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return result;
}
