// Shared pieces of the side display tests: a document that also answers the IMU channels
// and the eye-tracker record, a host panel that keeps its children at their sizes, the
// channels of a data module built from computed-channel definitions, rendering into a
// picture, and the click menus answered without a pop-up.
#pragma once

#include "CChartDocument.h"
#include "CCompChannelSettings.h"
#include "CDataModule.h"
#include "CGazePointData.h"
#include "CSideDisplayMenu.h"
#include "ChartTestSupport.h"
#include "ZvoTestPaths.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <string>
#include <vector>

namespace sidedisplaytest {

// The charts' document over a data module of the test, with the IMU channels listed as
// the data module is to list them and a scripted eye-tracker record.
class CSideDisplayDocument : public charttest::CFakeChartDocument
{
public:
    CDataModule* GetDataModule() override { return &m_data_module; }
    double GetDisplayStart() const override { return m_display_start; }
    std::vector<IMUDisplayVector> GetIMUDisplayVectors() override
    {
        std::vector<IMUDisplayVector> units;
        for (const IMU_Setup& imu : m_data_module.GetIMUSettings().m_imu_vector) {
            IMUDisplayVector channels;
            for (int index : imu.m_channel_index)
                channels.push_back(index < 0 ? nullptr : m_data_module.FindDsplChannelByMappedIndex(index));
            units.push_back(channels);
        }
        ++m_imu_lookups;
        return units;
    }
    CGazePointData* GetEyeTrackingDataVectorAtCursor(double& time_in_block, wxDateTime& block_start,
                                                     float offset) override
    {
        ++m_gaze_lookups;
        m_gaze_offset = offset;
        time_in_block = m_time_in_block;
        block_start = m_block_start;
        return m_gaze_record;
    }

    double m_display_start = 0.0;
    int m_imu_lookups = 0;
    CGazePointData* m_gaze_record = nullptr;
    double m_time_in_block = 0.0;
    wxDateTime m_block_start;
    int m_gaze_lookups = 0;
    float m_gaze_offset = 0.0f;
};

// One computed channel of a test's settings.
struct CComputedChannel
{
    wxString title;
    int function_type = 24;
    int subtype = 0;
    int source = 0;
    double tolerance = 1.0;
    double range = 5.0;
    std::vector<double> extra;
};

// Rebuilds the data module's display channels for analog inputs titled "Input 1" ... and
// the computed channels (mapped indices 128 and up, in order). The display channels are
// new objects afterwards.
inline void SetChannels(CDataModule& module, size_t analogs, const std::vector<CComputedChannel>& computed)
{
    CAcquisitionSettings settings = module.GetAcquisitionSettings();
    settings.m_ain_calibration.clear();
    for (size_t c = 0; c < analogs; ++c) {
        CChannelUnitsSettings units;
        units.m_mode_index = 0;
        units.SetTitle(wxString::Format("Input %zu", c + 1));
        settings.m_ain_calibration.push_back(units);
    }
    settings.m_comp_settings.clear();
    settings.m_comp_calibration.clear();
    for (const CComputedChannel& channel : computed) {
        CCompChannelSettings definition;
        definition.m_function_type = channel.function_type;
        definition.m_subtype = channel.subtype;
        definition.m_source_channels[0] = channel.source;
        definition.m_parameters[1] = channel.tolerance;
        definition.m_parameters[2] = channel.range;
        definition.m_extra_parameters = channel.extra;
        definition.m_title = channel.title;
        settings.m_comp_settings.push_back(definition);
        CChannelUnitsSettings units;
        units.SetTitle(channel.title);
        settings.m_comp_calibration.push_back(units);
    }
    ASSERT_EQ(module.SetAcquisitionSettings(settings, false), 0);
}

// Fills every display channel's buffer with `points` values: value(channel, point).
template <typename F> void FillDisplayBuffers(CDataModule& module, int points, F value)
{
    for (CDisplayChannel* channel : module.GetDisplayChPointerVector()) {
        channel->ReserveDataSize(points, 1);
        for (int i = 0; i < points; ++i)
            channel->AddData(value(*channel, i));
    }
    TestDisplayWindow().m_num_data_points = points;
}

// The window's Render member drawn into a picture of its client size.
template <typename W> wxImage RenderPicture(W& window)
{
    const wxSize size = window.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        window.Render(dc);
    }
    return bitmap.ConvertToImage();
}

using charttest::KeepPicture;

// What a click menu offered, and the item chosen in it (0: none).
struct CMenuAnswer
{
    int shown = 0;
    std::vector<int> ids;
    std::vector<wxString> labels;
    int choose = 0;
};

// Every test stands its side displays on a panel of the test frame; the side document is
// hosted by the test frame; click menus are answered through the hook.
class SideDisplayTest : public charttest::ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        m_frame->SetChartDocument(&m_side);
        m_host = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(800, 600));
        CSideDisplayMenu::InstallPopupHook([this](wxWindow* window, wxMenu& menu, const wxPoint&) {
            ++m_menu.shown;
            m_menu.ids.clear();
            m_menu.labels.clear();
            for (const wxMenuItem* item : menu.GetMenuItems()) {
                m_menu.ids.push_back(item->GetId());
                m_menu.labels.push_back(item->GetItemLabelText());
            }
            if (m_menu.choose != 0) {
                wxCommandEvent chosen(wxEVT_MENU, m_menu.choose);
                chosen.SetEventObject(&menu);
                window->GetEventHandler()->ProcessEvent(chosen);
            }
        });
    }
    void TearDown() override
    {
        CSideDisplayMenu::InstallPopupHook({});
        ChartTest::TearDown();
    }

    // A mouse button press at a point of the window, through its event table.
    static void Click(wxWindow& window, wxEventType type, const wxPoint& at = wxPoint(10, 10))
    {
        wxMouseEvent press(type);
        press.SetPosition(at);
        press.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(press);
    }

    CSideDisplayDocument m_side;
    wxPanel* m_host = nullptr;
    CMenuAnswer m_menu;
};

} // namespace sidedisplaytest
