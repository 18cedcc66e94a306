// The serial ports that PLURIMOND_SERIAL_PORTS names in place of the system's.
#pragma once

#include "CPosixSerialPortService.h"

#include <wx/string.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CSimSerialLine;

// A comma list of items, each a device path or "sim:<name>". A path must name a character
// device; "sim:<name>" names a registered simulated instrument (CSimSerialInstruments),
// which gets a pseudo-terminal line of its own on the first listing, kept while this object
// lives. An item that names neither is left out with a warning in the log. A listing gives
// the items in list order, paths under their path and simulated lines under their item
// text, and leaves out a device that has gone since.
class CListedSerialPorts
{
public:
    explicit CListedSerialPorts(const wxString& value);
    ~CListedSerialPorts();
    CListedSerialPorts(const CListedSerialPorts&) = delete;
    CListedSerialPorts& operator=(const CListedSerialPorts&) = delete;

    std::vector<SerialPortEntry> List();

    static bool IsCharacterDevice(const std::string& path);

private:
    struct Item
    {
        std::string text;
        wxString instrument; // empty for a device path
        std::unique_ptr<CSimSerialLine> line;
    };

    std::mutex m_lock;
    std::vector<Item> m_items;
};
