// The Drevo wireless transmitters (ECG with respiration, one or two EMG channels, with or
// without accelerometer), reached through a receiver module in a host port.
#pragma once

#include "CTevraDev.h"

#include <cstdint>

// One class for six kinds, each under two type letters: the first when the receiver has found
// its transmitter, the second when only the receiver is there:
//   'o'/'p' TevraD-ECG (R, B1), 'q'/'r' TevraD-ECGA (R, B1, Ax, Ay, Az), 's'/'t' TevraD-B1 (B1),
//   'u'/'v' TevraD-B2 (B1, B2), 'w'/'x' TevraD-B1A (B1, Ax, Ay, Az), 'y'/'z' TevraD-B2A
//   (B1, B2, Ax, Ay, Az).
// With Shift and Control held during the channel set-up the kinds without acceleration get
// Ax, Ay and Az too. A letter outside 'o' to 'z' is taken as 'o'.
//
// The channel set-up writes the defaults of the transmitter's 64-byte register image, asks a
// found transmitter for its firmware version and battery level (or warns that only the
// receiver answers) and appends the channels with their modes. Before every recording the
// image takes the speed, the recorded channels and their modes, and is relayed in one frame.
class CTevraDrevoECGDev : public CTevraDev
{
public:
    // The transmitter's block frame.
    static constexpr uint16_t FRAME_OPEN_VALUE = 0x9C1C;
    static constexpr uint16_t FRAME_CLOSE_VALUE = 0x061C;
    // Request 100 asks a module port: its version, its battery level.
    static constexpr uint16_t ASK_VERSION = 9;
    static constexpr uint16_t ASK_BATTERY = 7;
    // The battery answer while the transmitter has no level yet, and how often it is asked.
    static constexpr int BATTERY_NOT_READY = 200;
    static constexpr int BATTERY_QUESTIONS = 10;
    static constexpr int BATTERY_WAIT_MS = 110;
    // A level that never came or is not a percentage.
    static constexpr int BATTERY_UNKNOWN = 404;
    // The pause before the questions.
    static constexpr int SETTLE_MS = 50;

    CTevraDrevoECGDev();
    CTevraDrevoECGDev(int port, int type, CUSB* usb);

    // 0. Blocks for the questions (at most about 1.2 s) or until the user closes the warning.
    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs) override;
    // Reads sampling_speed, the current modes of its channels and recorded_analog; a host list
    // shorter than the module's channels throws std::out_of_range before anything is sent. 0.
    int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                      std::vector<CDacChannel>* dacs, uint64_t recorded_analog, uint64_t recorded_dac) override;

    // Whether a type letter says that only the receiver answers.
    static bool IsReceiverOnly(int type);

    // The one-channel kinds (B1, B1A): their channel is the transmitter's second input.
    bool m_single_biopotential = false;

private:
    struct Kind;
    static const Kind& KindOf(int type);
    void WriteDefaults();
    // The suffix of the name with the version and the battery level; the requests' answers
    // are cleared before each request, and a refused request counts as no answer.
    wxString AskTransmitter();
    bool AskPort(uint16_t what, uint8_t* answer);
};
