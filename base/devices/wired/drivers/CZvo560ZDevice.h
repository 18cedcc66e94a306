// The driver of the zebrafish ECG recorder, model 30, and its stimulator output.
#pragma once

#include "CZvo560Family.h"
#include "ISelfTest.h"

// The twin of the model-17 recorder for zebrafish ECG: one analog input with a single
// microvolt mode, one stimulator output of ±5 V (the model-17 limits) and one digital input,
// with the requests, stream and stimulator protocol of model 17 (CZvo560Family). It differs
// in its channel table, in an identification without the low-pass index workaround and the
// closing filter request, and in the calibration its gain command sets: the unit's input is
// inverted, so a connected unit reads plus full scale at raw count 0.
//
// Built with a negative index the driver is an emulated unit and keeps the calibration of
// its channel table (plus full scale at raw count 65535).
class CZvo560ZDevice : public CZvo560Family, public ISelfTest
{
public:
    static constexpr int MODEL = 30;

    // The connected unit at a hardware index, identified and closed again; a unit that is
    // not a model 30 or does not identify itself keeps model -1.
    // With a negative index and a model, an emulated unit of that model instead.
    explicit CZvo560ZDevice(int device_index, int model = REPORTED_MODEL);

    // The factory self-test (CZvo560ZSelfTest); always 0.
    int TestDevice() override;

protected:
    void AddChannels() override;

private:
    friend class CZvo560ZSelfTest;
};
