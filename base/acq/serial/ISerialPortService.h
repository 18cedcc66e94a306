// What a serial connection needs of the system's serial ports.
#pragma once

#include <cstddef>

// The eight operations on the system's serial ports. Ports are addressed by their index in
// the list that the last enumeration built; until an enumeration has run no index is
// valid. One service serves the whole program (CSerialPortProvider); each operation may be
// called from any thread, and the receive thread of one port reads while another thread
// writes to it or lists the ports.
class ISerialPortService
{
public:
    virtual ~ISerialPortService() = default;

    // Rebuilds the list of ports (at most MAX_PORTS) and returns their number. A port that
    // is open and still listed stays open under its new index.
    virtual int comEnumerate() = 0;
    // The port's name in the last enumeration, or null for an index outside it. The text
    // stays valid until the next enumeration.
    virtual const char* comGetPortName(int index) = 0;
    // Non-zero when the port opened raw at the baud rate (8 data bits, no parity, one stop
    // bit, no flow control, no echo, no line editing, no CR/LF translation, reads that never
    // block); 0 for a bad index, a rate outside the standard list or a refusal. Opening an
    // index that is open closes it first.
    virtual int comOpen(int index, int baud) = 0;
    // Sends what is queued and closes the port; nothing when it is not open.
    virtual void comClose(int index) = 0;
    // Bytes written; 0 on failure or when the port is not open.
    virtual int comWrite(int index, const void* data, size_t length) = 0;
    // Bytes read, never negative; 0 when nothing waits, on failure or when the port is not
    // open. Returns at once.
    virtual int comRead(int index, void* buffer, size_t max) = 0;
    // Bytes waiting in the port's receive queue; 0 when it is not open.
    virtual int comGetSpaceUsedInRxBuffer(int index) = 0;
    // Discards pending input and output.
    virtual void comClearRxBuffer(int index) = 0;

    static constexpr int MAX_PORTS = 64;
};
