// The ANT+ muscle oxygen monitor, an external device of the acquisition module.
#pragma once

#include "CzvoAntPlusDevice.h"

// Channel 2, device type 31, data page 1: input 0 "SmO2" (saturated haemoglobin in steps of
// 0.1 %: data byte 6 shifted right by 6 plus 4 times data byte 7), input 1 "THg" (total
// haemoglobin in steps of 0.01 g/dl: data byte 4 plus 256 times the low nibble of data byte
// 5); both -1 before any data.
class CzvoAntPlusMuscleOxygenDevice : public CzvoAntPlusDevice
{
public:
    static const Profile PROFILE;
    static constexpr uint8_t PAGE = 1;

    // Device index 10014; the acquisition module's construction.
    CzvoAntPlusMuscleOxygenDevice();
    explicit CzvoAntPlusMuscleOxygenDevice(int device_index);
    // A negative index: CommonInitialization only; the model is not used.
    CzvoAntPlusMuscleOxygenDevice(int device_index, int model);
    // The device base only; both values -1, port 0, no channels, no registration.
    CzvoAntPlusMuscleOxygenDevice(const CzvoAntPlusMuscleOxygenDevice& other);
    CzvoAntPlusMuscleOxygenDevice& operator=(const CzvoAntPlusMuscleOxygenDevice& other);
    void assign(const CzvoAntPlusMuscleOxygenDevice& other) { *this = other; }
    ~CzvoAntPlusMuscleOxygenDevice() override;

    // The registered function.
    bool ant_mo2_receive_message(uint8_t channel, uint8_t event) { return OnChannelEvent(channel, event); }
    // Page 1 of the buffer into both values (true); any other page changes nothing.
    bool parse_message(const unsigned char* buffer);

    bool Decode(const uint8_t* buffer) override { return parse_message(buffer); }
    float NewestValue(int input) const override;

    std::atomic<int32_t> m_smo2{-1};
    std::atomic<int32_t> m_total_hb{-1};

protected:
    void ClearNewestValues() override;
};
