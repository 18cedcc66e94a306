// The main road through the real frame and window: the Record tool starts a recording of
// the simulated unit, the strips scroll, the tool stops it, and the block holds every frame.
// Also the window's state machine, its coalesced redraws and its display-time entry.
#include "../../base/data/BufferFileBytes.h"
#include "IRecordTimerClient.h"
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../document/SavedRecordingState.h"
#include "../frame/FrameTestSupport.h"
#include "../frame/MainFrameTestPeer.h"
#include "ProMainWindowTestPeer.h"

#include "AppResources.h"
#include "CAntNetworkKey.h"
#include "CAntStickProvider.h"
#include "CDeviceSleep.h"
#include "COnlineMCPanel.h"
#include "COnlineXYpanel.h"
#include "CzvoOnlineXYChart.h"
#include "CSimAntStickHost.h"
#include "ZvoAntSdk.h"
#include "ZvoToolCheck.h"
#include "CAcquisitionModule.h"
#include "CDevice.h"
#include "CMacroObject.h"
#include "CMacroRunner.h"
#include "CMacroSequence.h"
#include "COnlineBlock.h"
#include "CPlurimondConstants.h"
#include "CAcquisitionSettings.h"
#include "CDataChannel.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "MarkType.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CChannelUnitsSettings.h"
#include "CMainFrame.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CStimToolBarPanel.h"
#include "CUsbHostProvider.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "Zvo560Requests.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/msgdlg.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/process.h>
#include <wx/socket.h>
#include <wx/statusbr.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <cmath>
#include <clocale>
#include <cstring>
#include <string>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using Peer = CProMainWindowTestPeer;

// The frame as the program builds it, with the document's settings put back afterwards.
class MainWindowRecording : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The news reach the frame only while the program is not exiting.
        wxGetApp().SetExiting(false);
        m_doc = wxGetApp().GetDocument();
        m_saved.emplace(*m_doc, m_dir);
    }
    void TearDown() override
    {
        CDataModule& module = m_doc->DataModule();
        if (module.GetRecordFlags() & CDataModule::RECORD_LIVE)
            module.Stop(false);
        zvotest::Settle();
        if (wxGetApp().GetDocument()->GetFrame() == frame)
            delete frame;
        frame = nullptr;
        // The blocks recorded here go: a stored file would bound the next display times.
        EXPECT_EQ(module.OnNewFile(), 0);
        m_saved->Restore();
        // The display of an empty file leaves the separators of the blocks recorded here.
        TestDisplayWindow().m_block_separator_vector.clear();
        CProMainWindow::SetRestartClock(nullptr);
        // The unit found here goes with its bus: a later test's document has found none.
        int count = -1;
        CUsbHostProvider::Set(nullptr);
        module.FindDevices(count, false);
        zvotest::Settle();
    }

    // One simulated unit on the bus, found; recorded at 1000 samples a second with its
    // stimulator output and digital input.
    void AttachOneUnit()
    {
        bus = std::make_shared<SimUsbHost>();
        SimZvo560Unit::BuildBus(*bus, 1);
        UseTheBus();
    }
    // The unit of `bus`, found and set up as AttachOneUnit does.
    void UseTheBus()
    {
        CUsbHostProvider::Set(bus);
        CDataModule& module = m_doc->DataModule();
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
        m_doc->MainWindowViews().clear();
        m_doc->OnAcquisitionSettingsChanged();
        m_doc->SetCurrentViewIndex(0);
    }
    void MakeFrame()
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1100, 760));
        wxGetApp().GetDocument()->SetFrame(frame);
        window = frame->GetMainWindow();
        frame->Show();
        frame->OnAcqSettingsChanged();
        m_doc->SetDisplayTimeValue(1.0);
        zvotest::Settle();
    }
    // A python client script written to `file` and started; `exit_code` and `ended` are
    // set when it ends.
    void StartClient(const wxString& file, const wxString& script, int& exit_code, bool& ended)
    {
        ASSERT_TRUE(wxFile(file, wxFile::write).Write(script));
        auto* process = new wxProcess();
        process->Bind(wxEVT_END_PROCESS, [&exit_code, &ended](wxProcessEvent& e) {
            exit_code = e.GetExitCode();
            ended = true;
        });
        ASSERT_GT(wxExecute(wxT("python3 ") + file, wxEXEC_ASYNC, process), 0);
    }
    // Lets the toolkit deliver the worker's news and run its idle events until `done`.
    bool PumpUntil(const std::function<bool()>& done, int seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            wxTheApp->ProcessPendingEvents();
            wxYield();
            wxTheApp->ProcessIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void PressRecordTool()
    {
        wxCommandEvent tool(wxEVT_TOOL, ID_START);
        frame->ProcessWindowEvent(tool);
    }
    wxString RecordLabel() const
    {
        return wxWindow::FindWindowById(CProMainWindow::ID_RECORD_BUTTON, window)->GetLabel();
    }
    // The values of one channel of the newest block, from its buffer file.
    std::vector<double> NewestBlockValues(int mapped_index) const
    {
        const wxString folder = P::m_current_file_folder(m_doc->DataModule());
        std::vector<double> newest;
        for (int k = 0; k < 64; ++k) {
            const wxString block = folder + wxFILE_SEP_PATH + wxString::Format(wxT("blk%d"), k);
            const wxString file = CDataChannel::GetBufferFileName(block, mapped_index);
            if (wxFileExists(file))
                newest = zvotest::FileValues(zvotest::FileBytes(file));
        }
        return newest;
    }

    zvotest::AppEnvironment environment;
    zvotest::DialogRecord choices;
    zvotest::TempDir m_dir;
    std::shared_ptr<SimUsbHost> bus;
    CPlxDocument* m_doc = nullptr;
    std::optional<zvotest::SavedRecordingState> m_saved;
    CMainFrame* frame = nullptr;
    CProMainWindow* window = nullptr;
};

} // namespace

// The bio-amplifier unit with its current output on a train, recorded at 1000 samples a
// second as a user sets it up: the recording runs, and the recorded output shows the
// programmed pulses at their times with the current the unit reports for them.
TEST_F(MainWindowRecording, TheBioAmplifierUnitRecordsItsCurrentTrainAtAThousandSamplesASecond)
{
    bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost("sim:m16"));
    ASSERT_NE(bus, nullptr);
    UseTheBus();
    CDataModule& module = m_doc->DataModule();
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    ASSERT_EQ(settings.m_dac_calibration.size(), 2u);
    settings.m_dac_calibration[1].m_mode_index = 0;
    // 5 mA pulses of 2 ms every 100 ms, ten to a train, one train.
    CDacChannelSettings train = settings.m_dac_settings[1];
    train.m_protocol = CDacChannelSettings::PROTOCOL_HV_TRAIN;
    train.m_time_flags.reset();
    train.m_time_resolution = 0;
    train.m_amplitude = 5.0f;
    train.m_on_time = 0.002f;
    train.m_off_time = 0.098f;
    train.m_num_pulses = 10;
    train.m_num_trains = 1;
    settings.m_dac_settings[1] = train;
    settings.SetStimulatorStartMask(2);
    module.OnAcquisitionSettingsChanged(false);
    m_doc->OnAcquisitionSettingsChanged();
    MakeFrame();
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    // The unit's first frames come after the reader has started: it waits for them rather
    // than taking the skipped start for a read that failed.
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 1200; }, 10))
        << module.GetRecordedPointCount() << " samples, flags " << module.GetRecordFlags();
    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    EXPECT_EQ(module.GetAcquisitionSettings().m_speed, 1000);
    const std::vector<double> current = NewestBlockValues(CAcquisitionSettings::FIRST_STIM_INDEX + 1);
    ASSERT_GE(current.size(), 1100u);
    // The unit reports a pulse's current 0.5 % above the programmed one.
    const double pulse = 5.0 * 1.005;
    for (size_t k = 0; k < 1100; ++k) {
        const bool in_pulse = k < 1000 && k % 100 < 2;
        ASSERT_NEAR(current[k], in_pulse ? pulse : 0.0, 1e-3) << k;
    }
}

TEST_F(MainWindowRecording, RecordToolRecordsScrollsAndStopsWithEveryFrame)
{
    AttachOneUnit();
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5))
        << Peer::RecordingState(*window) << " flags " << module.GetRecordFlags() << " label " << RecordLabel()
        << " log " << (environment.log->messages.empty() ? wxString() : environment.log->messages.back()) << " devices "
        << module.GetDevicesCount() << " dummy " << module.GetAcquisitionModule().IsDummyDevice();
    EXPECT_EQ(RecordLabel(), "Stop");
    EXPECT_TRUE(module.GetRecordFlags() & CDataModule::RECORD_SAVING);

    // Two pictures of the strips, half a second of samples apart, each after a redraw.
    const auto picture_after = [&](int64_t samples) {
        const unsigned long draws = Peer::DrawCount(*window);
        EXPECT_TRUE(PumpUntil([&] {
            return module.GetRecordedPointCount() >= samples && Peer::DrawCount(*window) > draws + 1;
        })) << module.GetRecordedPointCount()
            << " samples, " << Peer::DrawCount(*window) - draws << " redraws, shown " << window->IsShownOnScreen();
        return window->GetChartPanel()->GetScreenBitmap().ConvertToImage();
    };
    const wxImage first = picture_after(300);
    const wxImage second = picture_after(module.GetRecordedPointCount() + 500);
    ASSERT_TRUE(first.IsOk() && second.IsOk());
    ASSERT_EQ(first.GetSize(), second.GetSize());
    EXPECT_NE(0, memcmp(first.GetData(), second.GetData(), size_t(first.GetWidth()) * first.GetHeight() * 3))
        << "the traces did not move";
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 1200; }));
    if (wxGetEnv(wxT("ZVO_MAIN_WINDOW_SCREENSHOT"), nullptr))
        wxExecute(wxT("import -window root /tmp/e35-recording.png"), wxEXEC_SYNC);

    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    EXPECT_EQ(TestDisplayWindow().m_num_cursors, 2);
    EXPECT_NEAR(m_doc->DisplayStart() + m_doc->DisplayTime(), m_doc->GetTotalTimeInFile(), 0.01);
    EXPECT_GE(m_doc->GetTotalTimeInFile(), 1.0);

    const std::vector<double> counter = NewestBlockValues(CAcquisitionSettings::FIRST_DIGITAL_INDEX);
    ASSERT_GE(counter.size(), 1000u);
    for (size_t k = 1; k < counter.size(); ++k) {
        const long step = (static_cast<long>(counter[k]) - static_cast<long>(counter[k - 1]) + 65536) % 65536;
        ASSERT_EQ(step, 1) << "sample " << k << ": " << counter[k - 1] << " then " << counter[k];
    }
}

namespace {

// Known signals for the online XY pane: the unit's analog input a cosine and its stimulator
// output a sine, one turn every 100 frames of 10 sub-samples, each frame's sub-samples equal.
constexpr double XY_TURN_FRAMES = 100;
constexpr double XY_AMPLITUDE_WORDS = 16000;
// The amplitudes as recorded: analog 25 units over the 16-bit range, output 10 V.
constexpr double XY_ANALOG_AMPLITUDE = XY_AMPLITUDE_WORDS * 25.0 / 65535;
constexpr double XY_OUTPUT_AMPLITUDE = XY_AMPLITUDE_WORDS * 10.0 / 65535;
// The amplitude on the chart as a share of the chart's half width and half height.
constexpr double XY_RADIUS = 0.8;

double XYPhase(uint64_t sub_sample)
{
    return 2 * M_PI * static_cast<double>(sub_sample / 10) / XY_TURN_FRAMES;
}
uint16_t XYCosineWord(uint64_t sub_sample)
{
    return static_cast<uint16_t>(std::lround(32768 + XY_AMPLITUDE_WORDS * std::cos(XYPhase(sub_sample))));
}
uint16_t XYSineWord(uint64_t sub_sample)
{
    return static_cast<uint16_t>(std::lround(32768 + XY_AMPLITUDE_WORDS * std::sin(XYPhase(sub_sample))));
}

bool NearColour(const wxImage& image, int x, int y, const CZvoColour& colour)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) < 40 && std::abs(image.GetGreen(x, y) - colour.Green()) < 40 &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) < 40;
}
bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 90 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
}

// Where the trace pixels of a picture lie against the figure of both signals, two sines of
// one frequency centred on the zero of both ranges: the figure is symmetric through the
// centre, reaches the radius each way and winds all round it. Counts the trace pixels whose
// mirror through the centre has no trace pixel within two pixels, and the sectors of 16
// equal sectors of the turn that hold some; keeps the extent as shares of the half sizes.
struct FigureFit
{
    int traced = 0;
    int unmirrored = 0;
    int sectors = 0;
    double left = 1, right = -1, bottom = 1, top = -1;
};
FigureFit FitFigure(const wxImage& image, const CZvoColour& line)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const double half_w = w / 2.0;
    const double half_h = h / 2.0;
    const auto traced_near = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h && NearColour(image, x + dx, y + dy, line))
                    return true;
        return false;
    };
    FigureFit fit;
    std::vector<bool> covered(16, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!NearColour(image, x, y, line))
                continue;
            ++fit.traced;
            fit.unmirrored += traced_near(w - 1 - x, h - 1 - y) ? 0 : 1;
            const double u = (x + 0.5 - half_w) / half_w;
            const double v = (half_h - y - 0.5) / half_h;
            fit.left = std::min(fit.left, u);
            fit.right = std::max(fit.right, u);
            fit.bottom = std::min(fit.bottom, v);
            fit.top = std::max(fit.top, v);
            const double turn = (std::atan2(v, u) + M_PI) / (2 * M_PI);
            covered[std::min(15, static_cast<int>(turn * 16))] = true;
        }
    }
    for (const bool sector : covered)
        fit.sectors += sector ? 1 : 0;
    return fit;
}

// Dark pixels at the top left, where the angle texts go, other than the trace.
int DarkAtTopLeft(const wxImage& image, const CZvoColour& line)
{
    int dark = 0;
    for (int y = 0; y < 40 && y < image.GetHeight(); ++y) {
        for (int x = 0; x < 170 && x < image.GetWidth(); ++x)
            dark += Dark(image, x, y) && !NearColour(image, x, y, line) ? 1 : 0;
    }
    return dark;
}

// The figure of both signals in a picture, as FitFigure finds it; `hidden` is the share of
// trace pixels whose mirror may lie under the cursor markers.
void ExpectTheFigure(const wxImage& image, const CZvoColour& line, double hidden)
{
    const FigureFit fit = FitFigure(image, line);
    const double tolerance = 3.0 / std::min(image.GetWidth() / 2.0, image.GetHeight() / 2.0);
    EXPECT_GT(fit.traced, 100);
    EXPECT_LE(fit.unmirrored, hidden * fit.traced)
        << fit.unmirrored << " of " << fit.traced << " trace pixels without their mirror";
    EXPECT_EQ(fit.sectors, 16);
    EXPECT_NEAR(fit.left, -XY_RADIUS, tolerance);
    EXPECT_NEAR(fit.right, XY_RADIUS, tolerance);
    EXPECT_NEAR(fit.bottom, -XY_RADIUS, tolerance);
    EXPECT_NEAR(fit.top, XY_RADIUS, tolerance);
}

} // namespace

// The XY pane while the simulated unit records a cosine on its analog input and a sine on
// its stimulator output: the live line is the closed figure they make, centred on the zero
// of both ranges and reaching the amplitude each way, and with "Show Vector" on no angle text
// is written; once stopped, the angle texts are written at the top left.
TEST_F(MainWindowRecording, OnlineXYDrawsTheLiveFigureOfTwoInputsAndTheAnglesOnlyWhenStopped)
{
    bus = std::make_shared<SimUsbHost>();
    SimWiredUnit::RegisterModel(SimZvo560Unit::MODEL, zvo560::SYNC_FAMILY, [](int, uint16_t vendor, uint16_t product) {
        auto unit = std::make_shared<SimZvo560Unit>(vendor, product);
        unit->SetAnalogSource(XYCosineWord);
        unit->SetOutputSource(XYSineWord);
        return unit;
    });
    int missing = -1;
    SimWiredUnit::BuildBus(*bus, {{SimZvo560Unit::MODEL, 1}}, missing);
    SimZvo560Unit::RegisterSimulatedModel();
    ASSERT_NO_FATAL_FAILURE(UseTheBus());
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    m_doc->GetCurrentView().m_xy_channel_x = 0;
    m_doc->GetCurrentView().m_xy_channel_y = CAcquisitionSettings::FIRST_STIM_INDEX;
    wxCommandEvent toggle(wxEVT_MENU, ID_ONLINE_XY_PANEL);
    frame->ProcessWindowEvent(toggle);
    zvotest::Settle();
    auto* xy = dynamic_cast<COnlineXYpanel*>(wxWindow::FindWindowById(ID_ONLINE_XY_WINDOW, frame));
    ASSERT_NE(xy, nullptr);
    ASSERT_TRUE(xy->IsShownOnScreen());
    ASSERT_NE(xy->m_x_channel, nullptr);
    ASSERT_NE(xy->m_y_channel, nullptr);
    xy->m_x_channel->SetScale(XY_ANALOG_AMPLITUDE / XY_RADIUS, -XY_ANALOG_AMPLITUDE / XY_RADIUS);
    xy->m_y_channel->SetScale(XY_OUTPUT_AMPLITUDE / XY_RADIUS, -XY_OUTPUT_AMPLITUDE / XY_RADIUS);
    xy->m_show_vector_check->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, COnlineXYpanel::ID_SHOW_VECTOR);
    click.SetEventObject(xy->m_show_vector_check);
    click.SetInt(1);
    xy->m_show_vector_check->ProcessWindowEvent(click);
    const CZvoColour line = xy->m_y_channel->GetLineColor();

    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    // The live window holds samples of this recording only.
    const int64_t window_points = TestDisplayWindow().m_num_data_points;
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= window_points + 500; }))
        << module.GetRecordedPointCount() << " recorded for a window of " << TestDisplayWindow().m_num_data_points
        << " display and " << TestDisplayWindow().m_online_num_data_points << " online points";
    ASSERT_TRUE(TestDisplayWindow().m_is_recording);
    const wxImage live = xy->m_xy_chart->GetBitmap().ConvertToImage();
    ExpectTheFigure(live, line, 0.0);
    EXPECT_EQ(DarkAtTopLeft(live, line), 0) << "something written at the top left while recording";

    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    ASSERT_FALSE(TestDisplayWindow().m_is_recording);
    const wxImage stopped = xy->m_xy_chart->GetBitmap().ConvertToImage();
    // The angle texts, over the stored stretch of the same figure.
    EXPECT_EQ(TestDisplayWindow().m_num_cursors, 2);
    EXPECT_GT(DarkAtTopLeft(stopped, line), 50) << "no angle text at the top left once stopped";
    ExpectTheFigure(stopped, line, 0.05);
}

// Marks typed while recording land where Enter was pressed: on all channels, or with the
// mark channel chosen on that channel; a text that holds "^" gets no suffix.
TEST_F(MainWindowRecording, TypedMarksGoIntoTheBlockOnTheChosenChannel)
{
    AttachOneUnit();
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    const Dspl_Channel_info* shown = nullptr;
    for (const Dspl_Channel_info& entry : m_doc->GetCurrentView().m_chart_channels) {
        if (entry.m_p_dspl_channel && entry.m_p_dspl_channel->m_units_settings) {
            shown = &entry;
            break;
        }
    }
    ASSERT_NE(shown, nullptr);
    const int channel = shown->m_ch_index;
    const wxString label = shown->m_p_dspl_channel->m_units_settings->m_hardware_label;
    wxWindow* channel_button = wxWindow::FindWindowById(CProMainWindow::ID_MARK_CH_BUTTON, window);
    const auto choose = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        window->ProcessWindowEvent(event);
    };
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 200; }));

    wxComboBox* box = Peer::MarkText(*window);
    const auto type_and_enter = [&](const wxString& text) {
        box->SetValue(text);
        const int64_t before = module.GetRecordedPointCount();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, CProMainWindow::ID_MARK_TEXT_COMBO);
        window->ProcessWindowEvent(enter);
        EXPECT_TRUE(box->GetValue().empty());
        return before;
    };
    const int64_t rest_at = type_and_enter(wxT("Rest"));
    choose(11247 + channel);
    EXPECT_EQ(channel_button->GetLabel(), label);
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= rest_at + 100; }));
    const int64_t baseline_at = type_and_enter(wxT("Baseline"));
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= baseline_at + 100; }));
    type_and_enter(wxT("Drug^") + label);
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= baseline_at + 300; }));
    choose(11246);
    EXPECT_EQ(channel_button->GetLabel(), _("ALL"));
    EXPECT_TRUE(Peer::MarkSuffix(*window).empty());

    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    const double speed = module.GetAcquisitionSettings().m_speed;
    const std::vector<MarkValueTime>& marks = m_doc->GetMarkTimeVector(true);
    const auto find = [&](const wxString& text) -> const MarkValueTime* {
        for (const MarkValueTime& mark : marks) {
            if (mark.m_text == text)
                return &mark;
        }
        return nullptr;
    };
    const MarkValueTime* rest = find(wxT("Rest"));
    const MarkValueTime* baseline = find(wxT("Baseline"));
    const MarkValueTime* drug = find(wxT("Drug"));
    ASSERT_NE(rest, nullptr);
    ASSERT_NE(baseline, nullptr);
    ASSERT_NE(drug, nullptr);
    EXPECT_EQ(rest->m_channel, -1);
    EXPECT_EQ(baseline->m_channel, channel);
    EXPECT_EQ(drug->m_channel, channel);
    // Placed at the count read when Enter was pressed (the block may start a little later
    // than its first sample, so the times are compared with each other).
    EXPECT_NEAR(baseline->m_time - rest->m_time, static_cast<double>(baseline_at - rest_at) / speed, 1.5 / speed);

    // The label of "Rest" dragged onto the middle of the first strip moves the mark there.
    m_doc->SetDisplayStart(0);
    m_doc->SetDisplayTimeValue(m_doc->GetTotalTimeInFile());
    window->DrawGraph(false);
    window->DisplayMarks();
    wxStaticText* rest_label = nullptr;
    for (int n = 0; n < Peer::NumMarkLabels(*window); ++n) {
        if (Peer::MarkLabel(*window, n)->IsShown() && Peer::MarkLabel(*window, n)->GetLabel() == wxT("Rest"))
            rest_label = Peer::MarkLabel(*window, n);
    }
    ASSERT_NE(rest_label, nullptr);
    CMainChartPanel* chart = window->GetChartPanel();
    wxWindow* strip = wxWindow::FindWindowById(CMainChartPanel::FIRST_STRIP_ID, chart);
    ASSERT_NE(strip, nullptr);
    const wxPoint target = strip->GetPosition() + wxPoint(strip->GetSize().x / 2, strip->GetSize().y / 2);
    int strip_channel = -1;
    double height = 0;
    ASSERT_EQ(chart->GetChannelAtPoint(target, strip_channel, height), 0);
    const wxPoint hotspot(2, 2);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetId(rest_label->GetId());
    press.SetEventObject(rest_label);
    press.SetPosition(hotspot);
    window->ProcessWindowEvent(press);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetEventObject(window);
    release.SetPosition(target + Peer::Splitter(*window)->GetPosition() + Peer::ChartHost(*window)->GetPosition() +
                        chart->GetPosition() + hotspot);
    window->ProcessWindowEvent(release);
    const std::vector<MarkValueTime>& after = m_doc->GetMarkTimeVector(true);
    const MarkValueTime* moved = nullptr;
    for (const MarkValueTime& mark : after) {
        if (mark.m_text == wxT("Rest"))
            moved = &mark;
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->m_channel, strip_channel);
}

// A free port of the loopback address: bound, read and closed again.
static unsigned short FreeLoopbackPort()
{
    wxIPV4address address;
    address.Hostname(wxT("127.0.0.1"));
    address.Service(0);
    wxSocketServer probe(address);
    probe.GetLocal(address);
    return address.Service();
}

// Local clients' messages while recording: marks at their positions from the block's own
// start, damaged messages change nothing, and nothing is sent back.
TEST_F(MainWindowRecording, MarkingClientsPlaceMarksWhileRecording)
{
    AttachOneUnit();
    const unsigned short port = FreeLoopbackPort();
    CDisplaySettings& display = m_doc->DataModule().GetDisplaySettings();
    const long saved_port = display.m_socket_server_port;
    display.m_socket_server_port = port;
    zvotest::TraceFile trace(m_dir.File("trace.log"));
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 2600; }));

    wxString listening;
    wxArrayString lines;
    wxExecute(wxT("ss -ltn"), lines, wxEXEC_SYNC);
    for (const wxString& line : lines) {
        if (line.Contains(wxString::Format(wxT(":%u "), unsigned(port))))
            listening += line + wxT("\n");
    }
    EXPECT_TRUE(listening.Contains(wxString::Format(wxT("127.0.0.1:%u "), unsigned(port)))) << listening;
    EXPECT_FALSE(listening.Contains(wxString::Format(wxT("0.0.0.0:%u "), unsigned(port)))) << listening;

    // 1.25 s after the block's start, as the client's clock gives it.
    const int64_t block_start = module.RecordingBlockStartMs();
    ASSERT_GT(block_start, 0);
    const wxDateTime start_at(wxLongLong(block_start + 1250));
    const wxString start = wxString::Format(wxT("cmdstart^%s^%d"), start_at.Format(wxT("%H:%M:%S")),
                                            start_at.GetMillisecond() * 1000 + 999);
    // Each message on a connection of its own; the client reads whatever comes back.
    const wxString script = wxString::Format(
        wxT("import socket,sys,time\n"
            "msgs=[b'%s',b'mark^500^Stimulus',b'markChannel^200^X',b'markonly^Drug A',b'hello',"
            "b'mark^abc^Bad',b'markonly^a\\x01b',b'\\xff\\xfe',b'cmdstop^99999999999999999999999',b'markonly^50%%d']\n"
            "got=b''\n"
            "for m in msgs:\n"
            "  s=socket.create_connection(('127.0.0.1',%u)); s.sendall(m); time.sleep(0.15)\n"
            "  s.setblocking(False)\n"
            "  try: got+=s.recv(100)\n"
            "  except BlockingIOError: pass\n"
            "  s.close(); time.sleep(0.05)\n"
            "sys.exit(1 if got else 0)\n"),
        start, unsigned(port));
    const wxString file = m_dir.File("client.py");
    int exit_code = -1;
    bool ended = false;
    ASSERT_NO_FATAL_FAILURE(StartClient(file, script, exit_code, ended));
    ASSERT_TRUE(PumpUntil([&] { return ended; }, 20));
    EXPECT_EQ(exit_code, 0) << "the server sent something back";
    zvotest::Settle();
    EXPECT_EQ(Peer::NumClients(*window), 0);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), _("TCPIP Message Received:") + wxT("markonly^50%d"));

    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    display.m_socket_server_port = saved_port;
    const std::vector<MarkValueTime>& marks = m_doc->GetMarkTimeVector(true);
    std::vector<wxString> texts;
    for (const MarkValueTime& mark : marks)
        texts.push_back(mark.m_text);
    const auto find = [&](const wxString& text) -> const MarkValueTime* {
        for (const MarkValueTime& mark : marks) {
            if (mark.m_text == text)
                return &mark;
        }
        return nullptr;
    };
    const MarkValueTime* started = find(_("Experiment Started"));
    const MarkValueTime* stimulus = find(wxT("Stimulus: time = 500 msec"));
    const MarkValueTime* x = find(wxT("X"));
    ASSERT_NE(started, nullptr) << ::testing::PrintToString(texts);
    ASSERT_NE(stimulus, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_NE(find(wxT("Drug A")), nullptr);
    EXPECT_NE(find(wxT("hello")), nullptr);
    EXPECT_NE(find(wxT("50%d")), nullptr);
    const double speed = module.GetAcquisitionSettings().m_speed;
    EXPECT_NEAR(started->m_time, 1.25, 0.5 / speed);
    EXPECT_NEAR(stimulus->m_time - started->m_time, 0.5, 0.5 / speed);
    EXPECT_NEAR(x->m_time - started->m_time, 0.2, 0.5 / speed);
    EXPECT_EQ(x->m_type, MARK_REMOTE_HIDDEN);
    EXPECT_EQ(stimulus->m_channel, -1);
    // The refused messages left nothing.
    EXPECT_EQ(marks.size(), 6u) << ::testing::PrintToString(texts);
    // Each mark in the audit trail and, literally, in the log; the refused ones nowhere.
    const std::string audit = zvotest::FileBytes(P::m_current_file_folder(module) + wxT("/audit.txt"));
    EXPECT_NE(audit.find("Added Mark: Drug A"), std::string::npos) << audit;
    EXPECT_NE(audit.find("Added Mark: Stimulus: time = 500 msec"), std::string::npos);
    EXPECT_EQ(audit.find("Bad"), std::string::npos);
    EXPECT_NE(trace.Text().find("\n50%d\n"), std::string::npos);
}

// A client's connection is a byte stream: every message of one write in order, a mark cut
// by a read in the middle of a character whole, a 64 MiB line dropped with one log line and
// the message after it still taken, damaged messages refused one by one, and a message
// without a line end taken once the client pauses.
TEST_F(MainWindowRecording, MarkingClientsStreamsAreCutIntoTheirMessages)
{
    AttachOneUnit();
    const unsigned short port = FreeLoopbackPort();
    CDisplaySettings& display = m_doc->DataModule().GetDisplaySettings();
    const long saved_port = display.m_socket_server_port;
    display.m_socket_server_port = port;
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    environment.log->messages.clear();

    // The long mark's "é" lies on bytes 2000 and 2001 of the message, where a read of 2000
    // bytes would cut it.
    const std::string long_text = std::string(1990, 'a') + "\xC3\xA9" + std::string(9, 'b');
    const wxString script = wxString::Format(
        wxT("import socket,sys,time\n"
            "def conn(): return socket.create_connection(('127.0.0.1',%u))\n"
            "s=conn()\n"
            "s.sendall(b''.join(b'markonly^M%%d\\n' %% n for n in range(10)))\n"
            "s.sendall(b'markonly^' + b'a'*1990 + '\\u00e9'.encode() + b'b'*9 + b'\\r\\n')\n"
            "s.sendall(b'A'*(64<<20) + b'\\n' + b'markonly^after the flood\\n')\n"
            "for m in [b'\\xff\\xfe', b'markonly^\\xc3', b'markonly^\\xed\\xa0\\x80', b'markonly^\\xc0\\xaf',\n"
            "          b'markonly^a\\x01b', b'\\x00markonly^z', b'\\x80\\x80', b'mark^abc^Bad', "
            "b'markonly^\\x1b[2J']:\n"
            "  s.sendall(m + b'\\n')\n"
            "s.sendall(b'markonly^paused')\n"
            "open(sys.argv[0]+'.sent','w').close()\n"
            "s.settimeout(20)\n"
            "sys.exit(0 if s.recv(10)==b'' else 1)\n"),
        unsigned(port));
    const wxString file = m_dir.File("client.py");
    int exit_code = -1;
    bool ended = false;
    ASSERT_NO_FATAL_FAILURE(StartClient(file, script, exit_code, ended));
    // The last message has no line end: it comes once the client pauses, which it does
    // until the window closes its connection.
    ASSERT_TRUE(PumpUntil(
        [&] {
            return wxFileExists(file + wxT(".sent")) &&
                   frame->GetStatusBar()->GetStatusText(1).EndsWith(wxT("markonly^paused"));
        },
        60));
    // The worker takes the handed-over marks with its next passes.
    const size_t handed_over_at = module.GetRecordedPointCount();
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= handed_over_at + 500; }));
    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    std::vector<wxString> texts;
    for (const MarkValueTime& mark : m_doc->GetMarkTimeVector(true))
        texts.push_back(mark.m_text);
    delete frame;
    frame = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return ended; }, 20));
    EXPECT_EQ(exit_code, 0) << "the window did not close the client's connection";
    display.m_socket_server_port = saved_port;

    std::vector<wxString> expected;
    for (int n = 0; n < 10; ++n)
        expected.push_back(wxString::Format(wxT("M%d"), n));
    expected.push_back(wxString::FromUTF8(long_text));
    expected.push_back(wxT("after the flood"));
    expected.push_back(wxT("paused"));
    EXPECT_EQ(texts, expected);
    // One line in the log: the flood's.
    ASSERT_EQ(environment.log->messages.size(), 1u) << ::testing::PrintToString(environment.log->messages);
    EXPECT_TRUE(environment.log->messages[0].Contains(wxT("4096"))) << environment.log->messages[0];
}

// Descriptors of this process open now.
static size_t OpenDescriptors()
{
    wxArrayString names;
    wxDir::GetAllFiles(wxT("/proc/self/fd"), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return names.size();
}

// 2,000 connections at once: every one taken or turned away within a few seconds, those
// taken working, and the descriptors back where they were once the clients are gone.
TEST_F(MainWindowRecording, MarkingServerTakesOrTurnsAwayEveryConnectionAtOnce)
{
    const unsigned short port = FreeLoopbackPort();
    CDisplaySettings& display = m_doc->DataModule().GetDisplaySettings();
    const long saved_port = display.m_socket_server_port;
    display.m_socket_server_port = port;
    MakeFrame();
    display.m_socket_server_port = saved_port;
    ASSERT_TRUE(Peer::HasServer(*window));
    zvotest::Settle();
    const size_t descriptors = OpenDescriptors();
    environment.log->messages.clear();

    // Exit 0: every connection was closed by the server or is one of those kept and takes a
    // message; 3: this machine lets no process open enough descriptors.
    const wxString script = wxString::Format(
        wxT("import resource,select,socket,sys,time\n"
            "soft,hard=resource.getrlimit(resource.RLIMIT_NOFILE)\n"
            "want=2200 if hard==resource.RLIM_INFINITY else min(hard,2200)\n"
            "if want<2100: sys.exit(3)\n"
            "resource.setrlimit(resource.RLIMIT_NOFILE,(want,hard))\n"
            "socks=[]\n"
            "for n in range(2000):\n"
            "  s=socket.socket(); s.setblocking(False); s.connect_ex(('127.0.0.1',%u)); socks.append(s)\n"
            "open_=set(socks); closed=0; end=time.monotonic()+5\n"
            "while closed<2000-16 and time.monotonic()<end:\n"
            "  p=select.poll()\n"
            "  for s in open_: p.register(s, select.POLLIN)\n"
            "  fds={s.fileno():s for s in open_}\n"
            "  for fd,ev in p.poll(100):\n"
            "    s=fds[fd]\n"
            "    try: d=s.recv(10)\n"
            "    except (BlockingIOError,InterruptedError): continue\n"
            "    except OSError: d=b''\n"
            "    if d==b'': open_.discard(s); s.close(); closed+=1\n"
            "print('closed',closed,'open',len(open_)); sys.stdout.flush()\n"
            "if closed!=2000-16: sys.exit(1)\n"
            "for s in open_: s.setblocking(True); s.sendall(b'markonly^still here\\n')\n"
            "time.sleep(0.3)\n"
            "for s in open_: s.close()\n"
            "sys.exit(0)\n"),
        unsigned(port));
    const wxString file = m_dir.File("client.py");
    int exit_code = -1;
    bool ended = false;
    int most = 0;
    ASSERT_NO_FATAL_FAILURE(StartClient(file, script, exit_code, ended));
    ASSERT_TRUE(PumpUntil(
        [&] {
            most = std::max(most, Peer::NumClients(*window));
            return ended;
        },
        60));
    if (exit_code == 3)
        GTEST_SKIP() << "this machine lets no process open 2,100 descriptors";
    EXPECT_EQ(exit_code, 0) << "connections were neither taken nor turned away in time";
    EXPECT_EQ(most, 16);
    EXPECT_TRUE(PumpUntil([&] { return Peer::NumClients(*window) == 0; }, 20));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), _("TCPIP Message Received:") + wxT("markonly^still here"));
    ASSERT_FALSE(environment.log->messages.empty());
    EXPECT_TRUE(environment.log->messages[0].Contains(wxT("16"))) << environment.log->messages[0];
    zvotest::Settle();
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

// A unit lost in a run the Record tool started is recorded again once it is back, after the
// restart delay counted on the window's steady clock; the samples read before stay.
TEST_F(MainWindowRecording, ALostUnitRestartsTheRecordingOnceItIsBack)
{
    auto now = std::chrono::steady_clock::now();
    CProMainWindow::SetRestartClock([&] { return now; });
    AttachOneUnit();
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 300; }));

    bus->Unplug(0);
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    EXPECT_EQ(RecordLabel(), "ReStarting");
    EXPECT_EQ(Peer::RestartDelay(*window), 1);
    EXPECT_GE(NewestBlockValues(0).size(), 300u);

    // The unit is back; the delay has not passed on the window's clock, whatever the time.
    auto spare = std::make_shared<SimUsbHost>();
    SimZvo560Unit::BuildBus(*spare, 1);
    bus->AddUnit(spare->GetUnit(0));
    now += std::chrono::milliseconds(1900);
    for (int k = 0; k < 20; ++k)
        zvotest::Settle();
    EXPECT_EQ(Peer::RecordingState(*window), 0);
    EXPECT_EQ(Peer::RestartDelay(*window), 1);

    now += std::chrono::milliseconds(200);
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }));
    EXPECT_EQ(Peer::RestartDelay(*window), -1);
    EXPECT_EQ(RecordLabel(), "Stop");
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 100; }));
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 0; }));
}

// The record command of the toolbars' own id records and stops as the Record tool does, its
// update shows the run, and a unit that cannot record refuses it with the reason.
TEST_F(MainWindowRecording, TheToolbarRecordCommandRecordsAsTheRecordToolDoes)
{
    AttachOneUnit();
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    const auto send = [&] {
        wxCommandEvent command(wxEVT_MENU, ID_TOOLBAR_RECORD);
        frame->ProcessWindowEvent(command);
    };
    const auto shown = [&] {
        wxUpdateUIEvent update(ID_TOOLBAR_RECORD);
        frame->ProcessWindowEvent(update);
        EXPECT_TRUE(update.GetSetEnabled() && update.GetSetChecked());
        return std::make_pair(update.GetEnabled(), update.GetChecked());
    };
    EXPECT_EQ(shown(), std::make_pair(true, false));
    send();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    EXPECT_TRUE(module.GetRecordFlags() & CDataModule::RECORD_SAVING);
    EXPECT_EQ(shown(), std::make_pair(true, true));
    send();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    EXPECT_EQ(shown(), std::make_pair(true, false));

    bus = std::make_shared<SimUsbHost>();
    CUsbHostProvider::Set(bus);
    int count = -1;
    module.FindDevices(count, false);
    ASSERT_EQ(count, 0);
    EXPECT_EQ(shown(), std::make_pair(false, false));
    environment.log->messages.clear();
    send();
    zvotest::Settle();
    EXPECT_FALSE(module.GetRecordFlags() & CDataModule::RECORD_LIVE);
    ASSERT_FALSE(environment.log->messages.empty());
    EXPECT_EQ(environment.log->messages.back(),
              "No Recording Hardware connected: Please check the Recording Hardware.\nTo record without hardware, "
              "start Plurimond with PLURIMOND_USB_HOST=sim.");
}

// No restart after the thread's own end of a run the Record tool did not start.
TEST_F(MainWindowRecording, RestartsOnlyForOneUnitStartedByTheRecordTool)
{
    MakeFrame();
    Peer::SetRecordingState(*window, 2);
    window->OnRecordingStopped(true, false);
    EXPECT_EQ(Peer::RestartDelay(*window), -1);
    EXPECT_EQ(RecordLabel(), "Record");
    EXPECT_EQ(Peer::RecordingState(*window), 2); // until the ordinary stopped news
    window->OnRecordingStopped(false, false);
    EXPECT_EQ(Peer::RecordingState(*window), 0);
    // A thread that ended on a failure says why once the recording has stopped, and only
    // until the next stop.
    Peer::SetRecordingState(*window, 2);
    window->OnRecordingStopped(true, false, CODE_INSUFFICIENT_DATA);
    window->OnRecordingStopped(false, false);
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetStatusText(1), CPlurimondConstants::GetError(CODE_INSUFFICIENT_DATA));
    window->OnRecordingStopped(false, false);
    EXPECT_EQ(bar->GetStatusText(1), wxString());
    // A stop this window asked for is the ordinary stop, whoever ends the thread.
    Peer::SetRecordingState(*window, 3);
    window->OnRecordingStopped(true, true);
    EXPECT_EQ(Peer::RecordingState(*window), 0);
    EXPECT_EQ(Peer::RestartDelay(*window), -1);
}

// The frame's cursor commands in the main recording window set the strips' cursors and
// ask for a redraw.
TEST_F(MainWindowRecording, CursorCommandsOfTheFrameReachTheStrips)
{
    MakeFrame();
    for (const auto& [id, cursors] : {std::pair<int, int>{ID_SET_ONE_CURSOR, 1}, {ID_SET_TWO_CURSORS, 2}}) {
        SCOPED_TRACE(id);
        window->DrawGraph(false);
        wxCommandEvent command(wxEVT_MENU, id);
        EXPECT_TRUE(frame->ProcessWindowEvent(command));
        EXPECT_EQ(TestDisplayWindow().m_num_cursors, cursors);
        EXPECT_TRUE(window->IsRedrawPending());
    }
}

// Any number of data news between two idle events give one redraw.
TEST_F(MainWindowRecording, DataNewsBetweenIdleEventsGiveOneRedraw)
{
    MakeFrame();
    window->DrawGraph(false);
    const unsigned long draws = Peer::DrawCount(*window);
    for (int k = 0; k < 50; ++k)
        frame->OnDataAcquired();
    EXPECT_TRUE(window->IsRedrawPending());
    wxIdleEvent idle;
    window->ProcessWindowEvent(idle);
    EXPECT_EQ(Peer::DrawCount(*window), draws + 1);
    window->ProcessWindowEvent(idle);
    EXPECT_EQ(Peer::DrawCount(*window), draws + 1);
    // A hidden window drops the request.
    window->Hide();
    frame->OnDataAcquired();
    window->ProcessWindowEvent(idle);
    EXPECT_FALSE(window->IsRedrawPending());
    EXPECT_EQ(Peer::DrawCount(*window), draws + 1);
}

// The record button's label, background and the charts' background by state and mode.
TEST_F(MainWindowRecording, SaveModeShowsLabelsAndColours)
{
    MakeFrame();
    struct Row
    {
        int state;
        bool save;
        const char* label;
        wxColour background;
    };
    const Row rows[] = {
        {2, true, "Stop", wxColour(200, 255, 200)},
        {1, false, "Stop", wxColour(255, 200, 200)},
        {0, true, "Record", wxColour(200, 255, 200)},
        {0, false, "Preview", wxColour(255, 200, 200)},
    };
    auto* button = static_cast<wxButton*>(wxWindow::FindWindowById(CProMainWindow::ID_RECORD_BUTTON, window));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Peer::SetRecordingState(*window, row.state);
        window->SetPreviewSaveDataMode(row.save);
        EXPECT_EQ(button->GetLabel(), row.label);
        EXPECT_EQ(button->GetBackgroundColour(), row.background);
    }
    Peer::SetRecordingState(*window, 0);
}

// A start the document refuses shows its code's message; a second request while one waits
// does nothing.
TEST_F(MainWindowRecording, RefusedStartsShowTheCodeAndWaitingIgnoresRequests)
{
    // No unit on the bus: the document's start asks for the hardware, shows its box, and
    // refuses; the window's box, titled by the code's sign, is the last.
    bus = std::make_shared<SimUsbHost>();
    CUsbHostProvider::Set(bus);
    int count = -1;
    m_doc->DataModule().FindDevices(count, false);
    ASSERT_EQ(count, 0);
    MakeFrame();
    std::vector<wxString> captions;
    bool started_during_box = false;
    const auto answer = [&](wxMessageDialog& box) {
        captions.push_back(box.GetCaption());
        if (started_during_box && box.GetCaption() == "Error Dialog")
            window->OnRecordingStarted(true);
        return wxID_OK;
    };
    const auto refused_start = [&] {
        wxTEST_DIALOG(window->StartRecording(true), zvotest::ExpectChoice(&choices, -1).Optional(),
                      zvotest::ExpectDriven<wxMessageDialog>(answer).Optional(),
                      zvotest::ExpectDriven<wxMessageDialog>(answer).Optional());
    };
    refused_start();
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), "Error Dialog");
    EXPECT_EQ(Peer::RecordingState(*window), 0);

    // The started news handled while the start's box is open keeps its state.
    started_during_box = true;
    refused_start();
    EXPECT_EQ(Peer::RecordingState(*window), 2);
    EXPECT_EQ(RecordLabel(), "Stop");
    EXPECT_FALSE(m_doc->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE);
    window->OnRecordingStopped(false, false);

    Peer::SetRecordingState(*window, 3);
    window->StartRecording(false);
    EXPECT_EQ(Peer::RecordingState(*window), 3);
    EXPECT_TRUE(Peer::SaveData(*window) == false);
    Peer::SetRecordingState(*window, 0);
}

TEST(MainWindowDisplayTimeText, EntryTextsGiveSeconds)
{
    struct Row
    {
        const char* text;
        double seconds;
    };
    const Row rows[] = {
        {"5", 5},   {"0:45", 45}, {"1:0:0", 3600},   {"1::5", 3605}, {"2:", 2}, {"1:30", 90}, {"1:02:03.5", 3723.5},
        {"abc", 0}, {"x:10", 10}, {"1:2:3:4", 3723}, {"2.5", 2.5},   {"", 0},   {" 7", 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(CProMainWindow::ParseDisplayTimeText(wxString::FromUTF8(row.text)), row.seconds);
    }
    // The point is read whatever the number format of the running language.
    const std::string old_numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_DOUBLE_EQ(CProMainWindow::ParseDisplayTimeText(wxT("1:02:03.5")), 3723.5);
        EXPECT_DOUBLE_EQ(CProMainWindow::ParseDisplayTimeText(wxT("2,5")), 2);
        std::setlocale(LC_NUMERIC, old_numeric.c_str());
    }
}

TEST(MainFrameRecordTimer, PeriodFollowsTheSpeedAndNeverGoesBelowATenthOfASecond)
{
    struct Row
    {
        float speed;
        int period_ms;
    };
    const Row rows[] = {{5, 200}, {3, 333}, {10, 100}, {50, 100}, {100000, 100}, {0.5f, 2000}, {0, 100}, {-4, 100}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        EXPECT_EQ(CMainFrame::RecordTimerPeriod(row.speed), row.period_ms);
    }
}

// The analysis window during a recording: the live display pauses, the Advanced menu opens
// and the strips take two cursors, while the recording goes on; the views label offers
// nothing while the run lasts, and the main window closes the Advanced menu again.
TEST_F(MainWindowRecording, AnalysisDuringARecordingPausesOnlyTheDisplay)
{
    AttachOneUnit();
    MakeFrame();
    CDataModule& module = m_doc->DataModule();
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 200; }));
    wxMenuBar* bar = frame->GetMenuBar();
    bar->EnableTop(5, false);
    TestDisplayWindow().m_num_cursors = 1;

    wxCommandEvent analysis(wxEVT_MENU, ID_ANALYSIS_CLICK);
    frame->ProcessWindowEvent(analysis);
    EXPECT_EQ(frame->GetWindowMode(), 1);
    EXPECT_TRUE(P::m_display_paused(module).load());
    EXPECT_TRUE(bar->IsEnabledTop(5));
    EXPECT_EQ(TestDisplayWindow().m_num_cursors, 2);
    const int64_t paused_at = module.GetRecordedPointCount();
    EXPECT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= paused_at + 200; }))
        << "the recording stopped with the display";
    EXPECT_TRUE(module.GetRecordFlags() & CDataModule::RECORD_SAVING);
    std::unique_ptr<wxMenu> label_menu(frame->CreateViewLabelMenu());
    EXPECT_EQ(label_menu->GetMenuItemCount(), 0u);

    wxCommandEvent main_window(wxEVT_MENU, ID_MAIN_WINDOW_CLICK);
    frame->ProcessWindowEvent(main_window);
    EXPECT_EQ(frame->GetWindowMode(), 0);
    EXPECT_FALSE(bar->IsEnabledTop(5));

    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
}

// Reset Channel Size and the keyboard channel menu reach the main window's strips only
// while the main window is shown.
TEST_F(MainWindowRecording, WindowCommandsReachTheStripsOnlyInTheMainWindow)
{
    AttachOneUnit();
    MakeFrame();
    std::vector<Dspl_Channel_info>& entries = m_doc->GetCurrentView().m_chart_channels;
    ASSERT_FALSE(entries.empty());
    int menus = 0;
    AppResources::InstallPopupMenuHook([&menus](wxWindow*, wxMenu&, const wxPoint&) { ++menus; });
    const auto send = [this](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    };
    for (Dspl_Channel_info& entry : entries)
        entry.m_height_weight = 3.0f;

    // The analysis window resets the strips of its own panel (the view's weights are shared);
    // the keyboard channel command opens no strip menu there.
    send(ID_ANALYSIS_CLICK);
    send(ID_RESET_CH_SIZE);
    send(ID_KEYBOARD_CH_MENU_FIRST + 1);
    EXPECT_EQ(entries.front().m_height_weight, 1.0f);
    EXPECT_EQ(menus, 0);

    for (Dspl_Channel_info& entry : entries)
        entry.m_height_weight = 3.0f;
    send(ID_MAIN_WINDOW_CLICK);
    send(ID_RESET_CH_SIZE);
    send(ID_KEYBOARD_CH_MENU_FIRST + 1);
    AppResources::InstallPopupMenuHook(nullptr);
    for (const Dspl_Channel_info& entry : entries)
        EXPECT_EQ(entry.m_height_weight, 1.0f);
    EXPECT_EQ(menus, 1);
}

namespace {

// A device that the frame's record timer polls, and what it was told.
class RecordTimerDevice : public CDevice, public IRecordTimerClient
{
public:
    int InformDeviceOfRecordTimerPeriod(int period_ms) override
    {
        periods.push_back(period_ms);
        return 0;
    }
    int SampleData() override
    {
        ++samples;
        return 0;
    }
    std::vector<int> periods;
    int samples = 0;
};

CMacroObject RecordingMacroStep(int kind, std::vector<int32_t> ints, std::vector<float> floats = {})
{
    CMacroObject step(kind);
    step.m_int_params = std::move(ints);
    step.m_float_params = std::move(floats);
    return step;
}

// A multiple-chart recording that saves its parts as they come needs a file name before
// it starts: without one nothing starts and the user is told why; with one the parts are
// named after it.
TEST_F(MainWindowRecording, AMultipleChartRecordingThatSavesPartsStartsOnlyWithAName)
{
    AttachOneUnit();
    CAcquisitionSettings& settings = m_doc->DataModule().GetAcquisitionSettings();
    settings.m_acquisition_mode = COnlineBlock::MODE_MULTIPLE_CHART;
    settings.m_save_file_every = 1;
    m_doc->DataModule().OnAcquisitionSettingsChanged(false);
    MakeFrame();
    ASSERT_TRUE(frame->GetFileName().empty());
    zvotest::DialogRecord boxes;
    environment.chooser.Cancel();
    wxTEST_DIALOG(PressRecordTool(), zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "The parts of a multiple chart recording are saved as they are recorded: please give "
                                 "the data file a name before recording.");
    zvotest::Settle();
    EXPECT_FALSE(m_doc->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE);
    EXPECT_EQ(RecordLabel(), "Record");

    environment.chooser.Answer(m_dir.Path(), wxT("parts.zvodata"));
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return (m_doc->DataModule().GetRecordFlags() & CDataModule::RECORD_SAVING) != 0; }));
    EXPECT_TRUE(frame->GetFileName().EndsWith(wxT("parts.zvodata")));
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] {
        return !(m_doc->DataModule().GetRecordFlags() & CDataModule::RECORD_LIVE) &&
               Peer::RecordingState(*window) == 0;
    }));
}

// A preview does not end a wait for recording; the record toggle during the preview stops
// the macro and records. Started from rest, the record toggle lets the macro go on.
TEST_F(MainWindowRecording, AWaitForRecordingIgnoresAPreview)
{
    AttachOneUnit();
    MakeFrame();
    std::vector<CMacroSequence>& macros = P::m_macros(m_doc->DataModule());
    const std::vector<CMacroSequence> saved_macros = macros;
    macros.assign(1, CMacroSequence());
    macros[0].m_operations = {RecordingMacroStep(CMacroObject::KIND_WAIT, {7}, {0.0f, 0.0f}),
                              RecordingMacroStep(CMacroObject::KIND_PARAMETER, {0, 0, 5})};
    m_doc->DataModule().GetUserParameters().m_parameter[0] = 0;
    const auto flags = [&] { return m_doc->DataModule().GetRecordFlags(); };

    frame->RunMacro(0);
    EXPECT_TRUE(frame->GetMacroRunner().IsWaitingForRecording());
    wxCommandEvent preview(wxEVT_TOOL, ID_PREVIEW);
    frame->ProcessWindowEvent(preview);
    ASSERT_TRUE(PumpUntil([&] { return (flags() & CDataModule::RECORD_LIVE) != 0; }));
    EXPECT_FALSE(flags() & CDataModule::RECORD_SAVING);
    EXPECT_TRUE(frame->GetMacroRunner().IsWaitingForRecording());
    EXPECT_EQ(m_doc->DataModule().GetUserParameters().m_parameter[0].load(), 0);

    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return (flags() & CDataModule::RECORD_SAVING) != 0; }));
    EXPECT_FALSE(frame->GetMacroRunner().IsRunning());
    EXPECT_EQ(m_doc->DataModule().GetUserParameters().m_parameter[0].load(), 0);
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return !(flags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));

    frame->RunMacro(0);
    ASSERT_TRUE(frame->GetMacroRunner().IsWaitingForRecording());
    PressRecordTool();
    EXPECT_EQ(m_doc->DataModule().GetUserParameters().m_parameter[0].load(), 5);
    EXPECT_FALSE(frame->GetMacroRunner().IsRunning());
    ASSERT_TRUE(PumpUntil([&] { return (flags() & CDataModule::RECORD_SAVING) != 0; }));
    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return !(flags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    m_doc->DataModule().GetUserParameters().m_parameter[0] = 0;
    macros = saved_macros;
}

// Devices that need polling get a repeating timer for the recording, at the period of the
// sampling speed, and are told it; stopping deletes the timer.
TEST_F(MainWindowRecording, TheRecordTimerLivesAsLongAsTheRecording)
{
    AttachOneUnit();
    MakeFrame();
    RecordTimerDevice device;
    std::vector<CDevice*>& polled = m_doc->DataModule().GetAcquisitionModule().m_record_timer_devices;
    polled.assign(1, &device);
    const auto flags = [&] { return m_doc->DataModule().GetRecordFlags(); };

    PressRecordTool();
    wxTimer* timer = CMainFrameTestPeer::ExtDeviceTimer(*frame);
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FALSE(timer->IsOneShot());
    EXPECT_EQ(timer->GetId(), ID_EXT_DEVICE_TIMER);
    const int period = CMainFrame::RecordTimerPeriod(m_doc->GetSamplingSpeed());
    EXPECT_EQ(timer->GetInterval(), period);
    EXPECT_EQ(device.periods, std::vector<int>{period});
    ASSERT_TRUE(PumpUntil([&] { return (flags() & CDataModule::RECORD_SAVING) != 0; }));
    // Each tick polls the devices.
    const int polls = device.samples;
    wxTimerEvent tick(*timer);
    frame->ProcessWindowEvent(tick);
    EXPECT_EQ(device.samples, polls + 1);

    PressRecordTool();
    EXPECT_FALSE(CMainFrameTestPeer::ExtDeviceTimer(*frame));
    ASSERT_TRUE(PumpUntil([&] { return !(flags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    polled.clear();
}

// "Apply" with nothing running hands the protocol on without firing it; "Fire" while
// recording reaches the unit on a pass of the recording worker and marks the block on the
// output's channel; after the stop the button reads "Apply" again.
TEST_F(MainWindowRecording, FireDuringARecordingReachesTheUnitAndMarksTheBlock)
{
    std::shared_ptr<SimZvo560Unit> unit;
    SimWiredUnit::RegisterModel(SimZvo560Unit::MODEL, zvo560::SYNC_FAMILY,
                                [&unit](int, uint16_t vendor, uint16_t product) {
                                    unit = std::make_shared<SimZvo560Unit>(vendor, product);
                                    return unit;
                                });
    bus = std::make_shared<SimUsbHost>();
    int missing = -1;
    ASSERT_TRUE(SimWiredUnit::BuildBus(*bus, {{SimZvo560Unit::MODEL, 1}}, missing));
    SimZvo560Unit::RegisterSimulatedModel();
    ASSERT_NE(unit, nullptr);
    UseTheBus();
    CDataModule& module = m_doc->DataModule();
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    ASSERT_FALSE(settings.m_dac_settings.empty());
    CDacChannelSettings& output = settings.m_dac_settings[0];
    ASSERT_TRUE(output.m_limits.protocol_mask & (1u << CDacChannelSettings::PROTOCOL_PULSE));
    output.m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
    output.m_amplitude = 1;
    output.m_on_time = 0.01f;
    output.m_off_time = 0.09f;
    output.m_num_pulses = 1;
    MakeFrame();
    ASSERT_TRUE(window->OnShowStimulatorPanel(true));
    CStimToolBarPanel& strip = *Peer::StimPanel(*window);
    zvotest::Settle();
    // The row is wider than the window: the controls past its edge are cut off, never
    // squeezed below the width the toolkit draws them at.
    for (wxWindow* control : strip.GetChildren()) {
        if (control->IsShown())
            EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << control->GetId();
    }
    const wxString fired = strip.GetStimulatorName() + wxT(" Fired");
    wxWindow* button = strip.FindWindow(CStimToolBarPanel::ID_APPLY_BUTTON);
    EXPECT_EQ(button->GetLabel(), "Apply");
    const auto press = [&] {
        wxCommandEvent click(wxEVT_BUTTON, CStimToolBarPanel::ID_APPLY_BUTTON);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    };
    const auto blocks_sent = [&] { return unit->GetUsbUnit()->GetOutCapture().size(); };

    const size_t idle_blocks = blocks_sent();
    press();
    EXPECT_EQ(blocks_sent(), idle_blocks);
    EXPECT_EQ(unit->GetState().fires, 0);
    EXPECT_FLOAT_EQ(module.GetDacSettingsVector()[0].m_on_time, 0.01f);

    PressRecordTool();
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 5));
    EXPECT_EQ(button->GetLabel(), "Fire");
    ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= 200; }));
    // The start sent the protocol's block; each press fires the block the unit holds.
    const int fires_at_start = unit->GetState().fires;
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        press();
        ASSERT_TRUE(PumpUntil([&] { return unit->GetState().fires >= fires_at_start + n; }, 10))
            << unit->GetState().fires << " fires, " << blocks_sent() << " blocks";
        const int64_t fired_at = module.GetRecordedPointCount();
        ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= fired_at + 200; }));
    }
    EXPECT_EQ(unit->GetState().fires, fires_at_start + 2);
    EXPECT_TRUE(unit->GetState().stimulator_on);

    PressRecordTool();
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    EXPECT_EQ(button->GetLabel(), "Apply");
    int marks = 0;
    for (const MarkValueTime& mark : m_doc->GetMarkTimeVector(true)) {
        if (mark.m_text != fired)
            continue;
        ++marks;
        EXPECT_EQ(mark.m_channel, CAcquisitionSettings::FIRST_STIM_INDEX);
    }
    EXPECT_EQ(marks, 2);
}

} // namespace

namespace {

// A bike protocol run from the metabolic-cart panel through the window's Record command on
// a simulated unit, with the fitness-equipment trainer of the simulated ANT stick: the run
// records, marks its start and stages, sets each stage's power, lets the trainer down at
// the end, stops, and the document is saved (Save As, as it has no name yet); python3
// reads the marks back from the file.
TEST_F(MainWindowRecording, ABikeProtocolRunsEndToEndWithTheTrainer)
{
    AttachOneUnit();
    CDeviceSleep::SetScale(0);
    const wxString key = CAntNetworkKey::DefaultPath();
    wxFileName::Mkdir(wxFileName(key).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(key, "wb").Write(wxString("B9 A5 21 FB BD 72 C3 45"));
    auto ant = std::make_shared<CSimAntStickHost>(std::set<int>{0}, false);
    CAntStickProvider::Set(ant);
    CDataModule& module = m_doc->DataModule();
    const std::vector<int32_t> saved_channels = module.GetAdvAnalysisTableSettings(4).m_channels;
    const std::vector<CMetabolicProtocol> saved_protocols = module.GetMetabolicProtocols();
    // O2, CO2 and volume chosen; the subject rides the ANT+ trainer.
    module.GetAdvAnalysisTableSettings(4).m_channels = {0, 1, 2, -1, -1, 0, 0, 0, -1, 3};
    CMetabolicProtocol bike;
    bike.m_name = wxT("Bike");
    bike.m_equipment = MET_BIKE;
    bike.m_baseline_seconds = 1;
    bike.m_recovery_value = 40;
    bike.m_prestart_message = wxT("Ready");
    for (float minutes : {0.05f, 0.1f}) {
        CMetabolicProtocolStage stage;
        stage.m_elapsed_time = minutes;
        stage.m_param1 = minutes * 2000;
        bike.m_stages.push_back(stage);
    }
    module.GetMetabolicProtocols() = {bike};

    MakeFrame();
    window->OnShowMetabolicMCPanel(true, true);
    COnlineMCPanel& panel = *Peer::MCPanel(*window);
    ASSERT_TRUE(panel.m_ant_bike_found);
    int64_t now = 0;
    panel.SetTimerByHand(true);
    panel.m_stopwatch.SetSource([&now] { return now; });
    panel.m_protocol_choice->SetSelection(1);
    wxCommandEvent start(wxEVT_BUTTON, COnlineMCPanel::ID_PROTOCOL_START);
    wxTEST_DIALOG(panel.OnProtocolStart(start), zvotest::ExpectBox(nullptr, wxOK));
    ASSERT_TRUE(PumpUntil([&] { return Peer::RecordingState(*window) == 2; }, 10));
    EXPECT_FALSE(panel.m_buttons_panel->IsShown()) << "the recording view";
    EXPECT_TRUE(panel.m_stage_panel->IsShown());

    // Each second of the protocol's clock with a little recorded between the ticks.
    wxTimer timer;
    wxTimerEvent tick(timer);
    for (int second = 1; second <= 7 && panel.m_wizard_state != 13; ++second) {
        const int64_t points = module.GetRecordedPointCount();
        ASSERT_TRUE(PumpUntil([&] { return module.GetRecordedPointCount() >= points + 150; }));
        now = second * 1'000'000;
        panel.OnTimer(tick);
        if (second == 5 && wxGetEnv(wxT("ZVO_MC_RUN_SCREENSHOT"), nullptr)) {
            zvotest::Settle();
            wxExecute(wxT("import -window root /tmp/mc-run.png"), wxEXEC_SYNC);
        }
    }
    EXPECT_EQ(panel.m_wizard_state, 13);
    environment.chooser.Answer(m_dir.Path(), wxT("bike.zvodata"));
    ASSERT_TRUE(PumpUntil(
        [&] { return !(module.GetRecordFlags() & CDataModule::RECORD_LIVE) && Peer::RecordingState(*window) == 0; }));
    zvotest::Settle();
    panel.OnTimer(tick);
    EXPECT_EQ(panel.m_wizard_state, 0);
    EXPECT_TRUE(panel.m_buttons_panel->IsShown()) << "the set-up view";

    std::vector<int> watts;
    for (const auto& page : ant->TrainerPages())
        watts.push_back((page[6] | (page[7] << 8)) / 4);
    EXPECT_EQ(watts, (std::vector<int>{100, 200, 40}));

    const wxString saved = m_dir.Path() + wxT("/bike.zvodata");
    ASSERT_TRUE(wxFileExists(saved)) << environment.chooser.requests.size() << " file requests";
    long code = -1;
    const wxArrayString lines = zvotest::RunToolCheck(wxT("marks_check.py"), saved, code);
    EXPECT_EQ(code, 0);
    const wxString all = wxJoin(lines, '\n');
    for (const char* text : {"Bike protocol started", "1: power= 100", "2: power= 200"})
        EXPECT_TRUE(all.Contains(text)) << text << "\n" << all;

    panel.StopAntErgometer();
    CAntStickProvider::Set(nullptr);
    ANT_SYSTEM_RESET = false;
    CDeviceSleep::SetScale(1);
    module.GetAdvAnalysisTableSettings(4).m_channels = saved_channels;
    module.GetMetabolicProtocols() = saved_protocols;
}

} // namespace
