// The sounds of stimuli: a sound file played without waiting, and the system bell.
#pragma once

#include <wx/string.h>

#include <functional>

// The macro steps' sound output goes through here, so that tests can take the place of the
// sound device. Without hooks the toolkit plays the file and rings the bell. GUI thread only.
class CStimulusSound
{
public:
    struct Hooks
    {
        // Plays the file without waiting; false when it could not be loaded or played.
        std::function<bool(const wxString& path)> play;
        std::function<void()> bell;
    };

    CStimulusSound() = delete;
    static void Install(const Hooks& hooks);
    static void Uninstall() { Install(Hooks()); }
    static bool Play(const wxString& path);
    static void Bell();

private:
    static Hooks& Current();
};
