// What a device that samples gas offers: its pump, its sampling port, its warm-up and its
// calibration.
#pragma once

// The sampling port of a gas analyser.
enum GAS_PORT
{
    GAS_PORT_SAMPLE_INLET = 0,
    GAS_PORT_ROOM_AIR = 1,
};

class IGasAnalyser
{
public:
    virtual ~IGasAnalyser() = default;

    // The pump's speed, -1 while the analyser has not reported one.
    virtual int GetPumpSpeed() = 0;
    // Sets the speed (relative to the current one unless absolute); the speed the analyser
    // took, or a negative value when it took none.
    virtual int SetPumpSpeed(int speed, bool absolute) = 0;
    // Calibrates the O2 and CO2 readings against the two given gas fractions.
    virtual int CalibrateGasAnalyzer(float first_value, float second_value) = 0;
    virtual int WaitForWarmup() = 0;
    virtual int SetSamplingPort(GAS_PORT port) = 0;
};
