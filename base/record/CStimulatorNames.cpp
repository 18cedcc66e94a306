#include "CStimulatorNames.h"

#include "CPlurimondConstants.h"

#include <algorithm>

static_assert(CStimulatorNames::MAX_OUTPUTS == CPlurimondConstants::MAX_NUM_STIMULATORS);

CStimulatorNames::CStimulatorNames() : m_count(CPlurimondConstants::m_num_stim_available)
{
    std::copy(std::begin(CPlurimondConstants::m_StimulatorNames), std::end(CPlurimondConstants::m_StimulatorNames),
              m_names.begin());
}

wxString CStimulatorNames::Name(int output) const
{
    return output >= 0 && output < MAX_OUTPUTS ? m_names[static_cast<size_t>(output)] : wxString();
}

void CStimulatorNames::SetName(int output, const wxString& name)
{
    if (output >= 0 && output < MAX_OUTPUTS)
        m_names[static_cast<size_t>(output)] = name;
}

int CStimulatorNames::Count() const
{
    return std::clamp(m_count, 0, MAX_OUTPUTS);
}
