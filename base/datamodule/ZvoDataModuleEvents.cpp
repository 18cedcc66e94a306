#include "ZvoDataModuleEvents.h"

// Each type takes its value from the toolkit's new-event-type counter before main runs.
wxDEFINE_EVENT(wxEVT_ZVO_ON_DATA_CHANGED, wxThreadEvent);
