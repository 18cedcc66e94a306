// One command-and-reply exchange with a serial parser's instrument, as its set-up tests it.
#pragma once

#include <wx/string.h>

struct CSerialData;

// Opens the record's port on a connection of its own, drops what waits there, sends the
// command, gathers the reply a second at a time while it keeps coming, extracts the number,
// sends the stop command and closes the port. Blocking, on the GUI thread: at least 1 s,
// usually 2 s or more (the pauses go through CDeviceSleep).
class CSerialParserExchange
{
public:
    // The reply buffer: what comes beyond it is not read.
    static constexpr int REPLY_BUFFER_SIZE = 4096;
    static constexpr int PAUSE_MS = 1000;

    struct Result
    {
        bool opened = false;
        wxString reply;
        bool found = false; // a number was read from the reply
        double value = 0.0;
    };

    CSerialParserExchange() = delete;

    // With opened false nothing was sent (no port, or it did not open).
    static Result Run(const CSerialData& data);
};
