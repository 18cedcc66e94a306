// A live recording from the simulated unit shown in a main-window panel: the test is the
// host, handling each data-acquired event as the main window does.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../document/SavedRecordingState.h"
#include "../frame/FrameTestSupport.h"
#include "ChannelStripTestSupport.h"

#include "CAcquisitionSettings.h"
#include "CInputManager648Bio.h"
#include "ChannelMenuIds.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "PlurimondApp.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "Zvo560Filters.h"
#include "Zvo560Requests.h"
#include "ZvoDataModuleEvents.h"
#include "CZvoBaseChart.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/testing.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The analog word of the simulated unit: a triangle of 2000 sub-samples (200 frames).
uint16_t LiveTriangleWord(uint64_t sub_sample)
{
    const uint64_t phase = sub_sample % 2000;
    const uint64_t rise = phase < 1000 ? phase : 2000 - phase;
    return static_cast<uint16_t>(20000 + 30 * rise);
}

// The live trace of a chart as rendered for one window: every pixel column must hold the
// trace's colour, and only within one pixel of the rows the window's polyline crosses in
// that column (its samples at x = k * w / (n - 1), y = h - fraction * h). Returns the
// faulty columns, empty when the picture matches.
std::string LiveTraceColumnFaults(const wxImage& image, const wxColour& line, const std::vector<double>& fractions)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const int64_t n = static_cast<int64_t>(fractions.size());
    const auto x_of = [&](int64_t k) { return static_cast<double>(k) * w / static_cast<double>(n - 1); };
    const auto y_of = [&](int64_t k) { return h - fractions[static_cast<size_t>(k)] * h; };
    std::ostringstream faults;
    int faulty = 0;
    for (int c = 0; c < w; ++c) {
        // The rows of the polyline over the column's pixel and the pixels either side.
        double low = 1e9;
        double high = -1e9;
        for (int64_t k = 0; k + 1 < n; ++k) {
            const double x0 = x_of(k);
            const double x1 = x_of(k + 1);
            if (x1 < c - 1 || x0 > c + 2)
                continue;
            for (const double x : {std::max(x0, c - 1.0), std::min(x1, c + 2.0)}) {
                const double y = y_of(k) + (y_of(k + 1) - y_of(k)) * (x - x0) / (x1 - x0);
                low = std::min(low, y);
                high = std::max(high, y);
            }
        }
        int drawn = 0;
        int strays = 0;
        for (int y = 0; y < h; ++y) {
            if (wxColour(image.GetRed(c, y), image.GetGreen(c, y), image.GetBlue(c, y)) != line)
                continue;
            ++drawn;
            strays += (y < std::floor(low) - 1 || y > std::ceil(high) + 1) ? 1 : 0;
        }
        if ((drawn == 0 || strays > 0) && faulty++ < 5)
            faults << "column " << c << ": " << drawn << " trace pixels, " << strays << " outside rows " << low
                   << " to " << high << "; ";
    }
    if (faulty > 0)
        faults << faulty << " faulty columns of " << w;
    return faults.str();
}

// The shape of the unit's analog source as the recording holds it: the values of a window
// are a triangle of 200 samples' period (rising 100, falling 100) scaled to volts. Fits
// the phase, scale and offset, and returns the largest distance of a value from the fit
// as a share of the fitted triangle's height.
double LiveTriangleMisfit(const std::vector<double>& values, int first_sample)
{
    double best = 1e9;
    for (int phase = 0; phase < 200; ++phase) {
        const auto shape = [&](size_t k) {
            const int p = static_cast<int>((first_sample + static_cast<int>(k) + phase) % 200);
            return static_cast<double>(p < 100 ? p : 200 - p);
        };
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const double count = static_cast<double>(values.size());
        for (size_t k = 0; k < values.size(); ++k) {
            sx += shape(k);
            sy += values[k];
            sxx += shape(k) * shape(k);
            sxy += shape(k) * values[k];
        }
        const double scale = (count * sxy - sx * sy) / (count * sxx - sx * sx);
        const double offset = (sy - scale * sx) / count;
        double worst = 0;
        for (size_t k = 0; k < values.size(); ++k)
            worst = std::max(worst, std::fabs(values[k] - (scale * shape(k) + offset)));
        best = std::min(best, worst / std::fabs(scale * 100));
    }
    return best;
}

class MainChartPanelLive : public zvotest::StripFixture
{
protected:
    void SetUp() override
    {
        StripFixture::SetUp();
        m_doc = wxGetApp().GetDocument();
        m_saved.emplace(*m_doc, m_dir);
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
    }
    void TearDown() override
    {
        StripFixture::TearDown();
        CDataModule& module = m_doc->DataModule();
        if (module.GetRecordFlags() & CDataModule::RECORD_LIVE)
            module.Stop(false);
        zvotest::Settle();
        // The blocks recorded here go: later tests expect a document without recorded data.
        EXPECT_EQ(module.OnNewFile(), 0);
        m_saved->Restore();
        CUsbHostProvider::Set(nullptr);
        // The unit this test found goes: a later test's document has found none.
        int count = -1;
        module.FindDevices(count, false);
        zvotest::Settle();
    }

    // The simulated unit found, set to record 1000 samples/s continuously.
    void FindTheUnit()
    {
        int count = 0;
        m_doc->DataModule().FindDevices(count, false);
        ASSERT_EQ(count, 1);
        CAcquisitionSettings& settings = m_doc->DataModule().GetAcquisitionSettings();
        settings.m_speed = 1000;
        settings.m_acquisition_mode = 0;
    }
    // The settings taken, with the default view of the channels in use.
    void TakeTheSettings()
    {
        m_doc->DataModule().OnAcquisitionSettingsChanged(false);
        m_doc->MainWindowViews().clear();
        m_doc->OnAcquisitionSettingsChanged();
        m_doc->SetCurrentViewIndex(0);
    }
    CMainChartPanel* AddPanel()
    {
        auto* panel =
            new CMainChartPanel(0, wxGetApp().GetDocument(), m_panel, CMainChartPanel::ID_MAIN_RECORDING_PANEL,
                                wxDefaultPosition, wxSize(880, 500));
        m_sizer->Add(panel, 1, wxEXPAND);
        m_panel->Layout();
        panel->ChangeView();
        return panel;
    }

    CPlxDocument* m_doc = nullptr;
    std::shared_ptr<SimUsbHost> m_bus;
    std::shared_ptr<SimZvo560Unit> m_unit;
    zvotest::TempDir m_dir;
    std::optional<zvotest::SavedRecordingState> m_saved;
};

} // namespace

TEST_F(MainChartPanelLive, ThreeSecondsScrollInAHostZeroPanel)
{
    CDataModule& module = m_doc->DataModule();
    ASSERT_NO_FATAL_FAILURE(FindTheUnit());
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    ASSERT_FALSE(settings.m_dac_calibration.empty());
    ASSERT_FALSE(settings.m_din_calibration.empty());
    settings.m_dac_calibration[0].m_mode_index = 0;
    settings.m_din_calibration[0].m_mode_index = 0;
    TakeTheSettings();
    std::vector<int> indices;
    for (const Dspl_Channel_info& entry : m_doc->GetCurrentView().m_chart_channels)
        indices.push_back(entry.m_ch_index);
    ASSERT_EQ(indices, (std::vector<int>{0, 65, 96}));

    CMainChartPanel* panel = AddPanel();
    ASSERT_EQ(panel->GetNumChannels(), 3);
    // The whole triangle (about -4.4 V to 6.1 V) inside A1's chart.
    panel->GetChannelChart(0)->m_p_display_channel->SetScale(8.0, -6.0);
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
    std::vector<int> display_results;
    std::string trace_faults;
    double triangle_misfit = 1e9;
    std::pair<double, double> traced_range{0, 0};
    // One pass of the host per data-acquired event whose window is new; the next event
    // waits until the strips have painted the pass.
    const auto on_data = [&](wxThreadEvent&) {
        if (!TestDisplayWindow().ApplyPublishedOnlineWindow())
            return;
        if (passes > 0) {
            bool one_each = true;
            for (size_t i = 0; i < paints.size(); ++i)
                one_each = one_each && paints[i]->count == before[i] + 1;
            passes_with_one_paint_each += one_each ? 1 : 0;
        }
        for (size_t i = 0; i < paints.size(); ++i)
            before[i] = paints[i]->count;
        // The main window's redraw: the display window applied, then the strips.
        display_results.push_back(m_doc->SetDisplayTime(-1));
        panel->UpdateOnlineGraphData();
        panel->Update();
        ++passes;
        starts.push_back(TestDisplayWindow().m_start_index);
        const CDisplayChannel* analog = panel->GetChannelChart(0)->m_p_display_channel;
        // The published window: its points, not the room of the whole display.
        std::vector<double> shown(static_cast<size_t>(TestDisplayWindow().m_online_display_points));
        for (size_t k = 0; k < shown.size(); ++k)
            shown[k] = analog->GetOnlineValueAtCursor(static_cast<long>(k));
        windows.push_back(shown);
        // The first pass whose window holds only recorded samples: its picture, rendered
        // as the strip paints it, against the values of that window.
        if (trace_faults.empty() && starts.back() >= 0) {
            CZvoBaseChart& chart = *panel->GetChannelChart(0)->m_chart;
            std::vector<double> fractions(shown.size());
            for (size_t k = 0; k < shown.size(); ++k)
                fractions[k] = (shown[k] - analog->GetYMin()) / analog->m_y_span;
            trace_faults = LiveTraceColumnFaults(chart.GetBitmap().ConvertToImage(), chart.m_line_colour, fractions);
            if (trace_faults.empty())
                trace_faults = "none";
            triangle_misfit = LiveTriangleMisfit(shown, starts.back());
            traced_range = {*std::min_element(fractions.begin(), fractions.end()),
                            *std::max_element(fractions.begin(), fractions.end())};
        }
        const CDisplayChannel* stimulator = panel->GetChannelChart(1)->m_p_display_channel;
        for (long k = 0; k < TestDisplayWindow().m_online_display_points; ++k) {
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
    // The test stands in for the document: without a listener the module's news pass on to
    // the application object, where it takes them.
    module.SetListener(nullptr);
    const std::unique_ptr<CPlxDocument, std::function<void(CPlxDocument*)>> relisten(
        m_doc, [&module](CPlxDocument* document) { module.SetListener(document); });
    wxTheApp->Bind(wxEVT_ZVO_ON_DATA_ACQUIRED, on_data);
    double display_time = 1.0;
    ASSERT_EQ(module.Start(CDataModule::RECORD_SAVING, display_time, false), 0);
    m_doc->SetDisplayTimeValue(display_time);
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
    EXPECT_EQ(TestDisplayWindow().m_num_cursors, 2);
    EXPECT_GT(passes, 0);
    EXPECT_EQ(display_results, std::vector<int>(display_results.size(), 0));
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
    // The picture of a full window: the triangle drawn where its values say, over most of
    // the chart's height.
    EXPECT_EQ(trace_faults, "none");
    EXPECT_LT(triangle_misfit, 0.05);
    EXPECT_GT(traced_range.second - traced_range.first, 0.3) << traced_range.first << " " << traced_range.second;
    EXPECT_GT(traced_range.first, 0.0);
    EXPECT_LT(traced_range.second, 1.0);
}

// "Input Manager..." on the simulated model-17 unit's input: a new mode made from the
// recorder's first, with its own range and filters, is applied on OK, and the next
// recording sets the unit's gain and filter word from it.
TEST_F(MainChartPanelLive, InputManagerModeIsRecordedWith)
{
    CDataModule& module = m_doc->DataModule();
    ASSERT_NO_FATAL_FAILURE(FindTheUnit());
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    settings.m_ain_calibration[0].m_mode_index = 0;
    TakeTheSettings();
    CMainChartPanel* panel = AddPanel();
    ASSERT_GE(panel->GetNumChannels(), 1);

    std::vector<wxString> listed;
    zvotest::MenuAnswer answer;
    answer.picks = {ID_INPUT_MANAGER};
    wxTEST_DIALOG(panel->GetChannelChart(0)->ShowContextMenu(false),
                  zvotest::ExpectDriven<CInputManager648Bio>([&](CInputManager648Bio& dialog) {
                      for (unsigned k = 0; k < dialog.m_mode_combo->GetCount(); ++k)
                          listed.push_back(dialog.m_mode_combo->GetString(k));
                      wxCommandEvent click(wxEVT_BUTTON, CInputManager648Bio::ID_INPUT_NEW_BUTTON);
                      wxTEST_DIALOG(dialog.ProcessWindowEvent(click), zvotest::ExpectTextEntry("Slow 50 mV"));
                      dialog.m_range_combo->SetStringSelection("50");
                      dialog.m_lp_combo->SetStringSelection("150");
                      dialog.m_hp_combo->SetStringSelection("5");
                      return wxID_OK;
                  }));
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0], "ECG1 0.5-30Hz 10mV");
    const CChannelUnitsSettings& a1 = settings.m_ain_calibration[0];
    ASSERT_EQ(a1.m_channel_modes.size(), 6u);
    EXPECT_EQ(a1.m_mode_index, 5);
    EXPECT_EQ(a1.m_options[6], "Slow 50 mV");

    double display_time = 1.0;
    ASSERT_EQ(module.Start(CDataModule::RECORD_SAVING, display_time, false), 0);
    m_doc->SetDisplayTimeValue(display_time);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (module.GetRecordedPointCount() < 200 && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(module.Stop(true), 0);
    wxTheApp->ProcessPendingEvents();
    const SimZvo560Unit::State told = m_unit->GetState();
    // 150 Hz is the 12th low-pass setting; 5 Hz high-pass with gain 2 (50 mV).
    EXPECT_EQ(told.gain_value, zvo560::LowPassIndex(150, false));
    EXPECT_EQ(told.gain_index, zvo560::HighPassBits(5000, 99) | (4 * 2 + 4));
}
