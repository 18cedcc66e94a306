// How the serial external devices ask the user for their settings.
#pragma once

#include <wx/string.h>

#include <functional>

struct CSerialData;

// The application installs its two set-up dialogs; tests install answers of their own. With
// nothing installed a set-up counts as cancelled. GUI thread.
class CSerialSetupHook
{
public:
    // The set-up of the serial device named name (translated) with its port (-1 for none),
    // enable flag and speed (a speed of 1000 or less hides the speed); true when the user
    // confirmed, with the three as chosen; false leaves them as they were.
    using AskDevice = std::function<bool(const wxString& name, int& port, bool& enable, long& speed)>;
    // The set-up of a serial parser's record and enable flag; true on OK with both as
    // chosen; false leaves both as they were.
    using AskParser = std::function<bool(CSerialData& data, bool& enable)>;

    CSerialSetupHook() = delete;

    static void Install(const AskDevice& device, const AskParser& parser);
    static void Uninstall() { Install(AskDevice(), AskParser()); }

    static bool AskUserForDevice(const wxString& name, int& port, bool& enable, long& speed);
    static bool AskUserForParser(CSerialData& data, bool& enable);
};
