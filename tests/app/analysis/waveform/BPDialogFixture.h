// A document holding a recorded block of four pressures and an ECG, and the blood pressure
// analysis dialog on it.
#pragma once

#include "../ECGDialogFixture.h"
#include "../LabelHooks.h"
#include "DocumentFrameHost.h"

#include "CBPcalculationsdialog.h"
#include "CDisplayChannel.h"
#include "CZvoBaseChart.h"
#include "CZvoUiHook.h"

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

// The document's display window from start for time seconds, as the main window shows it
// whenever it redraws.
inline void ShowDisplayWindow(CPlxDocument& doc, double start, double time)
{
    doc.m_display_start = start;
    doc.SetDisplayTime(time);
}

class BPDialogTest : public ::testing::Test
{
protected:
    using Dialog = CBPcalculationsdialog;

    void SetUp() override
    {
        CDisplayChannel::GetCursorPosition(saved_cursors[0], saved_cursors[1]);
        saved_num_cursors = CDisplayChannel::m_num_cursors;
        frame = new CMainFrame(host, nullptr, ID_MAIN_FRAME, wxT("Plurimond"), wxDefaultPosition, wxSize(800, 600),
                               wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
        document.doc.m_filename = wxT("/lab/rat 9 pressures.zvo");
    }
    void TearDown() override
    {
        delete frame;
        zvotest::Settle();
        // The display's cursors as the test found them.
        CDisplayChannel::m_num_cursors = saved_num_cursors;
        CDisplayChannel::SetCursorPositions(saved_cursors[0], saved_cursors[1]);
    }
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
        // The main window's cursors, which the dialog starts from, round the whole display.
        CDisplayChannel::m_num_cursors = 2;
        CDisplayChannel::SetCursorPositions(-1, -1);
    }
    // The record the next dialog loads.
    void Store(const std::vector<double>& numbers, std::vector<int32_t> channels)
    {
        COfflineCalcData record;
        record.m_analysis_type = Dialog::ANALYSIS_TYPE;
        record.m_parameters = numbers;
        record.m_channels = std::move(channels);
        document.Module().SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, record);
    }
    Dialog* Open()
    {
        auto* dialog = new Dialog(frame, &document.doc);
        frame->SetAnalysisDialog(Dialog::ANALYSIS_TYPE, dialog);
        dialog->UpdateDialogWithData(&document.doc);
        return dialog;
    }
    // The dialog's raw-data cursors at two display points, as a drag leaves them.
    static void MoveCursors(Dialog* d, float first, float second)
    {
        d->m_data_chart->SetCursors(first, second);
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::ID_DATA_CHART);
        moved.SetEventObject(d->m_data_chart);
        d->m_data_chart->GetEventHandler()->ProcessEvent(moved);
    }
    static void Select(wxChoice* choice, int item)
    {
        choice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(item);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(wxWindow* dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    // The index of the item whose client data is mapped_index.
    static int ItemOf(const wxChoice* choice, int mapped_index)
    {
        for (unsigned k = 0; k < choice->GetCount(); ++k)
            if (int(reinterpret_cast<intptr_t>(choice->GetClientData(k))) == mapped_index)
                return int(k);
        return wxNOT_FOUND;
    }

    LabelHooks hooks;
    long saved_cursors[2] = {-1, -1};
    int saved_num_cursors = 0;
    zvotest::AppEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    DocumentFrameHost host{document.doc};
    CMainFrame* frame = nullptr;
};

} // namespace zvotest
