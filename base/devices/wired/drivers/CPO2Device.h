// The driver of the USB pulse-oximeter unit.
#pragma once

#include "CDLKFamilyDevice.h"

// Model 6 ("PO2-560"): two inputs, the pulse waveform as ±10 V in unsigned 16-bit counts and
// the oxygen saturation, whose count is the saturation in percent; no digital lines and no
// stimulator output. It speaks the 800-family recorder's requests; unlike that unit it is
// closed again after identification (the start opens it through CheckDevice) and measures
// no offsets.
//
// Built with a negative index and a model the driver is an emulated unit: the channel table
// only, never any USB.
class CPO2Device : public CDLKFamilyDevice
{
public:
    static constexpr int MODEL = 6;

    explicit CPO2Device(int device_index, int model = REPORTED_MODEL);

    // Identifies the unit and closes it: 0; 7 when no model-6 unit answers at the index;
    // 13 when it does not send its information block (model -1).
    int InitializeDevice() override;
    // The pulse and SpO2 inputs for model 6; for another model only unit kind 0. Returns 0.
    int CommonInitialization(int model) override;
    // The unit has no digital outputs: 0, nothing sent.
    int SetDOutput(unsigned output) override;
    int ChangeOutputSetting(const CSequenceMessage& message) override;
};
