/*
 * Defines the two event types that independent devices queue on themselves.
 */
#include "ZvoIndependentDeviceEvents.h"

wxDEFINE_EVENT(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR, wxThreadEvent);
wxDEFINE_EVENT(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK, wxThreadEvent);
