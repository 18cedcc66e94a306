// The custom event types of the independent devices.
#pragma once

#include <wx/event.h>

// Both are thread events with id -1, queued by a device on itself; the device handles
// neither, so they pass on to the application object.

// The device's thread ended on an error; the code stays in the device and is the event's
// integer, and the event object is the device.
wxDECLARE_EVENT(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR, wxThreadEvent);
// A mark is to be placed in the running recording; the string is its text.
wxDECLARE_EVENT(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK, wxThreadEvent);
