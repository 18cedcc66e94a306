// What the drivers of the 800-family recorder and of the pulse-oximeter unit share.
#pragma once

#include "CWiredDevice.h"

#include <functional>

// The two units speak one request set (0x50, 0x52 to 0x55): the information block names the
// unit and its firmware, one start request carries the enabled inputs and the sampling
// timer, and the stream holds one unsigned 16-bit word per enabled channel and scan. This
// class holds those steps; CDLKDevice adds the offsets and the digital outputs, CPO2Device
// the channel set of the oximeter and its closing after identification.
//
// Threads as CWiredDevice: identification and the start on the GUI thread; ReadData,
// Pause and Restart on the recording worker.
class CDLKFamilyDevice : public CWiredDevice
{
public:
    // Checks the unit, sends the start request and starts the transport's stream: 0; the
    // check's code (7); 9 when the set-up cannot be sampled (the timer does not reach that
    // rate: nothing is sent) or the unit refuses the start; the transport's code.
    int StartAcquisition(int start_arg) override;
    // The stop request on an open unit: 0; 9 when the unit refuses it. The stream runs on.
    int StopADConly() override;
    // The transport's stream paused, then the stop request; 0 whatever the unit answers.
    int Pause() override;
    // Whole frames as CWiredDevice reads them; -3 also when frames were asked for, the wait
    // was ended and none has arrived (a short read delivers the frames there are).
    int ReadData(float* values, int capacity, int& frames, long& event_frame, std::atomic<int>& run,
                 wxString& event_text) override;

    // The firmware level an information text gives: the decimal number after its last "F",
    // or at its start when it holds no "F", read as strtol reads base 10; 0 without one.
    static int FirmwareLevelOf(const wxString& text);

protected:
    CDLKFamilyDevice(int device_index, const char* trace_name);

    // The unit at the hardware index opened with the model it reports in m_model: true when
    // known takes it; otherwise m_model -1, the name "None", the unit closed.
    bool OpenUnit(const std::function<bool(int model)>& known);
    // After 10 ms the information request: the serial text (13 characters) and the firmware
    // level, true. Refused: the device stopped and closed, m_model -1, false.
    bool ReadInformation();
    // The stop request: true when the unit took it.
    bool RequestStop();
};
