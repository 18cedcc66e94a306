// The bio-amplifier modules: Tevra-K7V, -ECG12, -VYR8, -VYR4 and -AM.
#pragma once

#include "CTevraDev.h"

#include <cstdint>

// One class for five kinds by type letter: 'd' Tevra-K7V (four channels, the first a
// multi-purpose input for GSR, respiration, temperature and impedance cardiography), 'e'
// Tevra-ECG12 (eight ECG channels), 'f' Tevra-VYR8 and 'g' Tevra-VYR4 (eight and four
// bio-amplifier channels), 'k' Tevra-AM (microphone and two audio channels); any other letter
// is a K7V. Its channel set-up writes the defaults of the module's 64-byte register image and
// appends the channels with their modes (no request); before every recording the image takes
// the rate code and each channel's mode and is relayed to the module in one frame.
class CTevraK7VDev : public CTevraDev
{
public:
    // The module's own block frame.
    static constexpr uint16_t FRAME_OPEN_VALUE = 0xA323;
    static constexpr uint16_t FRAME_CLOSE_VALUE = 0x0623;

    CTevraK7VDev();
    CTevraK7VDev(int port, int type, CUSB* usb);

    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs) override;
    // Uses scan_rate (the AM: m_acquisition_speed) and the current modes of its channels; a
    // host list shorter than the module's channels throws std::out_of_range before anything
    // is sent. 0.
    int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                      std::vector<CDacChannel>* dacs, uint64_t recorded_analog, uint64_t recorded_dac) override;

    // The rate code of byte 1 for a scan rate.
    static uint8_t RateCode(int scan_rate);
    // The AM's decimation factor (byte 33) for a recording speed: 16000 / speed truncated, at
    // most 250; 250 for a speed that is not above 0.
    static uint8_t AudioDecimation(float speed);

    // The first channel's code word was above 0xFFFF at the last preparation.
    bool m_extended_code = false;

private:
    struct Kind;
    static const Kind& KindOf(int type);
    void WriteDefaults(const Kind& kind);
    // The code word's bytes of channel c (1-based) into the image; false for a channel without
    // a current mode, whose bytes stay as they were.
    bool WriteChannelCode(const CAnalogInChannel& channel, int c, unsigned& code);
};
