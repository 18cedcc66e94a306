/*
 * Keeps the one installed set of dialogs in a function-local static pointer; Install replaces it
 * without deleting the old one.
 */
#include "CChannelDialogs.h"

namespace {

CChannelDialogs*& InstalledDialogs()
{
    static CChannelDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

CChannelDialogs* CChannelDialogs::Installed()
{
    return InstalledDialogs();
}

void CChannelDialogs::Install(CChannelDialogs* dialogs)
{
    InstalledDialogs() = dialogs;
}
