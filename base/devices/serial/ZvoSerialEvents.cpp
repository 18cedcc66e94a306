#include "ZvoSerialEvents.h"

wxDEFINE_EVENT(wxEVT_ZVOSERIAL_ON_HARDWARE_ERROR, wxThreadEvent);
