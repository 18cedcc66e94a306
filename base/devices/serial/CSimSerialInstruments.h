// The simulated serial instruments, by name.
#pragma once

#include "ISimSerialInstrument.h"

#include <wx/string.h>

#include <functional>
#include <memory>

// The serial devices that have a simulated instrument register it here under a short name
// at start-up; "sim:<name>" in PLURIMOND_SERIAL_PORTS then puts a line to a new instrument
// of that kind among the serial ports.
class CSimSerialInstruments
{
public:
    using Maker = std::function<std::unique_ptr<ISimSerialInstrument>()>;

    CSimSerialInstruments() = delete;

    // Registers or replaces a maker; an empty maker removes the name.
    static void Register(const wxString& name, Maker maker);
    static bool IsRegistered(const wxString& name);
    // A new instrument of that name, or null when none is registered.
    static std::unique_ptr<ISimSerialInstrument> Make(const wxString& name);
};
