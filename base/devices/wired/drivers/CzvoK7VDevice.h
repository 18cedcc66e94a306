// The driver of the K7V bio-amplifier line: models 24, 25, 26, 27, 34 and 36.
#pragma once

#include "CzvoAfeDevice.h"

// The line's six models share one front end, the register image of the analog-front-end
// family and its run path, with 16-bit samples; they differ in their name, their inputs and
// the modes each input offers (CK7VModeTable). The tables follow the model the unit reports;
// any model number the line does not know builds model 24's. The image at every start carries
// every input's code word, the bias derivation of the inputs whose mode asks for it and the
// lead-off detection of the resistance modes, rebuilt from the current modes. The line shares
// the EEG unit's synchronisation line. It has no factory self-test.
class CzvoK7VDevice : public CzvoAfeDevice
{
public:
    // The connected unit at a hardware index, identified and closed again (model -1 when it
    // is none of the line or does not identify itself). With a negative index and a model, an
    // emulated unit that holds only the tables of that model.
    explicit CzvoK7VDevice(int device_index, int model = REPORTED_MODEL);

    static bool IsLineModel(int model);
    // The profile of a model; model 24's for a model the line does not know.
    static const Profile& ModelProfile(int model);

    // The tables, settings and image defaults of the model. Returns 0.
    int CommonInitialization(int model) override;
    // The line has no factory self-test: the device's plain answer.
    int TestDevice() override;

protected:
    bool IsOwnModel(int model) const override { return IsLineModel(model); }
};
