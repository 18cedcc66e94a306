// Records that hold decimal numbers (events, acquisition settings, views, marks), written, read and written again, keep
// their bytes: the reader gives back the double that was written.
#include "CAcquisitionSettings.h"
#include "CEvent.h"
#include "CMainWinChView.h"
#include "CMark.h"
#include "ZvoTestSupport.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Values whose old reading landed one unit in the last place off the written double.
constexpr double TRICKY[] = {2.7, 0.1, 1.0 / 3.0, 86399.99975, 123456.789, 1e15 + 0.5};

std::string EventText(const CEvent& event)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    EXPECT_TRUE(event.WriteEvent(text));
    return zvotest::BytesOf(out);
}

std::string AcquisitionText(CAcquisitionSettings& settings)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(settings.WriteFile(out, TRICKY[3], 5, 7), 0);
    return zvotest::BytesOf(out);
}

std::string ViewText(CMainWinChView& view)
{
    wxMemoryOutputStream out;
    EXPECT_EQ(view.WriteFile(out), 0);
    return zvotest::BytesOf(out);
}

std::string MarkRecordText(const CMark& mark)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    mark.WriteMark(text, 0, 1);
    return zvotest::BytesOf(out);
}

TEST(RecordsRewriteExactly, EventsKeepTheirThresholdsAndValue)
{
    for (double v : TRICKY) {
        SCOPED_TRACE(v);
        CEvent event(1000, 2, 1, v, -v, true, 50);
        event.m_value = v / 7;
        const std::string first = EventText(event);
        CEvent read;
        ASSERT_TRUE(read.ReadEventFromString(wxString::FromUTF8(first.c_str())));
        EXPECT_EQ(read.m_threshold_high, v);
        EXPECT_EQ(EventText(read), first);
    }
}

TEST(RecordsRewriteExactly, AcquisitionSettingsKeepCalibrationsAndTimes)
{
    CAcquisitionSettings settings;
    settings.m_speed = 2000;
    settings.m_stop_time = static_cast<float>(TRICKY[0]);
    settings.m_trigger_high = static_cast<float>(TRICKY[1]);
    settings.m_sweep_delay = static_cast<float>(TRICKY[2]);
    for (size_t i = 0; i < settings.m_ain_calibration.size() && i < std::size(TRICKY); ++i) {
        settings.m_ain_calibration[i].m_slope = TRICKY[i];
        settings.m_ain_calibration[i].m_offset = -TRICKY[i] / 3;
    }
    const std::string first = AcquisitionText(settings);
    CAcquisitionSettings read;
    wxMemoryInputStream in(first.data(), first.size());
    double display_time = 0;
    long cursor1 = 0, cursor2 = 0;
    ASSERT_EQ(read.ReadFile(in, display_time, cursor1, cursor2), 0);
    EXPECT_EQ(display_time, TRICKY[3]);
    EXPECT_EQ(AcquisitionText(read), first);
}

TEST(RecordsRewriteExactly, ViewsKeepTheirDisplayTimeAndLimits)
{
    CMainWinChView view;
    view.m_view_name = wxT("Pressure");
    view.m_view_dspl_time = TRICKY[3];
    view.m_chart_channels.resize(2);
    view.m_chart_channels[0].m_ch_index = 3;
    view.m_chart_channels[1].m_ch_index = 4;
    view.m_chart_channels[0].m_upper_limit = static_cast<float>(TRICKY[0]);
    view.m_chart_channels[1].m_lower_limit = static_cast<float>(-TRICKY[2]);
    const std::string first = ViewText(view);
    CMainWinChView read;
    wxMemoryInputStream in(first.data(), first.size());
    ASSERT_EQ(read.ReadFile(in), 0);
    EXPECT_EQ(read.m_view_dspl_time, TRICKY[3]);
    EXPECT_EQ(ViewText(read), first);
}

TEST(RecordsRewriteExactly, MarksKeepTheirPosition)
{
    for (double v : TRICKY) {
        SCOPED_TRACE(v);
        CMark mark(wxT("stimulus"), 0, 10, -1, true, MARK_ORDINARY);
        mark.SetChYPos(v);
        const std::string first = MarkRecordText(mark);
        wxMemoryInputStream in(first.data(), first.size());
        wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
        CMark read;
        ASSERT_TRUE(read.ReadMark(text.ReadLine(), 0)) << first;
        EXPECT_EQ(MarkRecordText(read), first);
    }
}

} // namespace
