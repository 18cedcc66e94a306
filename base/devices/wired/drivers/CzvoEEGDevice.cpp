#include "CzvoEEGDevice.h"

CzvoEEGDevice::CzvoEEGDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile())
{
    BuildUnit(model);
}

const CzvoAfeDevice::Profile& CzvoEEGDevice::ModelProfile()
{
    static const Profile profile{
        MODEL,
        "CzvoEEGDevice",
        "ZV-EEG",
        2,
        14,
        CAfeModeTable::Eeg(),
        {0x95, 0xC2, 0x65, 0x03, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60},
        {0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        2,
        500.0f,
        500.0f,
        500.0f,
        10,
        true,
        false,
    };
    return profile;
}
