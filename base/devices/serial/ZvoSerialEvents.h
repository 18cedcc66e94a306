// The custom event type of the serial-port unit.
#pragma once

#include <wx/event.h>

// A hardware error of a serial port. The type exists for the application's event list;
// nothing posts or handles it. A thread event, like every event type of the engine.
wxDECLARE_EVENT(wxEVT_ZVOSERIAL_ON_HARDWARE_ERROR, wxThreadEvent);
