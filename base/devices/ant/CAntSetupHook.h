// How an ANT+ device asks the user for its stick and its enable flag.
#pragma once

#include <wx/string.h>

#include <functional>

// The application installs its set-up dialog; tests install answers of their own. With
// nothing installed the set-up counts as cancelled. GUI thread.
class CAntSetupHook
{
public:
    // Shows the set-up of the device named name (translated) with the stored port and
    // enable flag; true when the user confirmed, with port (0 to 3, or -1 for no stick)
    // and enable as chosen; false leaves both as they were.
    using Ask = std::function<bool(const wxString& name, int& port, bool& enable)>;

    CAntSetupHook() = delete;

    static void Install(const Ask& ask);
    static void Uninstall() { Install(Ask()); }
    static bool AskUser(const wxString& name, int& port, bool& enable);

private:
    static Ask& Current();
};
