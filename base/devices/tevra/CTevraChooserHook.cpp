/*
 * Holds one replaceable chooser callback for the process and passes on its confirmed picks.
 */
#include "CTevraChooserHook.h"

CTevraChooserHook::Choose& CTevraChooserHook::Current()
{
    static Choose choose;
    return choose;
}

void CTevraChooserHook::Install(const Choose& choose)
{
    Current() = choose;
}

bool CTevraChooserHook::ChooseModules(int ports, std::vector<int>& letters)
{
    letters.clear();
    if (!Current())
        return false;
    // A local list, so the picks of an unconfirmed chooser never reach letters.
    std::vector<int> chosen;
    if (!Current()(ports, chosen))
        return false;
    letters = std::move(chosen);
    return true;
}
