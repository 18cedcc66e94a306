// Shared pieces of the chart control tests: a document of their own, a test frame, the
// class-wide state put back after every test, pixel reading and counting queued events.
#pragma once

#include "CChartDocument.h"
#include "CChartDocumentHost.h"
#include "CDataModule.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "CMark.h"
#include "CZvoBaseChart.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoTestPaths.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace charttest {

// The document the charts see: the display settings of a data module of the test's own.
class CFakeChartDocument : public CChartDocument
{
public:
    CDisplaySettings& GetDisplaySettings() override { return m_data_module.GetDisplaySettings(); }
    // The window of the channels the tests make, which a chart without a channel shows.
    CDisplayWindow* GetDisplayWindow() override { return &TestDisplayWindow(); }

    CDataModule m_data_module;
};

// The class-wide state of the charts and the test display window that the tests change.
class CSharedChartState
{
public:
    CSharedChartState()
        : m_settings(TestDisplayWindow().m_display_settings), m_is_recording(TestDisplayWindow().m_is_recording),
          m_show_channel_bar(TestDisplayWindow().m_show_channel_bar), m_points(TestDisplayWindow().m_num_data_points),
          m_online_points(TestDisplayWindow().m_online_num_data_points),
          m_num_cursors(TestDisplayWindow().m_num_cursors), m_cursor1(TestDisplayWindow().m_cursor1_point_index),
          m_cursor2(TestDisplayWindow().m_cursor2_point_index), m_lock(TestDisplayWindow().m_lock_cursor_separation),
          m_separators(TestDisplayWindow().m_block_separator_vector), m_marks(TestDisplayWindow().p_mark_vector),
          m_marks_mutex(TestDisplayWindow().p_mark_mutex), m_live_settings(TestDisplayWindow().p_display_settings),
          m_image_marks(TestDisplayWindow().m_show_image_marks),
          m_show_media_cursor(TestDisplayWindow().m_show_media_cursor),
          m_buffer_start(TestDisplayWindow().m_buffer_start_index),
          m_ring_size(TestDisplayWindow().m_online_buffer_size),
          m_online_display_points(TestDisplayWindow().m_online_display_points),
          m_auto_offset(TestDisplayWindow().m_auto_offset), m_time_offset(TestDisplayWindow().m_time_offset_points),
          m_last_moved(TestDisplayWindow().m_last_cursor_moved),
          m_media_cursor(TestDisplayWindow().m_media_cursor_location), m_num_sweeps(TestDisplayWindow().m_num_sweeps)
    {
    }
    ~CSharedChartState()
    {
        TestDisplayWindow().m_display_settings = m_settings;
        TestDisplayWindow().m_is_recording = m_is_recording;
        TestDisplayWindow().m_show_channel_bar = m_show_channel_bar;
        TestDisplayWindow().m_num_data_points = m_points;
        TestDisplayWindow().m_online_num_data_points = m_online_points;
        TestDisplayWindow().m_num_cursors = m_num_cursors;
        TestDisplayWindow().m_cursor1_point_index = m_cursor1;
        TestDisplayWindow().m_cursor2_point_index = m_cursor2;
        TestDisplayWindow().m_lock_cursor_separation = m_lock;
        TestDisplayWindow().m_block_separator_vector = m_separators;
        TestDisplayWindow().p_mark_vector = m_marks;
        TestDisplayWindow().p_mark_mutex = m_marks_mutex;
        TestDisplayWindow().p_display_settings = m_live_settings;
        TestDisplayWindow().m_show_image_marks = m_image_marks;
        TestDisplayWindow().m_show_media_cursor = m_show_media_cursor;
        TestDisplayWindow().m_buffer_start_index = m_buffer_start;
        TestDisplayWindow().m_online_buffer_size = m_ring_size;
        TestDisplayWindow().m_online_display_points = m_online_display_points;
        TestDisplayWindow().m_auto_offset = m_auto_offset;
        TestDisplayWindow().m_time_offset_points = m_time_offset;
        TestDisplayWindow().m_last_cursor_moved = m_last_moved;
        TestDisplayWindow().m_media_cursor_location = m_media_cursor;
        TestDisplayWindow().m_num_sweeps = m_num_sweeps;
    }

private:
    CDisplaySettings m_settings;
    bool m_is_recording;
    bool m_show_channel_bar;
    int m_points;
    int m_online_points;
    int m_num_cursors;
    long m_cursor1;
    long m_cursor2;
    bool m_lock;
    std::vector<long> m_separators;
    std::vector<CMark>* m_marks;
    std::mutex* m_marks_mutex;
    CDisplaySettings* m_live_settings;
    bool m_image_marks;
    bool m_show_media_cursor;
    int m_buffer_start;
    int m_ring_size;
    int m_online_display_points;
    bool m_auto_offset;
    double m_time_offset;
    int m_last_moved;
    float m_media_cursor;
    int m_num_sweeps;
};

// The frame of a test, host of the test's document for the charts inside it.
class CChartTestFrame : public wxFrame, public CChartDocumentHost
{
public:
    using wxFrame::wxFrame;
};

// Every control of a test stands in one frame, destroyed after the test; the frame hosts
// the fake document.
class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new CChartTestFrame(nullptr, wxID_ANY, "chart test", wxDefaultPosition, wxSize(800, 600));
        m_frame->SetChartDocument(&m_document);
        // A frame of another test may have left the charts in recording mode (its cursors
        // set while the data module said it recorded), the channel bar hidden or the media
        // cursor shown, or the separators of its blocks; a chart test starts from the charts'
        // defaults and draws no separator unless it sets one.
        TestDisplayWindow().m_block_separator_vector.clear();
        TestDisplayWindow().m_is_recording = false;
        TestDisplayWindow().m_show_channel_bar = true;
        TestDisplayWindow().m_show_media_cursor = false;
    }
    void TearDown() override
    {
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    CSharedChartState m_shared;
    CFakeChartDocument m_document;
    CChartTestFrame* m_frame = nullptr;
};

// Counts the events of one type that reach a window (the host) from a control's id.
class CEventCount
{
public:
    CEventCount(wxWindow* host, const wxEventTypeTag<wxCommandEvent>& type, int id)
        : m_host(host), m_type(type), m_id(id)
    {
        m_host->Bind(m_type, &CEventCount::OnEvent, this, m_id);
    }
    ~CEventCount() { m_host->Unbind(m_type, &CEventCount::OnEvent, this, m_id); }
    CEventCount(const CEventCount&) = delete;
    CEventCount& operator=(const CEventCount&) = delete;
    int Count() const { return m_count; }
    // The integer of the last event counted.
    int LastInt() const { return m_last_int; }

private:
    wxWindow* m_host;
    wxEventTypeTag<wxCommandEvent> m_type;
    int m_id;
    void OnEvent(wxCommandEvent& event)
    {
        ++m_count;
        m_last_int = event.GetInt();
        event.Skip();
    }
    int m_count = 0;
    int m_last_int = 0;
};

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The smallest rectangle of the area that holds every pixel the test picks; empty when
// there is none.
template <class Picks> wxRect BoxOfPixels(const wxImage& image, const wxRect& area, Picks picks)
{
    int left = area.GetRight() + 1, right = area.x - 1, top = area.GetBottom() + 1, bottom = area.y - 1;
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x) {
            if (!picks(PixelAt(image, x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left)
        return wxRect();
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The smallest rectangle of the area that holds every pixel unlike the background;
// empty when there is none.
inline wxRect InkBox(const wxImage& image, const wxRect& area, const wxColour& background)
{
    return BoxOfPixels(image, area, [&background](const wxColour& c) { return c != background; });
}

// The runs of rows of the area (first and last row of each) that hold a pixel unlike
// the background; runs closer than the gap (the letters of one upward text) are one.
inline std::vector<std::pair<int, int>> InkRows(const wxImage& image, const wxRect& area, const wxColour& background,
                                                int gap = 4)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        bool ink = false;
        for (int x = area.x; x <= area.GetRight() && !ink; ++x)
            ink = PixelAt(image, x, y) != background;
        if (!ink)
            continue;
        if (!runs.empty() && y - runs.back().second <= gap)
            runs.back().second = y;
        else
            runs.emplace_back(y, y);
    }
    return runs;
}

// A pixel of a black line: cairo's edges of a 1-pixel line may come out grey.
inline bool IsDark(const wxColour& colour)
{
    return colour.Red() < 110 && colour.Green() < 110 && colour.Blue() < 110;
}

// True when the pixel, or one of its neighbours across the line, is dark: a black
// 1-pixel line may land one pixel either side.
inline bool LineNear(const wxImage& image, int x, int y, bool horizontal_line)
{
    for (int d = -1; d <= 1; ++d) {
        const int px = horizontal_line ? x : x + d;
        const int py = horizontal_line ? y + d : y;
        if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() && IsDark(PixelAt(image, px, py)))
            return true;
    }
    return false;
}

// A new client size and its size event, as the toolkit sends it when the window is laid
// out.
inline void SizeChart(CZvoBaseChart& chart, int width, int height)
{
    chart.SetSize(width, height);
    wxSizeEvent event(chart.GetSize(), chart.GetId());
    event.SetEventObject(&chart);
    chart.GetEventHandler()->ProcessEvent(event);
}

// One synthetic mouse event of a chart test: its type, pointer, left button and control
// key.
struct ChartMouse
{
    wxEventType type;
    int x;
    int y;
    bool left_down = false;
    bool control_down = false;
};

// Sends the event through the chart's event table; true when the chart skipped it.
inline bool SendChartMouse(wxWindow& chart, const ChartMouse& mouse)
{
    wxMouseEvent event(mouse.type);
    event.SetEventObject(&chart);
    event.SetId(chart.GetId());
    event.m_x = mouse.x;
    event.m_y = mouse.y;
    event.m_leftDown = mouse.left_down;
    event.SetControlDown(mouse.control_down);
    chart.GetEventHandler()->ProcessEvent(event);
    return event.GetSkipped();
}

// Counts the display channels' data-changed notifications that reach the event loop
// while it lives (those queued before are handled first, uncounted).
class CDataChangedCount : public wxEventFilter
{
public:
    CDataChangedCount()
    {
        wxTheApp->ProcessPendingEvents();
        wxEvtHandler::AddFilter(this);
    }
    ~CDataChangedCount() override { wxEvtHandler::RemoveFilter(this); }
    CDataChangedCount(const CDataChangedCount&) = delete;
    CDataChangedCount& operator=(const CDataChangedCount&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_ZVO_ON_DATA_CHANGED)
            ++m_count;
        return Event_Skip;
    }
    // Handles what is queued, then the count.
    int Processed()
    {
        wxTheApp->ProcessPendingEvents();
        return m_count;
    }

private:
    int m_count = 0;
};

// Keeps a picture for a look by eye: build/tests/pictures/<name>.png.
inline void KeepPicture(const wxImage& image, const std::string& name)
{
    const wxString folder = wxString::FromUTF8(ZVO_TEST_BINARY_DIR) + wxT("/pictures");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    image.SaveFile(folder + wxT("/") + wxString::FromUTF8(name) + wxT(".png"), wxBITMAP_TYPE_PNG);
}

// Hands the events queued on the controls to their parents, as the event loop's next
// pass does.
inline void Deliver(wxWindow&)
{
    wxTheApp->ProcessPendingEvents();
}

} // namespace charttest
