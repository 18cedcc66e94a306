// The custom event types of the data module's unit.
#pragma once

#include "ZvoDisplayEvents.h"

#include <wx/event.h>

// The engine links the toolkit's base library only, where the command event does not
// exist; its events are thread events (wxThreadEvent: an id, an integer and a string,
// copied deeply when queued, so posting from a worker thread is safe). Handlers in the
// application bind them with a wxThreadEvent& argument. None of these types has a
// handler in the data module: each passes on to the application object.

// A recording that saves data started, or the next sweep of a multiple-sweep or
// averaged scope recording began.
wxDECLARE_EVENT(wxEVT_ZVO_ON_RECORDING_STARTED, wxThreadEvent);
// A recording started as a preview.
wxDECLARE_EVENT(wxEVT_ZVO_ON_PREVIEW_STARTED, wxThreadEvent);
// Recording stopped, or a multiple-sweep recording finished its last sweep.
wxDECLARE_EVENT(wxEVT_ZVO_ON_RECORDING_STOPPED, wxThreadEvent);
// The recording worker's loop ended on an error or an exception.
wxDECLARE_EVENT(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED, wxThreadEvent);
// A read pass delivered new samples.
wxDECLARE_EVENT(wxEVT_ZVO_ON_DATA_ACQUIRED, wxThreadEvent);
// wxEVT_ZVO_ON_DATA_CHANGED, from a display channel: ZvoDisplayEvents.h.
// The display time changed.
wxDECLARE_EVENT(wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED, wxThreadEvent);
// The acquisition settings changed and the display data were rebuilt.
wxDECLARE_EVENT(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED, wxThreadEvent);
// A scope sweep, or one part of a multiple recording, is complete.
wxDECLARE_EVENT(wxEVT_ZVO_ON_SWEEP_ACQUIRED, wxThreadEvent);
// A stimulator output was changed by a sequence (nothing posts it at present).
wxDECLARE_EVENT(wxEVT_ZVO_ON_STIM_CHANGED, wxThreadEvent);
// A picture was loaded into the data module's current image.
wxDECLARE_EVENT(wxEVT_ZVO_ON_DISPLAY_IMAGE, wxThreadEvent);
// A video or sound file, whose path the data module holds, is to be played.
wxDECLARE_EVENT(wxEVT_ZVO_ON_DISPLAY_MEDIA, wxThreadEvent);
// The image window is to show the data module's display colour (nothing posts it at present).
wxDECLARE_EVENT(wxEVT_ZVO_ON_DISPLAY_COLOUR, wxThreadEvent);
// A new row of pressure-volume loop values is to go to the journal.
wxDECLARE_EVENT(wxEVT_ZVO_ON_PVLOOP_CHANGED, wxThreadEvent);
// A new blood-pressure row is to go to the journal; the integer is the bar's
// blood-pressure calculation, 0 to 7.
wxDECLARE_EVENT(wxEVT_ZVO_ON_BPDATA_CHANGED, wxThreadEvent);
// A new breath-by-breath metabolic result.
wxDECLARE_EVENT(wxEVT_ZVO_ON_MBDATA_CHANGED, wxThreadEvent);
// A new mixing-chamber result.
wxDECLARE_EVENT(wxEVT_ZVO_ON_MCDATA_CHANGED, wxThreadEvent);
// A new vital-signs row is to go to the journal.
wxDECLARE_EVENT(wxEVT_ZVO_ON_OSB_CHANGED, wxThreadEvent);
// The main frame is to show preview mode (nothing posts it at present).
wxDECLARE_EVENT(wxEVT_ZVO_ON_PREVIEW_MODE_STARTED, wxThreadEvent);
// A recording that began as a preview switched to saving.
wxDECLARE_EVENT(wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED, wxThreadEvent);
