// The channel page inside the preferences dialog on a document: OK hands the page's edits to
// the document, Cancel drops the computed channels added, and a settings file saved after OK
// holds the renumbered sources, read from outside the program.
#include "../../document/MemoryBlocksDocument.h"
#include "../../frame/FrameTestSupport.h"
#include "../../view/ChannelStripTestSupport.h"
#include "ChPrefTestSettings.h"

#include "CChPrefBarPanel.h"
#include "CChPrefPanel.h"
#include "CPlxDocument.h"
#include "CPrefDialog.h"
#include "ZvoTestSupport.h"
#include "ZvoToolCheck.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <memory>

namespace ch_pref_document_tests {

using Bar = CChPrefBarPanel;
constexpr int DERIVATIVE_COMMAND = 20022;

// The dialog edits its own copy of the acquisition settings, m_acquisition_settings, and the
// document keeps its record until SaveSettingsToDocument. The tests compare the two sides of that
// boundary, starting from two raw and four chained computed channels.
class ChPrefDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memory = std::make_unique<zvotest::MemoryBlocksDocument>(std::vector<zvotest::MemoryBlock>{});
        doc().GetAcquisitionSettings() = chpreftest::ChainedSettings();
        doc().SetDisplayTimeValue(10);
    }
    // The dialog was given a pointer to the document, so it goes first and the document after it.
    void TearDown() override
    {
        dialog.reset();
        memory.reset();
        zvotest::Settle();
    }
    CPlxDocument& doc() { return memory->doc; }
    CChPrefPanel& Open()
    {
        dialog = std::make_unique<CPrefDialog>(
            nullptr, &doc(), CPrefDialog::CHANNEL_PAGE_BIT, doc().GetAcquisitionSettings(), 13344,
            wxT("Preferences Dialog"), wxDefaultPosition, wxSize(1200, 800), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        // The constructor is followed by this call to fill the page from the document; the
        // returned reference is valid as long as dialog holds this object.
        dialog->ReadSettingsFromDocument(&doc());
        return *dialog->m_channel_page;
    }
    static void Click(wxButton* button) { chpreftest::Click(button); }
    static void Uncheck(Bar* bar) { chpreftest::SetBox(bar, false); }

    zvotest::AppEnvironment environment;
    std::unique_ptr<zvotest::MemoryBlocksDocument> memory;
    std::unique_ptr<CPrefDialog> dialog;
};

TEST_F(ChPrefDocument, OkHandsTheEditsToTheDocumentAndTheSettingsFileHoldsThem)
{
    CChPrefPanel& page = Open();
    ASSERT_EQ(page.m_first_comp_bar, 2);
    // Bar 2 is the first computed channel, so this deletes id 128 from the dialog's copy and
    // renumbers the channels after it.
    Uncheck(page.m_bars[2]);
    page.m_bars[0]->m_title_text->SetValue(wxT("ECG"));
    page.m_display_time_text->SetValue(wxT("20"));
    // Called directly in place of pressing OK, so no modal loop is needed to bring the edits into
    // the document.
    dialog->SaveSettingsToDocument(&doc());
    const CAcquisitionSettings& saved = doc().GetAcquisitionSettings();
    ASSERT_EQ(saved.m_comp_settings.size(), 3u);
    EXPECT_EQ(saved.m_ain_calibration[0].GetTitle(), "ECG");
    EXPECT_EQ(saved.m_comp_settings[1].m_source_channels[0], 128);
    EXPECT_DOUBLE_EQ(doc().DisplayTime(), 20.0);

    zvotest::TempDir folder;
    const wxString path = folder.File("Channels.zvoset");
    ASSERT_EQ(doc().SaveFile(path, true, false), 0);
    ASSERT_TRUE(wxFileExists(path));
    long code = -1;
    // Each argument names a channel and its expected sources, followed by parameters where they
    // matter. "Derivative 3" read 129 before the deletion, so the file must hold 128, and param3
    // of "Derivative 4" must have gone from 130 to 129.
    const wxArrayString said =
        zvotest::RunToolCheck(wxT("chpref_settings_check.py"),
                              {path, wxT("Derivative 2|1,1,1,1"), wxT("Derivative 3|128,128,128,128|0,128,1,-1"),
                               wxT("Derivative 4|1,1,1,1|param3=129")},
                              code);
    EXPECT_EQ(code, 0) << wxJoin(said, '\n');
}

TEST_F(ChPrefDocument, CancelDropsTheAddedChannels)
{
    CChPrefPanel& page = Open();
    zvotest::MenuAnswer menus;
    menus.picks = {DERIVATIVE_COMMAND};
    Click(page.m_bars[0]->m_add_function_button);
    // The dialog's copy has 4 + 1 channels at once, before any OK. After Cancel the document must
    // still have its 4.
    EXPECT_EQ(dialog->m_acquisition_settings.m_comp_settings.size(), 5u);
    wxTEST_DIALOG(EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL),
                  zvotest::ExpectDriven<CPrefDialog>([](CPrefDialog&) { return wxID_CANCEL; }));
    EXPECT_EQ(doc().GetAcquisitionSettings().m_comp_settings.size(), 4u);
}

} // namespace ch_pref_document_tests
