// The driver of the Nesbra small-animal recorder, model 35.
#pragma once

#include "CzvoAfeDevice.h"

// The Nesbra small-animal recorder: one respiration input and three amplifier inputs. Everything else is the
// analog-front-end family's (CzvoAfeDevice).
class CzvoNesbraDevice : public CzvoAfeDevice
{
public:
    static constexpr int MODEL = 35;

    // The connected unit at a hardware index, identified and closed again (model -1 when
    // it is not a model 35 or does not identify itself). With a negative index and a model,
    // an emulated unit that holds only its tables.
    explicit CzvoNesbraDevice(int device_index, int model = REPORTED_MODEL);

    static const Profile& ModelProfile();
};
