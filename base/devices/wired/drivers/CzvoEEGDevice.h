// The driver of the EEG recorder, model 29.
#pragma once

#include "CzvoAfeDevice.h"

// The EEG recorder: 22 EEG inputs with electrode labels and positions, a skin-resistance input and an accessory input.
// Everything else is the analog-front-end family's (CzvoAfeDevice).
class CzvoEEGDevice : public CzvoAfeDevice
{
public:
    static constexpr int MODEL = 29;

    // The connected unit at a hardware index, identified and closed again (model -1 when
    // it is not a model 29 or does not identify itself). With a negative index and a model,
    // an emulated unit that holds only its tables.
    explicit CzvoEEGDevice(int device_index, int model = REPORTED_MODEL);

    static const Profile& ModelProfile();
};
