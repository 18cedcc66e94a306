#include "ZvoDataModuleEvents.h"

// Each type takes its value from the toolkit's new-event-type counter before main runs,
// one after the other in this order: the definitions of one source file are initialised
// in the order they are written.
wxDEFINE_EVENT(wxEVT_ZVO_ON_RECORDING_STARTED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_PREVIEW_STARTED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_RECORDING_STOPPED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_DATA_ACQUIRED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_DATA_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_SWEEP_ACQUIRED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_STIM_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_DISPLAY_IMAGE, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_DISPLAY_MEDIA, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_DISPLAY_COLOUR, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_PVLOOP_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_BPDATA_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_MBDATA_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_MCDATA_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_OSB_CHANGED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_PREVIEW_MODE_STARTED, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED, wxThreadEvent);
