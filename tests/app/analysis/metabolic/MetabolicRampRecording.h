// The ramp test of the metabolic analysis's dialog tests recorded into a test document: five
// channels at 100 samples per second for ten minutes, every input in use and shown.
#pragma once

#include "../waveform/BPDialogFixture.h"
#include "MetabolicRampSignal.h"

#include <vector>

namespace zvotest {

inline const std::vector<wxString>& MetabolicRampTitles()
{
    static const std::vector<wxString> titles = {wxT("O2 %"), wxT("CO2 %"), wxT("Volume"), wxT("Heart Rate"),
                                                 wxT("Watts")};
    return titles;
}

inline void RecordMetabolicRamp(TestDocument& document, const std::vector<wxString>& titles, const wxDateTime& start)
{
    AddEcgRecording(document.doc, METABOLIC_RAMP_RATE, int64_t(METABOLIC_RAMP_RATE * METABOLIC_RAMP_SECONDS), titles,
                    MetabolicRampSample, METABOLIC_RAMP_SECONDS, 0, start);
    CAcquisitionSettings& settings = document.Module().GetAcquisitionSettings();
    for (size_t c = 0; c < titles.size(); ++c) {
        settings.m_ain_calibration[c].m_mode_index = 0;
        settings.m_displayed.set(c);
    }
    double display_start = document.doc.DisplayStart();
    double display_time = document.doc.DisplayTime();
    document.Module().GetDataToDisplay(display_start, display_time);
    document.doc.SetDisplayStart(display_start);
    document.doc.SetDisplayTimeValue(display_time);
    ShowDisplayWindow(document.doc, 0.0, METABOLIC_RAMP_SECONDS);
}

} // namespace zvotest
