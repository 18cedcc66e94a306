// A serial parser: one number from any text instrument on a serial port.
#pragma once

#include "CSerialData.h"
#include "CSerialSampledDevice.h"

#include <cstdint>

// One recording channel "SP" that carries the number last cut out of an instrument's reply
// lines (CSerialData::ParseData) for every frame of the master unit. At the start of a
// recording it opens its port, starts the port's receive thread and sends its command; each
// read pass takes only the complete lines already received, never waiting on the port. In
// single-value mode the command is a request, sent again after every accepted reply and on
// every 11th pass in a row without one; in continuous mode it is sent once and the stop
// command ends the stream at the stop.
//
// A start without a port asks for the settings first; a start that still has none, or whose
// port does not open, goes on with the held value and says so in the log. The held value and
// the count of passes without reply carry over from one recording to the next.
//
// Threads: SetupExtDevice, PreStartSetup and Stop on the GUI thread, ReadData on the
// recording worker thread; the receive thread fills the port's ring, which ReadData empties.
class CzvoSerialParserDevice : public CSerialSampledDevice
{
public:
    // A request is repeated once this many passes in a row went without a reply.
    static constexpr int REPEAT_AFTER_PASSES = 10;
    // The start's wait for the instrument's first bytes: this many polls, POLL_SLEEP_MS apart.
    static constexpr int START_POLLS = 99;
    static constexpr int POLL_SLEEP_MS = 10;

    // Device number 10005, default settings, then CommonInitialization.
    CzvoSerialParserDevice();
    explicit CzvoSerialParserDevice(int device_index);
    CzvoSerialParserDevice(int device_index, int model);
    // The device base only: the copy keeps default settings, no line, no commands.
    CzvoSerialParserDevice(const CzvoSerialParserDevice& other);
    CzvoSerialParserDevice& operator=(const CzvoSerialParserDevice& other);

    // The stop command in continuous mode, the receive thread ended, the port closed. 0.
    int Stop() override;
    // Port, receive thread, first command; always 0.
    int PreStartSetup(CProgressSink* progress) override;
    // The newest reply line, then frames frames of the held value (at most capacity). 0.
    int ReadData(float* values, int capacity, int& frames, long& trigger_position, std::atomic<int>& keep_waiting,
                 wxString& trigger_text) override;
    int StartAcquisition(int start_arg) override; // trace; 0
    int InitializeDevice() override;              // trace, CommonInitialization; 0

    // Name, the one channel and its mode, rates, held value 0. 0.
    int CommonInitialization();
    // The set-up dialog through CSerialSetupHook on the settings and the flag; on OK both
    // as chosen (the preset excepted). 0.
    int SetupExtDevice(bool& enabled);
    int SetInputMode() { return 0; }
    // The number in m_line with the device's sets, a missing end letting it run to the end
    // of the line; 0 when there is none.
    double ParseData() const;

    wxString m_line;
    double m_value = 0.0;
    CSerialData m_serial_data;
    wxString m_command_to_send;
    wxString m_stop_command_to_send;
    int32_t m_polls_without_reply = 0;

private:
    void RequestInSingleValueMode();
    // Takes the newest complete line when the first one is long enough: true when it did.
    bool TakeReply();
    void ReportNoConnection();
};
