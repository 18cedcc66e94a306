/*
 * Converts a channel's volume calibration between its stored record and the values shown for
 * editing. Fill reads a record into fields, and Store writes fields back once Check accepts them.
 * Check and Store share one gain computation, so the stored gain is the very value that was tested
 * as finite.
 */
#include "CConductanceVolumeCalibration.h"

#include "CCompChannelSettings.h"

#include <cmath>

namespace {

bool IsConductivity(int unit)
{
    return unit == CConductanceVolumeCalibration::UNIT_MICROSIEMENS ||
           unit == CConductanceVolumeCalibration::UNIT_MILLISIEMENS;
}

// For Baan's equation the resistivity is first brought to ohm-centimetres, so 150 ohm-cm, 10 mm
// and alpha 1 give 150 * 100 * 0.00001 = 0.15.
double Gain(int subtype, const CConductanceVolumeFields& fields)
{
    if (subtype != CConductanceVolumeCalibration::SUBTYPE_BAAN)
        return 1 / fields.alpha;
    const double rho = CConductanceVolumeCalibration::ResistivityOhmCm(fields.rho, fields.rho_unit);
    return rho * fields.length * fields.length * 0.00001 / fields.alpha;
}

} // namespace

// A zero conductivity divides to infinity here, which Check turns into a refusal.
double CConductanceVolumeCalibration::ResistivityOhmCm(double shown, int unit)
{
    switch (unit) {
    case UNIT_MILLISIEMENS:
        return 1000 / shown;
    case UNIT_MICROSIEMENS:
        return 1000000 / shown;
    default:
        return shown * 100;
    }
}

double CConductanceVolumeCalibration::ShownResistivity(double ohm_cm, int unit)
{
    switch (unit) {
    case UNIT_MILLISIEMENS:
        return 1000 / ohm_cm;
    case UNIT_MICROSIEMENS:
        return 1000000 / ohm_cm;
    case UNIT_OHM_M:
        return ohm_cm / 100;
    default:
        return ohm_cm;
    }
}

CConductanceVolumeFields CConductanceVolumeCalibration::Fill(int subtype, const CCompChannelSettings& record)
{
    CConductanceVolumeFields fields;
    const std::vector<double>& v = record.m_extra_parameters;
    // The defaults returned for an empty vector have alpha 0, which Check refuses until one is
    // entered.
    if (v.empty())
        return fields;
    fields.alpha = v[0];
    fields.parallel = record.m_parameters[1];
    if (subtype != SUBTYPE_BAAN)
        return fields;
    if (v.size() >= 3) {
        fields.rho = v[1];
        fields.length = v[2];
    }
    if (v.size() >= 4) {
        const int unit = static_cast<int>(v[3]);
        // A unit outside the three known ones is ignored, and the fields keep the default unit.
        if (unit >= UNIT_OHM_M && unit <= UNIT_MILLISIEMENS) {
            fields.rho_unit = unit;
            fields.rho = ShownResistivity(v[1], unit);
        }
    }
    return fields;
}

CConductanceVolumeCalibration::Refusal CConductanceVolumeCalibration::Check(int subtype,
                                                                            const CConductanceVolumeFields& fields)
{
    // The negated comparison also refuses an alpha that is not a number.
    if (!(fields.alpha > 0))
        return Refusal::ALPHA_NOT_POSITIVE;
    if (subtype == SUBTYPE_BAAN && IsConductivity(fields.rho_unit) && !(fields.rho != 0))
        return Refusal::NO_CONDUCTIVITY;
    // Anything else that still gives no finite gain counts as no conductivity.
    return std::isfinite(Gain(subtype, fields)) ? Refusal::NONE : Refusal::NO_CONDUCTIVITY;
}

CConductanceVolumeCalibration::Refusal
CConductanceVolumeCalibration::Store(int subtype, const CConductanceVolumeFields& fields, CCompChannelSettings& record)
{
    const Refusal refusal = Check(subtype, fields);
    if (refusal != Refusal::NONE)
        return refusal;
    // Old entries are dropped, so the other subtype keeps zeros in entries 1 to 3.
    record.m_extra_parameters.assign(4, 0.0);
    record.m_extra_parameters[0] = fields.alpha;
    record.m_parameters[1] = fields.parallel;
    if (subtype == SUBTYPE_BAAN) {
        // Stored in ohm-centimetres whatever the unit: 10 mS/cm becomes 100, and Fill uses the
        // unit in entry 3 to show 1000 / 100 = 10 again.
        record.m_extra_parameters[1] = ResistivityOhmCm(fields.rho, fields.rho_unit);
        record.m_extra_parameters[2] = fields.length;
        record.m_extra_parameters[3] = fields.rho_unit;
    }
    record.m_parameters[2] = Gain(subtype, fields);
    return Refusal::NONE;
}
