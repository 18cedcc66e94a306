// Opens a web address or a local page in the default browser. Tests replace the browser
// with a launcher of their own.
#pragma once

#include <wx/string.h>

#include <functional>

class CBrowserOpener
{
public:
    using Launcher = std::function<bool(const wxString& address)>;

    // Hands the address to the launcher a test set, or to the system's default browser.
    static void Open(const wxString& address);
    // An empty launcher gives the default browser back.
    static void SetLauncher(Launcher launcher);

private:
    static Launcher& Current();
};
