// The CMS50D+ serial pulse oximeter, an external device of the acquisition module.
#pragma once

#include "CPulseOxPackets.h"
#include "CSerialSampledDevice.h"

#include <cstdint>

// A finger pulse oximeter on a serial port, recorded as two channels, "SpO2" in percent and
// "HR" in beats per minute, that repeat the newest decoded values for every frame of the
// master unit. It reads its port directly (no receive thread).
//
// At each start of recording it probes which of the oximeter's two protocols answers: the
// command protocol at 115200 baud (a start command asks for each 10-byte packet, a reset
// command follows it) or the streaming protocol at 19200 baud (5-byte packets). Each read
// pass decodes at most one packet.
//
// Ports count from 0 in the serial-port list; -1 is none chosen. The port lives only in the
// object: every run of the program starts without one until the set-up is confirmed. A start
// that finds no port, a port that does not open or an oximeter that does not answer goes on
// with the held values -1, and says so in the log.
//
// Threads: SetupExtDevice, PreStartSetup, StartAcquisition and Stop on the GUI thread,
// ReadData on the recording worker thread, which runs only between PreStartSetup and Stop.
class CzvoCMS50DPlusPulseOxDevice : public CSerialSampledDevice
{
public:
    static constexpr int COMMAND_PROTOCOL = 47; // '/', 115200 baud
    static constexpr int STREAM_PROTOCOL = 46;  // '.', 19200 baud
    static constexpr int COMMAND_BAUD = 115200;
    static constexpr int STREAM_BAUD = 19200;
    static constexpr int NO_PORT = -1;
    static constexpr int RX_BUFFER_SIZE = 200;
    // The probe's wait for a packet: this many queries, PROBE_SLEEP_MS apart.
    static constexpr int WAIT_QUERIES = 99;
    static constexpr int PROBE_SLEEP_MS = 10;
    static constexpr int READ_SLEEP_MS = 1;

    // Device number 10005, then CommonInitialization.
    CzvoCMS50DPlusPulseOxDevice();
    // That device number, then InitializeDevice.
    explicit CzvoCMS50DPlusPulseOxDevice(int device_index);
    // A negative number runs CommonInitialization, any other InitializeDevice; the model is
    // not used.
    CzvoCMS50DPlusPulseOxDevice(int device_index, int model);

    // Closes the port. 0.
    int Stop() override;
    // Opens the port and probes the protocol; always 0, so the oximeter never stops a start.
    int PreStartSetup(CProgressSink* progress) override;
    // One read pass, then frames frames of the held values (at most capacity values). 0.
    int ReadData(float* values, int capacity, int& frames, long& trigger_position, std::atomic<int>& keep_waiting,
                 wxString& trigger_text) override;
    int StartAcquisition(int start_arg) override; // trace; 0
    int InitializeDevice() override;              // trace, CommonInitialization; 0

    // Name, the two channels and their modes, rates; protocol 47, no port, values -1. 0.
    int CommonInitialization();
    // The set-up dialog through CSerialSetupHook: on OK the port and the flag; 0.
    int SetupExtDevice(bool& enabled);
    // One command frame each; true when it was written (always true in the stream protocol,
    // which takes no commands).
    bool SendStartCmd();
    bool SendResetCmd();
    bool GetDeviceInfo();
    int SetInputMode() { return 0; }
    int ParseData(int&) { return 0; }

    int32_t m_protocol = COMMAND_PROTOCOL;
    int32_t m_port = NO_PORT;
    int32_t m_spo2 = -1;
    int32_t m_pulse_rate = -1;
    uint8_t m_rx_buffer[RX_BUFFER_SIZE] = {};
    int32_t m_reading = 0;

private:
    bool SendCommand(uint8_t operation);
    // Opens the port at baud and waits for a packet; false (with the log message) when the
    // port does not open or nothing comes.
    bool OpenAndWait(int baud);
    // Waits up to WAIT_QUERIES queries for a packet, sleep_ms after each one short of it: the
    // bytes then waiting, fewer than a packet when none came.
    int WaitForPacket(int sleep_ms);
    void ReportNoConnection();
    void ReadCommandPacket();
    void ReadStreamBytes();
};
