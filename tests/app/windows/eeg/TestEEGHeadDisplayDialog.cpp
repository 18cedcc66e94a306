// The head-map settings dialog over the document's settings: the grid by display type, its
// headers, the boxes' limits, and the values kept for the types that use them.
#include "../../document/MemoryBlocksDocument.h"
#include "../../frame/FrameTestSupport.h"

#include "CEEGHeadDisplayDialog.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test opens the dialog over an in-memory document, drives its controls and reads the values
// back with GetDataFromDialog.
class HeadDisplayDialogTest : public ::testing::Test
{
protected:
    HeadDisplayDialogTest() : recording({{1000, 2000}}) {}
    ~HeadDisplayDialogTest() override
    {
        // The dialog was given a pointer to recording.doc, so it is destroyed here, while the
        // document still exists.
        dialog.reset();
        zvotest::Settle();
    }
    // The mapping goes into the document first, because the dialog is handed only the document. A
    // second call destroys the previous dialog, so a reference returned earlier must not be used
    // after it.
    CEEGHeadDisplayDialog& Open(const CERPTopographicMapping& mapping)
    {
        recording.doc.DataModule().SetERPTopographicMapping(mapping);
        dialog = std::make_unique<CEEGHeadDisplayDialog>(nullptr, &recording.doc, 10000, wxT("EEGHeadDisplayDialog"));
        dialog->SetupDialogParameters(&recording.doc);
        return *dialog;
    }
    // SetSelection sends no event in wxWidgets, so the choice event is built and processed by
    // hand. ProcessEvent runs the handlers before it returns, so the caller can check the result
    // at once.
    void Choose(int type)
    {
        dialog->m_display_choice->SetSelection(type);
        wxCommandEvent event(wxEVT_CHOICE, dialog->m_display_choice->GetId());
        event.SetEventObject(dialog->m_display_choice);
        dialog->m_display_choice->GetEventHandler()->ProcessEvent(event);
    }
    // Not the negation of GridHidden: a grid shown only in part fails both. An empty sizer would
    // pass both, so the number of items has to be checked separately.
    bool GridShown() const
    {
        for (wxSizerItem* item : dialog->m_grid_sizer->GetChildren())
            if (!item->IsShown())
                return false;
        return true;
    }
    bool GridHidden() const
    {
        for (wxSizerItem* item : dialog->m_grid_sizer->GetChildren())
            if (item->IsShown())
                return false;
        return true;
    }

    zvotest::MemoryBlocksDocument recording;
    std::unique_ptr<CEEGHeadDisplayDialog> dialog;
};

TEST_F(HeadDisplayDialogTest, PowerHidesTheGridAndAmplitudesShowItWithTheirHeaders)
{
    CEEGHeadDisplayDialog& d = Open(CERPTopographicMapping());
    EXPECT_EQ(d.m_display_choice->GetSelection(), 0);
    EXPECT_EQ(d.m_display_choice->GetString(3), "Custom Power");
    // Without this count the shown and hidden checks could pass on an empty grid.
    EXPECT_EQ(d.m_grid_sizer->GetChildren().GetCount(), 15u);
    EXPECT_TRUE(GridHidden());
    EXPECT_EQ(d.m_start_label->GetLabel(), "Start (msec)");
    Choose(1);
    EXPECT_TRUE(GridShown());
    EXPECT_EQ(d.m_start_label->GetLabel(), "Start(ms)");
    EXPECT_EQ(d.m_stop_label->GetLabel(), "Stop(ms)");
    // These are the starts of a default mapping. Each stop lies 100 above its start, so the last
    // pair is 400 and 500.
    const double starts[] = {100, 200, 300, 400};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(d.m_start_spinctrls[k]->GetValue(), starts[k]);
        EXPECT_EQ(d.m_stop_spinctrls[k]->GetValue(), starts[k] + 100);
    }
    // Custom bands keep the headers unless every start given was 100 or more.
    Choose(3);
    EXPECT_EQ(d.m_start_label->GetLabel(), "Start(Hz)");
    CERPTopographicMapping low;
    // One low start is enough: with 100, 200, 8 and 400 the custom type leaves the header as it
    // was when the dialog opened.
    low.m_start[2] = 8;
    // This replaces the first dialog, so d is dangling from here on and only e may be used.
    CEEGHeadDisplayDialog& e = Open(low);
    Choose(3);
    EXPECT_EQ(e.m_start_label->GetLabel(), "Start (msec)");
    EXPECT_TRUE(GridShown());
}

TEST_F(HeadDisplayDialogTest, TheBoxesLimitTheStoredValues)
{
    CERPTopographicMapping stored;
    // The same 20000 goes into two boxes to show that their limits differ: the first cuts it to
    // 10000, the second keeps it.
    stored.m_start[0] = 20000;
    stored.m_start[1] = 20000;
    stored.m_stop[3] = 250000;
    stored.m_display_type = 2;
    CEEGHeadDisplayDialog& d = Open(stored);
    EXPECT_EQ(d.m_display_choice->GetSelection(), 2);
    EXPECT_TRUE(GridShown());
    CERPTopographicMapping read;
    d.GetDataFromDialog(read);
    EXPECT_EQ(read.m_start[0], 10000);
    EXPECT_EQ(read.m_start[1], 20000);
    EXPECT_EQ(read.m_stop[3], 100000);
    EXPECT_EQ(read.m_display_type, 2);
    // The dialog never writes to the document.
    EXPECT_EQ(recording.doc.DataModule().GetERPTopographicMapping().m_start[0], 20000);
}

TEST_F(HeadDisplayDialogTest, TheValuesReadBackAreTheValuesShown)
{
    CERPTopographicMapping stored;
    stored.m_display_type = 1;
    CEEGHeadDisplayDialog& d = Open(stored);
    // The fractions lie on both sides of a half, so rounding can be told from truncation: 12.6
    // comes back as 13, where truncating would give 12, and 40.2 comes back as 40.
    d.m_start_spinctrls[2]->SetValue(12.6);
    d.m_stop_spinctrls[2]->SetValue(40.2);
    CERPTopographicMapping read;
    d.GetDataFromDialog(read);
    EXPECT_EQ(read.m_start[2], 13);
    EXPECT_EQ(read.m_stop[2], 40);
}

TEST_F(HeadDisplayDialogTest, PowerKeepsTheValuesOfTheOtherTypes)
{
    CERPTopographicMapping stored;
    stored.m_display_type = 1;
    stored.m_start[2] = 333;
    stored.m_stop[2] = 444;
    CEEGHeadDisplayDialog& d = Open(stored);
    // Hiding the grid must not clear it: 333 and 444 are still read back under type 0, as is the
    // untouched default start of 100.
    Choose(0);
    EXPECT_TRUE(GridHidden());
    CERPTopographicMapping read;
    d.GetDataFromDialog(read);
    EXPECT_EQ(read.m_display_type, 0);
    EXPECT_EQ(read.m_start[2], 333);
    EXPECT_EQ(read.m_stop[2], 444);
    EXPECT_EQ(read.m_start[0], 100);
}

TEST_F(HeadDisplayDialogTest, CancelledInAModalRunNothingChanges)
{
    CERPTopographicMapping stored;
    stored.m_display_type = 3;
    CEEGHeadDisplayDialog& d = Open(stored);
    // The hook stands in for the user: its lambda runs when the dialog would go modal, and the
    // code it returns becomes the result of ShowModal. The edits touch only the controls.
    wxTEST_DIALOG(EXPECT_EQ(d.ShowModal(), wxID_CANCEL),
                  zvotest::ExpectDriven<CEEGHeadDisplayDialog>([](CEEGHeadDisplayDialog& shown) {
                      shown.m_display_choice->SetSelection(1);
                      shown.m_start_spinctrls[0]->SetValue(5);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(recording.doc.DataModule().GetERPTopographicMapping().m_display_type, 3);
    EXPECT_EQ(recording.doc.DataModule().GetERPTopographicMapping().m_start[0], 100);
}

} // namespace
