// The ANT+ bike power meter with cadence, an external device of the acquisition module.
#pragma once

#include "CzvoAntPlusDevice.h"

// Channel 1, device type 11, data page 16: input 0 "Pwr" in watts (data bytes 6 and 7, low
// byte first; -1 before any data), input 1 "Cd" in revolutions per minute (data byte 3; 0
// before any data, and a connection keeps the last cadence).
class CzvoAntPlusBikePowerDevice : public CzvoAntPlusDevice
{
public:
    static const Profile PROFILE;
    static constexpr uint8_t PAGE = 16;

    // Device index 10001; the acquisition module's construction.
    CzvoAntPlusBikePowerDevice();
    explicit CzvoAntPlusBikePowerDevice(int device_index);
    // A negative index: CommonInitialization only; the model is not used.
    CzvoAntPlusBikePowerDevice(int device_index, int model);
    // The device base only; power -1, cadence 0, port 0, no channels, no registration.
    CzvoAntPlusBikePowerDevice(const CzvoAntPlusBikePowerDevice& other);
    CzvoAntPlusBikePowerDevice& operator=(const CzvoAntPlusBikePowerDevice& other);
    void assign(const CzvoAntPlusBikePowerDevice& other) { *this = other; }
    ~CzvoAntPlusBikePowerDevice() override;

    // The registered function.
    bool bikepower_receive_message(uint8_t channel, uint8_t event) { return OnChannelEvent(channel, event); }
    // Page 16 of the buffer into power and cadence (true); any other page changes nothing.
    bool parse_message(const unsigned char* buffer);

    bool Decode(const uint8_t* buffer) override { return parse_message(buffer); }
    float NewestValue(int input) const override;

    std::atomic<int32_t> m_power{-1};
    std::atomic<float> m_cadence{0.0f};

protected:
    void ClearNewestValues() override;
};
