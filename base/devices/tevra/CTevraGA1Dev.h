// The gas-analyser module: O2 and CO2 channels, pump, sampling port, calibration, warm-up.
#pragma once

#include "CTevraDev.h"

// Serves two kinds by type letter: 'i' the Tevra-GA1 (O2 only) and 'j' the Tevra-GA2 (O2 and
// CO2). Both publish six channels: O2, CO2, PHR, the temperature probe, the barometric
// pressure and the internal temperature. Every command goes through the host's relay, except
// the sampling port, which is a request to the host itself (100, value port + 7). Its channel
// set-up starts the pump at 720 and waits for the sensors' warm-up; the calibration and the
// warm-up wait are CGasCalibration's, with this module's relay as the sender.
class CTevraGA1Dev : public CTevraDev
{
public:
    static constexpr int NUM_CHANNELS = 6;
    // Pause after a pump command and after the factory reset.
    static constexpr int PUMP_SETTLE_MS = 20;
    static constexpr int RESET_SETTLE_MS = 1000;

    CTevraGA1Dev();
    CTevraGA1Dev(int port, int type, CUSB* usb);

    // The speed in force afterwards (steps and limits of CGasPumpSpeed), -1 without a link;
    // the flag is not used.
    int SetPumpSpeed(int speed, bool flag) override;
    // 0, or 7 without a link.
    int SetSamplingPort(GAS_PORT port) override;
    // The calibration with its questions: 0 (ran, declined, or cancelled at a prompt), 7
    // without a link, 10 when a wait was cancelled, 17 when the sensor never finished.
    int CalibrateGasAnalyzer(float o2, float co2) override;
    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>* dacs) override;
    // Sends the pump speed again; 0.
    int PreStartSetup(int scan_rate, int sampling_speed, std::vector<CAnalogInChannel>* analog_in,
                      std::vector<CDacChannel>* dacs, uint64_t recorded_analog, uint64_t recorded_dac) override;
    // true when warm (or without a link), false when the wait was cancelled.
    virtual bool WaitForWarmup();

    // The readings: 0, or the relay's code with the failed reading left as it was. A GA1
    // leaves co2 and co2_busy untouched.
    int PollSensors(float& co2, float& o2, bool& co2_busy, bool& o2_busy);
    int CalibrateGasAnalyzerRoomAir();
    int CalibrateGasAnalyzerCalGas(float o2, float co2);
    void ResetSprintToFactoryDefaults();

    bool HasCO2Sensor() const { return m_type == 'j'; }
};
