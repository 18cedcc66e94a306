// A recording of spikes of three shapes and a spike analysis dialog on it.
#pragma once

#include "../waveform/OneChannelCycleFixture.h"

#include "CSpikeCalculationsDialog.h"
#include "CVirtualCheckList.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace zvotest {

constexpr double SPIKE_TEST_RATE = 20000.0;
// A spike every 500 samples from sample 2000 on, its shape cycling through A, B and C: peaks
// of 1, 2 and 3 on Gaussians of 0.1, 0.2 and 0.4 ms, above half their height over 5, 9 and
// 19 samples, which the width counts as 6, 10 and 20 (the peak in both directions): 300, 500
// and 1000 us. A small noise of +-0.004 that no threshold sees. Channel 1 is flat at 0.5.
constexpr int64_t SPIKE_TEST_FIRST = 2000;
constexpr int64_t SPIKE_TEST_PERIOD = 500;
constexpr double SPIKE_TEST_HEIGHTS[3] = {1.0, 2.0, 3.0};
constexpr double SPIKE_TEST_SIGMAS_MS[3] = {0.1, 0.2, 0.4};
constexpr double SPIKE_TEST_WIDTHS_US[3] = {300.0, 500.0, 1000.0};

inline float SpikeTestNoise(int64_t i)
{
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
    x ^= x >> 13;
    return 0.004f * (static_cast<float>(x % 2001u) / 1000.0f - 1.0f);
}

inline float SpikeTestSignal(size_t channel, int64_t i)
{
    if (channel == 1)
        return 0.5f;
    double value = SpikeTestNoise(i);
    if (i >= SPIKE_TEST_FIRST - SPIKE_TEST_PERIOD / 2) {
        const int64_t k = (i - SPIKE_TEST_FIRST + SPIKE_TEST_PERIOD / 2) / SPIKE_TEST_PERIOD;
        const double t_ms = double(i - SPIKE_TEST_FIRST - k * SPIKE_TEST_PERIOD) * 1000.0 / SPIKE_TEST_RATE;
        const double s = SPIKE_TEST_SIGMAS_MS[k % 3];
        value += SPIKE_TEST_HEIGHTS[k % 3] * std::exp(-0.5 * (t_ms / s) * (t_ms / s));
    }
    return float(value);
}

class SpikeDialogTest : public OneChannelCycleTest<CSpikeCalculationsDialog>
{
protected:
    using Dialog = CSpikeCalculationsDialog;

    // seconds of spikes recorded and shown; the spike channel's display runs from 4 to 0.75,
    // so that the thresholds at sensitivity 15 are 0.267 and 0.05.
    void RecordSpikes(double seconds = 1.0)
    {
        const auto points = int64_t(seconds * SPIKE_TEST_RATE);
        AddEcgRecording(document.doc, SPIKE_TEST_RATE, points, {wxT("Nerve SPIKE"), wxT("Flat")}, SpikeTestSignal,
                        seconds);
        ShowDisplayWindow(document.doc, 0.0, seconds);
        const double ranges[2][2] = {{4.0, 0.75}, {1.0, 0.0}};
        for (int c = 0; c < 2; ++c)
            if (CDisplayChannel* channel = document.doc.FindDsplChannelByMappedIndex(c))
                channel->SetScale(ranges[c][0], ranges[c][1]);
        document.doc.GetDisplayWindow().m_num_cursors = 2;
        document.doc.GetDisplayWindow().SetCursorPositions(-1, -1);
    }
    void StoreSpikeRecord(const std::vector<double>& numbers, const wxArrayString& strings,
                          std::vector<int32_t> channels = {0})
    {
        COfflineCalcData record;
        record.m_analysis_type = Dialog::ANALYSIS_TYPE;
        record.m_parameters = numbers;
        record.m_text_parameters = strings;
        record.m_channels = std::move(channels);
        document.Module().SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, record);
    }
    // The spikes that the whole trace holds, their peaks and shapes (0 A, 1 B, 2 C), each
    // whose window of `window` samples fits before `end`, leaving out the last peak.
    static std::vector<int64_t> TruePeaks(int64_t end, int64_t window)
    {
        std::vector<int64_t> peaks;
        for (int64_t p = SPIKE_TEST_FIRST; p + window / 2 <= end; p += SPIKE_TEST_PERIOD)
            peaks.push_back(p);
        return peaks;
    }
    static int ShapeOf(int64_t peak) { return int(((peak - SPIKE_TEST_FIRST) / SPIKE_TEST_PERIOD) % 3); }

    static void SetSpin(wxSpinCtrlDouble* spin, double value) { spin->SetValue(value); }
    // The current type's four window controls: heights, then widths.
    static void SetWindowControls(Dialog* d, double height_min, double height_max, double width_min, double width_max)
    {
        d->m_height_min_spin->SetValue(height_min);
        d->m_height_max_spin->SetValue(height_max);
        d->m_width_min_spin->SetValue(width_min);
        d->m_width_max_spin->SetValue(width_max);
    }
    // A new type with the window given (as SetWindowControls takes it), saved.
    static void AddType(Dialog* d, double height_min, double height_max, double width_min, double width_max)
    {
        Click(d, Dialog::ID_NEW_TYPE);
        SetWindowControls(d, height_min, height_max, width_min, width_max);
        Click(d, Dialog::ID_SAVE_TYPE);
    }
    // The spikes found and a "Type A" of widths [300, 600) (the A and B shapes) sorted.
    static void FindAndSortTypeA(Dialog* d)
    {
        Click(d, Dialog::ID_FIND_SPIKES);
        AddType(d, 0, 10, 300, 600);
        Click(d, Dialog::ID_PLOT);
    }
    static void SelectGroup(Dialog* d, int item)
    {
        d->m_cycle_list->SetSelection(item);
        d->ShowCyclesInCurrentGroup();
    }
    static void Toggle(Dialog* d, unsigned item, bool checked)
    {
        d->m_cycles_list->SetSelection(int(item));
        d->m_cycles_list->Check(item, checked);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, Dialog::ID_CYCLES_IN_GROUP);
        event.SetEventObject(d->m_cycles_list);
        event.SetInt(int(item));
        d->m_cycles_list->GetEventHandler()->ProcessEvent(event);
    }
    template <typename List>
    static std::vector<wxString> Items(const List* list)
    {
        std::vector<wxString> items;
        for (unsigned k = 0; k < list->GetCount(); ++k)
            items.push_back(list->GetString(k));
        return items;
    }
};

} // namespace zvotest
