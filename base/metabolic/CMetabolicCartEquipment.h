// What the metabolic cart knows of the equipment around it.
#pragma once

#include <wx/string.h>

// The kinds of gas analysis by the connected unit, the units that come with set-up
// instructions, the exercise equipment a subject's test may control with the warnings shown
// when it is missing, and the timing of the quick calibrations.
class CMetabolicCartEquipment
{
public:
    CMetabolicCartEquipment() = delete;

    // Entry 9 of the metabolic channel vector: the exercise equipment.
    enum ControlEquipment
    {
        NO_CONTROL = 0,
        TREADMILL = 1,
        LODE_ERGOMETER = 2,
        ANT_TRAINER = 3,
        MONARK_ERGOMETER = 4,
    };
    static constexpr int CONTROL_EQUIPMENT_ENTRY = 9;

    // The gas analysis of a unit: 0 the gas analysers (models 32, 33), 3 the wireless host
    // with a gas analyser (22), 1 the wireless host with the O2 analyser on input A4 or the
    // model-3 unit with O2 on input 1 or 2, 2 any other unit.
    static int GasAnalyserKind(int model, bool is_gas_analyser, int o2_channel);
    // The units whose equipment set-up instructions the panel shows.
    static bool HasSetupInstructions(int model);

    // The quick flow calibration: seconds of baseline (one tick a second).
    static constexpr int FLOW_BASELINE_TICKS = 10;
    // The quick gas calibration: seconds of room air and the tick of its mark.
    static constexpr int ROOM_AIR_TICKS = 10;
    static constexpr int ROOM_AIR_MARK_TICK = 7;
    // Kind 2 samples the calibration gas this long; the time stays for later calibrations.
    static constexpr int SLOW_CALIBRATION_GAS_SECONDS = 60;
    static int CalibrationGasSeconds(int kind, int current_seconds);
    // The tick of the "Cal Air" mark while the gas is sampled for `seconds`.
    static int CalAirMarkTick(int seconds) { return seconds - 2; }
    // The span shown for the gas calibration: both recordings.
    static int CalibrationSpanSeconds(int seconds) { return seconds + 10; }

    // The warnings of an exercise equipment that was not found: the message box and the
    // panel's label; false for a selection without one (none, or unknown).
    static bool NotDetectedWarning(int selection, wxString& box, wxString& label);
};
