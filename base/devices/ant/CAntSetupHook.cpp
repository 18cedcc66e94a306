/*
 * Keeps one callback for the whole process, empty until one is installed, and puts a device's
 * set-up question to it.
 */
#include "CAntSetupHook.h"

CAntSetupHook::Ask& CAntSetupHook::Current()
{
    static Ask ask;
    return ask;
}

void CAntSetupHook::Install(const Ask& ask)
{
    Current() = ask;
}

bool CAntSetupHook::AskUser(const wxString& name, int& port, bool& enable)
{
    if (!Current())
        return false;
    // Copies take the callback's edits, so a cancelled set-up cannot leave them half changed.
    int chosen_port = port;
    bool chosen_enable = enable;
    if (!Current()(name, chosen_port, chosen_enable))
        return false;
    port = chosen_port;
    enable = chosen_enable;
    return true;
}
