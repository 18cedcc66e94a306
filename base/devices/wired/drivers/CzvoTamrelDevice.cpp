#include "CzvoTamrelDevice.h"

CzvoTamrelDevice::CzvoTamrelDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile())
{
    BuildUnit(model);
}

const CzvoAfeDevice::Profile& CzvoTamrelDevice::ModelProfile()
{
    // The Nesbra recorder's but for the name, the central-terminal bytes, the input tables
    // and the accessory's lead-off detection.
    static const Profile profile =
        FourInputProfile(MODEL, "CzvoTamrelDevice", "Tamrel", CAfeModeTable::Tamrel(), 0x08, 0xD1, true);
    return profile;
}
