// The frame's meter tiles and the meter added to a view; the check marks of the external
// devices and value-bar panels; the playback toggle; the idle handler's status news.
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CAcquisitionSettings.h"
#include "CAddVoltmeterDialog.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CMainWinChView.h"
#include "CProMainWindow.h"
#include "zvoVoltText.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using ExpectMeterDialog = zvotest::ExpectDriven<CAddVoltmeterDialog>;
using FramePeer = CMainFrameTestPeer;

class MainFrameMeters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved_views = Document().MainWindowViews();
        m_saved_current = Document().CurrentViewIndex();
        m_saved_points = TestDisplayWindow().m_num_data_points;
        m_saved_cursors = TestDisplayWindow().m_num_cursors;
        m_saved_devices = CDataModuleTestPeer::m_ext_devices_available(world.Module());
    }
    void TearDown() override
    {
        CDataModuleTestPeer::m_ext_devices_available(world.Module()) = m_saved_devices;
        TestDisplayWindow().m_num_data_points = m_saved_points;
        TestDisplayWindow().m_num_cursors = m_saved_cursors;
        // The views point at this test's channels: they go before the channels do.
        delete world.frame;
        world.Replace(nullptr);
        Document().SetViews(m_saved_views);
        Document().SetCurrentViewIndex(m_saved_current);
    }
    static CPlxDocument& Document() { return zvotest::FrameDocumentFolder::Document(); }
    CMainFrame& Frame() { return *world.frame; }

    // A channel whose stored display points all hold the value; without cursors every
    // read-out shows the last point. Display range 0 to 10.
    CDisplayChannel* Channel(float value)
    {
        auto units = std::make_unique<CChannelUnitsSettings>();
        units->m_display_min = 0;
        units->m_display_max = 10;
        auto channel = std::make_unique<CDisplayChannel>(TestDisplayWindow(), 0, 0, units.get(), nullptr);
        channel->ReserveDataSize(POINTS, 1);
        for (int i = 0; i < POINTS; ++i)
            channel->AddData(value);
        m_units.push_back(std::move(units));
        m_channels.push_back(std::move(channel));
        return m_channels.back().get();
    }
    static Dspl_Channel_info Meter(CDisplayChannel* channel, int style, float lower = 0, float upper = 0)
    {
        Dspl_Channel_info meter(0);
        meter.m_p_dspl_channel = channel;
        meter.m_meter_style = style;
        meter.m_lower_limit = lower;
        meter.m_upper_limit = upper;
        return meter;
    }
    // The current view (index 1, beside the default view) holds these meters.
    void UseMeters(std::vector<Dspl_Channel_info> meters)
    {
        TestDisplayWindow().m_num_data_points = POINTS;
        TestDisplayWindow().m_num_cursors = 0;
        Document().MainWindowViews().resize(2);
        Document().SetCurrentViewIndex(1);
        Document().MainWindowViews()[1].m_voltmeter_channels = std::move(meters);
    }

    static constexpr int POINTS = 8;
    zvotest::AppEnvironment app;
    zvotest::FrameDocumentFolder world{app.UserFolder()};
    std::vector<CMainWinChView> m_saved_views;
    int m_saved_current = 0;
    int m_saved_points = 0;
    int m_saved_cursors = 0;
    std::bitset<32> m_saved_devices;
    std::vector<std::unique_ptr<CChannelUnitsSettings>> m_units;
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
};

// A range meter alarms only outside its limits; the limits themselves are valid. Other
// kinds keep their own kind.
TEST_F(MainFrameMeters, RangeMetersAlarmOnlyBeyondTheirLimits)
{
    struct Row
    {
        const char* name;
        float value;
        int style;
        int shown_kind;
    };
    const Row rows[] = {
        {"below the lower limit", -1.0f, 3, 3},
        {"at the lower limit", 0.0f, 3, 0},
        {"inside", 2.5f, 3, 0},
        {"at the upper limit", 5.0f, 3, 0},
        {"beyond the upper", 6.0f, 3, 3},
        {"number", 60.0f, 0, 0},
        {"colour bar", 7.5f, 1, 1},
        {"channel bar", -3.0f, 2, 2},
    };
    std::vector<Dspl_Channel_info> meters;
    for (const Row& row : rows)
        meters.push_back(Meter(Channel(row.value), row.style, 0.0f, 5.0f));
    UseMeters(meters);
    Frame().UpdateOnlineXY();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const zvoVoltText* tile = Frame().GetMeterTile(static_cast<int>(i));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->m_display_style, rows[i].shown_kind);
        EXPECT_EQ(tile->m_text, wxString::Format(TestDisplayWindow().m_value_format_str, rows[i].value));
        EXPECT_FLOAT_EQ(tile->m_bar_fraction, rows[i].value / 10.0f);
    }

    // The alarm tile is filled with its colour; the valid one shows its background.
    const auto corner = [this](int k) {
        zvoVoltText* tile = Frame().GetMeterTile(k);
        tile->SetBackgroundColour(*wxWHITE);
        tile->SetForegroundColour(*wxBLUE);
        tile->SetClientSize(60, 30);
        wxBitmap bitmap(60, 30, 24);
        {
            wxMemoryDC dc(bitmap);
            tile->Render(dc);
        }
        const wxImage pixels = bitmap.ConvertToImage();
        return wxColour(pixels.GetRed(58, 28), pixels.GetGreen(58, 28), pixels.GetBlue(58, 28));
    };
    EXPECT_EQ(corner(0), *wxBLUE);
    EXPECT_EQ(corner(1), *wxWHITE);
    EXPECT_EQ(corner(4), *wxBLUE);

    if (const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR")) {
        Document().MainWindowViews()[1].m_show_flags |= 0x2;
        Frame().SetSize(1100, 700);
        Frame().Show();
        Frame().UpdateVoltmeterVisibility();
        Frame().UpdateOnlineXY();
        const wxLongLong end = wxGetLocalTimeMillis() + 1000;
        while (wxGetLocalTimeMillis() < end) {
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
        wxExecute(wxString::Format(wxT("import -window root %s/meter-tiles.png"), folder), wxEXEC_SYNC);
    }

    // Back inside the limits, the alarm ends at the next refresh.
    Document().MainWindowViews()[1].m_voltmeter_channels[0].m_p_dspl_channel = Channel(1.0f);
    Frame().UpdateOnlineXY();
    EXPECT_EQ(Frame().GetMeterTile(0)->m_display_style, 0);
}

// Forty meters fill the thirty-two tiles; a meter without a display channel leaves its
// tile as it was.
TEST_F(MainFrameMeters, MoreMetersThanTilesFillEveryTileOnce)
{
    std::vector<Dspl_Channel_info> meters;
    for (int k = 0; k < 40; ++k)
        meters.push_back(Meter(Channel(static_cast<float>(k)), 0));
    meters[5].m_p_dspl_channel = nullptr;
    UseMeters(meters);
    Frame().GetMeterTile(5)->m_text = wxT("kept");
    Frame().UpdateOnlineXY();
    for (int k = 0; k < CMainFrame::NUM_METER_TILES; ++k) {
        const wxString expected =
            k == 5 ? wxString(wxT("kept")) : wxString::Format(TestDisplayWindow().m_value_format_str, float(k));
        EXPECT_EQ(Frame().GetMeterTile(k)->m_text, expected) << k;
    }
    EXPECT_EQ(Frame().GetMeterTile(CMainFrame::NUM_METER_TILES), nullptr);
}

// The idle handler passes a changed status on once: its text, its progress, the tiles.
TEST_F(MainFrameMeters, IdleShowsAChangedStatusOnce)
{
    UseMeters({Meter(Channel(4.0f), 0)});
    Frame().GetMeterTile(0)->m_text.clear();
    world.Module().SetStatusInfo(wxT("Loading block 3"), 40, true);
    wxIdleEvent idle;
    Frame().ProcessWindowEvent(idle);
    ASSERT_TRUE(Frame().GetStatusBar());
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), wxT("Loading block 3"));
    ASSERT_TRUE(Frame().GetProgressGauge());
    EXPECT_EQ(Frame().GetProgressGauge()->GetValue(), 40);
    EXPECT_EQ(Frame().GetMeterTile(0)->m_text, wxString::Format(TestDisplayWindow().m_value_format_str, 4.0f));
    // Without news the tiles stay as they are.
    Frame().GetMeterTile(0)->m_text = wxT("kept");
    Frame().GetStatusBar()->SetStatusText(wxT("other"), 0);
    Frame().ProcessWindowEvent(idle);
    EXPECT_EQ(Frame().GetMeterTile(0)->m_text, wxT("kept"));
    EXPECT_EQ(Frame().GetStatusBar()->GetStatusText(0), wxT("other"));
}

// With only the default view a copy becomes current and takes the meter; among other views
// the default view is refused; a cancelled dialog adds nothing.
TEST_F(MainFrameMeters, AddVoltmeterKeepsTheDefaultViewUnchanged)
{
    Document().MainWindowViews().resize(1);
    Document().MainWindowViews()[0].m_view_name = wxT("Default View");
    Document().MainWindowViews()[0].m_voltmeter_channels.clear();
    Document().SetCurrentViewIndex(0);
    // Two computed channels to choose from; the meter is asked for on the second.
    CAcquisitionSettings& settings = world.Module().GetAcquisitionSettings();
    const CAcquisitionSettings saved = settings;
    settings.m_comp_calibration.resize(2);
    settings.m_comp_calibration[0].SetTitle(wxT("Rate"));
    settings.m_comp_calibration[1].SetTitle(wxT("Mean"));
    std::map<int, wxString> titles;
    Document().GetChTitlesMap(titles);
    ASSERT_GE(titles.size(), 2u);
    const int channel = titles.rbegin()->first;

    DialogRecord boxes;
    int offered = -2;
    wxString offered_title;
    const auto confirm = [&](CAddVoltmeterDialog& dialog) {
        offered = dialog.m_channel_choice->GetSelection();
        offered_title = dialog.m_channel_choice->GetStringSelection();
        dialog.m_display_choice->SetSelection(3);
        return wxID_OK;
    };
    wxTEST_DIALOG(Frame().AddVoltmeter(channel), ExpectBox(&boxes, wxOK), ExpectMeterDialog(confirm));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], wxT("Default View Cannot be modified. Creating a new View."));
    EXPECT_EQ(boxes.captions[0], wxT("Create View"));
    // The dialog opened on the caller's channel.
    EXPECT_EQ(offered, static_cast<int>(titles.size()) - 1);
    EXPECT_EQ(offered_title, titles.rbegin()->second);
    ASSERT_EQ(Document().MainWindowViews().size(), 2u);
    EXPECT_EQ(Document().CurrentViewIndex(), 1);
    EXPECT_TRUE(Document().MainWindowViews()[0].m_voltmeter_channels.empty());
    ASSERT_EQ(Document().MainWindowViews()[1].m_voltmeter_channels.size(), 1u);
    const Dspl_Channel_info& added = Document().MainWindowViews()[1].m_voltmeter_channels[0];
    EXPECT_EQ(added.m_ch_index, channel);
    EXPECT_EQ(added.m_meter_style, 3);
    EXPECT_EQ(added.m_p_dspl_channel, Document().FindDsplChannelByMappedIndex(channel));

    // The own view: no box; Cancel adds nothing.
    wxTEST_DIALOG(Frame().AddVoltmeter(channel), ExpectMeterDialog([](CAddVoltmeterDialog&) { return wxID_CANCEL; }));
    EXPECT_EQ(Document().MainWindowViews()[1].m_voltmeter_channels.size(), 1u);

    // The default view among others: refused before any dialog.
    Document().SetCurrentViewIndex(0);
    boxes = DialogRecord();
    wxTEST_DIALOG(Frame().AddVoltmeter(channel), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], wxT("Default View cannot be modified. Please choose a different View."));
    EXPECT_EQ(boxes.captions[0], wxT("Edit View"));
    EXPECT_EQ(Document().MainWindowViews().size(), 2u);
    EXPECT_TRUE(Document().MainWindowViews()[0].m_voltmeter_channels.empty());
    settings = saved;
}

TEST_F(MainFrameMeters, ExternalDeviceItemsAreCheckedByTheirEnableBit)
{
    std::bitset<32>& enabled = CDataModuleTestPeer::m_ext_devices_available(world.Module());
    enabled.reset();
    enabled.set(4).set(15);
    for (int index = 0; index < 16; ++index) {
        wxUpdateUIEvent update(ID_EXT_DEV_ENABLE_FIRST + index);
        update.Check(false);
        Frame().ProcessWindowEvent(update);
        EXPECT_EQ(update.GetChecked(), index == 4 || index == 15) << index;
    }
}

// A device's set-up keeps the pane layout in the current view first; its enable command
// flips its bit, which the item's check mark shows.
TEST_F(MainFrameMeters, ExternalDeviceCommandsKeepTheLayoutAndFlipTheirBit)
{
    CAcquisitionSettings& settings = world.Module().GetAcquisitionSettings();
    const CAcquisitionSettings saved = settings;
    UseMeters({});
    Document().MainWindowViews()[1].m_voltmeter_perspective.clear();
    CDataModuleTestPeer::m_ext_devices_available(world.Module()).reset();
    // Index 2 names no device: its set-up has nothing to ask.
    const auto index = static_cast<EXT_DEV_INDEX>(2);
    wxCommandEvent setup(wxEVT_MENU, ID_EXT_DEV_SETUP_FIRST + 2);
    Frame().ProcessWindowEvent(setup);
    EXPECT_FALSE(Document().MainWindowViews()[1].m_voltmeter_perspective.empty());
    EXPECT_FALSE(world.Module().IsExtDevEnabled(index));

    const auto checked = [this] {
        wxUpdateUIEvent update(ID_EXT_DEV_ENABLE_FIRST + 2);
        Frame().ProcessWindowEvent(update);
        return update.GetChecked();
    };
    wxCommandEvent enable(wxEVT_MENU, ID_EXT_DEV_ENABLE_FIRST + 2);
    Frame().ProcessWindowEvent(enable);
    EXPECT_TRUE(world.Module().IsExtDevEnabled(index));
    EXPECT_TRUE(checked());
    Frame().ProcessWindowEvent(enable);
    EXPECT_FALSE(world.Module().IsExtDevEnabled(index));
    EXPECT_FALSE(checked());
    settings = saved;
}

// Each value-bar item is checked while the main recording window shows its panel: the PV
// loop panel, the mixing-chamber panel, any of the blood-pressure panels.
TEST_F(MainFrameMeters, ValueBarItemsFollowTheirPanels)
{
    CProMainWindow* window = Frame().GetMainWindow();
    ASSERT_TRUE(window);
    const auto checked = [this](int id) {
        wxUpdateUIEvent update(id);
        update.Check(true);
        Frame().ProcessWindowEvent(update);
        return update.GetChecked();
    };
    const auto command = [this](int id) {
        wxCommandEvent toggle(wxEVT_MENU, id);
        Frame().ProcessWindowEvent(toggle);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> switches = {
        {"PV loop", [&] { command(ID_PVLOOP_PANEL); }},
        {"mixing chamber", [&] { window->OnShowMetabolicMCPanel(!window->IsMetabolicMCPanelVisible(), true); }},
        {"fourth blood pressure", [&] { command(ID_BP_PANEL_FIRST + 3); }},
    };
    const auto expect_marks = [&] {
        EXPECT_EQ(checked(ID_PVLOOP_PANEL), window->IsPVLoopPanelVisible());
        EXPECT_EQ(checked(ID_METABOLIC_PANEL), window->IsMetabolicMCPanelVisible());
        EXPECT_EQ(checked(ID_BP_PANEL_FIRST), window->IsBPPanelVisible() != 0);
    };
    expect_marks();
    // Each switched on and off again.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [name, flip] : switches) {
            SCOPED_TRACE(name);
            const std::vector<bool> before = {window->IsPVLoopPanelVisible(), window->IsMetabolicMCPanelVisible(),
                                              window->IsBPPanelVisible() != 0};
            flip();
            const std::vector<bool> after = {window->IsPVLoopPanelVisible(), window->IsMetabolicMCPanelVisible(),
                                             window->IsBPPanelVisible() != 0};
            EXPECT_NE(before, after);
            expect_marks();
        }
    }
}

TEST_F(MainFrameMeters, PlaybackTogglesItsTimer)
{
    EXPECT_FALSE(FramePeer::PlaybackTimer(Frame()));
    wxCommandEvent playback(wxEVT_MENU, ID_PLAYBACK);
    Frame().ProcessWindowEvent(playback);
    wxTimer* timer = FramePeer::PlaybackTimer(Frame());
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetInterval(), 50);
    EXPECT_FALSE(timer->IsOneShot());
    EXPECT_EQ(timer->GetId(), ID_PLAYBACK_TIMER);
    Frame().ProcessWindowEvent(playback);
    EXPECT_FALSE(FramePeer::PlaybackTimer(Frame()));
}

} // namespace
