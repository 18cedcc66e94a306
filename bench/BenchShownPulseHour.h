// What the set-up dialog benchmarks show: one analog input of a document holding an hour
// of a pulse wave at 1000 samples/s, shown whole (3,600,000 display points).
#pragma once

#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "BenchDisplayWindow.h"

#include <cmath>

namespace benchpulse {

constexpr int POINTS = 3600 * 1000;

// A pulse wave at 72 beats a minute, 0 to 10.
inline float PulseValue(int i)
{
    const double phase = std::fmod(i * 72.0 / 60000.0, 1.0);
    return static_cast<float>(5 + 4 * std::sin(2 * M_PI * phase) + 0.5 * std::sin(i * 0.37));
}

// Input 1 of the document, titled "Pressure" on 0 to 10, filled with the hour and shown
// whole; returns its settings and display channel.
inline CDisplayChannel* ShowPulseHour(CPlxDocument& document, CAcquisitionSettings& settings)
{
    settings = document.DataModule().GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_ain_calibration.assign(1, CChannelUnitsSettings());
    settings.m_ain_calibration[0].SetTitle("Pressure");
    settings.m_ain_calibration[0].m_display_max = 10;
    settings.m_ain_calibration[0].m_display_min = 0;
    settings.m_ain_used.reset();
    settings.m_ain_used.set(0);
    document.DataModule().SetAcquisitionSettings(settings, false);
    CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(0);
    channel->ReserveDataSize(POINTS, 1);
    for (int i = 0; i < POINTS; ++i)
        channel->AddData(PulseValue(i));
    benchwindow::ShowPoints(document.GetDisplayWindow(), POINTS, 1000.0f);
    return channel;
}

} // namespace benchpulse
