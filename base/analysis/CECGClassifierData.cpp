#include "CECGClassifierData.h"

namespace {

double CECGClassifierData::*const CLASSIFIER_VALUES[CECGClassifierData::NUM_CLASSIFIER_VALUES] = {
    &CECGClassifierData::m_rate,       &CECGClassifierData::m_r_amplitude, &CECGClassifierData::m_activity,
    &CECGClassifierData::m_noise,      &CECGClassifierData::m_minimum,     &CECGClassifierData::m_p_amplitude,
    &CECGClassifierData::m_t_amplitude};

} // namespace

double CECGClassifierData::GetClassifierValue(int k) const
{
    if (k < 0 || k >= NUM_CLASSIFIER_VALUES)
        return 0;
    return this->*CLASSIFIER_VALUES[k];
}

void CECGClassifierData::SetClassifierValue(int k, double value)
{
    if (k >= 0 && k < NUM_CLASSIFIER_VALUES)
        this->*CLASSIFIER_VALUES[k] = value;
}
