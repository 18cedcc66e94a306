// The media controls of the program's windows: each is brought to life with the first
// playback engine that serves on this system.
#pragma once

#include <wx/string.h>

#include <functional>

class wxMediaCtrl;
class wxWindow;

class CMediaControls
{
public:
    CMediaControls() = delete;

    // Brings a media control to life with the named playback engine (empty: the toolkit's
    // choice); false when that engine cannot serve. Tests replace it to simulate systems
    // without a playback engine.
    using Initializer = std::function<bool(wxMediaCtrl& ctrl, wxWindow* parent, const wxString& backend)>;

    // The three playback engines in the order they are tried.
    static const wxString BACKENDS[3];

    // An empty initializer restores the toolkit's own.
    static void SetInitializer(Initializer initializer);
    // A media control on parent through the first playback engine that serves (the
    // initializer a test set, if any); null when none does.
    static wxMediaCtrl* Create(wxWindow* parent, int id);
};
