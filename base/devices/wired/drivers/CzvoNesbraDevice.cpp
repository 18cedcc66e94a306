#include "CzvoNesbraDevice.h"

CzvoNesbraDevice::CzvoNesbraDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile())
{
    BuildUnit(model);
}

const CzvoAfeDevice::Profile& CzvoNesbraDevice::ModelProfile()
{
    static const Profile profile =
        FourInputProfile(MODEL, "CzvoNesbraDevice", "Nesbra", CAfeModeTable::Nesbra(), 0x0A, 0xE3, false);
    return profile;
}
