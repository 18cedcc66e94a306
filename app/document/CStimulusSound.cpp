/*
 * Keeps one set of hooks in a function-local static; Play and Bell each test their own hook and
 * fall back to the toolkit when it is empty.
 */
#include "CStimulusSound.h"

#include <wx/sound.h>
#include <wx/utils.h>

CStimulusSound::Hooks& CStimulusSound::Current()
{
    static Hooks hooks;
    return hooks;
}

void CStimulusSound::Install(const Hooks& hooks)
{
    Current() = hooks;
}

bool CStimulusSound::Play(const wxString& path)
{
    if (Current().play)
        return Current().play(path);
    wxSound sound;
    return sound.Create(path) && sound.IsOk() && sound.Play(wxSOUND_ASYNC);
}

void CStimulusSound::Bell()
{
    if (Current().bell)
        Current().bell();
    else
        wxBell();
}
