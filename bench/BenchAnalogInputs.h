// Acquisition settings of the display benchmarks: analog inputs shown as recorded.
#pragma once

#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"

#include <cstddef>

namespace benchinputs {

// `channels` analog inputs in use at `speed`, each in its recorded mode.
inline void UseAnalogInputs(CAcquisitionSettings& s, double speed, size_t channels)
{
    s.m_speed = speed;
    s.m_ain_calibration.assign(channels, CChannelUnitsSettings());
    s.m_ain_used.reset();
    for (size_t c = 0; c < channels; ++c) {
        s.m_ain_calibration[c].m_mode_index = 0;
        s.m_ain_used.set(c);
    }
}

} // namespace benchinputs
