// The recording modes of the bio-amplifier modules' channels.
#pragma once

class CAnalogInChannel;

// Each list appends its modes to a channel in list order, so that its first mode is the
// channel's default; units and mode names go through the message catalogue. Every mode
// turns the module's 16-bit counts into its unit by a range step (raw 0 at the negative end,
// 65535 at the positive end) or by one of the accessory records.
class CTevraK7VModes
{
public:
    // Modes per list.
    static constexpr int BIO_AMPLIFIER_MODES = 21; // also NUM_FIXED_KXX_modes
    static constexpr int ECG_MODES = 14;
    static constexpr int MULTI_PURPOSE_MODES = 7;
    static constexpr int AUDIO_MODES = 5;

    CTevraK7VModes() = delete;

    // Channels 2 to 4 of the K7V; in its VYR form (the VYR8 and VYR4) mode 15 is named
    // "300-5kHz 25mV" and modes 18 to 20 come as "RM-VYR", "EOG", "Rodent ECG".
    static void AddBioAmplifierModes(CAnalogInChannel& channel, bool vyr_form);
    static void AddEcgModes(CAnalogInChannel& channel);
    // Channel 1 of the K7V: GSR, respiration, temperature and impedance cardiography.
    static void AddMultiPurposeModes(CAnalogInChannel& channel);
    // The AM's channels: the word ("Mic", "Audio R", "Audio L") and the range.
    static void AddAudioModes(CAnalogInChannel& channel, const char* word);
};
