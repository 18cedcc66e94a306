// The custom event types of the data module's unit.
#pragma once

#include <wx/event.h>

// A display channel posts this on itself after its scale, offset, inversion, time offset
// or settings changed; the application object handles it.
wxDECLARE_EVENT(wxEVT_ZVO_ON_DATA_CHANGED, wxCommandEvent);
