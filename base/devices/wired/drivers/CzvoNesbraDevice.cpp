#include "CzvoNesbraDevice.h"

CzvoNesbraDevice::CzvoNesbraDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile())
{
    BuildUnit(model);
}

const CzvoAfeDevice::Profile& CzvoNesbraDevice::ModelProfile()
{
    static const Profile profile{
        MODEL,                                                                    // model
        "CzvoNesbraDevice",                                                       // trace name
        "Nesbra",                                                                 // display name
        4,                                                                        // identification text: first byte
        13,                                                                       // identification text: characters
        CAfeModeTable::Nesbra(),                                                  // channel tables
        {0xC3, 0x22, 0xCE, 0x03, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60}, // image bytes 1-12
        {0x0F, 0x00, 0xF2, 0x20, 0x0A, 0xE3, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // image bytes 20-33
        0,                                                                                    // synchronisation family
        1000.0f,                                                                              // top speed
        4000.0f,                                                                              // converter rate alone
        1000.0f, // converter rate in a chain
        100,     // settling after the stream ends (ms)
        false,   // EEG unit
        false,   // accessory lead-off
    };
    return profile;
}
