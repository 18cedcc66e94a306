// The event type a display channel posts, declared below the data module that includes it.
#pragma once

#include <wx/event.h>

// A display channel posts this on itself after its scale, offset, inversion, time offset
// or settings changed; no display channel handles it, so it reaches the application. The
// type is made with the data module's types (ZvoDataModuleEvents.cpp), so that all twenty
// keep their consecutive values.
wxDECLARE_EVENT(wxEVT_ZVO_ON_DATA_CHANGED, wxThreadEvent);
