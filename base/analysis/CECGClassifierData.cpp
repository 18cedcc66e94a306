/*
 * Gives the seven classifier values of an ECG cycle access by number, through one table of member
 * pointers, and formats them as text.
 */
#include "CECGClassifierData.h"

#include <wx/intl.h>

namespace {

// The position in this table is the value's number k, so reordering it changes what callers read
// and write.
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
    // A number outside 0 to 6 is ignored, as the getter answers it with 0.
    if (k >= 0 && k < NUM_CLASSIFIER_VALUES)
        this->*CLASSIFIER_VALUES[k] = value;
}

wxString CECGClassifierData::GetCurrentCycleParameters() const
{
    // A translation has to keep all seven "%g" in this order.
    return wxString::Format(_("Current Cycle Parameters\n Rate = %g \n R Amplitude = %g\n Activity = %g\n Noise = "
                              "%g\n Minimum = %g\n P-Amplitude = %g\n T-Amplitude =%g\n"),
                            m_rate, m_r_amplitude, m_activity, m_noise, m_minimum, m_p_amplitude, m_t_amplitude);
}
