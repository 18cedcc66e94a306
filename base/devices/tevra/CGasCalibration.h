// The two-point hardware calibration of a gas sensor and the wait for its warm-up.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>

class CGasCommandSender;

// The user is led through room air, then a calibration gas of known O2 and CO2 percentages:
// for each point the intake is switched, the readings are shown until they settle, the
// sensor is told the reference value, and the readings are shown while it calibrates.
// Before a calibration the sensor's warm-up is waited for. Questions go through
// CZvoMessageHook, the live readings into a progress window through CZvoUiHook, pauses
// through CDeviceSleep; everything runs on the GUI thread.
//
// Written once for the gas module (its commands relayed by its host) and for the gas
// analysers (the same commands on their own link): the sender tells them apart. Without a
// CO2 sensor (the GA1) only O2 is polled and calibrated.
//
// Where a calibrating phase would otherwise wait for ever, it consults the window's Cancel at
// every poll and gives up after 120 polls; an abandoned step puts the intake back on the
// sample inlet and tells the user.
class CGasCalibration
{
public:
    // Commands and their parameters.
    static constexpr uint8_t CMD_INTAKE = 6;
    static constexpr uint8_t CMD_PUMP = 7;
    static constexpr uint8_t CMD_O2 = 8;
    static constexpr uint8_t CMD_CO2 = 9;
    static constexpr uint16_t INTAKE_ROOM_AIR = 1;
    static constexpr uint16_t INTAKE_SAMPLE_INLET = 0;
    static constexpr uint16_t O2_READING = 11;
    static constexpr uint16_t O2_ROOM_AIR = 7;
    static constexpr uint16_t O2_CALIBRATION_GAS = 6;
    static constexpr uint16_t O2_FACTORY_RESET = 10;
    static constexpr uint16_t CO2_STATUS = 3;
    static constexpr uint16_t CO2_ZERO = 1;
    static constexpr uint16_t CO2_CALIBRATION_GAS = 2;
    // Room air: 20.9 % O2 in twentieths of a percent.
    static constexpr uint16_t ROOM_AIR_O2 = 418;
    static constexpr uint16_t REPLY_LENGTH = 8;

    // Results beside 0.
    static constexpr int CODE_CANCELLED = 10;
    static constexpr int CODE_NO_ANSWER = 17;
    // Calibrating polls before the sensor counts as not answering; failed status queries in
    // a row before the warm-up wait ends.
    static constexpr int MAX_CALIBRATING_POLLS = 120;
    static constexpr int MAX_FAILED_STATUS = 10;
    static constexpr int POLL_MS = 1000;

    // What the sensor reads now.
    struct Readings
    {
        float co2 = 0;
        float o2 = 0;
        bool co2_busy = false;
        bool o2_busy = false;
    };

    // pressure: where the warm-up wait stores the barometric pressure in mmHg.
    CGasCalibration(CGasCommandSender& sender, bool has_co2, int& pressure);

    // The whole calibration with its questions. warm_up: the wait for the warm-up (false when
    // cancelled). 0 when it ran or the user declined; 10 when the warm-up wait or a
    // calibrating phase was cancelled; 17 when the sensor never finished calibrating.
    int Calibrate(float o2, float co2, const std::function<bool()>& warm_up);
    // The two steps: 0, 10 or 17.
    int RoomAirStep();
    int CalibrationGasStep(float o2, float co2);
    // true once the sensor is warm, false when the user cancelled or ten status queries in a
    // row failed.
    bool WaitForWarmup();
    // Reads the sensors into the four arguments: 0, or the sender's code with the readings
    // of the failed query left as they were.
    int PollSensors(float& co2, float& o2, bool& co2_busy, bool& o2_busy);

    // The 16-bit parameters of the calibration gas: O2 × 20 and CO2 × 100 in single
    // precision, truncated, limited to 0 to 65535 (NaN gives 0).
    static uint16_t O2Parameter(float o2);
    static uint16_t CO2Parameter(float co2);

private:
    int Send(uint8_t command, uint16_t param1, uint16_t param2, uint8_t* reply = nullptr);
    // A pause that the step's time counts.
    void Pause(int ms);
    int Seconds() const { return static_cast<int>(m_paused_ms / 1000); }
    int Poll(Readings& readings);
    wxString SettlingText(const Readings& readings, bool o2_only) const;
    wxString CalibratingText(const Readings& readings, bool o2_only) const;
    // Polls from position on while the sensor is busy: 0, 10 or 17.
    int WaitWhileCalibrating(Readings& readings, int position, bool o2_only);
    void SetBusy(Readings& readings) const;
    // The step's sensor is left: intake to the sample inlet, the user told why.
    int Abandon(int code);
    // The status query: true when answered, with the reply.
    bool QueryStatus(uint8_t* reply);

    CGasCommandSender& m_sender;
    bool m_has_co2;
    int& m_pressure;
    int64_t m_paused_ms = 0;
};
