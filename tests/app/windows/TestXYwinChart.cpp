// The FFT window's time-trace strip on its own: the channel choice from the document's
// titles, a channel handed in while hidden, the channel menu, and the scale commands with
// and without a channel.
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CXYwinChart.h"
#include "CzvoChGraph.h"
#include "ChannelMenuIds.h"

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Tests the chart inside a real frame over a five-second recording, driving it with command events
// sent straight to its handler and reading its members afterwards. A channel reaches the chart
// only through SetDsplChannel, so several tests run the same command before and after that call to
// show that it has no effect without one. Popup menus are caught by a hook that stores their
// labels in menus.
class XYwinChartTest : public ::testing::Test
{
protected:
    XYwinChartTest() : recording({{200, 1000}})
    {
        // 1000 samples at 200 a second last 5 s, so the window covers the whole recording.
        recording.Show(0, 5);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Trace"), wxDefaultPosition, wxSize(800, 300));
        chart = new CXYwinChart(&recording.doc, frame, 16733, wxDefaultPosition, wxSize(-1, 100), 0, wxT("FFT"));
        frame->Show();
        AppResources::InstallPopupMenuHook([this](wxWindow*, wxMenu& menu, const wxPoint&) {
            std::vector<wxString> labels;
            for (const wxMenuItem* item : menu.GetMenuItems())
                labels.push_back(item->IsSeparator() ? wxString(wxT("-")) : item->GetItemLabelText());
            menus.push_back(labels);
        });
    }
    ~XYwinChartTest() override
    {
        // The hook's lambda captures this and writes to menus, so it is removed before the fixture
        // goes away.
        AppResources::InstallPopupMenuHook(nullptr);
        // Destroy on a frame only schedules the deletion. Settle comes next, while the document
        // the chart was given is still alive, since members are destroyed after this body.
        frame->Destroy();
        zvotest::Settle();
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        chart->GetEventHandler()->ProcessEvent(event);
    }
    void MenuButton()
    {
        wxCommandEvent event(wxEVT_BUTTON, CXYwinChart::ID_MENU_BUTTON);
        chart->GetEventHandler()->ProcessEvent(event);
    }
    // Looked up anew at each call, so the fixture keeps no channel pointer of its own.
    CDisplayChannel* Channel() { return recording.doc.FindDsplChannelByMappedIndex(0); }

    zvotest::MemoryBlocksDocument recording;
    wxFrame* frame = nullptr;
    CXYwinChart* chart = nullptr;
    std::vector<std::vector<wxString>> menus;
};

TEST_F(XYwinChartTest, TheChannelChoiceFollowsTheTitlesAndTheSelection)
{
    EXPECT_EQ(chart->m_title_text->GetLabel(), "FFT");
    ASSERT_EQ(chart->m_ch_combo->GetCount(), 1u);
    EXPECT_EQ(chart->m_ch_combo->GetString(0), "Channel 1");

    // A map iterates by key, so the items are ECG (0), Flow (3) and Rate (130). Mapped index 3 is
    // therefore item 1 and 130 is item 2. Index 7 has no title and selects nothing, while -1 shows
    // item 0 although m_selected_ch stays -1.
    std::map<int, wxString> titles = {{3, "Flow"}, {0, "ECG"}, {130, "Rate"}};
    const struct
    {
        int selected;
        int shown; // item, or wxNOT_FOUND
    } cases[] = {{3, 1}, {-1, 0}, {7, wxNOT_FOUND}, {130, 2}};
    for (const auto& c : cases) {
        // Cleared so that a selection left by the previous case cannot pass for this one's.
        chart->m_ch_combo->SetSelection(wxNOT_FOUND);
        chart->SetChTitles(titles, c.selected);
        ASSERT_EQ(chart->m_ch_combo->GetCount(), 3u);
        EXPECT_EQ(chart->m_ch_combo->GetString(0), "ECG");
        EXPECT_EQ(chart->m_ch_combo->GetSelection(), c.shown) << c.selected;
        EXPECT_EQ(chart->m_selected_ch, c.selected);
    }

    // Choosing an item gives its mapped index.
    chart->m_ch_combo->SetSelection(2);
    // SetSelection sends no event by itself, so the choice is announced by hand.
    wxCommandEvent chosen(wxEVT_COMBOBOX, CXYwinChart::ID_CH_COMBO);
    chart->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(chart->m_selected_ch, 130);

    std::map<int, wxString> none;
    chart->SetChTitles(none, 0);
    EXPECT_EQ(chart->m_ch_combo->GetCount(), 0u);
}

TEST_F(XYwinChartTest, AChannelHandedInWhileHiddenIsDropped)
{
    chart->Hide();
    EXPECT_EQ(chart->SetDsplChannel(Channel()), 0);
    EXPECT_EQ(chart->GetDsplChannel(), nullptr);
    EXPECT_FALSE(chart->m_graph->IsShown());
    MenuButton();
    EXPECT_TRUE(menus.empty());
    chart->UpdateFnGrid(0);
    EXPECT_FALSE(chart->m_fn_grid->IsShown());

    // Showing the chart does not bring the dropped channel back; it has to be handed in again.
    chart->Show();
    chart->SetDsplChannel(Channel());
    EXPECT_EQ(chart->GetDsplChannel(), Channel());
    EXPECT_TRUE(chart->m_graph->IsShown());
    MenuButton();
    ASSERT_EQ(menus.size(), 1u);
    const std::vector<wxString> expected = {
        "Add Ch. Data to Journal", "Add Title to Journal ", "-", "Invert", "Copy Graph", "Color...", "Scale"};
    EXPECT_EQ(menus[0], expected);
}

TEST_F(XYwinChartTest, ScaleCommandsChangeTheChannelOnlyWhenOneIsShown)
{
    CDisplayChannel* channel = Channel();
    channel->SetScale(10.0, -10.0);
    Menu(ID_ZOOM_IN);
    Menu(ID_ZOOM_OUT);
    wxCommandEvent axis(wxEVT_ZVO_AXIS_CHANGESCALE, CXYwinChart::ID_Y_AXIS);
    // The axis takes a new range before its event is sent. With no channel set, the 3 and 1 must
    // not reach the document's channel, which keeps 10 and -10.
    chart->m_y_axis->m_max = 3.0;
    chart->m_y_axis->m_min = 1.0;
    chart->GetEventHandler()->ProcessEvent(axis);
    EXPECT_DOUBLE_EQ(channel->GetYMax(), 10.0);
    EXPECT_DOUBLE_EQ(channel->GetYMin(), -10.0);

    chart->SetDsplChannel(channel);
    Menu(ID_ZOOM_IN);
    EXPECT_LT(channel->GetYMax() - channel->GetYMin(), 20.0);
    EXPECT_DOUBLE_EQ(chart->m_y_axis->m_max, channel->GetYMax());
    chart->m_y_axis->m_max = 3.0;
    chart->m_y_axis->m_min = 1.0;
    chart->GetEventHandler()->ProcessEvent(axis);
    EXPECT_DOUBLE_EQ(channel->GetYMax(), 3.0);
    EXPECT_DOUBLE_EQ(channel->GetYMin(), 1.0);
    // Auto-scaling follows the stored sawtooth, 0 to 99.
    Menu(ID_AUTOSCALE);
    EXPECT_GT(channel->GetYMax(), 99.0);
    EXPECT_LT(channel->GetYMin(), 0.0);
    EXPECT_DOUBLE_EQ(chart->m_y_axis->m_max, channel->GetYMax());
}

TEST_F(XYwinChartTest, AddingTheChannelsDataMakesItTheDocumentsChannel)
{
    // Starts from no selection, so the first command, sent without a channel, can be seen to leave
    // -1 in place.
    recording.doc.SetSelectedChannel(-1);
    Menu(ID_ADD_CH_DATA_TO_JOURNAL);
    EXPECT_EQ(recording.doc.SelectedChannel(), -1);
    chart->SetDsplChannel(Channel());
    Menu(ID_ADD_CH_DATA_TO_JOURNAL);
    EXPECT_EQ(recording.doc.SelectedChannel(), Channel()->m_mapped_index);
}

} // namespace
