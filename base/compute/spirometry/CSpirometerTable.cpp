/*
 * Loads the gains, step and curve type from the extra parameters and fixes the row count that
 * bounds each later lookup.
 */
#include "CSpirometerTable.h"

#include "CCompChannelSettings.h"
#include "CSpirometerVolumeRules.h"

#include <algorithm>
#include <climits>

CSpirometerTable::CSpirometerTable(const CCompChannelSettings& definition)
{
    const std::vector<double>& extra = definition.m_extra_parameters;
    if (extra.size() > CSpirometerVolumeRules::TABLE)
        m_gains.assign(extra.begin() + CSpirometerVolumeRules::TABLE, extra.end());
    m_step = CSpirometerVolumeRules::Extra(definition, CSpirometerVolumeRules::TABLE_STEP);
    m_curve_type = CSpirometerVolumeRules::Extra(definition, CSpirometerVolumeRules::CURVE_TYPE) == 2 ? 2 : 1;
    if (m_curve_type == 2)
        m_scale = CSpirometerVolumeRules::Extra(definition, CSpirometerVolumeRules::TABLE_SCALE);
    // Seven gains of curve type 1 give h = 3: positive steps use rows 0 to 2, negative ones 3 to
    // 5, and the last gain stays unused.
    const size_t rows = m_curve_type == 2 ? m_gains.size() : m_gains.size() / 2;
    // The cap keeps Row's sum of magnitude and h within an int.
    m_half = static_cast<int>(std::min<size_t>(rows, INT_MAX / 2));
}
