// The ANT+ heart-rate belt, an external device of the acquisition module.
#pragma once

#include "CzvoAntPlusDevice.h"

// Channel 0, device type 120, any data page: one input "HR" in beats per minute, the
// computed heart rate of data byte 7 (-1 before any data).
class CzvoAntPlusHRDevice : public CzvoAntPlusDevice
{
public:
    static const Profile PROFILE;

    // Device index 10000; the acquisition module's construction.
    CzvoAntPlusHRDevice();
    explicit CzvoAntPlusHRDevice(int device_index);
    // A negative index: CommonInitialization only; the model is not used.
    CzvoAntPlusHRDevice(int device_index, int model);
    // The device base only; the newest value -1, port 0, no channels, no registration.
    CzvoAntPlusHRDevice(const CzvoAntPlusHRDevice& other);
    CzvoAntPlusHRDevice& operator=(const CzvoAntPlusHRDevice& other);
    void assign(const CzvoAntPlusHRDevice& other) { *this = other; }
    ~CzvoAntPlusHRDevice() override;

    // The registered function.
    bool receive_message(uint8_t channel, uint8_t event) { return OnChannelEvent(channel, event); }
    // Stores data byte 7 of the buffer, whatever the page, and returns it.
    int parse_message(const unsigned char* buffer);

    bool Decode(const uint8_t* buffer) override;
    float NewestValue(int input) const override;

    std::atomic<int32_t> m_heart_rate{-1};

protected:
    void ClearNewestValues() override;
};
