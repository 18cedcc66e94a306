// What the serial devices that record samples share.
#pragma once

#include "CDevice.h"
#include "CHeldValueFrames.h"
#include "CSerial.h"

#include <initializer_list>

// A device of the acquisition module on its own serial connection whose channels
// repeat held values for every frame of the master unit (CHeldValueFrames). It has no
// outputs: the output, pause and restart operations do nothing and answer 0, and the stop of
// the converter alone is the whole stop.
class CSerialSampledDevice : public CDevice
{
public:
    // One channel: its title, which is also its mode's name, and its unit (translated).
    struct Input
    {
        const char* title;
        const char* unit;
    };

    // An instrument on a serial line has no outputs and no sync lines (no capability for
    // them); these answer callers that name them on the device.
    int ChangeOutputSetting(const CSequenceMessage& message);           // 0
    int SetDOutput(unsigned value);                                     // 0
    int StopADConly() override;                                         // Stop; 0
    int StartDacs(unsigned outputs, bool first_flag, bool second_flag); // 0
    int StopDacs(unsigned outputs);                                     // 0
    int Restart(unsigned outputs) override;                             // 0
    int Pause() override;                                               // 0
    bool SyncStatus(bool level, bool drive, bool query_only);           // false

protected:
    explicit CSerialSampledDevice(int device_index) : CDevice(device_index) {}
    // A copy has its own closed connection.
    CSerialSampledDevice(const CSerialSampledDevice& other) : CDevice(other) {}
    CSerialSampledDevice& operator=(const CSerialSampledDevice& other);
    // Closes the connection.
    ~CSerialSampledDevice() override;

    // Exactly these analog channels, each with one mode that passes the value unchanged (range
    // +-5, raw 1 is 1 unit); no digital inputs, no outputs; 2 bytes a sample, at most 100000
    // samples a second not shared, reference rates 10000 alone and 0.1 in a chain.
    void SetUpChannels(std::initializer_list<Input> inputs);
    // frames frames of the held values, held(i) for channel i, within capacity.
    template <class Held> void WriteFrames(float* values, int capacity, int frames, Held held)
    {
        CHeldValueFrames::Write(m_analog_channels, m_used_analog_channels, m_oversampling, values, capacity, frames,
                                held);
    }

public:
    // The instrument's serial line; closed until the device connects.
    CSerial m_serial;
};
