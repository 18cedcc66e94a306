// A live recording from the simulated unit shown in a main-window panel: the test is the
// host, handling each data-acquired event as the main window does.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../frame/FrameTestSupport.h"
#include "ChannelStripTestSupport.h"

#include "CAcquisitionSettings.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "PlurimondApp.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "Zvo560Requests.h"
#include "ZvoDataModuleEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// The analog word of the simulated unit: a triangle of 2000 sub-samples (200 frames).
uint16_t LiveTriangleWord(uint64_t sub_sample)
{
    const uint64_t phase = sub_sample % 2000;
    const uint64_t rise = phase < 1000 ? phase : 2000 - phase;
    return static_cast<uint16_t>(20000 + 30 * rise);
}

class MainChartPanelLive : public zvotest::StripFixture
{
protected:
    void SetUp() override
    {
        StripFixture::SetUp();
        m_doc = wxGetApp().GetDocument();
        m_saved_views = m_doc->m_main_window_view;
        m_saved_settings = std::make_unique<CAcquisitionSettings>(m_doc->GetAcquisitionSettings());
        m_bus = std::make_shared<SimUsbHost>();
        SimWiredUnit::RegisterModel(SimZvo560Unit::MODEL, zvo560::SYNC_FAMILY,
                                    [this](int, uint16_t vendor, uint16_t product) {
                                        m_unit = std::make_shared<SimZvo560Unit>(vendor, product);
                                        m_unit->SetAnalogSource(LiveTriangleWord);
                                        return m_unit;
                                    });
        int missing = -1;
        SimWiredUnit::BuildBus(*m_bus, {{SimZvo560Unit::MODEL, 1}}, missing);
        SimZvo560Unit::RegisterSimulatedModel();
        CUsbHostProvider::Set(m_bus);
        m_saved_folder = P::m_current_file_folder(m_doc->m_data_module);
        P::m_current_file_folder(m_doc->m_data_module) = m_dir.File("cur_file");
    }
    void TearDown() override
    {
        StripFixture::TearDown();
        CDataModule& module = m_doc->m_data_module;
        if (module.GetRecordFlags() & CDataModule::RECORD_LIVE)
            module.Stop(false);
        P::m_current_file_folder(module) = m_saved_folder;
        module.GetAcquisitionSettings() = *m_saved_settings;
        module.OnAcquisitionSettingsChanged(false);
        m_doc->m_main_window_view = m_saved_views;
        m_doc->OnAcquisitionSettingsChanged();
        CUsbHostProvider::Set(nullptr);
        zvotest::Settle();
    }

    CPlxDocument* m_doc = nullptr;
    std::vector<CMainWinChView> m_saved_views;
    std::unique_ptr<CAcquisitionSettings> m_saved_settings;
    std::shared_ptr<SimUsbHost> m_bus;
    std::shared_ptr<SimZvo560Unit> m_unit;
    wxString m_saved_folder;
    zvotest::TempDir m_dir;
};

} // namespace

TEST_F(MainChartPanelLive, ThreeSecondsScrollInAHostZeroPanel)
{
    CDataModule& module = m_doc->m_data_module;
    int count = 0;
    module.FindDevices(count, false);
    ASSERT_EQ(count, 1);
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    ASSERT_FALSE(settings.m_dac_calibration.empty());
    ASSERT_FALSE(settings.m_din_calibration.empty());
    settings.m_dac_calibration[0].m_mode_index = 0;
    settings.m_din_calibration[0].m_mode_index = 0;
    module.OnAcquisitionSettingsChanged(false);
    m_doc->m_main_window_view.clear();
    m_doc->OnAcquisitionSettingsChanged();
    m_doc->m_current_view = 0;
    std::vector<int> indices;
    for (const Dspl_Channel_info& entry : m_doc->GetCurrentView().m_chart_channels)
        indices.push_back(entry.m_ch_index);
    ASSERT_EQ(indices, (std::vector<int>{0, 65, 96}));

    CMainChartPanel* panel =
        new CMainChartPanel(0, m_panel, CMainChartPanel::ID_MAIN_RECORDING_PANEL, wxDefaultPosition, wxSize(880, 500));
    m_sizer->Add(panel, 1, wxEXPAND);
    m_panel->Layout();
    panel->ChangeView();
    ASSERT_EQ(panel->GetNumChannels(), 3);
    std::vector<std::unique_ptr<zvotest::PaintCounter>> paints;
    for (int i = 0; i < 3; ++i)
        paints.push_back(std::make_unique<zvotest::PaintCounter>(panel->GetChannelChart(i)->m_chart));

    int passes = 0;
    int passes_with_one_paint_each = 0;
    std::vector<int> starts;
    std::vector<std::vector<double>> windows;
    double stimulator_low = 1e9;
    double stimulator_high = -1e9;
    std::vector<int> before(3, 0);
    bool awaiting_paint = false;
    // One pass of the host per data-acquired event whose window is new; the next event
    // waits until the strips have painted the pass.
    const auto on_data = [&](wxThreadEvent&) {
        if (!CDisplayChannel::ApplyPublishedOnlineWindow())
            return;
        if (passes > 0) {
            bool one_each = true;
            for (size_t i = 0; i < paints.size(); ++i)
                one_each = one_each && paints[i]->count == before[i] + 1;
            passes_with_one_paint_each += one_each ? 1 : 0;
        }
        for (size_t i = 0; i < paints.size(); ++i)
            before[i] = paints[i]->count;
        panel->UpdateOnlineGraphData();
        panel->Update();
        ++passes;
        starts.push_back(CDisplayChannel::m_start_index);
        const CDisplayChannel* analog = panel->GetChannelChart(0)->m_p_display_channel;
        // The published window: its points, not the room of the whole display.
        std::vector<double> shown(static_cast<size_t>(CDisplayChannel::m_online_display_points));
        for (size_t k = 0; k < shown.size(); ++k)
            shown[k] = analog->GetOnlineValueAtCursor(static_cast<long>(k));
        windows.push_back(shown);
        const CDisplayChannel* stimulator = panel->GetChannelChart(1)->m_p_display_channel;
        for (long k = 0; k < CDisplayChannel::m_online_display_points; ++k) {
            if (starts.back() + k < 0)
                continue; // before the first sample
            const double v = stimulator->GetOnlineValueAtCursor(k);
            stimulator_low = std::min(stimulator_low, v);
            stimulator_high = std::max(stimulator_high, v);
        }
        awaiting_paint = true;
        wxTheApp->SuspendProcessingOfPendingEvents();
    };
    const auto painted = [&] {
        for (size_t i = 0; i < paints.size(); ++i)
            if (paints[i]->count == before[i])
                return false;
        return true;
    };
    wxTheApp->Bind(wxEVT_ZVO_ON_DATA_ACQUIRED, on_data);
    double display_time = 1.0;
    ASSERT_EQ(module.Start(CDataModule::RECORD_SAVING, display_time, false), 0);
    panel->OnRecordingStarted();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto paint_deadline = end;
    while (module.GetRecordedPointCount() < 3000 && std::chrono::steady_clock::now() < end) {
        if (awaiting_paint) {
            wxYield();
            if (!painted() && std::chrono::steady_clock::now() < paint_deadline)
                continue;
            awaiting_paint = false;
            wxTheApp->ResumeProcessingOfPendingEvents();
        }
        wxTheApp->ProcessPendingEvents();
        paint_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(module.GetRecordedPointCount(), 3000);
    EXPECT_EQ(module.Stop(true), 0);
    wxTheApp->Unbind(wxEVT_ZVO_ON_DATA_ACQUIRED, on_data);
    wxTheApp->ResumeProcessingOfPendingEvents();
    wxTheApp->ProcessPendingEvents();
    panel->OnRecordingStopped();

    EXPECT_FALSE(wxTheApp->HasPendingEvents());
    EXPECT_EQ(CDisplayChannel::m_num_cursors, 2);
    EXPECT_GT(passes, 0);
    EXPECT_EQ(passes_with_one_paint_each, passes - 1);
    EXPECT_GE(passes, 20);
    EXPECT_NEAR(stimulator_low, 3.0, 0.01);
    EXPECT_NEAR(stimulator_high, 3.0, 0.01);
    // Each window is the one before it moved on by the samples published since: what both
    // show of the recording is the same, point for point.
    int compared = 0;
    for (size_t k = 1; k < windows.size(); ++k) {
        const int advance = starts[k] - starts[k - 1];
        EXPECT_GE(advance, 0);
        const std::vector<double>& older = windows[k - 1];
        const std::vector<double>& newer = windows[k];
        for (int i = 0; i + advance < static_cast<int>(older.size()) && i < static_cast<int>(newer.size()); ++i) {
            if (starts[k - 1] + i + advance < 0)
                continue; // before the first sample
            if (newer[static_cast<size_t>(i)] != older[static_cast<size_t>(i + advance)]) {
                ADD_FAILURE() << "window " << k << " point " << i << " advance " << advance;
                break;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}
