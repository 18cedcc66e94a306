/*
 * Picks the probe table from the definition and converts whole series through the same Convert
 * that the online evaluator uses. The table and m_decreasing must be set together, since the flag
 * decides which way the bracketing search runs.
 */
#include "CzvoTemperature.h"

#include "CCompChannelSettings.h"
#include "CTempResistanceData.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>

namespace {

constexpr int TM_570_SENSOR = 1;
constexpr int THERMISTOR_10K_SENSOR = 2;

} // namespace

CzvoTemperature::CzvoTemperature(const CCompChannelSettings& definition)
    : m_sensor_type(definition.m_subtype), m_fahrenheit(SaturatingCast<int>(definition.m_parameters[1])),
      m_scale(static_cast<float>(definition.m_parameters[2])), m_offset(static_cast<float>(definition.m_parameters[3])),
      m_table(CTempResistanceData::TM_560_voltage), m_decreasing(false)
{
    if (m_sensor_type == TM_570_SENSOR) {
        m_table = CTempResistanceData::TM_570_voltage;
    } else if (m_sensor_type == THERMISTOR_10K_SENSOR) {
        m_table = CTempResistanceData::TM_10k_resistance;
        m_decreasing = true;
    }
}

CzvoTemperature::~CzvoTemperature() = default;

int CzvoTemperature::CalculateTemperature(const std::deque<float>& in, std::deque<float>& out, int n)
{
    // A zero or negative n converts nothing; taking the smallest length keeps both iterators
    // within their series, and elements of out past count stay as they were.
    const size_t count = n > 0 ? std::min({static_cast<size_t>(n), in.size(), out.size()}) : 0;
    // The search position is local, so each call starts afresh and does not depend on the series
    // converted before.
    int index = START_INDEX;
    auto y = out.begin();
    for (auto x = in.begin(); x != in.begin() + static_cast<long>(count); ++x)
        *y++ = Convert(*x, index);
    return 0;
}
