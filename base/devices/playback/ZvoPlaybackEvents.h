// The custom event type of the playback-file device.
#pragma once

#include <wx/event.h>

// The user chose a playback file; the string is its path. A thread event with id -1,
// queued by the device on itself; it passes on to the application object.
wxDECLARE_EVENT(wxEVT_ZVO_ON_FILEDEVICE_LOADED, wxThreadEvent);
