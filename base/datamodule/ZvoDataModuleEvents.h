// The custom event types of the data module's unit.
#pragma once

#include <wx/event.h>

// The engine links the toolkit's base library only, where the command event does not
// exist; its events are thread events (wxThreadEvent: an id, an integer and a string,
// copied deeply when queued, so posting from a worker thread is safe). Handlers in the
// application bind them with a wxThreadEvent& argument.

// A display channel posts this on itself after its scale, offset, inversion, time offset
// or settings changed; no display channel handles it, so it reaches the application.
wxDECLARE_EVENT(wxEVT_ZVO_ON_DATA_CHANGED, wxThreadEvent);
