/*
 * Passes a device's request for settings to the installed callback and copies the answer back only
 * on confirmation. Install replaces both callbacks together, and an empty one makes its question
 * return false.
 */
#include "CSerialSetupHook.h"

#include "CSerialData.h"

namespace {

struct Hooks
{
    CSerialSetupHook::AskDevice device;
    CSerialSetupHook::AskParser parser;
};

Hooks& Current()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

void CSerialSetupHook::Install(const AskDevice& device, const AskParser& parser)
{
    Current().device = device;
    Current().parser = parser;
}

bool CSerialSetupHook::AskUserForDevice(const wxString& name, int& port, bool& enable, long& speed)
{
    if (!Current().device)
        return false;
    // The callback edits copies, so changes made before a cancel are lost: a port changed from 2
    // to 5 and then cancelled is still 2.
    int chosen_port = port;
    bool chosen_enable = enable;
    long chosen_speed = speed;
    if (!Current().device(name, chosen_port, chosen_enable, chosen_speed))
        return false;
    port = chosen_port;
    enable = chosen_enable;
    speed = chosen_speed;
    return true;
}

bool CSerialSetupHook::AskUserForParser(CSerialData& data, bool& enable)
{
    if (!Current().parser)
        return false;
    CSerialData chosen = data;
    bool chosen_enable = enable;
    if (!Current().parser(chosen, chosen_enable))
        return false;
    data = chosen;
    enable = chosen_enable;
    return true;
}
