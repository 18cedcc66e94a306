// The pressure-volume loop dialog tests' recorded ventricle: a steady one and one emptying beat
// by beat as under an occlusion, and the fixture that records it and opens the dialog.
#pragma once

#include "../waveform/OneChannelCycleFixture.h"

#include "CAutoMarkCalculation.h"
#include "CPVLoopCalculationsDialog.h"
#include "CPVLoopDetection.h"

#include <wx/combobox.h>
#include <wx/testing.h>

#include <cmath>
#include <vector>

namespace {

using zvotest::ExpectDriven;
using Row = CAutoMarkCalculation::PVLoopRow;

constexpr double RATE = 1000.0;
constexpr int64_t PERIOD = 500;
// The recording starts inside a beat, away from a pressure minimum.
constexpr int64_t OFFSET = 150;

double Bump(double phase, double centre, double width)
{
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

// A ventricle beating at 120 per minute: pressure 6 to 110 mmHg, volume 35 to 70 uL, a flat
// channel and an ECG whose R wave stands at end-diastole.
float Ventricle(size_t channel, int64_t i)
{
    const double phase = double((i + OFFSET) % PERIOD) / double(PERIOD);
    switch (channel) {
    case 0:
        return float(6.0 + 100.0 * Bump(phase, 0.35, 0.1) + 4.0 * phase);
    case 1:
        return float(70.0 - 35.0 * Bump(phase, 0.5, 0.15));
    case 2:
        return 50.0f;
    default:
        return float(Bump(phase, 0.12, 0.01));
    }
}

// The same ventricle emptying beat by beat, as under an occlusion: every beat's pressures and
// volumes a twentieth below the last one's.
float Occluded(size_t channel, int64_t i)
{
    const double scale = 1.0 - 0.05 * double((i + OFFSET) / PERIOD);
    return channel < 2 ? float(scale * Ventricle(channel, i)) : Ventricle(channel, i);
}

class PVLoopDialogTest : public zvotest::OneChannelCycleTest<CPVLoopCalculationsDialog>
{
protected:
    using Dialog = CPVLoopCalculationsDialog;

    void Record(const zvotest::Signal& signal = Ventricle)
    {
        const double ranges[4][2] = {{150, 0}, {100, 0}, {50, 50}, {2, -1}};
        OneChannelCycleTest::Record(signal, {wxT("LVP"), wxT("LVV"), wxT("Flat"), wxT("ECG")}, ranges);
    }
    void Store(std::vector<int32_t> channels, const std::vector<double>& numbers, const wxArrayString& colours = {})
    {
        OneChannelCycleTest::Store(numbers, std::move(channels));
        document.Module().GetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE).m_text_parameters = colours;
    }
    // Opened, with the passes its idle events run.
    Dialog* Open()
    {
        Dialog* dialog = OneChannelCycleTest::Open();
        zvotest::Settle();
        return dialog;
    }
    static void MoveCursors(Dialog* d, float first, float second)
    {
        OneChannelCycleTest::MoveCursors(d, first, second);
        zvotest::Settle();
    }
    static void Pick(wxComboBox* list, int item)
    {
        Select(list, item);
        zvotest::Settle();
    }
    static int ChannelOf(const wxComboBox* list)
    {
        return int(reinterpret_cast<intptr_t>(list->GetClientData(unsigned(list->GetSelection()))));
    }
    static int ItemOf(const wxComboBox* list, int mapped_index)
    {
        for (unsigned k = 0; k < list->GetCount(); ++k)
            if (int(reinterpret_cast<intptr_t>(list->GetClientData(k))) == mapped_index)
                return int(k);
        return wxNOT_FOUND;
    }
    // The rows the engine gives the same stretch of the display.
    static CPVLoopDetection Expected(const Dialog* d, int64_t first, int64_t last, const PVLoopSettings& settings)
    {
        CPVLoopDetection detection;
        detection.Run(d->m_series, d->m_trace_buffer, first, last, float(RATE), settings);
        return detection;
    }
};

} // namespace
