// The main chart panel: the stack it builds for a view, the strips it keeps, hides and
// detaches, its sash drags, points, image, and the news it passes on to every strip.
#include "../frame/FrameTestSupport.h"
#include "../windows/ScreenParts.h"
#include "ChannelStripTestSupport.h"

#include "CAcquisitionSettings.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "Dspl_Channel_info.h"
#include "PlurimondApp.h"
#include "StoredColumnsAhead.h"
#include "CzvoChGraph.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/laywin.h>
#include <wx/region.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The document belongs to the application and outlives each test, so this fixture keeps a copy of
// its views and the current index and puts them back at the end. Tests change the view through
// AddView and then call ChangeView on the panel themselves.
class MainChartPanel : public zvotest::StripFixture
{
protected:
    void SetUp() override
    {
        // Must come first: the frame resized below is set up by the base class.
        StripFixture::SetUp();
        m_doc = wxGetApp().GetDocument();
        m_saved_views = m_doc->MainWindowViews();
        m_saved_current = m_doc->CurrentViewIndex();
        // One empty view, so that the document does not build one from its channels.
        m_doc->MainWindowViews().assign(1, CMainWinChView());
        m_doc->SetCurrentViewIndex(0);
        m_frame->SetClientSize(900, 600);
    }
    void TearDown() override
    {
        StripFixture::TearDown();
        m_doc->MainWindowViews() = m_saved_views;
        m_doc->SetCurrentViewIndex(m_saved_current);
    }

    // A view of n entries over channels of its own, made current.
    CMainWinChView& AddView(int n)
    {
        CMainWinChView view;
        for (int i = 0; i < n; ++i) {
            // The name counts on over all channels made so far, so two views in one test don't
            // share names.
            CDisplayChannel& channel =
                AddChannel(i, 0, wxString::Format(wxT("A%d"), static_cast<int>(m_channels.size()) + 1), 50);
            // Restarts at 0 for each view, so channels of different views can have the same mapped
            // index.
            channel.m_mapped_index = i;
            Dspl_Channel_info entry(i);
            entry.m_p_dspl_channel = &channel;
            view.m_chart_channels.push_back(entry);
        }
        // The views are held in a vector, and adding one can move the others: a reference returned
        // by an earlier AddView must not be used after the next call.
        m_doc->MainWindowViews().push_back(view);
        // Changes the document only; panels show the new view after their next ChangeView.
        m_doc->SetCurrentViewIndex(static_cast<int>(m_doc->MainWindowViews().size()) - 1);
        return m_doc->MainWindowViews().back();
    }

    CMainChartPanel* NewPanel(int host = 0)
    {
        CMainChartPanel* panel =
            new CMainChartPanel(host, wxGetApp().GetDocument(), m_panel, CMainChartPanel::ID_MAIN_RECORDING_PANEL,
                                wxDefaultPosition, wxSize(880, 500), wxTAB_TRAVERSAL | wxWANTS_CHARS);
        m_sizer->Add(panel, 1, wxEXPAND);
        // Gives the panel its real size now, since the tests compute expected heights from its
        // client size.
        m_panel->Layout();
        return panel;
    }

    // Hidden strips are skipped, so the result can be shorter than GetNumChannels(), and its
    // indexes match strip numbers only while the shown strips come first.
    std::vector<int> ShownHeights(CMainChartPanel& panel) const
    {
        std::vector<int> heights;
        for (int i = 0; i < panel.GetNumChannels(); ++i)
            if (panel.GetSashWindow(i)->IsShown())
                heights.push_back(panel.GetSashWindow(i)->GetSize().GetHeight());
        return heights;
    }

    CPlxDocument* m_doc = nullptr;
    std::vector<CMainWinChView> m_saved_views;
    int m_saved_current = 0;
};

} // namespace

TEST_F(MainChartPanel, ViewsOfTenThenFourEntries)
{
    CMainChartPanel* panel = NewPanel();
    EXPECT_EQ(panel->GetNumChannels(), 0);
    AddView(10);
    panel->ChangeView();
    ASSERT_EQ(panel->GetNumChannels(), 10);
    const int height = panel->GetClientSize().GetHeight();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // The chart ids start 256 below the sash ids (13442 + 256 = 13698), so with at most 256
        // strips the two ranges can't meet.
        EXPECT_EQ(panel->GetChannelChart(i)->GetId(), 13442 + i);
        EXPECT_EQ(panel->GetSashWindow(i)->GetId(), 13698 + i);
        EXPECT_EQ(panel->GetChannelChart(i)->GetParent(), panel->GetSashWindow(i));
        EXPECT_EQ(panel->GetChannelChart(i)->m_p_display_channel, m_channels[static_cast<size_t>(i)].get());
        // A sash is dragged against the strips below it, so the last strip shows none.
        EXPECT_EQ(panel->GetSashWindow(i)->GetSashVisible(wxSASH_BOTTOM), i < 9);
        // Ten strips of 23 pixels take 230 off the height; the rest is shared equally, and the
        // division drops the fraction.
        EXPECT_EQ(panel->GetChannelHeight(i), (height - 230) / 10 + 23);
    }

    CMainWinChView& four = AddView(4);
    // Set before ChangeView, which turns the weights into heights.
    four.m_chart_channels[2].m_height_weight = 0;
    panel->ChangeView();
    // Strips aren't destroyed when a view needs fewer. The six left over are hidden and lose their
    // channel, so they can't show data of the old view.
    EXPECT_EQ(panel->GetNumChannels(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel->GetSashWindow(i)->IsShown(), i < 4);
        if (i >= 4)
            EXPECT_EQ(panel->GetChannelChart(i)->m_p_display_channel, nullptr);
    }
    // The first view made channels 0 to 9, so the fourth entry of this view is channel 13.
    EXPECT_EQ(panel->GetChannelChart(3)->m_p_display_channel, m_channels[13].get());
    EXPECT_FALSE(panel->GetSashWindow(3)->GetSashVisible(wxSASH_BOTTOM));
    EXPECT_TRUE(panel->GetSashWindow(2)->GetSashVisible(wxSASH_BOTTOM));
    const int spare = height - 4 * 23;
    // Calculated in float and then cut, as the layout does it: three of the four weights are 1, so
    // each normal strip gets a third of the spare room.
    const int normal = static_cast<int>(1.0f / 3.0f * static_cast<float>(spare) + 23.0f);
    EXPECT_EQ(ShownHeights(*panel), (std::vector<int>{normal, normal, 23, normal}));
    EXPECT_EQ(panel->GetSashWindow(3)->GetPosition().y, 2 * normal + 23);

    // Reset brings the minimised strip back to the normal size.
    panel->OnChSizeReset();
    EXPECT_EQ(m_doc->GetCurrentView().m_chart_channels[2].m_height_weight, 1.0f);
    // With all four weights at 1 again, the spare room is divided by four.
    EXPECT_EQ(panel->GetSashWindow(2)->GetSize().GetHeight(), spare / 4 + 23);
}

TEST_F(MainChartPanel, EmptyViewAndTooManyEntries)
{
    CMainChartPanel* panel = NewPanel();
    AddView(3);
    panel->ChangeView();
    AddView(0);
    panel->ChangeView();
    EXPECT_TRUE(ShownHeights(*panel).empty());
    // Not -1, so that the check below proves the call wrote it although no strip was hit.
    int channel = 5;
    double fraction = 0;
    EXPECT_EQ(panel->GetChannelAtPoint(wxPoint(10, 100), channel, fraction), 41);
    EXPECT_EQ(channel, -1);

    // 300 entries: 256 strips, the rest not shown, and no endless ChangeView and ResizeChannels.
    CMainWinChView& many = AddView(0);
    for (int i = 0; i < 300; ++i) {
        // All 300 entries share the three channels made for the first view; several strips can
        // show one channel.
        Dspl_Channel_info entry(i % 3);
        entry.m_p_dspl_channel = m_channels[static_cast<size_t>(i % 3)].get();
        many.m_chart_channels.push_back(entry);
    }
    panel->ChangeView();
    EXPECT_EQ(panel->GetNumChannels(), 256);
    EXPECT_EQ(ShownHeights(*panel).size(), 256u);
    // Called directly as well, since ChangeView and ResizeChannels work together and each must
    // come to an end when there are more entries than strips.
    panel->ResizeChannels();
    // Strip 255 is the last one shown, so it has no sash although 44 entries follow it in the
    // view.
    EXPECT_FALSE(panel->GetSashWindow(255)->GetSashVisible(wxSASH_BOTTOM));
}

TEST_F(MainChartPanel, TraceLinesOfChangeViewAndFileChanged)
{
    CMainChartPanel* panel = NewPanel();
    AddView(2);
    // Opened after the view is made, so that it holds the lines of the two calls below and nothing
    // earlier.
    zvotest::TraceFile trace(wxFileName::CreateTempFileName(wxT("panel_trace")));
    panel->ChangeView();
    panel->OnFileChanged();
    // The whole text is compared, which fixes the order too: the cursors are handled before the
    // strips are resized.
    EXPECT_EQ(trace.Text(), "CMainChartPanel::ChangeView() entered \n"
                            "CMainChartPanel::ChangeView():p_current_view1 \n"
                            "CMainChartPanel::ChangeView():p_current_view2 \n"
                            "CMainChartPanel::ChangeView():OnCursorsChange \n"
                            "CMainChartPanel::ChangeView():ResizeChannels \n"
                            "CMainChartPanel::ChangeView(): Exit \n"
                            "CMainChartPanel::OnFileChanged enter\tOFC exited\n");
    wxRemoveFile(log_filename);
}

TEST_F(MainChartPanel, NewsReachHiddenStripsToo)
{
    CMainChartPanel* panel = NewPanel();
    AddView(6);
    panel->ChangeView();
    // The second view hides four of the six strips. They may be shown again by a later view, so
    // they too must know whether a recording runs.
    AddView(2);
    panel->ChangeView();
    panel->OnRecordingStarted();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(panel->GetChannelChart(i)->m_recording) << i;
    panel->OnRecordingStopped();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(panel->GetChannelChart(i)->m_recording) << i;
}

TEST_F(MainChartPanel, ChannelBarTurnsOverAndBack)
{
    CMainChartPanel* panel = NewPanel();
    // -1 means turn over. On a panel without strips it reports the bar as shown; with strips, as
    // below, it returns the opposite of the state before.
    EXPECT_TRUE(panel->OnShowChannelBar(-1));
    EXPECT_TRUE(panel->IsChannelBarShown());
    AddView(3);
    panel->ChangeView();
    // The flag is shared by all strips and may have been changed earlier, so the test works from
    // the state it finds.
    const bool first = panel->IsChannelBarShown();
    EXPECT_EQ(panel->OnShowChannelBar(-1), !first);
    EXPECT_EQ(panel->GetChannelChart(2)->m_channel_bar->IsShown(), !first);
    EXPECT_EQ(panel->OnShowChannelBar(-1), first);
    EXPECT_EQ(panel->IsChannelBarShown(), first);
    // Values other than -1 set the state directly: 0 hides the bar and 2 shows it, whatever it was
    // before.
    EXPECT_FALSE(panel->OnShowChannelBar(0));
    EXPECT_TRUE(panel->OnShowChannelBar(2));
}

TEST_F(MainChartPanel, KeyboardMenuOnlyForShownStrips)
{
    CMainChartPanel* panel = NewPanel();
    AddView(3);
    panel->ChangeView();
    zvotest::MenuAnswer menus;
    menus.picks = {0, 0, 0, 0};
    // Strips are counted from 1 here, so with three shown 0, 4 and -1 are outside the range, and 3
    // means the strip at index 2.
    panel->OnKeyboardChMenu(0);
    panel->OnKeyboardChMenu(4);
    panel->OnKeyboardChMenu(-1);
    EXPECT_TRUE(menus.menus.empty());
    panel->OnKeyboardChMenu(3);
    ASSERT_EQ(menus.menus.size(), 1u);
    EXPECT_EQ(menus.menus[0].window, panel->GetChannelChart(2));
}

TEST_F(MainChartPanel, SashDragsBecomeWeights)
{
    CMainChartPanel* panel = NewPanel();
    AddView(3);
    panel->ChangeView();
    const int height = panel->GetClientSize().GetHeight();
    const int before = panel->GetSashWindow(0)->GetSize().GetHeight();
    // Sends the panel the event that a finished drag makes. The id tells which sash was moved, and
    // the height of the rectangle is the height wanted for the strip above it.
    const auto drag = [&](int id, int dragged, wxSashDragStatus status) {
        wxSashEvent event(id, wxSASH_BOTTOM);
        event.SetEventObject(panel);
        event.SetDragRect(wxRect(0, 0, 880, dragged));
        event.SetDragStatus(status);
        panel->GetEventHandler()->ProcessEvent(event);
    };
    drag(13698, before + 40, wxSASH_STATUS_OK);
    std::vector<int> heights = ShownHeights(*panel);
    // One pixel of tolerance: the heights are stored as weights and laid out again from them, with
    // fractions dropped.
    EXPECT_NEAR(heights[0], before + 40, 1);
    EXPECT_NEAR(heights[1], before - 40, 1);
    EXPECT_NEAR(heights[2], before, 1);
    // Out of range: the strip keeps 23 pixels, strip 1 takes the rest.
    drag(13698, 300, wxSASH_STATUS_OUT_OF_RANGE);
    heights = ShownHeights(*panel);
    EXPECT_EQ(heights[0], 23);
    EXPECT_NEAR(heights[1], height - 23 - before, 1);
    const std::vector<float> weights = {m_doc->GetCurrentView().m_chart_channels[0].m_height_weight,
                                        m_doc->GetCurrentView().m_chart_channels[1].m_height_weight,
                                        m_doc->GetCurrentView().m_chart_channels[2].m_height_weight};
    // A strip at 23 pixels has no share of the spare room, so its weight is exactly 0.
    EXPECT_EQ(weights[0], 0.0f);
    // The last sash and a foreign id change no weight.
    drag(13700, 50, wxSASH_STATUS_OK);
    drag(13953, 50, wxSASH_STATUS_OK);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(m_doc->GetCurrentView().m_chart_channels[k].m_height_weight, weights[k]);
}

TEST_F(MainChartPanel, PointToChannel)
{
    CMainChartPanel* panel = NewPanel();
    AddView(2);
    // Neither value equals the strip's position, so the results show that the mapped index is
    // returned and not the strip number.
    m_channels[0]->m_mapped_index = 5;
    m_channels[1]->m_mapped_index = 66;
    panel->ChangeView();
    const wxRect second = panel->GetSashWindow(1)->GetRect();
    int channel = 0;
    double fraction = -1;
    // A point in the top 22 pixels hits no strip: the result is 41 and the channel -1.
    EXPECT_EQ(panel->GetChannelAtPoint(wxPoint(100, 10), channel, fraction), 41);
    EXPECT_EQ(channel, -1);
    // Below the top of the second sash window, yet still the first strip, because strips are hit
    // 22 pixels further down than they lie. The fraction is past the middle of the trace.
    EXPECT_EQ(panel->GetChannelAtPoint(wxPoint(100, second.y + 10), channel, fraction), 0);
    EXPECT_EQ(channel, 5);
    EXPECT_GT(fraction, 0.5);
    EXPECT_EQ(panel->GetChannelAtPoint(wxPoint(100, second.y + 30), channel, fraction), 0);
    EXPECT_EQ(channel, 66);
    const CChannelChart* strip = panel->GetChannelChart(1);
    // The chart lies in the strip and the strip in its sash window, so the three offsets add up to
    // its place in the panel.
    const int top = second.y + strip->GetPosition().y + strip->m_chart->GetPosition().y;
    const int y = top + strip->m_chart->GetSize().GetHeight() / 2;
    ASSERT_EQ(panel->GetChannelAtPoint(wxPoint(100, y), channel, fraction), 0);
    // The middle falls on a whole pixel, so the fraction may be off by one pixel's share of the
    // height.
    EXPECT_NEAR(fraction, 0.5, 1.0 / strip->m_chart->GetSize().GetHeight());
}

TEST_F(MainChartPanel, ScreenBitmapHoldsEachStripsImage)
{
    CMainChartPanel* panel = NewPanel();
    AddView(3);
    panel->ChangeView();
    panel->UpdateOfflineGraphData();
    // Paints at once what is waiting, so that the strips' pictures are current before they are
    // copied.
    m_frame->Update();
    const wxImage screen = panel->GetScreenBitmap().ConvertToImage();
    // Must hold before the loops, which read the panel's image at each strip's offset.
    ASSERT_EQ(screen.GetSize(), panel->GetClientSize());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const wxImage strip = panel->GetChannelChart(i)->CopyToBitmap().ConvertToImage();
        const wxPoint at = panel->GetSashWindow(i)->GetPosition();
        // Counted and checked once per strip, so that a shifted picture gives one failure and not
        // thousands.
        int differing = 0;
        for (int y = 0; y < strip.GetHeight(); ++y)
            for (int x = 0; x < strip.GetWidth(); ++x)
                if (screen.GetRed(at.x + x, at.y + y) != strip.GetRed(x, y) ||
                    screen.GetGreen(at.x + x, at.y + y) != strip.GetGreen(x, y) ||
                    screen.GetBlue(at.x + x, at.y + y) != strip.GetBlue(x, y))
                    ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(MainChartPanel, RebuiltChannelsAreAttachedBeforeThePaint)
{
    // The document's own channels in its default view.
    CAcquisitionSettings& settings = m_doc->GetAcquisitionSettings();
    // A full copy, because the settings belong to the shared document and are put back at the end.
    const CAcquisitionSettings saved(settings);
    if (settings.m_ain_calibration.size() < 4)
        settings.m_ain_calibration.resize(4);
    // The data module rebuilds its channels first; then the document brings itself up to date with
    // them.
    m_doc->DataModule().OnAcquisitionSettingsChanged(false);
    m_doc->OnAcquisitionSettingsChanged();
    m_doc->SetCurrentViewIndex(0);
    const int entries = static_cast<int>(m_doc->GetCurrentView().m_chart_channels.size());
    ASSERT_GE(entries, 1);
    CMainChartPanel* panel = NewPanel();
    panel->ChangeView();
    ASSERT_EQ(panel->GetNumChannels(), entries);
    // Looks each channel up again by its index when called. A rebuild replaces the channel
    // objects, so pointers kept from before it would prove nothing.
    const auto expect_linked = [&] {
        for (int i = 0; i < entries; ++i) {
            const int index = m_doc->GetCurrentView().m_chart_channels[static_cast<size_t>(i)].m_ch_index;
            EXPECT_EQ(panel->GetChannelChart(i)->m_p_display_channel,
                      m_doc->DataModule().FindDsplChannelByMappedIndex(index))
                << i;
        }
    };
    expect_linked();

    zvotest::TraceFile trace(wxFileName::CreateTempFileName(wxT("panel_rebuild")));
    // A settings change rebuilds the channels; the view still holds the old links.
    m_doc->DataModule().OnAcquisitionSettingsChanged(false);
    EXPECT_FALSE(trace.Holds("ChangeView() entered"));
    // Asks for a paint without doing it; the panel notices the rebuilt channels when the event
    // arrives.
    panel->Refresh();
    // A paint may need more than one round of events, so up to five are run, ending as soon as the
    // trace shows ChangeView.
    for (int k = 0; k < 5 && !trace.Holds("ChangeView() entered"); ++k)
        wxYield();
    EXPECT_TRUE(trace.Holds("ChangeView() entered"));
    expect_linked();
    wxRemoveFile(log_filename);
    // Putting the settings back isn't enough: both calls are needed again so that the channels and
    // views fit them for later tests.
    settings = saved;
    m_doc->DataModule().OnAcquisitionSettingsChanged(false);
    m_doc->OnAcquisitionSettingsChanged();
}

namespace {

// Noise on a slow wave, different for each channel and each window shown.
void FillWindow(CDisplayChannel& channel, int points, int window, int seed)
{
    channel.BeginRefill(points, 1);
    // The start value depends on the channel and the window alone, so a picture can be made again
    // exactly. Unsigned arithmetic wraps by definition, so large products do no harm.
    uint32_t x = static_cast<uint32_t>(seed * 7919 + window * 104729 + 1);
    for (int i = 0; i < points; ++i) {
        x = x * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly. Divided by 2^24 they give 0 up to
        // just under 1, so the noise lies from -0.5 up to just under 0.5.
        const float noise = static_cast<float>(x >> 8) / static_cast<float>(1u << 24) - 0.5f;
        // The wave counts samples across windows, so window 1 carries on where window 0 ended. Its
        // height of 6 plus 1.5 of noise keeps values within 7.5 of zero.
        channel.AddData(6.0f * std::sin(0.002f * static_cast<float>(i + window * points) + static_cast<float>(seed)) +
                        3.0f * noise);
    }
    channel.EndRefill();
}

std::vector<wxImage> StripImages(CMainChartPanel& panel)
{
    std::vector<wxImage> images;
    for (int i = 0; i < panel.GetNumChannels(); ++i)
        images.push_back(panel.GetChannelChart(i)->CopyToBitmap().ConvertToImage());
    return images;
}

} // namespace

// The panel reads its strips' new values together, on several cores, before they paint:
// after each step every strip shows what it shows when it reads and paints alone.
TEST_F(MainChartPanel, StripsReadTogetherPaintAsEachAlone)
{
    // The display window is shared by the whole program, so its number of points is put back at
    // the end.
    const int saved_points = TestDisplayWindow().m_num_data_points;
    const int points = 20000;
    TestDisplayWindow().m_num_data_points = points;
    m_frame->SetClientSize(900, 700);
    // Two panels with fixed places and sizes, outside the sizer, so that their strips get equal
    // heights and their pictures can be compared byte by byte.
    const auto panel_at = [this](int y) {
        return new CMainChartPanel(0, wxGetApp().GetDocument(), m_panel, CMainChartPanel::ID_MAIN_RECORDING_PANEL,
                                   wxPoint(0, y), wxSize(880, 320), wxTAB_TRAVERSAL | wxWANTS_CHARS);
    };
    CMainChartPanel* together = panel_at(0);
    CMainChartPanel* alone = panel_at(330);
    CMainWinChView& view = AddView(5);
    const auto show_window = [&](int window) {
        for (size_t k = 0; k < view.m_chart_channels.size(); ++k)
            FillWindow(*view.m_chart_channels[k].m_p_dspl_channel, points, window, static_cast<int>(k));
    };
    // Feeds one panel as a whole and the other strip by strip. Both show the same channels, so any
    // difference comes from reading them together.
    const auto compare = [&](const char* step) {
        SCOPED_TRACE(step);
        together->UpdateOfflineGraphData();
        for (int i = 0; i < alone->GetNumChannels(); ++i)
            alone->GetChannelChart(i)->UpdateOfflineGraphData();
        m_frame->Update();
        const std::vector<wxImage> expected = StripImages(*alone);
        const std::vector<wxImage> seen = StripImages(*together);
        // A failed ASSERT inside a lambda leaves just the lambda; the steps after it still run.
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            ASSERT_EQ(seen[i].GetSize(), expected[i].GetSize()) << i;
            // wxImage keeps three bytes for each pixel. The sizes were found equal just before, so
            // the length fits both buffers.
            EXPECT_EQ(0, memcmp(seen[i].GetData(), expected[i].GetData(),
                                static_cast<size_t>(seen[i].GetWidth()) * seen[i].GetHeight() * 3))
                << "strip " << i;
        }
    };
    show_window(0);
    together->ChangeView();
    alone->ChangeView();
    compare("a new file");
    show_window(1);
    compare("a scroll by one window");
    together->SetSize(640, 300);
    alone->SetSize(640, 300);
    compare("a new size");
    // The channel is shared by both panels, so one change reaches both.
    view.m_chart_channels[2].m_p_dspl_channel->m_y_span = 4;
    compare("a new scale");
    TestDisplayWindow().m_num_data_points = saved_points;
}

// While the other threads read, the GUI thread is handed each chart once as soon as it is
// done, those without stored traces too: the strips it paints meanwhile are its own.
TEST_F(MainChartPanel, EachStripIsHandedOnOnceOnTheGuiThreadWhenItsValuesAreRead)
{
    const int saved_points = TestDisplayWindow().m_num_data_points;
    const int points = 40000;
    TestDisplayWindow().m_num_data_points = points;
    m_frame->SetClientSize(900, 700);
    auto* panel = new CMainChartPanel(0, wxGetApp().GetDocument(), m_panel, CMainChartPanel::ID_MAIN_RECORDING_PANEL,
                                      wxPoint(0, 0), wxSize(880, 600), wxTAB_TRAVERSAL | wxWANTS_CHARS);
    CMainWinChView& view = AddView(7);
    for (size_t k = 0; k < view.m_chart_channels.size(); ++k)
        FillWindow(*view.m_chart_channels[k].m_p_dspl_channel, points, 0, static_cast<int>(k));
    panel->ChangeView();
    m_frame->Update();
    // The strips' charts with a place without one among them.
    std::vector<CzvoChGraph*> charts;
    // The cast gives null for a chart of another kind, which the call below has to accept just
    // like the null put in next.
    for (int i = 0; i < panel->GetNumChannels(); ++i)
        charts.push_back(dynamic_cast<CzvoChGraph*>(panel->GetChannelChart(i)->m_chart));
    // Seven strips and this null make the eight places required below.
    charts.insert(charts.begin() + 3, nullptr);
    ASSERT_GE(charts.size(), 8u);
    const std::thread::id gui = std::this_thread::get_id();
    for (int window = 1; window <= 3; ++window) {
        SCOPED_TRACE(window);
        for (size_t k = 0; k < view.m_chart_channels.size(); ++k)
            FillWindow(*view.m_chart_channels[k].m_p_dspl_channel, points, window, static_cast<int>(k));
        // Fresh counters for each window, so a place handed on twice in one round can't hide one
        // left out in another.
        std::vector<int> handed(charts.size(), 0);
        bool elsewhere = false;
        // Runs once a chart's values are read. It must run on the GUI thread, because painting a
        // strip is allowed there alone.
        zvochart::PrepareStoredColumns(charts, [&](size_t k) {
            elsewhere = elsewhere || std::this_thread::get_id() != gui;
            if (k < handed.size())
                ++handed[k];
        });
        EXPECT_FALSE(elsewhere);
        // Exactly 1 at each place, the null at index 3 included: a 0 would be a strip left out, a
        // 2 one painted twice.
        EXPECT_EQ(handed, std::vector<int>(charts.size(), 1));
    }
    TestDisplayWindow().m_num_data_points = saved_points;
}

// The panel puts its strips' charts on the screen itself, each straight from its kept
// picture (only the columns that changed sent; after a live pass the kept copy on the
// display's side is shown from further on): after every kind of step its strips look as those of a second
// panel over the same channels look after a repaint of the whole panel by the toolkit,
// every picture drawn anew.
TEST_F(MainChartPanel, ItsPassesShowWhatARepaintOfTheWholePanelShows)
{
    const int saved_points = TestDisplayWindow().m_num_data_points;
    const int points = 20000;
    TestDisplayWindow().m_num_data_points = points;
    // Makes room for a parent of this test's own that holds the two panels.
    m_panel->Hide();
    wxPanel* both = new wxPanel(m_frame);
    auto* column = new wxBoxSizer(wxVERTICAL);
    both->SetSizer(column);
    const auto new_panel = [&] {
        auto* panel = new CMainChartPanel(0, m_doc, both, CMainChartPanel::ID_MAIN_RECORDING_PANEL, wxDefaultPosition,
                                          wxSize(880, 290), wxTAB_TRAVERSAL | wxWANTS_CHARS);
        // Both panels have proportion 1, so the sizer gives them equal heights.
        column->Add(panel, 1, wxEXPAND);
        return panel;
    };
    // The first panel is the one examined; the second is repainted in full after each step and
    // serves as the reference.
    CMainChartPanel* panel = new_panel();
    CMainChartPanel* reference = new_panel();
    zvotest::ScreenParts screen(m_frame, both);
    // One row under the panels for the screen's marker: both panels of one height.
    m_frame->SetClientSize(900, 621);
    CMainWinChView& view = AddView(3);
    const auto show_window = [&](int window) {
        for (size_t k = 0; k < view.m_chart_channels.size(); ++k)
            FillWindow(*view.m_chart_channels[k].m_p_dspl_channel, points, window, static_cast<int>(k));
    };
    // Live: a window of the points over a ring of 1.2 times as many, moved on by a pass's
    // samples, or by more than the ring holds when the writer lapped it.
    const int ring_size = points * 6 / 5;
    std::vector<std::deque<float>> rings(view.m_chart_channels.size());
    for (size_t k = 0; k < rings.size(); ++k)
        for (int p = 0; p < ring_size; ++p)
            rings[k].push_back(5.0f * std::cos(0.0007f * static_cast<float>(p) + static_cast<float>(k)) +
                               static_cast<float>((p * 37 + static_cast<int>(k) * 11) % 23) / 8.0f);
    // Starts at 24000 - 10000 = 14000, and the first live step moves it to 15667. It counts on
    // without wrapping at the ring's size.
    int live_start = ring_size - points / 2;
    const auto advance = [&](int samples) {
        live_start += samples;
        // A new window takes two calls: publishing hands it over, and applying it makes it the one
        // the charts read.
        TestDisplayWindow().PublishOnlineWindow(live_start, points, live_start);
        TestDisplayWindow().ApplyPublishedOnlineWindow();
    };
    const auto start_recording = [&] {
        // The channels get the addresses of these deques, so the vector must not change from here
        // until they are detached at the end.
        for (size_t k = 0; k < rings.size(); ++k)
            view.m_chart_channels[k].m_p_dspl_channel->SetOnlineData(&rings[k], points, ring_size, nullptr);
        TestDisplayWindow().SetNumPoints(points, points);
        panel->OnRecordingStarted();
        reference->OnRecordingStarted();
    };
    const auto places = [&] { return std::vector<wxRect>{panel->GetRect(), reference->GetRect()}; };
    // The shown charts' places in the panel.
    const auto chart_places = [&] {
        // Asked for anew after each pass, since steps change the size of the panels and the number
        // of strips. Strips without a channel are left out here and in screen_now alike, so the
        // two lists match index by index.
        std::vector<wxRect> charts;
        for (int i = 0; i < panel->GetNumChannels(); ++i) {
            const CChannelChart* strip = panel->GetChannelChart(i);
            if (strip->m_p_display_channel)
                charts.emplace_back(panel->ScreenToClient(strip->m_chart->GetScreenPosition()),
                                    strip->m_chart->GetClientSize());
        }
        return charts;
    };
    // The screen at the shown charts as it is now, read back from each chart's own window
    // without letting the toolkit paint first (read through the panel, a chart that is a
    // window of its own on the display could show the panel's last picture).
    const auto screen_now = [&] {
        std::vector<wxImage> parts;
        for (int i = 0; i < panel->GetNumChannels(); ++i) {
            const CChannelChart* strip = panel->GetChannelChart(i);
            if (!strip->m_p_display_channel)
                continue;
            const wxSize size = strip->m_chart->GetClientSize();
            wxClientDC client(strip->m_chart);
            wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
            wxMemoryDC memory(bitmap);
            memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &client, 0, 0);
            // A bitmap must be taken out of its memory DC before its content is used elsewhere.
            memory.SelectObject(wxNullBitmap);
            parts.push_back(bitmap.ConvertToImage());
        }
        return parts;
    };
    // The pixels of a chart's picture that differ from the panel's at its place, but for
    // the corners that its frame rounds (the toolkit paints those).
    const auto differing_outside_corners = [](const wxImage& part, const wxImage& whole, const wxRect& at) {
        const int c = 8;
        int differing = 0;
        for (int y = 0; y < part.GetHeight(); ++y)
            for (int x = 0; x < part.GetWidth(); ++x) {
                // Skips a pixel only if it is near a side and also near the top or bottom: four
                // squares of 8 by 8, not the whole border.
                if ((x < c || x >= part.GetWidth() - c) && (y < c || y >= part.GetHeight() - c))
                    continue;
                const int px = at.x + x;
                const int py = at.y + y;
                if (part.GetRed(x, y) != whole.GetRed(px, py) || part.GetGreen(x, y) != whole.GetGreen(px, py) ||
                    part.GetBlue(x, y) != whole.GetBlue(px, py))
                    ++differing;
            }
        return differing;
    };
    const auto same = [](const wxImage& a, const wxImage& b) {
        return zvotest::ScreenParts::Same(std::vector<wxImage>{a}, std::vector<wxImage>{b});
    };

    // One row of the step table. change alters the shared state once, while pass is called for
    // each panel, so that both go through the same kind of update.
    struct Step
    {
        const char* name;
        // The change, settled before the panels' passes.
        std::function<void()> change;
        std::function<void(CMainChartPanel&)> pass;
        // The passes it makes of the first panel.
        int passes = 1;
    };
    const auto offline = [](CMainChartPanel& p) { p.UpdateOfflineGraphData(); };
    const auto live = [](CMainChartPanel& p) { p.UpdateOnlineGraphData(); };
    // The steps build on each other: each starts from the state the one before left, so their
    // order can't be changed freely. The recording starts after a channel has gone, for example.
    const std::vector<Step> steps = {
        {"a new file",
         [&] {
             show_window(0);
             panel->ChangeView();
             reference->ChangeView();
         },
         offline},
        {"a scroll by one window", [&] { show_window(1); }, offline},
        {"the cursors moved", [&] { TestDisplayWindow().SetBothCursorsPointIndex(points / 5, points / 2, false); },
         [](CMainChartPanel& p) { p.OnCursorsChange(); }},
        // Only the columns of the cursors' old and new places change.
        {"the cursors moved again",
         [&] { TestDisplayWindow().SetBothCursorsPointIndex(points * 3 / 4, points / 3, false); },
         [](CMainChartPanel& p) { p.OnCursorsChange(); }},
        {"the cursors moved to the edges", [&] { TestDisplayWindow().SetBothCursorsPointIndex(0, points - 1, false); },
         [](CMainChartPanel& p) { p.OnCursorsChange(); }},
        {"the cursors back inside",
         [&] { TestDisplayWindow().SetBothCursorsPointIndex(points / 7, points / 9, false); },
         [](CMainChartPanel& p) { p.OnCursorsChange(); }},
        {"a new size", [&] { m_frame->SetClientSize(760, 581); }, offline},
        {"a new scale", [&] { view.m_chart_channels[1].m_p_dspl_channel->m_y_span = 4; }, offline},
        {"a channel hidden",
         [&] {
             view.m_chart_channels.erase(view.m_chart_channels.begin() + 1);
             // The ring goes with its entry so that index k still means the same channel in both.
             // This is possible here because the channels haven't been given the rings' addresses
             // yet.
             rings.erase(rings.begin() + 1);
             panel->ChangeView();
             reference->ChangeView();
         },
         offline},
        {"the recording started",
         [&] {
             start_recording();
             advance(1667);
         },
         live},
        {"a live pass", [&] { advance(1667); }, live},
        {"another live pass", [&] { advance(977); }, live},
        // The kept copies turn once round their rings, each pass sending only the new
        // columns (the reference is drawn anew at the last window alone).
        {"passes once round the kept copies", [&] { advance(1667); },
         [&](CMainChartPanel& p) {
             // For the reference the condition is false at once, so it makes the single pass after
             // the loop. The first panel makes 15 passes here and that one: the 16 given below.
             // The 15 moves of 1667 add up to 25005 samples, more than the ring holds.
             for (int k = 0; &p == panel && k < 15; ++k) {
                 p.UpdateOnlineGraphData();
                 advance(1667);
             }
             p.UpdateOnlineGraphData();
         },
         16},
        {"a live pass with a lapped ring", [&] { advance(ring_size + 1234); }, live},
        {"a live pass after it", [&] { advance(1667); }, live},
    };
    std::vector<wxImage> before = screen.Capture(places());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The result isn't needed; capturing lets the toolkit finish the paints the change caused,
        // so that they don't mix with the pass.
        screen.Capture(places());
        // A running count, so the pass is measured by the difference. With the two strips left
        // after the hidden channel, the 16 passes must add 32.
        const int64_t put = panel->StripsPutOnScreen();
        step.pass(*panel);
        const std::vector<wxRect> charts = chart_places();
        // Taken straight after the pass, before the reference is touched or the toolkit can paint
        // over what the pass drew.
        const std::vector<wxImage> drawn = screen_now();
        // The reference: the same pass, then every strip's picture drawn anew and the whole
        // panel repainted by the toolkit.
        step.pass(*reference);
        // Makes each picture from nothing, so the reference can't repeat a fault in the kept one.
        for (int i = 0; i < reference->GetNumChannels(); ++i)
            reference->GetChannelChart(i)->m_chart->UpdateGraphData();
        reference->Refresh();
        const std::vector<wxImage> seen = screen.Capture(places());
        // On an X display the pass drew every shown strip itself.
        if (wxGetDisplayInfo().type == wxDisplayX11) {
            EXPECT_EQ(panel->StripsPutOnScreen() - put, static_cast<int64_t>(step.passes * charts.size()));
            // Each chart as the pass drew it, before the toolkit's paint of its corners.
            for (size_t i = 0; i < charts.size(); ++i)
                EXPECT_EQ(differing_outside_corners(drawn[i], seen[1], charts[i]), 0) << "strip " << i;
        }
        // Each step must visibly change the screen. Without this check, a pass that draws nothing
        // would go unnoticed when the reference stood still as well.
        EXPECT_FALSE(same(before[0], seen[0]));
        EXPECT_TRUE(same(seen[0], seen[1]));
        before = seen;
    }
    panel->OnRecordingStopped();
    reference->OnRecordingStopped();
    // The rings are local to this test, while the channels outlive its body, so the pointers are
    // taken back before it returns.
    for (const Dspl_Channel_info& entry : view.m_chart_channels)
        entry.m_p_dspl_channel->SetOnlineData(nullptr, 0, 0, nullptr);
    TestDisplayWindow().SetNumPoints(saved_points, saved_points);
    TestDisplayWindow().m_num_data_points = saved_points;
}

// When the window is uncovered, the toolkit repaints each strip's chart alone, straight
// from its kept picture: the windows under the chart (its strip and the strip's sash) do
// not paint, and the screen shows what it showed.
TEST_F(MainChartPanel, AToolkitRepaintOfItsChartsPaintsTheChartsAlone)
{
    if (wxGetDisplayInfo().type != wxDisplayX11)
        GTEST_SKIP() << "charts of their own on the display are made on X11 only";
    const int saved_points = TestDisplayWindow().m_num_data_points;
    const int points = 20000;
    TestDisplayWindow().m_num_data_points = points;
    m_panel->Hide();
    auto* panel = new CMainChartPanel(0, m_doc, m_frame, CMainChartPanel::ID_MAIN_RECORDING_PANEL,
                                      wxDefaultPosition, wxSize(880, 400), wxTAB_TRAVERSAL | wxWANTS_CHARS);
    zvotest::ScreenParts screen(m_frame, panel);
    m_frame->SetClientSize(900, 401);
    CMainWinChView& view = AddView(3);
    for (size_t k = 0; k < view.m_chart_channels.size(); ++k)
        FillWindow(*view.m_chart_channels[k].m_p_dspl_channel, points, 0, static_cast<int>(k));
    panel->ChangeView();
    panel->UpdateOfflineGraphData();
    // One rectangle over the whole panel, so a change outside the charts, such as in the strips'
    // bars, is noticed too.
    const std::vector<wxRect> whole{wxRect(panel->GetClientSize())};
    // Taken before the counters are attached, so paints still waiting from the set-up aren't
    // counted.
    const std::vector<wxImage> before = screen.Capture(whole);

    int chart_paints = 0;
    int under_paints = 0;
    for (int i = 0; i < panel->GetNumChannels(); ++i) {
        CChannelChart* strip = panel->GetChannelChart(i);
        strip->m_chart->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            ++chart_paints;
            // Without Skip() the event would end here and the chart's own handler would not paint.
            event.Skip();
        });
        for (wxWindow* under : std::vector<wxWindow*>{strip, panel->GetSashWindow(i)})
            under->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
                ++under_paints;
                event.Skip();
            });
    }
    // Marks each chart alone as needing a paint, without erasing its background; the capture below
    // lets the paints happen.
    for (int i = 0; i < panel->GetNumChannels(); ++i)
        panel->GetChannelChart(i)->m_chart->Refresh(false);
    const std::vector<wxImage> after = screen.Capture(whole);

    // One paint for each chart: fewer would mean that a repaint was lost, more that something
    // asked for a second one.
    EXPECT_EQ(chart_paints, panel->GetNumChannels());
    EXPECT_EQ(under_paints, 0);
    EXPECT_TRUE(zvotest::ScreenParts::Same(before, after));
    TestDisplayWindow().m_num_data_points = saved_points;
}
