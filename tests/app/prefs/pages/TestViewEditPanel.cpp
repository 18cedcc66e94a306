// The views page: filling (current index, display times, flags, axis boxes, entries whose
// channel is not offered), the view buttons with their prompts and refusals, the chart and
// meter lists, and what GetSettings returns with its trace lines.
#include "../../frame/FrameTestSupport.h"
#include "ChPrefTestSettings.h"

#include "CAddVoltmeterDialog.h"
#include "CViewEditPanel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <string>
#include <vector>

namespace view_edit_page_tests {

using Page = CViewEditPanel;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectTextEntry;

// Drives the views page inside a real frame: the tests set selections, send button and combo
// events, then compare the controls, the page's m_views and the views that GetSettings returns.
// Small helpers build views from bare channel numbers and turn results back into numbers or
// labels, so an expectation is one short vector. The tests start with Fill, which hands the
// fixture's settings and a list of views to SetSettings. Channel numbers are mapped indices, 0 to
// 2 for the three inputs and 128 for the computed channel, while list and combo positions count
// the offered items.
Dspl_Channel_info Entry(int channel, int second = -1)
{
    Dspl_Channel_info entry(channel);
    entry.m_second_ch_index = second;
    return entry;
}

// Entries get no second channel (-1). Flags, display time and axis channels keep the defaults of
// CMainWinChView, so a test that depends on one of them sets it on the returned view.
CMainWinChView View(const wxString& name, std::vector<int> chart, std::vector<int> meters = {})
{
    CMainWinChView view;
    view.m_view_name = name;
    for (const int channel : chart)
        view.m_chart_channels.push_back(Entry(channel));
    for (const int channel : meters)
        view.m_voltmeter_channels.push_back(Entry(channel));
    return view;
}

// Keeps only the first channel of an entry. Two lists that compare equal here may still differ in
// second channel or meter function, which tests check on the fields themselves.
std::vector<int> Channels(const std::vector<Dspl_Channel_info>& entries)
{
    std::vector<int> channels;
    for (const Dspl_Channel_info& entry : entries)
        channels.push_back(entry.m_ch_index);
    return channels;
}

// Labels come in display order, so one comparison covers count, text and order.
std::vector<wxString> Labels(const wxListBox* list)
{
    std::vector<wxString> labels;
    for (unsigned k = 0; k < list->GetCount(); ++k)
        labels.push_back(list->GetString(k));
    return labels;
}

class ViewEditPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame pointer is null until this call fills it in, and TearDown calls Destroy on it
        // without a check.
        page = zvotest::PageFillingAFrame<Page>(frame, wxT("views"), wxSize(1100, 700), 16457);
        // Inputs 1 to 3 (mapped 0 to 2) and one computed channel (128).
        settings = chpreftest::Settings(3, 0, 0, 1);
        zvotest::Settle();
    }
    void TearDown() override
    {
        // Destroy on a top-level window only schedules the deletion, so Settle has to come after
        // it. The page is a child window and goes with the frame.
        frame->Destroy();
        zvotest::Settle();
    }
    // Passes the address of the fixture's own settings, so a test that wants other channels
    // changes that member before calling Fill.
    void Fill(std::vector<CMainWinChView> views, int current = 0) { page->SetSettings(&settings, views, current); }
    void Press(int id)
    {
        auto* button = static_cast<wxButton*>(page->FindWindow(id));
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(button, nullptr) << id;
        chpreftest::Click(button);
    }
    void ChooseView(int index)
    {
        // SetSelection sends no event by itself. The selection is set first and the event sent by
        // hand, so the page's handler finds the same state as after a user's choice.
        page->m_view_combo->SetSelection(index);
        wxCommandEvent chosen(wxEVT_COMBOBOX, Page::ID_VIEW_CURVIEW_COMBOBOX);
        chosen.SetInt(index);
        page->m_view_combo->ProcessWindowEvent(chosen);
    }
    void ChooseTime(int entry)
    {
        page->m_dspl_combo->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_COMBOBOX, Page::ID_DSPL_COMBO);
        page->m_dspl_combo->ProcessWindowEvent(chosen);
    }
    void SelectAvailable(std::vector<int> items)
    {
        // The list holds several selections at once. Without clearing, SelectAvailable({1}) after
        // SelectAvailable({0, 2}) would leave all three items selected.
        page->m_available_list->DeselectAll();
        for (const int item : items)
            page->m_available_list->SetSelection(item);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    zvotest::AppEnvironment environment;
    CAcquisitionSettings settings;
    wxFrame* frame = nullptr;
    Page* page = nullptr;
};

TEST_F(ViewEditPage, FillingListsTheChannelsAndShowsTheCurrentView)
{
    // With two views the valid indices are 0 and 1. One value below and one above that range must
    // both end at view 0.
    for (const int current : {-1, 2}) {
        SCOPED_TRACE(current);
        Fill({View(wxT("Default"), {0, 1}), View(wxT("Two"), {2})}, current);
        EXPECT_EQ(page->m_current_view, 0);
        EXPECT_EQ(page->m_view_combo->GetSelection(), 0);
        EXPECT_EQ(Labels(page->m_available_list),
                  (std::vector<wxString>{"Input 1", "Input 2", "Input 3", "Comp Ch 1"}));
        // "None" plus the four channels. "None" takes item 0, so the channel at position n of the
        // available list is item n + 1 here.
        EXPECT_EQ(page->m_x_combo->GetCount(), 5u);
        EXPECT_EQ(page->m_x_combo->GetString(0), "None");
        EXPECT_EQ(Labels(page->m_chart_list), (std::vector<wxString>{"Input 1", "Input 2"}));
    }
}

// Filled again without settings, the page offers no channel and forgets the titles it had.
TEST_F(ViewEditPage, FillingWithoutSettingsOffersNoChannel)
{
    // The first filling uses real settings, so that the second one has channels and titles to
    // drop.
    Fill({View(wxT("Default"), {0, 1})});
    ASSERT_FALSE(page->m_available_list->IsEmpty());
    page->SetSettings(nullptr, {View(wxT("Default"), {0, 1})}, 0);
    EXPECT_TRUE(page->m_available_list->IsEmpty());
    EXPECT_EQ(page->m_x_combo->GetCount(), 1u);
    EXPECT_EQ(page->m_x_combo->GetString(0), "None");
    EXPECT_TRUE(page->m_titles.empty());
}

// One stored display time with the combo item it selects, whether the spin box shows, and the
// value saved when nothing is touched.
struct TimeCase
{
    double stored;
    int choice;
    bool spin_shown;
    double saved;
};

TEST_F(ViewEditPage, DisplayTimesShowAsTheirChoice)
{
    // The stored values -1 and -3 have items of their own and hide the spin box. Positive times
    // use item 2 with the spin box, which holds whole numbers: 10.0 returns unchanged, 2.6 comes
    // back as 3.0.
    const std::vector<TimeCase> cases = {
        {-1.0, 0, false, -1.0}, {-3.0, 1, false, -3.0}, {10.0, 2, true, 10.0}, {2.6, 2, true, 3.0}};
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.stored);
        CMainWinChView view = View(wxT("V"), {});
        view.m_view_dspl_time = c.stored;
        Fill({view});
        EXPECT_EQ(page->m_dspl_combo->GetSelection(), c.choice);
        EXPECT_EQ(page->m_dspl_time_spin->IsShown(), c.spin_shown);
        EXPECT_DOUBLE_EQ(page->GetSettings(&settings)[0].m_view_dspl_time, c.saved);
    }
    // The page still holds the last case, 2.6 with the spin box shown. Going to item 0 must hide
    // the box and save -1, not the number left in it.
    ChooseTime(2);
    EXPECT_TRUE(page->m_dspl_time_spin->IsShown());
    ChooseTime(0);
    EXPECT_FALSE(page->m_dspl_time_spin->IsShown());
    EXPECT_DOUBLE_EQ(page->GetSettings(&settings)[0].m_view_dspl_time, -1.0);
}

TEST_F(ViewEditPage, FlagsAndAxisBoxesRoundTrip)
{
    CMainWinChView view = View(wxT("V"), {});
    // The bits of 0x1C belong to neither check box tested here. They must survive the save while
    // the meter bit goes and the XY bit comes, so a save that rebuilt the flags from the two boxes
    // alone would fail.
    view.m_show_flags = 0x1C | Page::METER_PANEL_FLAG;
    // 1000 shows as "None" and is saved as 1000 again as long as the box is left alone; it is not
    // turned into -1.
    view.m_xy_channel_x = 1000;
    view.m_xy_channel_y = 2;
    Fill({view});
    EXPECT_TRUE(page->m_show_meter_check->GetValue());
    EXPECT_FALSE(page->m_show_xy_check->GetValue());
    EXPECT_EQ(page->m_x_combo->GetStringSelection(), "None");
    EXPECT_EQ(page->m_y_combo->GetStringSelection(), "Input 3");
    page->m_show_meter_check->SetValue(false);
    page->m_show_xy_check->SetValue(true);
    CMainWinChView saved = page->GetSettings(&settings)[0];
    EXPECT_EQ(saved.m_show_flags, 0x1Cu | Page::XY_GRAPH_FLAG);
    EXPECT_EQ(saved.m_xy_channel_x, 1000);
    EXPECT_EQ(saved.m_xy_channel_y, 2);
    // An axis box left without a selected item saves none.
    page->m_y_combo->SetSelection(wxNOT_FOUND);
    saved = page->GetSettings(&settings)[0];
    EXPECT_EQ(saved.m_xy_channel_y, -1);
    // Saving also changes the control: the box that had no selection now stands on "None".
    EXPECT_EQ(page->m_y_combo->GetStringSelection(), "None");
}

// A view naming an XY channel that is not offered keeps it, however the previous view left
// the box, until the user picks an item.
TEST_F(ViewEditPage, AnUnlistedAxisChannelIsKept)
{
    CMainWinChView first = View(wxT("Default"), {});
    first.m_xy_channel_x = 1;
    CMainWinChView second = View(wxT("Lost"), {});
    second.m_xy_channel_x = 77;
    Fill({first, second});
    EXPECT_EQ(page->m_x_combo->GetStringSelection(), "Input 2");
    ChooseView(1);
    // No item stands for 77, so the selection must be cleared. If the box stayed on "Input 2" from
    // the first view, leaving this view would store channel 1 over the 77.
    EXPECT_EQ(page->m_x_combo->GetSelection(), wxNOT_FOUND);
    ChooseView(0);
    std::vector<CMainWinChView> saved = page->GetSettings(&settings);
    EXPECT_EQ(saved[1].m_xy_channel_x, 77);
    EXPECT_EQ(saved[0].m_xy_channel_x, 1);
    ChooseView(1);
    // Item 3 is "Input 3", mapped channel 2, because "None" takes item 0.
    page->m_x_combo->SetSelection(3);
    saved = page->GetSettings(&settings);
    EXPECT_EQ(saved[1].m_xy_channel_x, 2);
}

TEST_F(ViewEditPage, EntriesWhoseChannelIsNotOfferedGoOnlyFromAVisitedView)
{
    // Channel 77 is in no list. The visited view loses it from both lists, {0, 77} becoming {0}
    // and {77, 1} becoming {1}, since saving takes what the lists show. The last view is never
    // shown and keeps its {77}.
    Fill({View(wxT("Default"), {0}), View(wxT("Visited"), {0, 77}, {77, 1}), View(wxT("Unvisited"), {77})});
    ChooseView(1);
    EXPECT_EQ(Labels(page->m_chart_list), (std::vector<wxString>{"Input 1"}));
    EXPECT_EQ(Labels(page->m_meter_list), (std::vector<wxString>{"Input 2:V2-V1"}));
    const std::vector<CMainWinChView> saved = page->GetSettings(&settings);
    EXPECT_EQ(Channels(saved[1].m_chart_channels), (std::vector<int>{0}));
    EXPECT_EQ(Channels(saved[1].m_voltmeter_channels), (std::vector<int>{1}));
    EXPECT_EQ(Channels(saved[2].m_chart_channels), (std::vector<int>{77}));
}

TEST_F(ViewEditPage, NewDuplicateRenameAndDeleteViews)
{
    Fill({View(wxT("Default"), {0}), View(wxT("Two"), {1, 2})});
    std::vector<wxString> seen;
    // This prompt ends without a new view, leaving the count at 2. What it records is the caption
    // followed by the offered name, which is the number of views plus one.
    wxTEST_DIALOG(Press(Page::ID_VIEW_NEW_BUTTON), ExpectTextEntry(nullptr, &seen));
    EXPECT_EQ(seen, (std::vector<wxString>{"Edit View Name Dialog", "View 3"}));
    EXPECT_EQ(page->m_views.size(), 2u);
    wxTEST_DIALOG(Press(Page::ID_VIEW_NEW_BUTTON), ExpectTextEntry("Fresh"));
    ASSERT_EQ(page->m_views.size(), 3u);
    EXPECT_EQ(page->m_current_view, 2);
    EXPECT_EQ(page->m_view_combo->GetStringSelection(), "Fresh");
    EXPECT_TRUE(page->m_views[2].m_chart_channels.empty());
    EXPECT_EQ(page->m_views[2].m_xy_channel_x, -1);

    ChooseView(1);
    // The copy is taken from the current view, 1, but goes to the end as index 3 and becomes
    // current: the rename and the deletes below act on it.
    wxTEST_DIALOG(Press(Page::ID_VIEW_DUPLICATE_BUTTON), ExpectTextEntry("Copy"));
    ASSERT_EQ(page->m_views.size(), 4u);
    EXPECT_EQ(page->m_views[3].m_view_name, "Copy");
    EXPECT_EQ(Channels(page->m_views[3].m_chart_channels), (std::vector<int>{1, 2}));

    // Records are appended, so the list is emptied to make seen[1] the name offered by this
    // prompt.
    seen.clear();
    wxTEST_DIALOG(Press(Page::ID_VIEW_RENAME_BUTTON), ExpectTextEntry("Renamed", &seen));
    EXPECT_EQ(seen[1], "Copy");
    EXPECT_EQ(page->m_views[3].m_view_name, "Renamed");
    EXPECT_EQ(page->m_view_combo->GetString(3), "Renamed");
    EXPECT_EQ(page->m_view_combo->GetSelection(), 3);

    DialogRecord record;
    wxTEST_DIALOG(Press(Page::ID_VIEW_DELETE_BUTTON), ExpectBox(&record, wxNO));
    EXPECT_EQ(page->m_views.size(), 4u);
    wxTEST_DIALOG(Press(Page::ID_VIEW_DELETE_BUTTON), ExpectBox(&record, wxYES));
    EXPECT_EQ(record.messages.back(), "Are you sure you want to delete this View?");
    EXPECT_EQ(record.captions.back(), "Delete View");
    ASSERT_EQ(page->m_views.size(), 3u);
    // The deleted view was the last one, index 3, so the page steps back to index 2, "Fresh".
    EXPECT_EQ(page->m_current_view, 2);
    EXPECT_EQ(page->m_view_combo->GetStringSelection(), "Fresh");
}

TEST_F(ViewEditPage, TheDefaultViewIsNotDeletedNorItsListsEdited)
{
    Fill({View(wxT("Default"), {0}), View(wxT("Two"), {1})});
    // An available channel and a chart entry are selected, so a refusal below comes from the view
    // being the default one and not from an empty selection.
    SelectAvailable({1});
    page->m_chart_list->SetSelection(0);
    for (const int id :
         {Page::ID_VIEW_DELETE_BUTTON, Page::ID_GRAPHLIST_ADD, Page::ID_GRAPHLIST_2ND, Page::ID_GRAPHLIST_REMOVE,
          Page::ID_GRAPHLIST_UP, Page::ID_GRAPHLIST_DOWN, Page::ID_VOLTLIST_ADD, Page::ID_VOLTLIST_REMOVE,
          Page::ID_VOLTLIST_UP, Page::ID_VOLTLIST_DOWN}) {
        SCOPED_TRACE(id);
        DialogRecord record;
        wxTEST_DIALOG(Press(id), ExpectBox(&record, wxOK));
        ASSERT_EQ(record.messages.size(), 1u);
        EXPECT_EQ(record.messages[0], "The Default View cannot be edited");
    }
    EXPECT_EQ(page->m_views.size(), 2u);
    EXPECT_EQ(Channels(page->GetSettings(&settings)[0].m_chart_channels), (std::vector<int>{0}));
}

TEST_F(ViewEditPage, WithoutViewsOnlyNewViewActs)
{
    Fill({});
    // These three presses run without an expected dialog: with no view to act on, they must return
    // before any prompt or message.
    Press(Page::ID_VIEW_RENAME_BUTTON);
    Press(Page::ID_VIEW_DUPLICATE_BUTTON);
    Press(Page::ID_VIEW_DELETE_BUTTON);
    EXPECT_TRUE(page->GetSettings(&settings).empty());
    wxTEST_DIALOG(Press(Page::ID_VIEW_NEW_BUTTON), ExpectTextEntry("First"));
    ASSERT_EQ(page->m_views.size(), 1u);
    EXPECT_EQ(page->m_current_view, 0);
}

TEST_F(ViewEditPage, ChartListAddSecondChannelRemoveAndMove)
{
    // View 1 is current because the lists of the default view refuse edits.
    Fill({View(wxT("Default"), {}), View(wxT("Two"), {})}, 1);
    SelectAvailable({0, 2});
    Press(Page::ID_GRAPHLIST_ADD);
    EXPECT_EQ(Labels(page->m_chart_list), (std::vector<wxString>{"Input 1", "Input 3"}));
    page->m_chart_list->SetSelection(0);
    SelectAvailable({1});
    Press(Page::ID_GRAPHLIST_2ND);
    SelectAvailable({3});
    // A second press replaces the second channel: "Input 2" was set just before, and only "Comp Ch
    // 1" remains in the label.
    Press(Page::ID_GRAPHLIST_2ND);
    EXPECT_EQ(page->m_chart_list->GetString(0), "Input 1 & Comp Ch 1");
    // Up on the first item and Down on the last change nothing.
    Press(Page::ID_GRAPHLIST_UP);
    EXPECT_EQ(page->m_chart_list->GetSelection(), 0);
    Press(Page::ID_GRAPHLIST_DOWN);
    // The selection moves with the entry, from 0 to 1, so repeated presses keep moving the same
    // one.
    EXPECT_EQ(Labels(page->m_chart_list), (std::vector<wxString>{"Input 3", "Input 1 & Comp Ch 1"}));
    EXPECT_EQ(page->m_chart_list->GetSelection(), 1);
    Press(Page::ID_GRAPHLIST_DOWN);
    EXPECT_EQ(page->m_chart_list->GetSelection(), 1);
    std::vector<CMainWinChView> saved = page->GetSettings(&settings);
    ASSERT_EQ(saved[1].m_chart_channels.size(), 2u);
    EXPECT_EQ(saved[1].m_chart_channels[1].m_ch_index, 0);
    EXPECT_EQ(saved[1].m_chart_channels[1].m_second_ch_index, 128);
    // Shown again, the entry is labelled with its first channel and keeps the second.
    ChooseView(0);
    ChooseView(1);
    EXPECT_EQ(page->m_chart_list->GetString(1), "Input 1");
    page->m_chart_list->SetSelection(0);
    Press(Page::ID_GRAPHLIST_REMOVE);
    saved = page->GetSettings(&settings);
    ASSERT_EQ(saved[1].m_chart_channels.size(), 1u);
    // The entry left is the one that began at the top, with its second channel intact after the
    // move, the reshowing and the removal.
    EXPECT_EQ(saved[1].m_chart_channels[0].m_second_ch_index, 128);
}

TEST_F(ViewEditPage, MeterAddGoesThroughTheMeterDialog)
{
    Fill({View(wxT("Default"), {}), View(wxT("Two"), {})}, 1);
    SelectAvailable({2});
    wxTEST_DIALOG(Press(Page::ID_VOLTLIST_ADD),
                  zvotest::ExpectDriven<CAddVoltmeterDialog>([](CAddVoltmeterDialog&) { return wxID_CANCEL; }));
    EXPECT_EQ(page->m_meter_list->GetCount(), 0u);
    wxTEST_DIALOG(Press(Page::ID_VOLTLIST_ADD), zvotest::ExpectDriven<CAddVoltmeterDialog>([](CAddVoltmeterDialog& d) {
                      // The position in the dialog's choice is stored as the meter function: item
                      // 3 is saved as 3 and labelled "Max".
                      d.m_calculation_choice->SetSelection(3);
                      return wxID_OK;
                  }));
    EXPECT_EQ(Labels(page->m_meter_list), (std::vector<wxString>{"Input 3:Max"}));
    const std::vector<CMainWinChView> saved = page->GetSettings(&settings);
    ASSERT_EQ(saved[1].m_voltmeter_channels.size(), 1u);
    EXPECT_EQ(saved[1].m_voltmeter_channels[0].m_ch_index, 2);
    EXPECT_EQ(saved[1].m_voltmeter_channels[0].m_meter_function, 3);
}

TEST_F(ViewEditPage, MeterAddWithoutChannelsDoesNothing)
{
    // Must come before Fill, which builds the page's channel list from these settings. With
    // nothing to measure, the press below opens no dialog.
    settings = chpreftest::Settings(0, 0, 0);
    Fill({View(wxT("Default"), {}), View(wxT("Two"), {})}, 1);
    Press(Page::ID_VOLTLIST_ADD);
    EXPECT_EQ(page->m_meter_list->GetCount(), 0u);
}

TEST_F(ViewEditPage, TheTraceLinesFollowFillingShowingAndSaving)
{
    // Opened before Fill so that the lines of the filling are caught too.
    zvotest::TraceFile trace(environment.Home() + wxT("/views_trace.txt"));
    Fill({View(wxT("Default"), {}), View(wxT("Two"), {})}, 1);
    page->GetSettings(&settings);
    // The whole text is compared, so an added, missing or reordered trace line fails the test. The
    // 1 is the index of the view being shown.
    EXPECT_EQ(trace.Text(), "CViewEditPanel::SetSettings entered\nCViewEditPanel::SetCurView 1 entered\n"
                            "CViewEditPanel::GetSettings: \t: Saved View\n");
}

} // namespace view_edit_page_tests

namespace view_edit_page_tests {

// The page laid out in its frame with a chart and a meter list; a picture for the eye when
// ZVO_VIEWS_PAGE_SCREENSHOT names a file.
TEST_F(ViewEditPage, ShowsTheThreeColumns)
{
    CMainWinChView view = View(wxT("Two"), {0, 2}, {1});
    view.m_view_dspl_time = 10;
    Fill({View(wxT("Default"), {0}), view}, 1);
    // Positions and sizes are read below, so the layout has to be done first.
    frame->Layout();
    zvotest::Settle();
    EXPECT_LT(page->m_available_list->GetPosition().x, page->m_chart_list->GetPosition().x);
    EXPECT_LT(page->m_chart_list->GetPosition().x, page->m_meter_list->GetPosition().x);
    EXPECT_GT(page->m_chart_list->GetSize().y, 100);
    wxString path;
    if (wxGetEnv(wxT("ZVO_VIEWS_PAGE_SCREENSHOT"), &path)) {
        // The yields and the pause give the window time to paint before the screen is captured.
        wxYield();
        wxMilliSleep(200);
        wxYield();
        // Runs synchronously, so the picture is taken before TearDown destroys the frame. The
        // command's result is not looked at and cannot fail the test.
        wxExecute(wxT("import -window root ") + path, wxEXEC_SYNC);
    }
}

} // namespace view_edit_page_tests
