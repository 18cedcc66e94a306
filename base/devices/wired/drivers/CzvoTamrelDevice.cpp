#include "CzvoTamrelDevice.h"

CzvoTamrelDevice::CzvoTamrelDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile())
{
    BuildUnit(model);
}

const CzvoAfeDevice::Profile& CzvoTamrelDevice::ModelProfile()
{
    // The Nesbra recorder's but for the name, the central-terminal bytes, the input tables
    // and the accessory's lead-off detection.
    static const Profile profile{
        MODEL,
        "CzvoTamrelDevice",
        "Tamrel",
        4,
        13,
        CAfeModeTable::Tamrel(),
        {0xC3, 0x22, 0xCE, 0x03, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60},
        {0x0F, 0x00, 0xF2, 0x20, 0x08, 0xD1, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
        0,
        1000.0f,
        4000.0f,
        1000.0f,
        100,
        false,
        true,
    };
    return profile;
}
