#include "CzvoNesbraDevice.h"

CzvoNesbraDevice::CzvoNesbraDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile())
{
    BuildUnit(model);
}

const CzvoAfeDevice::Profile& CzvoNesbraDevice::ModelProfile()
{
    static const Profile profile{
        MODEL,
        "CzvoNesbraDevice",
        "Nesbra",
        4,
        13,
        CAfeModeTable::Nesbra(),
        {0xC3, 0x22, 0xCE, 0x03, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60},
        {0x0F, 0x00, 0xF2, 0x20, 0x0A, 0xE3, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
        0,
        1000.0f,
        4000.0f,
        1000.0f,
        100,
        false,
        false,
    };
    return profile;
}
