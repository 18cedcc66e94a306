/*
 * Removes jumps from a distance signal by comparing each step with a limit that widens after a
 * large accepted step. The range term is computed once at construction, so a later change of the
 * display range does not reach a running evaluator. Frames must arrive in order, since each result
 * depends on the one before.
 */
#include "CZvoOnlineSonoMicrometryOutliersData.h"

#include "CChannelUnitsSettings.h"

#include <cmath>
#include <limits>

CZvoOnlineSonoMicrometryOutliersData::CZvoOnlineSonoMicrometryOutliersData(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_previous_step(0), m_sample_count(0), m_accepted(0),
      m_range_term(RangeTerm(*settings))
{
}

CZvoOnlineSonoMicrometryOutliersData::~CZvoOnlineSonoMicrometryOutliersData() = default;

double CZvoOnlineSonoMicrometryOutliersData::RangeTerm(const CCompChannelSettings& definition)
{
    const CChannelUnitsSettings* units = definition.m_source_units[0];
    if (units == nullptr)
        return std::numeric_limits<double>::infinity();
    const double display_max = units->m_display_max;
    const double display_min = units->m_display_min;
    return std::fabs((display_max - display_min) / 20);
}

float CZvoOnlineSonoMicrometryOutliersData::Eval(const float* frame)
{
    float x = 0;
    if (!ReadFirstSource(frame, x))
        return 0.0f;
    const double v = x;
    if (m_sample_count++ == 0) {
        m_accepted = v;
        return x;
    }
    const double d = v - m_accepted;
    // With R = 1 and a previous step of 0.5 the limit is 2, so a step of 1.8 passes and raises the
    // next limit to 4.6.
    const double limit = m_range_term + 2 * std::fabs(m_previous_step);
    if (std::fabs(d) > limit) {
        // Zeroing the step narrows the next limit to R, measured from the held value.
        m_previous_step = 0;
    } else {
        m_accepted = v;
        m_previous_step = d;
    }
    return static_cast<float>(m_accepted);
}
