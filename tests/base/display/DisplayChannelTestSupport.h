// Helpers of the display channel tests: the test window at its start values, records,
// filled buffers and a counter of posted data-changed events.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/app.h>
#include <wx/event.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace zvodisplaytest {

// The window of the channels the tests make (TestDisplayWindow) back to a fresh window's values.
inline void ResetSharedState()
{
    // A window that a recording published and no paint applied is taken now, so the next
    // test's first apply sees only its own windows.
    TestDisplayWindow().p_mark_vector = nullptr;
    TestDisplayWindow().p_mark_mutex = nullptr;
    TestDisplayWindow().ApplyPublishedOnlineWindow();
    TestDisplayWindow().m_num_data_points = 0;
    TestDisplayWindow().m_online_num_data_points = 0;
    TestDisplayWindow().m_online_buffer_size = 0;
    TestDisplayWindow().m_online_display_points = 10;
    TestDisplayWindow().m_start_index = 0;
    TestDisplayWindow().m_buffer_start_index = 0;
    TestDisplayWindow().m_num_sweeps = 1;
    TestDisplayWindow().m_current_display_speed = 100.0f;
    TestDisplayWindow().m_block_separator_vector.clear();
    TestDisplayWindow().p_mark_vector = nullptr;
    TestDisplayWindow().p_mark_mutex = nullptr;
    TestDisplayWindow().m_last_block_index = 0;
    TestDisplayWindow().m_time_offset_points = 0;
    TestDisplayWindow().m_cursor1_point_index = 3;
    TestDisplayWindow().m_cursor2_point_index = 6;
    TestDisplayWindow().m_trend_cursor_point_index = 3;
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_last_cursor_moved = -1;
    TestDisplayWindow().m_lock_cursor_separation = false;
    TestDisplayWindow().m_media_cursor_location = 0.5f;
    TestDisplayWindow().m_value_format_str = "%f ";
    TestDisplayWindow().p_display_settings = nullptr;
    TestDisplayWindow().p_awin_fn_struct_vector = nullptr;
}

inline CChannelUnitsSettings MakeUnits(double ymax, double ymin)
{
    CChannelUnitsSettings units;
    units.m_display_max = ymax;
    units.m_display_min = ymin;
    units.m_units = "mV";
    return units;
}

// The channel's display buffer holds exactly these values and the display has as many
// points.
inline void Fill(CDisplayChannel& channel, std::initializer_list<float> values)
{
    channel.ReserveDataSize(static_cast<int>(values.size()), 1);
    for (float v : values)
        channel.AddData(v);
}

// A ring of size values 0, 1, 2, ... (plus the spare values the online buffer keeps),
// bound to the channel with the given window.
inline std::deque<float> Ramp(size_t size)
{
    std::deque<float> ring;
    for (size_t i = 0; i < size; ++i)
        ring.push_back(static_cast<float>(i));
    return ring;
}

// Counts the data-changed events that the event loop processes while it lives; events
// already queued when it is made are processed (and not counted) first.
class DataChangedCounter : public wxEventFilter
{
public:
    DataChangedCounter()
    {
        Flush();
        wxEvtHandler::AddFilter(this);
    }
    ~DataChangedCounter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_ZVO_ON_DATA_CHANGED)
            ++m_count;
        return Event_Skip;
    }
    // The count so far, without processing what is queued.
    int Seen() const { return m_count; }
    // Processes what is queued and returns the count so far.
    int Processed()
    {
        Flush();
        return m_count;
    }

private:
    static void Flush()
    {
        if (wxAppConsole::GetInstance())
            wxAppConsole::GetInstance()->ProcessPendingEvents();
    }
    int m_count = 0;
};

// Starts every display test from the program's start state.
class DisplayChannelTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
};

}  // namespace zvodisplaytest
