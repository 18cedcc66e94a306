// A document holding a recorded block of cycles on one channel (action potentials or calcium
// transients), and a one-channel cycle dialog on it.
#pragma once

#include "BPDialogFixture.h"

#include "CycleSelection.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace zvotest {

constexpr double CYCLE_TEST_RATE = 1000.0;

inline double CycleTestRise(double u)
{
    return 1.0 / (1.0 + std::exp(-u));
}

// A potential every 500 samples: its upstroke at sample 100 of the period from a resting
// level that sinks slowly from one upstroke to the next (so that the lowest point lies just
// before each upstroke), a plateau and a repolarisation about 200 samples later. Each
// potential's height grows by 0.4 mV on the one before, so that no two are alike. Channel 1
// is flat at -70 mV.
constexpr int64_t AP_TEST_PERIOD = 500;
constexpr int64_t AP_TEST_UPSTROKE = 100;
inline float APTestSignal(size_t channel, int64_t i)
{
    if (channel == 1)
        return -70.0f;
    const double t = double(i % AP_TEST_PERIOD);
    const double beat = double(i / AP_TEST_PERIOD);
    const double since = double((i + AP_TEST_PERIOD - AP_TEST_UPSTROKE) % AP_TEST_PERIOD);
    const double rest = -80.0 - 4.0 * since / double(AP_TEST_PERIOD);
    const double height = 110.0 + 0.4 * beat;
    const double up = CycleTestRise((t - double(AP_TEST_UPSTROKE)) / 1.2);
    const double shape = up * (1.0 - CycleTestRise((t - 300.0) / 18.0));
    return float(rest + height * shape + 6.0 * up * std::exp(-(t - double(AP_TEST_UPSTROKE)) / 15.0));
}

// A transient every 600 samples: from 0.1 uM a rise at sample 60 of the period over about
// 10 ms and a single-exponential decay of 90 ms that lasts until the next rise; the peak grows
// by 0.01 uM per transient. Before the first rise the decay of one a period earlier. Channel 1
// is flat at 0.2 uM.
constexpr int64_t CA_TEST_PERIOD = 600;
constexpr int64_t CA_TEST_ONSET = 60;
inline float CATestSignal(size_t channel, int64_t i)
{
    if (channel == 1)
        return 0.2f;
    const int64_t since_first = i - CA_TEST_ONSET;
    const int64_t k = since_first >= 0 ? since_first / CA_TEST_PERIOD : -1;
    const double t = double(since_first - CA_TEST_PERIOD * k);
    const double peak = 0.8 + 0.01 * double(k);
    return float(0.1 + peak * (1.0 - std::exp(-t / 4.0)) * std::exp(-t / 90.0));
}

// A lymphatic contraction every 500 samples on 10 mN: its peak at sample 200 of the period,
// 20 mN high and 0.3 mN higher with each contraction, and a dip of 2 mN 90 samples before
// the peak where the contraction starts. Channel 1 is flat at 5 mN.
constexpr int64_t LC_TEST_PERIOD = 500;
constexpr int64_t LC_TEST_PEAK = 200;
inline float LCTestSignal(size_t channel, int64_t i)
{
    if (channel == 1)
        return 5.0f;
    const double t = double(i % LC_TEST_PERIOD - LC_TEST_PEAK);
    const double dip = (t + 90.0) / 10.0;
    const double height = 20.0 + 0.3 * double(i / LC_TEST_PERIOD);
    return float(10.0 + height * std::exp(-(t / 40.0) * (t / 40.0)) - 2.0 * std::exp(-dip * dip));
}

// A breath every 1000 samples at 1000 per second: a volume of 0.25 x (1 - cos) over 800
// samples (tidal volume 0.5 L, the largest volume at sample 400), then an apnoea of 200
// samples that sinks by 1 mL so that each breath starts at the last sample before the next
// inspiration. Channel 1 is the pressure of a lung of compliance 0.05 L/mmHg and resistance
// 2 mmHg.s/L: volume / compliance + resistance x flow.
constexpr int64_t RESP_TEST_PERIOD = 1000;
constexpr int64_t RESP_TEST_BREATH = 800;
constexpr double RESP_TEST_COMPLIANCE = 0.05;
constexpr double RESP_TEST_RESISTANCE = 2.0;
inline float RESPTestSignal(size_t channel, int64_t i)
{
    const double t = double(i % RESP_TEST_PERIOD);
    const double w = 2.0 * M_PI / double(RESP_TEST_BREATH);
    const bool breathing = t < double(RESP_TEST_BREATH);
    const double volume = breathing ? 0.25 * (1.0 - std::cos(w * t)) : -0.001 * (t - 800.0) / 200.0;
    const double flow = breathing ? 0.25 * w * CYCLE_TEST_RATE * std::sin(w * t) : -0.001 * CYCLE_TEST_RATE / 200.0;
    if (channel == 1)
        return float(volume / RESP_TEST_COMPLIANCE + RESP_TEST_RESISTANCE * flow);
    return float(volume);
}

// The fixture of one dialog type on a block of channels shown in the main window.
template <class Dialog> class OneChannelCycleTest : public CycleDialogFixture<Dialog>
{
protected:
    OneChannelCycleTest() : CycleDialogFixture<Dialog>(wxT("/lab/cell 4 run.zvo")) {}

    // seconds of the signal recorded and shown, the channels' display ranges as given.
    template <size_t N>
    void Record(const Signal& signal, const std::vector<wxString>& titles, const double (&ranges)[N][2],
                double seconds = 5.0)
    {
        CPlxDocument& doc = this->document.doc;
        const auto points = int64_t(seconds * CYCLE_TEST_RATE);
        AddEcgRecording(doc, CYCLE_TEST_RATE, points, titles, signal, seconds);
        ShowDisplayWindow(doc, 0.0, seconds);
        for (int c = 0; c < int(N); ++c)
            if (CDisplayChannel* channel = doc.FindDsplChannelByMappedIndex(c))
                channel->SetScale(ranges[c][0], ranges[c][1]);
        this->CursorsRoundTheDisplay();
    }
    // Calculate on a flat channel: the second trace at the bottom of the chart with no slope,
    // no cycle, and the status line saying why.
    static void ExpectAFlatChannelFindsNothing(Dialog* d)
    {
        CycleDialogFixture<Dialog>::Click(d, Dialog::ID_CALCULATE);
        zvotest::Settle();
        ASSERT_NO_FATAL_FAILURE(CycleDialogFixture<Dialog>::ExpectSecondTraceAtTheBottom(d));
        EXPECT_EQ(d->m_series.m_derivative_max, 0.0f);
        EXPECT_EQ(d->m_series.m_derivative_min, 0.0f);
        EXPECT_EQ(d->m_num_cycles, 0);
        EXPECT_EQ(d->m_status_text->GetLabel(), "No cycles to analyse: the channel is flat in the analysed range");
        EXPECT_TRUE(d->m_cycle_values.empty());
    }
    // A Calculate over each selection of display points in turn, in the order given. One
    // that holds `cycles` of one or more takes what the engine's pass gives over the same
    // points (engine(d, start, end)): its rows, its series `starts` as the cycle starts, its
    // mark texts and window, and the status line is emptied. One that holds none keeps the
    // cycles taken before, and the status line says none_found.
    struct SelectionCase
    {
        float first;
        float second;
        int cycles;
    };
    template <class Pass, class Engine>
    static void ExpectEachSelectionTakesItsPass(Dialog* d, const std::vector<SelectionCase>& cases,
                                                std::vector<int> Pass::*starts, const wxString& none_found,
                                                Engine engine)
    {
        for (const SelectionCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.first << " to " << c.second);
            const std::vector<std::vector<double>> rows = d->m_cycle_values;
            const std::vector<int> cycle_starts = d->m_cycle_starts;
            const int count = d->m_num_cycles;
            CycleDialogFixture<Dialog>::MoveCursors(d, c.first, c.second);
            CycleDialogFixture<Dialog>::Click(d, Dialog::ID_CALCULATE);
            const CycleSelection selection = CycleSelection::FromCursors(c.first, c.second, d->m_trace_points);
            const Pass pass = engine(d, selection.start, selection.end);
            ASSERT_EQ(pass.NumCycles(), c.cycles);
            if (c.cycles < 1) {
                EXPECT_EQ(d->m_status_text->GetLabel(), none_found);
                EXPECT_EQ(d->m_num_cycles, count);
                EXPECT_EQ(d->m_cycle_values, rows);
                EXPECT_EQ(d->m_cycle_starts, cycle_starts);
                continue;
            }
            EXPECT_EQ(d->m_status_text->GetLabel(), "");
            EXPECT_EQ(d->m_num_cycles, c.cycles);
            EXPECT_EQ(d->m_cycle_list->GetCount(), unsigned(c.cycles));
            EXPECT_EQ(d->m_cycle_values, pass.m_rows);
            EXPECT_EQ(d->m_cycle_starts, pass.*starts);
            EXPECT_EQ(d->m_cycle_texts, pass.m_texts);
            EXPECT_EQ(d->m_window_length, pass.m_window_length);
        }
    }
    // Calculate, then cycle `cycle` of the list selected.
    static void CalculateAndSelect(Dialog* d, int cycle)
    {
        CycleDialogFixture<Dialog>::Click(d, Dialog::ID_CALCULATE);
        zvotest::Settle();
        d->m_cycle_list->SetSelection(cycle);
    }
    static void Select(wxComboBox* combo, int item) { CycleDialogFixture<Dialog>::Pick(combo, item, wxEVT_COMBOBOX); }
    // The Y axis set by hand to -20 to 10, then a channel picked in `combo` that the document
    // does not have.
    static void ScaleByHandAndPickAMissingChannel(Dialog* d, wxComboBox* combo)
    {
        wxCommandEvent event;
        d->m_y_axis_panel->m_max = 10;
        d->m_y_axis_panel->m_min = -20;
        d->OnYAxisScaleChanged(event);
        const int ghost = combo->Append(wxT("Ghost"), reinterpret_cast<void*>(intptr_t(7)));
        Select(combo, ghost);
    }
};

} // namespace zvotest
