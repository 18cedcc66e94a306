/*
 * Turns the extra parameters and a pressure into the factors that scale flow and volume. Pressure
 * first settles P, then ForSubtype or ForMixingChamber combines it with the temperatures and
 * vapour pressures. A factor that does not apply stays at 1, so callers can multiply without
 * testing the subtype.
 */
#include "CSpirometerVolumeRules.h"

#include "CCompChannelSettings.h"
#include "CPlurimondConstants.h"

namespace {

// The temperature whose saturated vapour fills the expired air, and fT: the exhaled air's
// with five extra parameters, else the inhaled air's with fT 1.
double SpirometerVapourTemperature(const CCompChannelSettings& definition, double inhaled, double& temperature_ratio)
{
    // temperature_ratio is left untouched here, so the caller's initial 1 stands.
    if (definition.m_extra_parameters.size() < 5)
        return inhaled;
    const double exhaled = CSpirometerVolumeRules::Extra(definition, CSpirometerVolumeRules::EXHALED_TEMPERATURE);
    // Inhaled air at 20 degC and exhaled at 34 give 293 / 307 = 0.954, shrinking expired volume to
    // the inhaled temperature.
    temperature_ratio = (inhaled + 273) / (exhaled + 273);
    return exhaled;
}

} // namespace

const CSpirometerVolumeRules::Quartic CSpirometerVolumeRules::ZV_TA_CURVE = {
    2.1417633079835947, 0.17492279786915757, -0.22904743878405157, 0.08078771541998402, -0.009030449538287603,
};
const CSpirometerVolumeRules::Quartic CSpirometerVolumeRules::SPN_704_CURVE = {
    7.926, -0.3805, 7.8338, -46.2315, 53.285,
};

double CSpirometerVolumeRules::VapourPressure(double t)
{
    // Written as a negation so that a NaN is rejected too; the accepted range gives indices 0 to
    // 25.
    if (!(t >= 15 && t < 41))
        return 0;
    // The cast drops the fraction: 36.6 reads index 21, the entry for 36 degC.
    return CPlurimondConstants::humidity_table[static_cast<size_t>(t - 15)];
}

double CSpirometerVolumeRules::Extra(const CCompChannelSettings& definition, size_t k)
{
    const std::vector<double>& extra = definition.m_extra_parameters;
    return k < extra.size() ? extra[k] : 0.0;
}

bool CSpirometerVolumeRules::UsesMeasuredPressure(const CCompChannelSettings& definition)
{
    return definition.m_extra_parameters.size() > USE_MEASURED_PRESSURE &&
           definition.m_extra_parameters[USE_MEASURED_PRESSURE] > 0;
}

double CSpirometerVolumeRules::Pressure(const CCompChannelSettings& definition, double measured, double limit)
{
    if (!UsesMeasuredPressure(definition))
        return Extra(definition, ATMOSPHERIC_PRESSURE);
    // With limit 0, a stored -1 fails the comparison and gives 760; a NaN does the same.
    return measured > limit ? measured : STANDARD_PRESSURE;
}

double CSpirometerVolumeRules::RecordingPressure(const CCompChannelSettings& definition, double measured)
{
    return Pressure(definition, measured, 0);
}

double CSpirometerVolumeRules::FlowheadFactor(const CCompChannelSettings& definition)
{
    if (definition.m_extra_parameters.size() <= FLOWHEAD)
        return 1;
    const double flowhead = definition.m_extra_parameters[FLOWHEAD];
    if (flowhead == 1)
        return 5;
    if (flowhead == 2)
        return 1 / 0.264;
    return 1;
}

CSpirometerVolumeRules::Corrections CSpirometerVolumeRules::ForSubtype(const CCompChannelSettings& definition,
                                                                       double pressure)
{
    Corrections c;
    const int subtype = definition.m_subtype;
    // Tested before the parameter count, because this fixed ratio needs no extra parameters.
    if (subtype == ATP_HUMAN_BODY) {
        c.vapour_ratio = CCompChannelSettings::SPIRO_COMPENSATION;
        return c;
    }
    // For inhaled air at 20 degC, X = 10 and P = 760, G is 273 / 293 * 750 / 760 = 0.919 for STPD
    // and 310 / 293 * 750 / 713 = 1.113 for BTPS.
    const bool stpd = subtype == STPD_HUMAN_BODY || subtype == STPD_MIXING_CHAMBER;
    const size_t n = definition.m_extra_parameters.size();
    if ((!stpd && subtype != BTPS_HUMAN_BODY) || n < 3)
        return c;
    const double inhaled = Extra(definition, INHALED_TEMPERATURE);
    const double inhaled_vapour = Extra(definition, INHALED_VAPOUR);
    // This call also writes fT through its reference argument.
    const double vapour_temperature = SpirometerVapourTemperature(definition, inhaled, c.temperature_ratio);
    const double p = pressure;
    // A vapour temperature outside the humidity table counts as dry air: P = 760 and X = 10 then
    // give 760 / 750 = 1.013.
    c.vapour_ratio = (p - VapourPressure(vapour_temperature)) / (p - inhaled_vapour);
    // Body temperature and pressure saturated: 310 K and 760 - 47 mmHg.
    c.gas_law = stpd ? (273 / (inhaled + 273)) * ((p - inhaled_vapour) / 760)
                     : (310 / (inhaled + 273)) * ((p - inhaled_vapour) / 713);
    return c;
}

CSpirometerVolumeRules::Corrections CSpirometerVolumeRules::ForMixingChamber(const CCompChannelSettings& definition,
                                                                             double pressure)
{
    Corrections c;
    if (definition.m_extra_parameters.size() < 3)
        return c;
    const double inhaled = Extra(definition, INHALED_TEMPERATURE);
    const double vapour_temperature = SpirometerVapourTemperature(definition, inhaled, c.temperature_ratio);
    // X is not used here. For expired flow, fT times this factor cancels the inhaled temperature
    // and leaves 273 / (exhaled + 273).
    c.gas_law = (273 / (inhaled + 273)) * ((pressure - VapourPressure(vapour_temperature)) / 760);
    return c;
}
