// The segment export dialog: the channel list in mapped-index order with the stored
// channel selected, the settings in and out, the spin ranges, and the first channel chosen
// when the stored one is gone.
#include "CSegmentsExportDialog.h"
#include "ZvoDialogPicture.h"

#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

// Inputs first, then an output, a digital input and a computed channel, as the document's
// title map holds them; inserted out of order on purpose.
std::map<int, wxString> Titles()
{
    std::map<int, wxString> titles;
    titles[128] = wxT("Rate");
    titles[0] = wxT("ECG");
    titles[2] = wxT("EEG");
    titles[64] = wxT("Output 1");
    titles[96] = wxT("Digital 1");
    return titles;
}

class SegmentsExportDialog : public ::testing::Test
{
protected:
    SegmentsExportDialog()
        : dialog(std::make_unique<CSegmentsExportDialog>(nullptr, CSegmentsExportDialog::DIALOG_ID,
                                                         wxT("CSegmentsExportDialog")))
    {
    }
    ~SegmentsExportDialog() override { dialog.release()->Destroy(); }
    int SelectedIndex() const
    {
        const int item = dialog->m_ch_combo->GetSelection();
        return item == wxNOT_FOUND
                   ? -1
                   : static_cast<int>(reinterpret_cast<intptr_t>(dialog->m_ch_combo->GetClientData(item)));
    }

    std::unique_ptr<CSegmentsExportDialog> dialog;
};

TEST_F(SegmentsExportDialog, ControlsAsMade)
{
    EXPECT_EQ(dialog->GetTitle(), "CSegmentsExportDialog");
    EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    ASSERT_EQ(dialog->m_start_combo->GetCount(), 1u);
    EXPECT_EQ(dialog->m_start_combo->GetString(0), "Mark begining with");
    EXPECT_EQ(dialog->m_start_combo->GetSelection(), 0);
    EXPECT_TRUE(dialog->m_start_combo->HasFlag(wxCB_READONLY));
    EXPECT_TRUE(dialog->m_ch_combo->HasFlag(wxCB_READONLY));
    EXPECT_DOUBLE_EQ(dialog->m_start_spin->GetMin(), -100);
    EXPECT_DOUBLE_EQ(dialog->m_start_spin->GetMax(), 100);
    EXPECT_DOUBLE_EQ(dialog->m_duration_spin->GetMin(), 0);
    EXPECT_DOUBLE_EQ(dialog->m_duration_spin->GetMax(), 100);
    EXPECT_DOUBLE_EQ(dialog->m_start_spin->GetIncrement(), 1);
    EXPECT_EQ(dialog->m_start_spin->GetDigits(), 0u);
}

TEST_F(SegmentsExportDialog, ListsTheChannelsInIndexOrderAndSelectsTheStoredOne)
{
    std::map<int, wxString> titles = Titles();
    CSegmentExportData settings;
    settings.m_channel = 64;
    settings.m_start_mark = wxT("Stim");
    settings.m_start = 1;
    settings.m_duration = 2;
    settings.m_skip_mark = wxT("Artifact");
    dialog->SendDataToDialog(titles, settings);
    const int expected[] = {0, 2, 64, 96, 128};
    ASSERT_EQ(dialog->m_ch_combo->GetCount(), WXSIZEOF(expected));
    for (unsigned i = 0; i < WXSIZEOF(expected); ++i) {
        EXPECT_EQ(reinterpret_cast<intptr_t>(dialog->m_ch_combo->GetClientData(i)), expected[i]);
        EXPECT_EQ(dialog->m_ch_combo->GetString(i), titles[expected[i]]);
    }
    EXPECT_EQ(SelectedIndex(), 64);
    EXPECT_EQ(dialog->m_start_mark_text->GetValue(), "Stim");
    EXPECT_DOUBLE_EQ(dialog->m_start_spin->GetValue(), 1);
    EXPECT_DOUBLE_EQ(dialog->m_duration_spin->GetValue(), 2);
    EXPECT_EQ(dialog->m_skip_mark_text->GetValue(), "Artifact");

    // The user's choices come back; the caller's record is left alone.
    dialog->m_ch_combo->SetSelection(4);
    dialog->m_start_mark_text->ChangeValue(wxT("R"));
    dialog->m_start_spin->SetValue(-3);
    dialog->m_duration_spin->SetValue(7);
    dialog->m_skip_mark_text->ChangeValue(wxString());
    const CSegmentExportData& back = dialog->GetDataFromDialog();
    EXPECT_EQ(back.m_channel, 128);
    EXPECT_EQ(back.m_start_mark, "R");
    EXPECT_DOUBLE_EQ(back.m_start, -3);
    EXPECT_DOUBLE_EQ(back.m_duration, 7);
    EXPECT_TRUE(back.m_skip_mark.empty());
    EXPECT_EQ(settings.m_channel, 64);
    EXPECT_EQ(settings.m_start_mark, "Stim");
}

// Values from a record outside the spins' ranges come in at the nearest end.
TEST_F(SegmentsExportDialog, SpinsBringTheRecordIntoTheirRanges)
{
    std::map<int, wxString> titles = Titles();
    struct Case
    {
        double start, duration, shown_start, shown_duration;
    };
    for (const Case& c : {Case{250, 500, 100, 100}, Case{-250, -5, -100, 0}, Case{12, 30, 12, 30}}) {
        CSegmentExportData settings;
        settings.m_start = c.start;
        settings.m_duration = c.duration;
        dialog->SendDataToDialog(titles, settings);
        const CSegmentExportData& back = dialog->GetDataFromDialog();
        EXPECT_DOUBLE_EQ(back.m_start, c.shown_start) << c.start;
        EXPECT_DOUBLE_EQ(back.m_duration, c.shown_duration) << c.duration;
    }
}

// A stored channel the document no longer has: the first channel is chosen, the one the
// user sees, never an index 0 that is not listed.
TEST_F(SegmentsExportDialog, AStoredChannelThatIsGoneSelectsTheFirstListed)
{
    std::map<int, wxString> titles;
    titles[3] = wxT("Pressure");
    titles[130] = wxT("Mean");
    CSegmentExportData settings;
    settings.m_channel = 9;
    dialog->SendDataToDialog(titles, settings);
    EXPECT_EQ(dialog->m_ch_combo->GetSelection(), 0);
    EXPECT_EQ(dialog->GetDataFromDialog().m_channel, 3);

    // Without channels nothing can be selected, and the channel reads back as 0.
    std::map<int, wxString> none;
    dialog->SendDataToDialog(none, settings);
    EXPECT_EQ(dialog->m_ch_combo->GetCount(), 0u);
    EXPECT_EQ(dialog->GetDataFromDialog().m_channel, 0);
}

TEST_F(SegmentsExportDialog, ScreenshotOfTheDialog)
{
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    std::map<int, wxString> titles = Titles();
    CSegmentExportData settings;
    settings.m_start_mark = wxT("Stim");
    settings.m_start = 1;
    settings.m_duration = 2;
    dialog->SendDataToDialog(titles, settings);
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/segmentsexport.png");
}

} // namespace
