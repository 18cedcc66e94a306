// Whether the toolkit's media playback engine can be started on this system.
#pragma once

#include <wx/string.h>

// The toolkit's GStreamer engine ends the whole program when GStreamer lacks its player
// element, instead of failing; so before the engine is tried, GStreamer itself is asked
// whether it has that element.
class CMediaEngineProbe
{
public:
    CMediaEngineProbe() = delete;

    // False for an engine the toolkit does not have, and for the GStreamer engine (also
    // the toolkit's own choice, an empty name) when GStreamer cannot play.
    static bool CanServe(const wxString& backend);
    // GStreamer can be loaded and has its "playbin" element.
    static bool GStreamerCanPlay();
};
