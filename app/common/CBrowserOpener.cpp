/*
 * Opens addresses through one replaceable launcher held in a function-local static, falling back
 * to the system browser while it is empty.
 */
#include "CBrowserOpener.h"

#include <wx/utils.h>

CBrowserOpener::Launcher& CBrowserOpener::Current()
{
    static Launcher launcher;
    return launcher;
}

void CBrowserOpener::Open(const wxString& address)
{
    if (Current())
        Current()(address);
    else
        wxLaunchDefaultBrowser(address);
}

void CBrowserOpener::SetLauncher(Launcher launcher)
{
    Current() = std::move(launcher);
}
