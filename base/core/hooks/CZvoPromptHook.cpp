/*
 * Passes each question to its callback in one process-wide, unlocked set, which Install replaces
 * whole; a callback left empty gives the cancelled answer.
 */
#include "CZvoPromptHook.h"

CZvoPromptHook::Callbacks& CZvoPromptHook::Current()
{
    static Callbacks callbacks;
    return callbacks;
}

void CZvoPromptHook::Install(const Callbacks& callbacks)
{
    Current() = callbacks;
}

bool CZvoPromptHook::GetTextEntry(const wxString& message, const wxString& caption, wxString& value)
{
    if (!Current().text_entry)
        return false;
    // The callback edits a copy, so text it changed before returning false never reaches the
    // caller's value.
    wxString entered = value;
    if (!Current().text_entry(message, caption, entered))
        return false;
    value = entered;
    return true;
}

int CZvoPromptHook::GetSingleChoice(const wxString& message, const wxString& caption, const wxArrayString& choices)
{
    if (!Current().single_choice || choices.empty())
        return -1;
    const int chosen = Current().single_choice(message, caption, choices);
    // With three choices, 0 to 2 pass, while 3 or -5 becomes -1, so a non-negative result is a
    // valid index.
    return chosen >= 0 && static_cast<size_t>(chosen) < choices.size() ? chosen : -1;
}

wxString CZvoPromptHook::GetOpenFileName(const wxString& message, const wxString& default_file,
                                         const wxString& wildcard)
{
    if (!Current().open_file)
        return wxString();
    return Current().open_file(message, default_file, wildcard);
}
