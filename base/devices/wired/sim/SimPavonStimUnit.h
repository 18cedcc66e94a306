// A simulated six-output stimulator unit (model 44) on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <array>
#include <cstdint>

// Takes every request of the unit (IN and OUT vendor requests; the USB unit's log keeps each
// with its value, index and data stage), keeps the supply state, the last set-up packet, the
// records and pulse lists loaded and the outputs running, and streams one unsigned 16-bit
// word per monitor input of the set-up's mask from the start request on, at 400000 / divider
// sub-samples per second: O1 the frame counter, O2 to O6 the words 2048 + 256 × (i - 1) for
// input i (0 V, then 2.5 V steps on the volt scale, so that a swapped input shows), except
// that monitor i reads output i while that output runs a record and pulse list it was loaded
// with: after the record's delay, the list's entries in turn once per train (a pulse's first
// phase at the amplitude, its second phase at the opposite one, a pause at 0), 0 outside the
// trains; the amplitude codes as volts × 102 or milliamperes × 37 by the record's mode, on
// the monitor's ±20 V or ±111 mA over its 4096 counts. An output started before the monitors
// plays from their first sub-sample, one started while they sample from the sub-sample
// reached. Impedance and
// self-check reads answer with the values a test sets; the channel information answers part
// p (wIndex 2p) with bytes 50p, 50p + 1, ... so that the assembled block is byte j = j.
class SimPavonStimUnit : public SimWiredUnit
{
public:
    static constexpr int MODEL = 44;
    static constexpr int SYNC_FAMILY = 2;
    static constexpr uint16_t MONITOR_BASE_WORD = 2048;
    static constexpr uint16_t MONITOR_STEP = 256;

    // What the unit has been told so far.
    struct State : StreamState
    {
        bool supply_on = false;
        int supply_on_requests = 0;
        int supply_off_requests = 0;
        int setups = 0;
        uint32_t divider = 0;
        uint32_t input_mask = 0;
        uint32_t sample_count = 0;
        uint16_t start_value = 0;
        int halts = 0;
        uint8_t running_outputs = 0;
        std::array<std::array<uint8_t, 64>, 6> records{};
        std::array<std::array<uint8_t, 64>, 6> pulse_lists{};
        std::array<int, 6> pulse_bytes{};
        std::array<uint16_t, 6> positive_codes{};
        std::array<uint16_t, 6> negative_codes{};
        int impedance_measurements = 0;
        int self_checks = 0;
        int info_collections = 0;
    };

    explicit SimPavonStimUnit(uint16_t vendor = SIM_VENDOR, uint16_t product = 0);

    // The raw reading request 5 answers for an output (0 until set).
    void SetImpedanceReading(int output, uint16_t raw);
    // The 8 bytes request 2 answers.
    void SetSelfCheckResult(const std::array<uint8_t, 8>& bytes);
    // In place of the default words of the monitor inputs (channel 0 is O1).
    using SimWiredUnit::SetAnalogSource;

    State GetState() const;

    // Makes model 44 a simulated model of the host selection's bus (synchronising family 2).
    static void RegisterSimulatedModel();

protected:
    struct CorePavon;
};
