// The Find and AutoFind dialog on a document with a recorded block: its modes as cursor
// searches, the pages of a reopened search, the option rule, the threshold charts, the
// repeat and export rows and the .zvofind settings files.
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"

#include "CDisplayChannel.h"
#include "CFindDialog.h"
#include "CZvoBaseChart.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChosenFile;

// Each test stores a search in the document through Open, works the dialog's own controls, then
// calls Confirm and compares what the document holds. The dialog is never shown on screen, so user
// events are built by hand and visibility is read from each window's own flag.
class FindDialogTest : public ::testing::Test
{
protected:
    // One analog input on the scale -10 .. 10 and two computed channels.
    FindDialogTest() : recording({{1000, 20000}})
    {
        CAcquisitionSettings& s = Module().GetAcquisitionSettings();
        // A symmetrical scale keeps the chart arithmetic easy to check: a level of 7.5 on -10 ..
        // 10 lies at 0.75 on the chart, whose cursors run from -1 to 1.
        s.m_ain_calibration[0].m_display_max = 10;
        s.m_ain_calibration[0].m_display_min = -10;
        // Settings and units of the computed channels are parallel vectors, so both get the same
        // size before the titles are set.
        s.m_comp_settings.assign(2, CCompChannelSettings());
        s.m_comp_calibration.assign(2, CChannelUnitsSettings());
        s.m_comp_calibration[0].SetTitle(wxT("Rate"));
        s.m_comp_calibration[1].SetTitle(wxT("Mean"));
        // The lines above write straight into the settings, so the module is told only once they
        // are complete. The channel lists and scales the tests read depend on this call.
        Module().OnAcquisitionSettingsChanged(false);
    }
    ~FindDialogTest() override
    {
        // The dialog holds a pointer to the recording's document, so it is destroyed here, before
        // Settle runs and while the document still exists.
        dialog.reset();
        zvotest::Settle();
    }
    CDataModule& Module() { return recording.doc.DataModule(); }
    CFindDialog& Open(const CFindCalculation& find, bool autofind = false)
    {
        // The dialog takes its search from the document, not from an argument, so the search must
        // be stored before UpdateDialogWithData runs below.
        Module().SetFindCalcData(find);
        // The assignment destroys the dialog of an earlier Open. A reference that call returned
        // dangles from here on, so a test must finish with one dialog before it opens the next.
        dialog = std::make_unique<CFindDialog>(nullptr, &recording.doc, 10000, wxT("Find Dialog"));
        // The flag is set between construction and the update, because the update decides with it
        // whether the repeat rows are shown.
        dialog->m_is_autofind = autofind;
        dialog->UpdateDialogWithData(&recording.doc);
        return *dialog;
    }
    // "Find": the settings the document then holds.
    const CFindCalculation& Confirm()
    {
        // Tests that look at a result more than once keep it in a value of their own, so a later
        // Open or Confirm cannot change what they compare.
        dialog->GetDataFromDialog(&recording.doc);
        return Module().GetFindCalcData();
    }
    // A user's choice in a list: the selection, then the list's event up to the dialog.
    static void Choose(wxControlWithItems* list, int index)
    {
        // In wxWidgets a selection set by code sends no event, so without the event built below
        // the dialog would not notice the change.
        list->SetSelection(index);
        // A combo box is a kind of choice in some ports: ask for it first.
        const wxEventType type = dynamic_cast<wxComboBox*>(list) ? wxEVT_COMBOBOX : wxEVT_CHOICE;
        wxCommandEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        // A command event climbs from the control to its parents, so it reaches a handler bound in
        // the dialog as well as one bound on the list.
        list->GetEventHandler()->ProcessEvent(event);
    }
    static void Type(wxSpinCtrlDouble* field, double value)
    {
        // As with the lists, a value set by code is silent. The event carries the value too, so a
        // handler may read it from either place.
        field->SetValue(value);
        wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, field->GetId(), value);
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }
    void Command(void (CFindDialog::*handler)(wxCommandEvent&))
    {
        // The handler is called directly with an empty event. That suits handlers that look only
        // at the dialog's controls, and it does not test that a button is bound to them.
        wxCommandEvent event;
        (dialog.get()->*handler)(event);
    }
    static CFindCalculation Advanced(int option1, float offset1, int option2, float offset2)
    {
        // Only the mode, the options and the offsets are set, and the rest keeps its defaults.
        // Advanced(0, 90, 0, 10), for example, has offset 90 for cursor 1 and 10 for cursor 2.
        CFindCalculation find;
        find.m_find_dialog_mode = 2;
        find.m_find_cur1_option = option1;
        find.m_find_cur1_offset = offset1;
        find.m_find_cur2_option = option2;
        find.m_find_cur2_offset = offset2;
        return find;
    }
    // This is the window's own flag, not whether it can be seen. A child of a hidden panel may
    // still count as shown, and IsShownOnScreen would be false throughout because the dialog is
    // never shown.
    static bool Shown(wxWindow* window) { return window->IsShown(); }

    zvotest::MemoryBlocksDocument recording;
    // Declared after the recording, so that even without the destructor's reset it would be
    // destroyed before the document it points to.
    std::unique_ptr<CFindDialog> dialog;
    zvotest::TempDir folder;
};

TEST_F(FindDialogTest, TimeAndMarkModesBecomeTheCursorSearches)
{
    CFindDialog& d = Open(CFindCalculation());
    EXPECT_EQ(d.GetTitle(), "Find Dialog");
    EXPECT_EQ(d.m_find_mode->GetSelection(), 0);
    EXPECT_TRUE(Shown(d.m_time_panel));
    EXPECT_FALSE(Shown(d.m_mark_panel));
    // The unit of this field is left at its first entry, so 30 is stored as 30.
    d.m_select->SetValue(30);
    d.m_every->SetValue(2);
    // The second unit counts sixties: 2 in this unit becomes the offset 120 expected below.
    d.m_every_unit->SetSelection(1);
    const CFindCalculation time = Confirm();
    EXPECT_EQ(time.m_find_dialog_mode, 0);
    EXPECT_EQ(time.m_find_cur1_option, 0);
    EXPECT_EQ(time.m_find_cur2_option, 0);
    EXPECT_EQ(time.m_find_cur1_offset, 120);
    EXPECT_EQ(time.m_find_cur2_offset, 30);

    // The same dialog goes on from Time to Mark, so the panels must swap and the next Confirm must
    // read the Mark page alone.
    Choose(d.m_find_mode, 1);
    EXPECT_FALSE(Shown(d.m_time_panel));
    EXPECT_TRUE(Shown(d.m_mark_panel));
    d.m_find_mark_text->SetValue(wxT("Stim"));
    // The start is a distance before the mark and is stored with its sign turned: 1 becomes offset
    // -1 for cursor 1.
    d.m_selection_start->SetValue(1);
    d.m_selection_end->SetValue(4);
    const CFindCalculation mark = Confirm();
    EXPECT_EQ(mark.m_find_dialog_mode, 1);
    EXPECT_EQ(mark.m_find_cur1_option, 4);
    EXPECT_EQ(mark.m_find_cur1_offset, -1);
    EXPECT_EQ(mark.m_find_cur1_mark, "Stim");
    EXPECT_EQ(mark.m_find_cur2_option, 0);
    // Cursor 2 is counted from the new cursor 1, so its offset is the whole length of the
    // selection: 1 before the mark plus 4 after it gives 5.
    EXPECT_EQ(mark.m_find_cur2_offset, 5);
}

TEST_F(FindDialogTest, ModeChangesReadTheModeBeingLeft)
{
    // Offsets -1 and 5 are the stored form of a selection from 1 before to 4 after, so the Mark
    // page must show 1 and 5 - 1 = 4.
    CFindDialog& d = Open(Advanced(3, -1, 0, 5));
    EXPECT_EQ(d.m_find_mode->GetSelection(), 2);
    // The Advanced fields sit in a static box around a sizer, and the visibility of the box window
    // stands for the group.
    EXPECT_TRUE(d.m_cursor[0].box->GetStaticBox()->IsShown());
    Choose(d.m_find_mode, 1);
    EXPECT_FALSE(d.m_cursor[0].box->GetStaticBox()->IsShown());
    EXPECT_EQ(d.m_selection_start->GetValue(), 1);
    EXPECT_EQ(d.m_selection_end->GetValue(), 4);
    // Back to Advanced without edits: the Mark page's search.
    Choose(d.m_find_mode, 2);
    EXPECT_EQ(d.m_cursor[0].offset->GetValue(), -1);
    EXPECT_EQ(d.m_cursor[1].offset->GetValue(), 5);
    // The search began with option 3 but comes back with 4. Leaving the Mark page reads that page,
    // and a Mark search always uses option 4.
    EXPECT_EQ(d.m_cursor[0].option->GetSelection(), 4);

    // This Open destroys the dialog behind d, so only e is used from here.
    CFindDialog& e = Open(Advanced(0, 90, 0, 10));
    // A unit left over from before must not survive the change of mode. The 90 is shown in the
    // first unit, and with the third unit still chosen it would stand for another time.
    e.m_every_unit->SetSelection(2);
    Choose(e.m_find_mode, 0);
    EXPECT_EQ(e.m_every->GetValue(), 90);
    EXPECT_EQ(e.m_select->GetValue(), 10);
    EXPECT_EQ(e.m_every_unit->GetSelection(), 0);
    EXPECT_EQ(e.m_select_unit->GetSelection(), 0);
}

TEST_F(FindDialogTest, ReopenedInItsModeTheDialogKeepsTheStoredSearch)
{
    CFindDialog& d = Open(CFindCalculation());
    Choose(d.m_find_mode, 1);
    d.m_find_mark_text->SetValue(wxT("Stim"));
    d.m_selection_start->SetValue(1);
    d.m_selection_end->SetValue(4);
    // The copy is the input of the next dialog and must outlive the one that made it.
    const CFindCalculation first = Confirm();

    CFindDialog& again = Open(first);
    EXPECT_EQ(again.m_find_mode->GetSelection(), 1);
    EXPECT_TRUE(Shown(again.m_mark_panel));
    EXPECT_EQ(again.m_find_mark_text->GetValue(), "Stim");
    // Confirmed without an edit, the search must not drift. The Mark page turns -1 and 5 into 1
    // and 4, and reading it has to give exactly -1 and 5 again.
    const CFindCalculation second = Confirm();
    EXPECT_EQ(second.m_find_cur1_offset, -1);
    EXPECT_EQ(second.m_find_cur2_offset, 5);
    EXPECT_EQ(second.m_find_cur1_mark, "Stim");

    CFindCalculation time;
    time.m_find_cur1_offset = 120;
    time.m_find_cur2_offset = 30;
    CFindDialog& timed = Open(time);
    // The stored 120 is shown as 120 in the first unit. It is not turned back into 2 of the second
    // unit, even if it was typed that way.
    EXPECT_EQ(timed.m_every->GetValue(), 120);
    EXPECT_EQ(timed.m_select->GetValue(), 30);
    const CFindCalculation kept = Confirm();
    EXPECT_EQ(kept.m_find_cur1_offset, 120);
    EXPECT_EQ(kept.m_find_cur2_offset, 30);

    // A mode a settings file may hold leaves the choice and the pages as they were and is
    // read like Advanced.
    CFindCalculation odd = Advanced(0, 7, 0, 2);
    odd.m_find_dialog_mode = 5;
    CFindDialog& strange = Open(odd);
    // A new dialog starts on the first mode, and mode 5 has no entry in the list, so the selection
    // stays at 0.
    EXPECT_EQ(strange.m_find_mode->GetSelection(), 0);
    // The 7 comes from the Advanced field of cursor 1. The mode that is read is therefore the
    // stored one and not the list's selection, which says 0.
    EXPECT_EQ(Confirm().m_find_cur1_offset, 7);
}

TEST_F(FindDialogTest, TheOptionRuleShowsTheFieldsOfEachOption)
{
    // Cursor 1 starts with option 5, the threshold search, which needs a channel and a chart but
    // no mark text.
    CFindDialog& d = Open(Advanced(5, 0, 0, 0));
    CFindDialog::Cursor& c = d.m_cursor[0];
    EXPECT_TRUE(Shown(c.channel));
    EXPECT_TRUE(Shown(c.chart));
    EXPECT_FALSE(Shown(c.mark));
    // Cursor 2 shows "New Cursor1" and none of its fields.
    EXPECT_EQ(d.m_cursor[1].option->GetString(0), "New Cursor1");
    EXPECT_FALSE(Shown(d.m_cursor[1].channel));
    Choose(c.option, 3);
    // The casts give the list one element type, since the controls are of different classes.
    // Option 3 needs none of these fields, so what option 5 showed must go again.
    for (wxWindow* hidden :
         {static_cast<wxWindow*>(c.channel), static_cast<wxWindow*>(c.mark), static_cast<wxWindow*>(c.high),
          static_cast<wxWindow*>(c.low), static_cast<wxWindow*>(c.chart), static_cast<wxWindow*>(c.channel_label)})
        EXPECT_FALSE(Shown(hidden));
    // Option 4 follows option 3, so the mark field must come back from hidden and the threshold
    // fields must stay away.
    Choose(c.option, 4);
    EXPECT_TRUE(Shown(c.mark));
    EXPECT_TRUE(Shown(c.mark_label));
    EXPECT_FALSE(Shown(c.channel));
    EXPECT_FALSE(Shown(c.chart));
    EXPECT_FALSE(d.m_first_time);
}

TEST_F(FindDialogTest, ChannelListsCarryTheMappedIndices)
{
    CFindCalculation find = Advanced(5, 0, 5, 0);
    // Mapped indices are not list positions. The list holds Input 1, Rate and Mean at positions 0,
    // 1 and 2, and their mapped indices are 0, 128 and 129.
    find.m_find_cur1_ch = 129;
    find.m_find_cur2_ch = 77; // not in the document
    CFindDialog& d = Open(find);
    ASSERT_EQ(d.m_cursor[0].channel->GetCount(), 3u);
    EXPECT_EQ(d.m_cursor[0].channel->GetString(0), "Input 1");
    EXPECT_EQ(d.m_cursor[0].channel->GetString(2), "Mean");
    EXPECT_EQ(d.m_cursor[0].channel->GetSelection(), 2);
    // An index that matches no channel falls back to the first entry.
    EXPECT_EQ(d.m_cursor[1].channel->GetSelection(), 0);
    const CFindCalculation read = Confirm();
    EXPECT_EQ(read.m_find_cur1_ch, 129);
    // Confirming stores what the list shows, so the unknown 77 is replaced by the first channel's
    // index 0.
    EXPECT_EQ(read.m_find_cur2_ch, 0);
    Choose(d.m_cursor[0].channel, 1);
    // Position 1 is Rate, the first computed channel, and is stored as 128 and not as 1.
    EXPECT_EQ(Confirm().m_find_cur1_ch, 128);
}

TEST_F(FindDialogTest, ThresholdsAreLevelCursorsOnTheChannelsScale)
{
    CFindCalculation find = Advanced(5, 0, 0, 0);
    // The two thresholds are checked separately: 500 does not fit the scale and is shown as 0,
    // while -5 fits and is kept.
    find.m_find_cur1_high = 500; // above the scale
    find.m_find_cur1_low = -5;
    CFindDialog& d = Open(find);
    CFindDialog::Cursor& c = d.m_cursor[0];
    EXPECT_EQ(c.ymax, 10);
    EXPECT_EQ(c.ymin, -10);
    EXPECT_EQ(c.high->GetValue(), 0);
    EXPECT_EQ(c.low->GetValue(), -5);
    // The fields take their limits from the chosen channel as well, so a user cannot type a level
    // outside the chart.
    EXPECT_EQ(c.high->GetMax(), 10);
    EXPECT_EQ(c.high->GetMin(), -10);
    EXPECT_EQ(c.chart->m_cursor_mode, 2);
    EXPECT_EQ(c.chart->m_cursor_location[0], 0.0f);
    // A level becomes a chart position by its place in the scale: -5 lies halfway between the
    // middle 0 and the bottom -10, which is -0.5.
    EXPECT_EQ(c.chart->m_cursor_location[1], -0.5f);

    Type(c.high, 7.5);
    // From field to chart, 7.5 of 10 is 0.75.
    EXPECT_EQ(c.chart->m_cursor_location[0], 0.75f);
    // The upper line dragged below the lower one: the higher line is the high threshold.
    c.chart->SetCursors(-0.8f, 0.2f);
    // The chart reports a drag with this event. It is sent by hand here, after the cursors have
    // been put where the drag would leave them.
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, c.chart->GetId());
    c.chart->GetEventHandler()->ProcessEvent(moved);
    // From chart to field, 0.2 * 10 = 2 and -0.8 * 10 = -8, and the larger becomes the high
    // threshold. The positions are floats and the field holds doubles, hence the small tolerance.
    EXPECT_NEAR(c.high->GetValue(), 2, 1e-6);
    EXPECT_NEAR(c.low->GetValue(), -8, 1e-6);
    const CFindCalculation read = Confirm();
    EXPECT_FLOAT_EQ(read.m_find_cur1_high, 2);
    EXPECT_FLOAT_EQ(read.m_find_cur1_low, -8);
}

TEST_F(FindDialogTest, TheChartsCursorsShowInItsPicture)
{
    CFindCalculation find = Advanced(5, 0, 0, 0);
    // Levels 5 and -5 lie at 0.5 and -0.5 on the chart, a quarter of the height from the top and
    // from the bottom.
    find.m_find_cur1_high = 5;
    find.m_find_cur1_low = -5;
    CFindDialog& d = Open(find);
    // The dialog is not shown, so it is sized and laid out by hand. Otherwise the chart might have
    // no useful size when its picture is taken.
    d.SetSize(700, 700);
    d.Layout();
    CZvoBaseChart* chart = d.m_cursor[0].chart;
    const wxSize size = chart->GetClientSize();
    // A chart of this height also keeps the rows tried below, two either side of the quarters,
    // inside the picture.
    ASSERT_GT(size.y, 100);
    const wxImage picture = chart->GetBitmap().ConvertToImage();
    // The cursors' rows, at a quarter and three quarters of the height, are the cursor
    // colour across the chart.
    const auto blue_at = [&picture](int y) {
        // A pixel counts when its blue is strong and its red weak. The test on red leaves out
        // white, which is strong in blue too.
        int blue = 0;
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetBlue(x, y) > 200 && picture.GetRed(x, y) < 80)
                ++blue;
        return blue;
    };
    const int quarter = size.y / 4;
    int best_high = 0;
    int best_low = 0;
    // The exact row depends on rounding, so the best of five neighbouring rows is taken for each
    // cursor.
    for (int dy = -2; dy <= 2; ++dy) {
        best_high = std::max(best_high, blue_at(quarter + dy));
        best_low = std::max(best_low, blue_at(3 * quarter + dy));
    }
    // Half the width is enough, since something else drawn on the chart may cover parts of the
    // line.
    EXPECT_GT(best_high, picture.GetWidth() / 2);
    EXPECT_GT(best_low, picture.GetWidth() / 2);
}

TEST_F(FindDialogTest, AScaleWithoutHeightLeavesTheCursorsAndFields)
{
    CAcquisitionSettings& s = Module().GetAcquisitionSettings();
    // Maximum and minimum are equal, so changing a level to a position or back would divide by a
    // range of 0.
    s.m_ain_calibration[0].m_display_max = 3;
    s.m_ain_calibration[0].m_display_min = 3;
    Module().OnAcquisitionSettingsChanged(false);
    CDisplayChannel* channel = recording.doc.FindDsplChannelByMappedIndex(0);
    ASSERT_NE(channel, nullptr);
    // The settings alone prove nothing: this makes sure the flat range has reached the display
    // channel before the dialog is built on it.
    ASSERT_EQ(channel->GetYMax(), channel->GetYMin());
    CFindDialog& d = Open(Advanced(5, 0, 0, 0));
    CFindDialog::Cursor& c = d.m_cursor[0];
    // The positions are copied as numbers, because c.chart changes with the dialog.
    const float before[2] = {c.chart->m_cursor_location[0], c.chart->m_cursor_location[1]};
    // A division by the zero range would give an infinity or NaN here, and NaN would also spoil
    // the comparisons below.
    EXPECT_TRUE(std::isfinite(before[0]));
    // Both directions are tried: a typed level must not move the cursors, and a cursor event must
    // not change the fields. The only level on this scale is 3.
    Type(c.high, 3);
    wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, c.chart->GetId());
    c.chart->GetEventHandler()->ProcessEvent(moved);
    EXPECT_EQ(c.chart->m_cursor_location[0], before[0]);
    EXPECT_EQ(c.chart->m_cursor_location[1], before[1]);
    EXPECT_EQ(c.high->GetValue(), 3);
    EXPECT_EQ(c.low->GetValue(), 3);
}

TEST_F(FindDialogTest, RepeatRowsOnlyForAutoFind)
{
    CFindCalculation find;
    // Stored by an AutoFind, mode 2 and count 9 must not reach a plain Find, which resets them to
    // one pass: mode 0, count 1.
    find.m_find_repeat_mode = 2;
    find.m_find_repeat_count = 9;
    Open(find);
    EXPECT_FALSE(Shown(dialog->m_repeat_panel));
    const CFindCalculation plain = Confirm();
    EXPECT_EQ(plain.m_find_repeat_mode, 0);
    EXPECT_EQ(plain.m_find_repeat_count, 1);

    find.m_find_repeat_mode = 1;
    CFindDialog& d = Open(find, true);
    EXPECT_TRUE(Shown(d.m_repeat_panel));
    EXPECT_EQ(d.m_repeat->GetSelection(), 1);
    // The count belongs to repeat mode 0 only, so the row is shown while its count field is hidden
    // until that mode is chosen.
    EXPECT_FALSE(Shown(d.m_repeat_count));
    Choose(d.m_repeat, 0);
    EXPECT_TRUE(Shown(d.m_repeat_count));
    d.m_repeat_count->SetValue(12);
    const CFindCalculation repeated = Confirm();
    EXPECT_EQ(repeated.m_find_repeat_mode, 0);
    EXPECT_EQ(repeated.m_find_repeat_count, 12);
}

TEST_F(FindDialogTest, MarksAtTheCursorsShowTheirTextsWhenTicked)
{
    CFindCalculation find;
    find.m_mark_cur2 = true;
    find.m_mark_cur2_text = wxT("end");
    CFindDialog& d = Open(find);
    EXPECT_FALSE(Shown(d.m_cursor[0].mark_at_cursor_text));
    EXPECT_TRUE(Shown(d.m_cursor[1].mark_at_cursor_text));
    // A tick set by code sends no event either, so the handler that shows or hides the texts is
    // called next.
    d.m_cursor[0].mark_at_cursor->SetValue(true);
    Command(&CFindDialog::OnMarkCurCheckboxClick);
    EXPECT_TRUE(Shown(d.m_cursor[0].mark_at_cursor_text));
    d.m_cursor[0].mark_at_cursor_text->SetValue(wxT("start"));
    // Cursor 2 was never touched, so its tick and text must come back just as they were stored.
    const CFindCalculation read = Confirm();
    EXPECT_TRUE(read.m_mark_cur1);
    EXPECT_EQ(read.m_mark_cur1_text, "start");
    EXPECT_TRUE(read.m_mark_cur2);
    EXPECT_EQ(read.m_mark_cur2_text, "end");
}

TEST_F(FindDialogTest, TheExportTarget)
{
    CFindDialog& d = Open(CFindCalculation(), true);
    EXPECT_EQ(d.m_redirect->GetSelection(), 0);
    // "Export to File" without a file chosen: the rows would be lost, so the journal stays.
    wxTEST_DIALOG(Choose(d.m_redirect, 1), ExpectChosenFile(wxString(), wxID_CANCEL));
    EXPECT_FALSE(d.m_redirect_to_file);
    // The list had already moved to entry 1 when the chooser opened, so cancelling has to put it
    // back.
    EXPECT_EQ(d.m_redirect->GetSelection(), 0);

    const wxString hits = folder.File(wxT("hits.csv"));
    // The file button is a second way to the same target: it must also move the list to entry 1,
    // which nobody chose here.
    wxTEST_DIALOG(Command(&CFindDialog::OnExportFileButtonClick), ExpectChosenFile(hits));
    EXPECT_TRUE(d.m_redirect_to_file);
    EXPECT_EQ(d.m_export_path, hits);
    EXPECT_EQ(d.m_export_file_text->GetValue(), hits);
    EXPECT_EQ(d.m_redirect->GetSelection(), 1);
    EXPECT_FALSE(d.m_export_path_loaded);
    // Cancelled with a path chosen before: the file stays the target.
    Choose(d.m_redirect, 0);
    wxTEST_DIALOG(Choose(d.m_redirect, 1), ExpectChosenFile(wxString(), wxID_CANCEL));
    EXPECT_TRUE(d.m_redirect_to_file);
    EXPECT_EQ(d.m_export_path, hits);
    // The journal chosen after a file keeps the path in the record, so the next dialog
    // shows the file again.
    Choose(d.m_redirect, 0);
    // Whether rows go to the file and which file it is are kept apart: the first turns false here
    // while the path stays.
    EXPECT_FALSE(d.m_redirect_to_file);
    const CFindCalculation read = Confirm();
    EXPECT_EQ(read.m_export_filename, hits);
    CFindDialog& next = Open(read, true);
    EXPECT_TRUE(next.m_redirect_to_file);
    EXPECT_EQ(next.m_redirect->GetSelection(), 1);
    // Find hides the row but still copies the path back.
    Open(read, false);
    EXPECT_EQ(Confirm().m_export_filename, hits);
}

// The exact bytes of the Mark search used below: option 4 with offset -1 and the text Stim, then
// option 0 with offset 5, the repeat values 0 and 1, and dialog mode 1. A change in spacing or in
// the number of decimals fails the comparison.
const char* const GOLDEN_SETTINGS = "BEGIN_FIND_SETTING\n"
                                    "  FIND_CURSOR1: 4: -1.0000000000000000: 0: 0.0000000000000000: "
                                    "0.0000000000000000: Stim: \n"
                                    "  FIND_CURSOR2: 0: 5.0000000000000000: 0: 0.0000000000000000: "
                                    "0.0000000000000000: : \n"
                                    "  FIND_REPEAT: 0: 1: \n"
                                    "FIND_DIALOG_MODE:1: \n"
                                    "END_FIND_SETTING\n";

// Chooses an existing file; the file then goes before the dialog opens it.
zvotest::ExpectDriven<wxFileDialog> ChooseThenRemove(const wxString& path)
{
    // The callback runs while the chooser is being answered, after this function has returned, so
    // it holds its own copy of the path.
    return ExpectChosenFile(path, wxID_OK, [path] { wxRemoveFile(path); });
}

TEST_F(FindDialogTest, SettingsFilesAreSavedWithTheirExtensionAndLoadedBack)
{
    CFindDialog& d = Open(CFindCalculation());
    Choose(d.m_find_mode, 1);
    d.m_find_mark_text->SetValue(wxT("Stim"));
    d.m_selection_start->SetValue(1);
    d.m_selection_end->SetValue(4);
    // A foreign extension is replaced, so settings.txt becomes settings.zvofind and nothing is
    // written under the typed name.
    wxTEST_DIALOG(Command(&CFindDialog::OnSaveClick), ExpectChosenFile(folder.File(wxT("settings.txt"))));
    const wxString saved = folder.File(wxT("settings.zvofind"));
    EXPECT_FALSE(wxFileExists(folder.File(wxT("settings.txt"))));
    EXPECT_EQ(zvotest::FileBytes(saved), GOLDEN_SETTINGS);
    // A name without an extension gets the same one added.
    wxTEST_DIALOG(Command(&CFindDialog::OnSaveClick), ExpectChosenFile(folder.File(wxT("run"))));
    EXPECT_EQ(zvotest::FileBytes(folder.File(wxT("run.zvofind"))), GOLDEN_SETTINGS);

    // Loaded into a dialog in Time mode: the Mark page with the file's search.
    CFindDialog& other = Open(CFindCalculation(), true);
    // Loading fills the dialog's pages only, and moves it from Time to Mark because the file holds
    // dialog mode 1.
    wxTEST_DIALOG(Command(&CFindDialog::OnOpenClick), ExpectChosenFile(saved));
    EXPECT_EQ(other.m_find_mode->GetSelection(), 1);
    EXPECT_TRUE(Shown(other.m_mark_panel));
    EXPECT_EQ(other.m_find_mark_text->GetValue(), "Stim");
    EXPECT_EQ(other.m_selection_start->GetValue(), 1);
    EXPECT_EQ(other.m_selection_end->GetValue(), 4);
    // Not the document's until "Find".
    EXPECT_EQ(Module().GetFindCalcData().m_find_dialog_mode, 0);
    EXPECT_EQ(Confirm().m_find_cur1_mark, "Stim");
}

TEST_F(FindDialogTest, LoadingIgnoresOtherExtensionsAndReportsAFileItCannotRead)
{
    wxFFile upper(folder.File(wxT("old.ZVOFIND")), wxT("wb"));
    // The content is a valid file, so the extension in capitals is the only reason to ignore it.
    // Had it been loaded, the mode would be 1 and the offset -1.
    upper.Write(wxString(GOLDEN_SETTINGS));
    // Closed before the dialog looks at the file, so that all the bytes are on disk.
    upper.Close();
    CFindDialog& d = Open(Advanced(2, 3, 0, 1));
    // No message box is expected, so a box would fail the test: another extension is passed over
    // in silence.
    wxTEST_DIALOG(Command(&CFindDialog::OnOpenClick), ExpectChosenFile(folder.File(wxT("old.ZVOFIND"))));
    EXPECT_EQ(d.m_find_mode->GetSelection(), 2);
    EXPECT_EQ(d.m_find_calc.m_find_cur1_offset, 3);

    const wxString gone = folder.File(wxT("gone.zvofind"));
    wxFFile soon_gone(gone, wxT("wb"));
    soon_gone.Write(wxString(GOLDEN_SETTINGS));
    soon_gone.Close();
    DialogRecord boxes;
    // The expected dialogs come in this order: the chooser, whose file vanishes as it is answered,
    // then the error box.
    wxTEST_DIALOG(Command(&CFindDialog::OnOpenClick), ChooseThenRemove(gone), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Error Dialog");
    EXPECT_EQ(d.m_find_calc.m_find_dialog_mode, 2);
    // The search already in the dialog stays whole after a failed load; neither defaults nor part
    // of a file take its place.
    EXPECT_EQ(d.m_find_calc.m_find_cur1_offset, 3);
    EXPECT_EQ(d.m_find_calc.m_find_cur1_option, 2);
}

TEST_F(FindDialogTest, SavingAsksBeforeReplacingTheFileItsExtensionNamesAndReportsAFailure)
{
    const wxString existing = folder.File(wxT("settings.zvofind"));
    wxFFile old(existing, wxT("wb"));
    old.Write(wxString(wxT("mine\n")));
    old.Close();
    CFindDialog& d = Open(Advanced(0, 2, 0, 1));
    DialogRecord boxes;
    // The chooser can ask only about settings.txt, the name it was given. The file really written
    // is settings.zvofind, so the dialog has to ask about that one itself.
    wxTEST_DIALOG(Command(&CFindDialog::OnSaveClick), ExpectChosenFile(folder.File(wxT("settings.txt"))),
                  ExpectBox(&boxes, wxNO));
    EXPECT_EQ(zvotest::FileBytes(existing), "mine\n");
    ASSERT_EQ(boxes.messages.size(), 1u);
    // The question must name the file at risk, not the one that was typed.
    EXPECT_NE(boxes.messages[0].Find(existing), wxNOT_FOUND);
    wxTEST_DIALOG(Command(&CFindDialog::OnSaveClick), ExpectChosenFile(folder.File(wxT("settings.txt"))),
                  ExpectBox(&boxes, wxYES));
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the header.
    EXPECT_EQ(zvotest::FileBytes(existing).rfind("BEGIN_FIND_SETTING\n", 0), 0u);
    // The name the user typed was asked about by the chooser itself.
    wxTEST_DIALOG(Command(&CFindDialog::OnSaveClick), ExpectChosenFile(existing));
    // One box for No and one for Yes. Choosing the existing name itself added none.
    EXPECT_EQ(boxes.messages.size(), 2u);

    // A folder stands where the file would go.
    wxFileName::Mkdir(folder.File(wxT("blocked.zvofind")));
    wxTEST_DIALOG(Command(&CFindDialog::OnSaveClick), ExpectChosenFile(folder.File(wxT("blocked.txt"))),
                  ExpectBox(&boxes, wxOK));
    // The third box is the error. The folder of that name brought no question about replacing it.
    ASSERT_EQ(boxes.captions.size(), 3u);
    EXPECT_EQ(boxes.captions[2], "Error Dialog");
    (void)d;
}

} // namespace
