// The document's display window: the display-time texts, zoom, half, double, undo, preset
// display times with their menu and editor, the preferred time, the live pause, and the
// sweeps of the scope modes.
#include "MemoryBlocksDocument.h"

#include <wx/menu.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// Three blocks in memory: 10 s at 100/s, 5 s at 200/s and 10 s at 50/s (25 s; the longest
// block 10 s, the fastest 200/s); samples i.
struct WindowDocument : zvotest::MemoryBlocksDocument
{
    // The blocks start at 0, 10 and 15 s and serve as sweeps 0 to 2 in the scope modes; many of
    // the expected values below follow from this.
    WindowDocument()
        : MemoryBlocksDocument({{100, 1000, 0, {}, zvotest::MemoryBlock::RAMP},
                                {200, 1000, 0, {}, zvotest::MemoryBlock::RAMP},
                                {50, 500, 0, {}, zvotest::MemoryBlock::RAMP}},
                               200)
    {
    }
    std::pair<long, long> Cursors()
    {
        return {doc.GetDisplayWindow().m_cursor1_point_index, doc.GetDisplayWindow().m_cursor2_point_index};
    }
};

class DocumentWindow : public ::testing::Test
{
protected:
    WindowDocument world;
    CPlxDocument& doc = world.doc;
    zvotest::DocumentUiRecorder* ui = world.ui;
};

TEST_F(DocumentWindow, TheDisplayTimeIsLabelledByItsRange)
{
    struct Case
    {
        double time;
        const char* text;
    };
    // 60 s is still shown in seconds and 3600 s still in minutes, while 1 s is no longer in
    // milliseconds. Minutes and seconds get no leading zero: 3725.5 s is 1 h 2 min 5.5 s and reads
    // 1:2:5.500. A text without a unit ends in a space.
    const Case cases[] = {
        {0.5, "500.00 msec"}, {0.999, "999.00 msec"}, {1, "1.000 sec"},       {60, "60.000 sec"},
        {90, "1:30.000 "},    {3600, "60:0.000 "},    {3725.5, "1:2:5.500 "}, {7260.25, "2:1:0.250 "},
    };
    for (const Case& c : cases) {
        doc.SetDisplayTimeValue(c.time);
        EXPECT_EQ(doc.GetDisplayTimeTextLabel(), c.text) << c.time;
        EXPECT_EQ(doc.GetDisplayTimeLabel(), wxString("Display Time: ") + c.text) << c.time;
    }
}

TEST_F(DocumentWindow, HalfAndUndoPutTheCursorsAtTheThirds)
{
    // Halving keeps the start and saves the window it leaves for undo. 5 s at 200/s are 1000
    // points, so the cursors land on 333 and 666; undo brings back 10 s, 2000 points, with 666 and
    // 1333.
    world.Show(10, 10);
    ASSERT_EQ(doc.DisplaySpeed(), 200.0f);
    doc.OnDisplayHalf();
    EXPECT_EQ(doc.DisplayStart(), 10);
    EXPECT_EQ(doc.DisplayTime(), 5);
    EXPECT_EQ(world.Cursors(), std::make_pair(333L, 666L));
    EXPECT_EQ(doc.UndoDisplayStart(), 10);
    EXPECT_EQ(doc.UndoDisplayTime(), 10);
    EXPECT_EQ(ui->busy_periods, 1);

    // Two undos in a row give the same window.
    for (int k = 0; k < 2; ++k) {
        doc.SetDisplayStart(3);
        doc.OnDisplayUndo();
        EXPECT_EQ(doc.DisplayStart(), 10);
        EXPECT_EQ(doc.DisplayTime(), 10);
        EXPECT_EQ(world.Cursors(), std::make_pair(666L, 1333L));
    }
    EXPECT_EQ(ui->busy_periods, 3);
    EXPECT_EQ(ui->busy_depth, 0);
}

TEST_F(DocumentWindow, UndoBeforeAnyZoomGivesTheResetWindow)
{
    // Setting the start and time directly saves no undo window, so undo gives 0 and 10 s.
    doc.SetDisplayStart(7);
    doc.SetDisplayTimeValue(3);
    doc.OnDisplayUndo();
    EXPECT_EQ(doc.DisplayStart(), 0);
    EXPECT_EQ(doc.DisplayTime(), 10);
}

// Chart modes double about the centre within the limits; the scope modes show the whole
// sweep again, and the scope window's double keeps the start.
TEST_F(DocumentWindow, DoubleGoesToTheDataModuleByMode)
{
    // The window from 12 to 14 s has its centre at 13, so 4 s start at 11.
    world.Show(12, 2);
    doc.OnDisplayDouble();
    EXPECT_EQ(doc.DisplayStart(), 11);
    EXPECT_EQ(doc.DisplayTime(), 4);
    EXPECT_EQ(doc.UndoDisplayStart(), 12);
    EXPECT_EQ(doc.UndoDisplayTime(), 2);

    doc.SetAcquisitionMode(1);
    // Sweep 1 is the second block, 10 to 15 s, so its whole 5 s are shown rather than twice the 4
    // s from before.
    doc.SetCurrentSweepIndex(1);
    doc.OnDisplayDouble();
    EXPECT_EQ(doc.DisplayStart(), 10);
    EXPECT_EQ(doc.DisplayTime(), 5);
    EXPECT_EQ(doc.DisplaySpeed(), 200.0f);
    EXPECT_EQ(doc.UndoDisplayTime(), 4);

    doc.SetDisplayStart(10.5);
    doc.SetDisplayTimeValue(1.5);
    doc.OnScopeDisplayDouble();
    EXPECT_EQ(doc.DisplayStart(), 10.5);
    EXPECT_EQ(doc.DisplayTime(), 3);
    EXPECT_EQ(doc.UndoDisplayTime(), 1.5);
    EXPECT_EQ(ui->busy_periods, 3);
}

TEST_F(DocumentWindow, ZoomTakesTheSpanBetweenTheCursors)
{
    world.Show(10, 5);
    // At 200/s the cursors lie 1 s and 3 s into the window, so the zoom starts at 10 + 1 and lasts
    // 2 s. The offset is counted from the sweep start set here: 11 - 4 = 7.
    doc.SetSweepDisplayStart(4);
    doc.GetDisplayWindow().m_num_cursors = 2;
    doc.GetDisplayWindow().m_cursor1_point_index = 200;
    doc.GetDisplayWindow().m_cursor2_point_index = 600;
    doc.OnDisplayZoom();
    EXPECT_EQ(doc.DisplayStart(), 11);
    EXPECT_EQ(doc.DisplayTime(), 2);
    EXPECT_EQ(doc.UndoDisplayStart(), 10);
    EXPECT_EQ(doc.UndoDisplayTime(), 5);
    EXPECT_EQ(doc.SweepTimeOffset(), 7);
    EXPECT_EQ(ui->busy_periods, 1);
}

TEST_F(DocumentWindow, PresetTimesAreCentredOnTheWindowAndListedInTheMenu)
{
    // Twelve times, two more than the menu offers, which makes index 12 the first one beyond the
    // list.
    P::m_display_time_list(doc.DataModule()) = {0.5, 1, 2, 5, 8, 10, 15, 20, 22, 24, 25, 25};
    world.Show(10, 10);
    // The argument is an index into the list, here of the 2 s entry; the old window's centre, 15
    // s, gives the start 14.
    doc.OnSetDisplayFromMenu(2);
    EXPECT_EQ(doc.DisplayStart(), 14);
    EXPECT_EQ(doc.DisplayTime(), 2);
    // Beyond the list only the undo window is saved.
    doc.OnSetDisplayFromMenu(12);
    EXPECT_EQ(doc.DisplayStart(), 14);
    EXPECT_EQ(doc.DisplayTime(), 2);
    EXPECT_EQ(doc.UndoDisplayStart(), 14);
    EXPECT_EQ(doc.UndoDisplayTime(), 2);
    // In a scope mode a stored sweep is shown whole.
    doc.SetAcquisitionMode(2);
    doc.SetCurrentSweepIndex(0);
    doc.OnSetDisplayFromMenu(0);
    EXPECT_EQ(doc.DisplayStart(), 0);
    EXPECT_EQ(doc.DisplayTime(), 10);
    EXPECT_EQ(doc.DisplaySpeed(), 100.0f);
    EXPECT_EQ(ui->busy_periods, 3);

    // The first ten times become items with ids from 13411 on, in list order, followed by a
    // separator and the editor's item, whose id stays 13422 even when the list is empty. The test
    // owns the menu and has to delete it.
    std::unique_ptr<wxMenu> menu(doc.CreateDisplayTimeMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 12u);
    const wxMenuItemList& items = menu->GetMenuItems();
    int k = 0;
    for (const wxMenuItem* item : items) {
        if (k < 10) {
            EXPECT_EQ(item->GetId(), 13411 + k);
            EXPECT_EQ(item->GetItemLabelText(),
                      wxString::Format("%f", P::m_display_time_list(doc.DataModule())[static_cast<size_t>(k)]));
            EXPECT_TRUE(item->GetHelp().empty());
        }
        ++k;
    }
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "0.500000");
    EXPECT_TRUE(menu->FindItemByPosition(10)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(11)->GetId(), 13422);
    EXPECT_EQ(menu->FindItemByPosition(11)->GetItemLabelText(), "Manage...");

    P::m_display_time_list(doc.DataModule()).clear();
    menu.reset(doc.CreateDisplayTimeMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_TRUE(menu->FindItemByPosition(0)->IsSeparator());
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 13422);
}

TEST_F(DocumentWindow, ThePresetEditorReplacesTheListOnlyOnOk)
{
    P::m_display_time_list(doc.DataModule()) = {5, 1};
    P::m_changed_flags(doc.DataModule()) = 0;
    // With no answer prepared, the dialog counts as left without OK: it is shown the list in its
    // stored order, and neither the list nor the changed flags change.
    doc.OnManageDisplayMenu();
    ASSERT_EQ(ui->display_times_shown.size(), 1u);
    EXPECT_EQ(ui->display_times_shown[0], (std::vector<double>{5, 1}));
    EXPECT_EQ(doc.DataModule().GetDisplayTimeList(), (std::vector<double>{5, 1}));
    EXPECT_EQ(P::m_changed_flags(doc.DataModule()), 0);
    ui->display_time_answers = {{0.5, 2, 30}};
    doc.OnManageDisplayMenu();
    EXPECT_EQ(doc.DataModule().GetDisplayTimeList(), (std::vector<double>{0.5, 2, 30}));
    EXPECT_EQ(P::m_changed_flags(doc.DataModule()) & 1, 1);
}

TEST_F(DocumentWindow, ThePreferredTimeIsTakenWhenThereIsOneAndTheWindowAppliedEither)
{
    world.Show(20, 4);
    // Two methods with nearly the same name: SetPreferredDisplayTime stores the time,
    // SetPreferedDisplayTime applies it to the window.
    doc.SetPreferredDisplayTime(3);
    doc.SetPreferedDisplayTime();
    EXPECT_EQ(doc.DisplayTime(), 3);
    EXPECT_EQ(doc.DataModule().GetDisplayTime(), 3);
    // Without a preferred time the window is applied as it is: a start past the end moves
    // back.
    doc.SetPreferredDisplayTime(0);
    // 24 + 3 would run past the end at 25 s, so the start becomes 22.
    doc.SetDisplayStart(24);
    doc.SetPreferedDisplayTime();
    EXPECT_EQ(doc.DisplayTime(), 3);
    EXPECT_EQ(doc.DisplayStart(), 22);
    EXPECT_EQ(doc.UndoDisplayTime(), 10) << "the undo window stays";
    EXPECT_EQ(ui->busy_periods, 2);
}

TEST_F(DocumentWindow, APauseTheDataModuleRefusesChangesNothing)
{
    world.Show(5, 2);
    // The refusal comes back as the result, 8 for pause and resume alike, and the start stays at
    // 5.
    EXPECT_EQ(doc.OnPauseDisplay(), 8);
    EXPECT_EQ(doc.DisplayStart(), 5);
    EXPECT_EQ(doc.OnResumeDisplay(), 8);
}

TEST_F(DocumentWindow, SweepsAreShownAndOverlaidThroughTheDataModule)
{
    doc.SetAcquisitionMode(1);
    // 7 is past the last sweep; the call limits it to 2 and writes that back through its argument.
    int sweep = 7;
    doc.SetDisplaySweep(sweep);
    EXPECT_EQ(sweep, 2);
    EXPECT_EQ(doc.CurrentSweepIndex(), 2);
    EXPECT_EQ(doc.DisplayStart(), 15);
    EXPECT_EQ(doc.DisplayTime(), 10);
    EXPECT_EQ(doc.SweepDisplayStart(), 15);
    EXPECT_EQ(doc.SweepDisplayTime(), 10);
    EXPECT_EQ(doc.SweepTimeOffset(), 0);
    EXPECT_EQ(doc.SweepTime(), 10);
    EXPECT_EQ(doc.DisplaySpeed(), 50.0f);
    EXPECT_EQ(ui->busy_periods, 1);

    // Sweep 1 with sweeps 0 and 2, 2 s from 4 s into each.
    doc.SetCurrentSweepIndex(1);
    doc.SetSweepTimeOffset(4);
    doc.SetDisplayTimeValue(2);
    // The flags choose the sweeps laid over the current one, which is shown without a flag of its
    // own. The result is the longest sweep's time, 10 s, though sweep 1 lasts 5. The separators
    // below are running ends in points at 200/s, whatever a sweep's own rate: 1 s gives 200, then
    // 2 s each add 400.
    EXPECT_EQ(doc.UpdateScopeDisplayGraph({1, 0, 1}, 0), 10);
    EXPECT_EQ(doc.SweepTime(), 10);
    EXPECT_EQ(doc.SweepDisplayStart(), 10);
    EXPECT_EQ(doc.DisplayStart(), 14);
    EXPECT_EQ(doc.DisplaySpeed(), 200.0f);
    EXPECT_EQ(doc.GetDisplayWindow().m_num_sweeps, 2);
    // Sweep 1 holds 1 s from 4 s on; sweeps 0 and 2 the whole 2 s.
    EXPECT_EQ(doc.GetDisplayWindow().m_block_separator_vector, (std::vector<long>{200, 600, 1000}));
    // The window applied afterwards keeps the offset within the sweep.
    EXPECT_EQ(doc.SetDisplayTime(-1), 0);
    EXPECT_EQ(doc.SweepTimeOffset(), 4);
}

} // namespace
