#include "ZvoPlaybackEvents.h"

wxDEFINE_EVENT(wxEVT_ZVO_ON_FILEDEVICE_LOADED, wxThreadEvent);
