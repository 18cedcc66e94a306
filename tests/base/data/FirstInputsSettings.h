// The recorded channels and start time that the block fixtures of the data and data-module
// tests give their settings.
#pragma once

#include "CAcquisitionSettings.h"

#include <wx/datetime.h>

#include <cstddef>

namespace zvotest {

// Settings that record analog channels 0 ... channels - 1 alone, started on 1 March 2024 at
// 10:00.
inline void UseFirstInputs(CAcquisitionSettings& s, size_t channels)
{
    s.m_ain_used.reset();
    s.m_dac_used.reset();
    s.m_din_used.reset();
    for (size_t c = 0; c < channels; ++c)
        s.m_ain_used.set(c);
    s.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
}

} // namespace zvotest
