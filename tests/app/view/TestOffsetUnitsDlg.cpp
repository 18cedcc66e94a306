// The offset dialog: the mean it shows, the check box that the per-block choice hides, and
// what it returns to its opener.
#include "../frame/FrameTestSupport.h"

#include "COffsetUnitsDlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using zvotest::ExpectDriven;

namespace {

// SetSelection changes the radio box without sending an event, so the helper delivers the
// wxEVT_RADIOBOX itself. Without it the dialog would never react to the new choice, and the check
// box would stay as it was.
void ChooseOffsetApplyType(COffsetUnitsDlg& dialog, int choice)
{
    dialog.m_apply_radiobox->SetSelection(choice);
    wxCommandEvent event(wxEVT_RADIOBOX, COffsetUnitsDlg::ID_OFFSET_UNITS_APPLY_RADIOBOX);
    event.SetInt(choice);
    dialog.GetEventHandler()->ProcessEvent(event);
}

class OffsetUnits : public ::testing::Test
{
protected:
    void SetUp() override { m_dlg = new COffsetUnitsDlg(nullptr); }
    // A window is ended with Destroy rather than delete, so that events still queued for it can be
    // handled first.
    void TearDown() override { m_dlg->Destroy(); }
    COffsetUnitsDlg* m_dlg = nullptr;
};

} // namespace

TEST_F(OffsetUnits, ShowsTheMeanWithSixDecimals)
{
    EXPECT_EQ(m_dlg->GetTitle(), "Apply Offset to Data");
    EXPECT_EQ(m_dlg->GetId(), 10267);
    EXPECT_EQ(m_dlg->m_value_text->GetValue(), "");
    EXPECT_EQ(m_dlg->m_apply_radiobox->GetSelection(), 0);
    EXPECT_TRUE(m_dlg->m_next_block_checkbox->GetValue());
    m_dlg->UpdateDialogData(2.5);
    EXPECT_EQ(m_dlg->m_value_text->GetValue(), "2.500000");
    // Unedited, the value comes back rounded to six decimals.
    m_dlg->UpdateDialogData(1.0 / 3.0);
    // All three presets differ from what is expected below, so a GetDialogData that wrote nothing
    // would fail on each of them.
    double value = 0;
    bool next_block = false;
    int choice = -1;
    m_dlg->GetDialogData(value, next_block, choice);
    EXPECT_EQ(value, 0.333333);
    EXPECT_TRUE(next_block);
    EXPECT_EQ(choice, 0);
}

TEST_F(OffsetUnits, PerBlockChoiceHidesTheCheckBox)
{
    m_dlg->Show();
    // Cleared while still visible, so the loop below can tell a check box that keeps its state
    // from one that is set again on return.
    m_dlg->m_next_block_checkbox->SetValue(false);
    ChooseOffsetApplyType(*m_dlg, COffsetUnitsDlg::APPLY_EACH_BLOCK);
    EXPECT_FALSE(m_dlg->m_next_block_checkbox->IsShown());
    double value = 0;
    bool next_block = true;
    int choice = -1;
    m_dlg->GetDialogData(value, next_block, choice);
    EXPECT_FALSE(next_block);
    EXPECT_EQ(choice, 2);
    // Each pass goes through the per-block choice first. Otherwise only the first of the three
    // choices would start from a hidden check box.
    for (int other : {0, 1, 3}) {
        ChooseOffsetApplyType(*m_dlg, COffsetUnitsDlg::APPLY_EACH_BLOCK);
        ChooseOffsetApplyType(*m_dlg, other);
        EXPECT_TRUE(m_dlg->m_next_block_checkbox->IsShown());
        EXPECT_FALSE(m_dlg->m_next_block_checkbox->GetValue());
    }
    m_dlg->Hide();
}

TEST_F(OffsetUnits, ValueNotANumberLeavesTheCallersPreset)
{
    // A leading number counts even with text behind it, so "-1.25 mV" gives -1.25. Text without a
    // finite number, such as "1e400", which overflows a double, gives none.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"abc", 0}, {"", 0}, {"1e400", 0}, {"inf", 0}, {"-1.25 mV", -1.25}, {"7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int result = 0;
        wxTEST_DIALOG(result = m_dlg->ShowModal(), ExpectDriven<COffsetUnitsDlg>([&](COffsetUnitsDlg& shown) {
                          shown.m_value_text->ChangeValue(wxString::FromUTF8(c.text));
                          return wxID_OK;
                      }));
        ASSERT_EQ(result, wxID_OK);
        // Set again for each case: the expected 0 of the first four is this preset, left
        // untouched.
        double value = 0;
        bool next_block = true;
        int choice = 0;
        m_dlg->GetDialogData(value, next_block, choice);
        EXPECT_EQ(value, c.value);
    }
}
