// The driver of the single-input bio-potential recorder, model 17, and its stimulator output.
#pragma once

#include "CZvo560Family.h"
#include "ISelfTest.h"

// One analog input with five recording modes (ECG in two bandwidths, EMG, EEG, ERG), one
// stimulator output of ±5 V and one digital input; the unit streams 16-bit words. It is the
// pattern of the wired recorders (CZvo560Family). Firmware before 5 takes the low-pass
// indices 5 and 13 for the next setting; identification leaves the unit with the
// gain-and-filter word of its rest state.
class CZvo560Device : public CZvo560Family, public ISelfTest
{
public:
    static constexpr int MODEL = 17;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 17 or does not identify itself keeps model -1.
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvo560Device(int device_index, int model = REPORTED_MODEL);

    // The operator's cable check: 0 whatever the operator answers.
    int TestDevice() override;

protected:
    void AddChannels() override;
};
