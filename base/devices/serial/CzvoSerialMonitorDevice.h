// The serial monitor, an external device of the acquisition module.
#pragma once

#include "CSerial.h"
#include "CzvoIndependentDevice.h"

#include <cstdint>

// Watches one serial line while a recording runs and turns every burst of bytes that
// arrives on it into a mark, "SP: " and the received text. It records no samples: its own
// thread polls the port and queues one mark event per burst on the device, which passes it
// on to the application object.
//
// A burst ends once the line has been quiet for one poll interval, about two characters at
// the line's speed (at least 1 ms). A burst longer than the line buffer becomes several
// marks: each takes what the buffer holds and the rest waits at the port for the next one.
//
// Ports count from 0 in the serial-port list; -1 is none chosen. A start without a port opens
// nothing and says nothing; a port that does not open is reported in the log, and the
// recording starts all the same.
//
// Threads: SetupExtDevice, PreStartSetup, ConnectToDevice and Stop on the GUI thread;
// RecordDataFromDevice and OnExitingThread on the monitor's thread, which runs only from the
// start of recording (after PreStartSetup) until Stop has waited for it.
class CzvoSerialMonitorDevice : public CzvoIndependentDevice
{
public:
    static constexpr int DEVICE_INDEX = 10015;
    static constexpr long DEFAULT_BAUD_RATE = 9600;
    static constexpr int NO_PORT = -1;
    static constexpr int LINE_BUFFER_SIZE = 200;
    static constexpr int FIRST_POLL_INTERVAL_MS = 5;

    CzvoSerialMonitorDevice();
    explicit CzvoSerialMonitorDevice(int device_index);
    // A negative number sets the defaults only; the model is not used.
    CzvoSerialMonitorDevice(int device_index, int model);
    // The base only: the copy has its own closed port and the defaults.
    CzvoSerialMonitorDevice(const CzvoSerialMonitorDevice& other);
    CzvoSerialMonitorDevice& operator=(const CzvoSerialMonitorDevice& other);
    // Waits for a thread still running, then closes the port.
    ~CzvoSerialMonitorDevice() override;

    // Trace, ConnectToDevice(true); always 0, so a port that does not open never stops a start.
    int PreStartSetup(CProgressSink* progress) override;
    // One pass: a burst, when one waits, becomes one mark event; a pass that finds nothing
    // waits one poll interval. Always 0.
    int RecordDataFromDevice() override;
    // Closes the port. 0.
    int OnExitingThread() override;
    // Ends the thread and waits for it (about ten seconds at most). 0.
    int Stop() override;
    // Trace, then the thread. 0, or 23 when no thread can be had.
    virtual int StartAcquisition(int start_arg);
    // Trace, then the defaults. 0.
    virtual int InitializeDevice();

    // The defaults: no port, 9600 baud, the first poll interval. 0.
    int CommonInitialization();
    // Opens the chosen port when it is not open and sets the poll interval from the speed:
    // 0; nothing to do without a port; 17 when the port does not open (with report, the
    // information message in the log).
    int ConnectToDevice(bool report);
    // The set-up dialog through CSerialSetupHook: on OK the port, the flag and the speed (a
    // speed of 0 or less keeps the one before). 0.
    int SetupExtDevice(bool& enabled);
    bool IsConnected() const { return m_serial.IsOpen(); }
    int SetInputMode() { return 0; }

    // The mark text of the n bytes of a burst: "SP: " and the text, or empty for a lone line
    // end (no mark). The bytes are changed (their line end and a terminating zero).
    static wxString MarkText(uint8_t* bytes, int n);

    CSerial m_serial;
    long m_baud_rate = DEFAULT_BAUD_RATE;
    int m_port = NO_PORT;
    uint8_t m_line_buffer[LINE_BUFFER_SIZE] = {};
    int m_poll_interval_ms = FIRST_POLL_INTERVAL_MS;
};
