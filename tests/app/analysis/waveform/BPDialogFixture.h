// A document holding a recorded block of four pressures and an ECG, and the blood pressure
// analysis dialog on it.
#pragma once

#include "../ECGDialogFixture.h"
#include "CycleDialogFixture.h"

#include "CBPcalculationsdialog.h"
#include "CDisplayChannel.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <cmath>

namespace zvotest {

// 1000 samples per second, a beat every 750 samples: an arterial pressure (80 to 130 mmHg
// with a small notch and its lowest point where each beat begins), a ventricular pressure (5 to
// 115 mmHg), both sinking by 0.3 mmHg/s so that no two beats are alike, a flat pressure and
// an ECG with an R wave before each upstroke. The main window shows four channels at first.
constexpr double BP_TEST_RATE = 1000.0;
constexpr int64_t BP_TEST_PERIOD = 750;

inline double BPTestBump(double phase, double centre, double width)
{
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

inline float BPTestSignal(size_t channel, int64_t i)
{
    const double phase = double(i % BP_TEST_PERIOD) / double(BP_TEST_PERIOD);
    const double drift = -0.3 * double(i) / BP_TEST_RATE;
    const double arterial = 80.0 + 40.0 * BPTestBump(phase, 0.3, 0.08) + 3.0 * BPTestBump(phase, 0.55, 0.06) +
                            12.0 * BPTestBump(phase, 0.5, 0.25) + drift;
    switch (channel) {
    case 0:
        return float(arterial);
    case 1:
        return float(5.0 + 110.0 * BPTestBump(phase, 0.32, 0.09) + drift);
    case 2:
        return 60.0f;
    default:
        return float(BPTestBump(phase, 0.15, 0.006));
    }
}

class BPDialogTest : public CycleDialogFixture<CBPcalculationsdialog>
{
protected:
    using Dialog = CBPcalculationsdialog;

    BPDialogTest() : CycleDialogFixture(wxT("/lab/rat 9 pressures.zvo")) {}

    // seconds of the signal recorded and shown.
    void Record(double seconds = 10.0, const Signal& signal = BPTestSignal)
    {
        const auto points = int64_t(seconds * BP_TEST_RATE);
        AddEcgRecording(document.doc, BP_TEST_RATE, points, {wxT("Arterial"), wxT("LV"), wxT("Flat"), wxT("ECG")},
                        signal, seconds);
        ShowDisplayWindow(document.doc, 0.0, seconds);
        // The displays show the pressures from 0 to 150 mmHg and the ECG from -1 to 2.
        const double ranges[4][2] = {{150, 0}, {150, 0}, {150, 0}, {2, -1}};
        for (int c = 0; c < 4; ++c)
            if (CDisplayChannel* channel = document.doc.FindDsplChannelByMappedIndex(c))
                channel->SetScale(ranges[c][0], ranges[c][1]);
        CursorsRoundTheDisplay();
    }
    static void Select(wxChoice* choice, int item) { Pick(choice, item, wxEVT_CHOICE); }
    // The index of the item whose client data is mapped_index.
    static int ItemOf(const wxChoice* choice, int mapped_index)
    {
        for (unsigned k = 0; k < choice->GetCount(); ++k)
            if (int(reinterpret_cast<intptr_t>(choice->GetClientData(k))) == mapped_index)
                return int(k);
        return wxNOT_FOUND;
    }
};

} // namespace zvotest
