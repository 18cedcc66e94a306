/*
 * Keeps the callback in one function-local static without a lock, so Install must not overlap a
 * ShowMessage on another thread.
 */
#include "CZvoMessageHook.h"

#include <wx/defs.h>

CZvoMessageHook::Show& CZvoMessageHook::Current()
{
    static Show show;
    return show;
}

void CZvoMessageHook::Install(const Show& show)
{
    Current() = show;
}

int CZvoMessageHook::ShowMessage(const wxString& text, const wxString& caption, long style)
{
    if (!Current())
        return wxCANCEL;
    return Current()(text, caption, style);
}
