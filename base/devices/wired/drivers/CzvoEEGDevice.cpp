#include "CzvoEEGDevice.h"

CzvoEEGDevice::CzvoEEGDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile())
{
    BuildUnit(model);
}

const CzvoAfeDevice::Profile& CzvoEEGDevice::ModelProfile()
{
    static const Profile profile{
        MODEL,                                                                    // model
        "CzvoEEGDevice",                                                          // trace name
        "ZV-EEG",                                                                 // display name
        2,                                                                        // identification text: first byte
        14,                                                                       // identification text: characters
        CAfeModeTable::Eeg(),                                                     // channel tables
        {0x95, 0xC2, 0x65, 0x03, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60}, // image bytes 1-12
        {0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                            // image bytes 20-33
        2,                                                                        // synchronisation family
        500.0f,                                                                   // top speed
        500.0f,                                                                   // converter rate alone
        500.0f,                                                                   // converter rate in a chain
        10,                                                                       // settling after the stream ends (ms)
        true,                                                                     // EEG unit
        false,                                                                    // accessory lead-off
    };
    return profile;
}
