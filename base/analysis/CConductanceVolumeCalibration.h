// The stored form of a conductance catheter's volume calibration.
#pragma once

class CCompChannelSettings;

// What the set-up shows of a "Parallel Volume" (subtype 0) or "Vol.-Baan's Equation"
// (subtype 1) channel: the stroke-volume correction alpha, the parallel volume or parallel
// conductance (uS), and for Baan's equation the solution's resistivity in the unit chosen and
// the electrode distance (mm).
struct CConductanceVolumeFields
{
    double alpha = 0;
    double parallel = 0;
    double rho = 0;
    int rho_unit = 0;
    double length = 0;
};

// The record holds alpha, the resistivity in ohm-centimetres, the distance and the unit in
// its value vector, the parallel term in param1 and the gain in param2 (1 / alpha, or
// rho L^2 1e-5 / alpha, which gives microlitres from microsiemens). Entry 0 of the units is
// ohm-metres (100 ohm-centimetres each), entries 1 and 2 conductivities in uS/cm and mS/cm.
class CConductanceVolumeCalibration
{
public:
    CConductanceVolumeCalibration() = delete;

    enum
    {
        SUBTYPE_PARALLEL_VOLUME = 0,
        SUBTYPE_BAAN = 1,
        UNIT_OHM_M = 0,
        UNIT_MICROSIEMENS = 1,
        UNIT_MILLISIEMENS = 2,
    };
    // Why a calibration cannot be stored: its gain would be infinite.
    enum class Refusal
    {
        NONE,
        ALPHA_NOT_POSITIVE,
        NO_CONDUCTIVITY,
    };

    static CConductanceVolumeFields Fill(int subtype, const CCompChannelSettings& record);
    static Refusal Check(int subtype, const CConductanceVolumeFields& fields);
    // Writes the value vector, param1 and param2; nothing when Check refuses the fields.
    static Refusal Store(int subtype, const CConductanceVolumeFields& fields, CCompChannelSettings& record);

    static double ResistivityOhmCm(double shown, int unit);
    static double ShownResistivity(double ohm_cm, int unit);
};
