// The driver of the Tamrel recorder, model 500.
#pragma once

#include "CzvoAfeDevice.h"

// The Tamrel recorder: one respiration input, two amplifier inputs and a reversed-polarity input that also serves the
// accessory. Everything else is the analog-front-end family's (CzvoAfeDevice).
class CzvoTamrelDevice : public CzvoAfeDevice
{
public:
    static constexpr int MODEL = 500;

    // The connected unit at a hardware index, identified and closed again (model -1 when
    // it is not a model 500 or does not identify itself). With a negative index and a model,
    // an emulated unit that holds only its tables.
    explicit CzvoTamrelDevice(int device_index, int model = REPORTED_MODEL);

    static const Profile& ModelProfile();
};
