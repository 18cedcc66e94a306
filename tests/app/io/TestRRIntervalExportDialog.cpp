// The RR-interval export dialog over a document in memory: the channel list, the preview
// and its cursors, the levels the cursors give, the proposed file name, the type choice,
// OK without a channel, and the file chooser in front of the export.
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"
#include "CDisplayChannel.h"
#include "CMainFrame.h"
#include "CRRIntervalExportDialog.h"
#include "CZvoBaseChart.h"
#include "ZvoDialogPicture.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;

// One analog input of ten seconds at 200/s, shown whole, displayed from ymin to ymax.
struct ShownInput
{
    // 2000 samples at 200 per second last ten seconds, so Show(0, 10) below covers the whole
    // record.
    ShownInput(double ymax, double ymin) : memory({{200, 2000}})
    {
        memory.Show(0, 10);
        channel = memory.doc.FindDsplChannelByMappedIndex(0);
        // A missing display channel or missing settings leaves the range untouched without any
        // failure, which is why the first test asserts the channel before it relies on 0 to 200.
        if (channel && channel->m_units_settings) {
            channel->m_units_settings->m_display_max = ymax;
            channel->m_units_settings->m_display_min = ymin;
            channel->OnChannelSettingsChanged();
        }
    }
    // The document has to live as long as the channel pointer is used: channel is only looked up
    // in it, never owned here.
    zvotest::MemoryBlocksDocument memory;
    CDisplayChannel* channel = nullptr;
};

// Each test gets a fresh dialog without a parent. A test's document is a local of its body and is
// gone before this fixture's destructor runs, so taking the dialog down must not need the
// document.
class RRIntervalExportDialog : public ::testing::Test
{
protected:
    RRIntervalExportDialog()
        : dialog(std::make_unique<CRRIntervalExportDialog>(nullptr, CRRIntervalExportDialog::DIALOG_ID,
                                                           wxT("RR Interval Export Dialog")))
    {
    }
    ~RRIntervalExportDialog() override
    {
        // The chooser is static and would outlive the test. The export test installs a lambda that
        // refers to a local script, so leaving it in place would give later tests a dangling
        // reference.
        CMainFrame::SetFileChooser(nullptr);
        // wxWidgets wants top-level windows ended through Destroy(), which may put off the
        // deletion until pending events are handled. Releasing first keeps the unique_ptr from
        // deleting the dialog a second time.
        dialog.release()->Destroy();
    }
    void ChooseType(int item)
    {
        // Setting the selection from code sends no event in wxWidgets, so the choice event is
        // built and delivered by hand. The selection comes first, because a handler may read the
        // item from the control or from the event.
        dialog->m_type_choice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, CRRIntervalExportDialog::ID_TYPE_CHOICE);
        event.SetInt(item);
        dialog->ProcessWindowEvent(event);
    }
    void ChooseChannel(int item)
    {
        // As in ChooseType, the control is set before the event so that both name the same row.
        dialog->m_ch_choice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, CRRIntervalExportDialog::ID_CH_CHOICE);
        event.SetInt(item);
        dialog->ProcessWindowEvent(event);
    }

    std::unique_ptr<CRRIntervalExportDialog> dialog;
};

TEST_F(RRIntervalExportDialog, OpensOnTheFirstChannelWithTheWaveformTypeAndItsPreview)
{
    ShownInput input(200, 0);
    ASSERT_NE(input.channel, nullptr);
    dialog->SetDialogParameters(&input.memory.doc);
    std::map<int, wxString> titles;
    input.memory.doc.GetChTitlesMap(titles);
    ASSERT_EQ(dialog->m_ch_choice->GetCount(), titles.size());
    unsigned item = 0;
    // A std::map runs in ascending key order, so row n of the choice must hold the nth lowest
    // channel index.
    for (const auto& [index, title] : titles) {
        EXPECT_EQ(dialog->m_ch_choice->GetString(item), title);
        // The client data is the index itself stored in the pointer's bits, not the address of
        // anything, so it is cast back and never dereferenced.
        EXPECT_EQ(reinterpret_cast<intptr_t>(dialog->m_ch_choice->GetClientData(item)), index);
        ++item;
    }
    EXPECT_EQ(dialog->m_ch_choice->GetSelection(), 0);
    EXPECT_EQ(dialog->m_ch_index, titles.begin()->first);
    EXPECT_EQ(dialog->m_type_choice->GetSelection(), CRRIntervalExportDialog::WAVEFORM);
    EXPECT_EQ(dialog->m_type_choice->GetString(0), "Heart Rate");
    EXPECT_EQ(dialog->m_type_choice->GetString(1), "ECG, Pulse, BP");
    EXPECT_DOUBLE_EQ(dialog->m_y_max, 200);
    EXPECT_DOUBLE_EQ(dialog->m_y_min, 0);
    EXPECT_TRUE(dialog->m_chart->IsShown());
    EXPECT_TRUE(dialog->m_cursor_text->IsShown());
    EXPECT_EQ(dialog->m_chart->m_cursor_mode, 2);
    EXPECT_EQ(dialog->m_chart->m_num_cursors, 2);
    EXPECT_EQ(dialog->m_chart->m_dspl_channel, input.channel);
    // Positions run from -1 at the bottom to 1 at the top, and the percentage is (position + 1) *
    // 50: 0.7 gives 85 and -0.4 gives 30. On a range of 0 to 200 these are the levels 170 and 60
    // expected below.
    EXPECT_FLOAT_EQ(dialog->m_chart->m_cursor_location[0], 0.7f);
    EXPECT_FLOAT_EQ(dialog->m_chart->m_cursor_location[1], -0.4f);

    // Default cursors: 85 % and 30 % of the displayed range.
    double first = 0;
    double second = 0;
    dialog->GetThresholds(first, second);
    // The positions are floats, and 0.7f is not exactly 0.7, so the levels are compared with a
    // tolerance.
    EXPECT_NEAR(first, 170, 1e-4);
    EXPECT_NEAR(second, 60, 1e-4);
}

// The level at a cursor: the percentage of the range, below or at 0 taken as 1, above 99
// as 99; a percentage between 0 and 1 stays.
TEST(RRIntervalThresholds, FollowTheCursorWithinOneAndNinetyNinePercent)
{
    struct Case
    {
        float position;
        double y_min, y_max, level;
    };
    // The limit works on the percentage, before it is scaled to the range. Position 0.99 is 99.5
    // %, cut to 99 and so 198 of 200; 0.98 sits on the limit itself. Position -1 is 0 %, raised to
    // 1 and so 2, while -0.99 is 0.5 %, kept, and so 1: the lowest position does not give the
    // lowest level. The last three cases start at -50, where 99 % is -50 + 99 = 49.
    for (const Case& c :
         {Case{0.7f, 0, 200, 170}, Case{-0.4f, 0, 200, 60}, Case{1.0f, 0, 200, 198}, Case{0.99f, 0, 200, 198},
          Case{0.98f, 0, 200, 198}, Case{-1.0f, 0, 200, 2}, Case{-1.5f, 0, 200, 2}, Case{-0.99f, 0, 200, 1},
          Case{0.0f, -50, 50, 0}, Case{1.0f, -50, 50, 49}, Case{-1.0f, -50, 50, -49}}) {
        SCOPED_TRACE(testing::Message() << c.position << " on " << c.y_min << " to " << c.y_max);
        EXPECT_NEAR(CRRIntervalExportDialog::ThresholdAt(c.position, c.y_min, c.y_max), c.level, 1e-4);
    }
}

TEST_F(RRIntervalExportDialog, TheLevelsFollowCursorOneAndTwoNotTheirHeight)
{
    // Cursor 0 goes below cursor 1 here, the reverse of the default. Sorting the levels from high
    // to low would return 8 and 2 instead of 2 and 8.
    ShownInput input(10, 0);
    dialog->SetDialogParameters(&input.memory.doc);
    dialog->m_chart->m_cursor_location[0] = -0.6f; // 20 %
    dialog->m_chart->m_cursor_location[1] = 0.6f;  // 80 %
    double first = 0;
    double second = 0;
    dialog->GetThresholds(first, second);
    EXPECT_NEAR(first, 2, 1e-5);
    EXPECT_NEAR(second, 8, 1e-5);
}

TEST_F(RRIntervalExportDialog, TheTypeChoiceShowsAndHidesThePreviewAndItsLine)
{
    ShownInput input(200, 0);
    dialog->SetDialogParameters(&input.memory.doc);
    // The dialog opens on the waveform type, so this order checks hiding, showing again and hiding
    // again, and leaves "Heart Rate" chosen for the levels below.
    for (int item : {CRRIntervalExportDialog::HEART_RATE, CRRIntervalExportDialog::WAVEFORM,
                     CRRIntervalExportDialog::HEART_RATE}) {
        ChooseType(item);
        const bool shown = item == CRRIntervalExportDialog::WAVEFORM;
        EXPECT_EQ(dialog->m_chart->IsShown(), shown) << item;
        EXPECT_EQ(dialog->m_cursor_text->IsShown(), shown) << item;
    }
    // With "Heart Rate" the levels are still worked out; the export ignores them.
    double first = 0;
    double second = 0;
    dialog->GetThresholds(first, second);
    EXPECT_NEAR(first, 170, 1e-4);
}

// A channel the document shows in no display channel: no preview, and the range stays
// that of the channel shown before.
TEST_F(RRIntervalExportDialog, AChannelWithoutDisplayHidesThePreviewAndKeepsTheRange)
{
    ShownInput input(200, 0);
    dialog->SetDialogParameters(&input.memory.doc);
    const int undisplayed = 77;
    ASSERT_EQ(input.memory.doc.FindDsplChannelByMappedIndex(undisplayed), nullptr);
    // The extra row carries its index the same way the dialog's own rows do, so the handler reads
    // 77 from it like any listed channel.
    dialog->m_ch_choice->Append(wxT("Not shown"), reinterpret_cast<void*>(static_cast<intptr_t>(undisplayed)));
    ChooseChannel(static_cast<int>(dialog->m_ch_choice->GetCount()) - 1);
    EXPECT_EQ(dialog->m_ch_index, undisplayed);
    EXPECT_FALSE(dialog->m_chart->IsShown());
    EXPECT_DOUBLE_EQ(dialog->m_y_max, 200);
    EXPECT_DOUBLE_EQ(dialog->m_y_min, 0);
    // Back on the shown channel the preview returns.
    ChooseChannel(0);
    EXPECT_TRUE(dialog->m_chart->IsShown());
}

TEST_F(RRIntervalExportDialog, ProposesTheDocumentsNameWithRR)
{
    ShownInput input(200, 0);
    dialog->SetDialogParameters(&input.memory.doc);
    // The folder and only the last extension are dropped before "_RR" is added, so "a.b.zvodata"
    // keeps "a.b". A document without a name still gives the bare suffix.
    for (const auto& [path, name] :
         std::vector<std::pair<wxString, wxString>>{{wxT("/data/lab/run7.zvodata"), wxT("run7_RR")},
                                                    {wxT("run7.zvodata"), wxT("run7_RR")},
                                                    {wxT("/data/lab/a.b.zvodata"), wxT("a.b_RR")},
                                                    {wxString(), wxT("_RR")}}) {
        input.memory.doc.SetFileName(path);
        EXPECT_EQ(dialog->ProposedFileName(), name) << path;
    }
    input.memory.doc.SetFileName({});
}

// With no channel to export, OK says so and keeps the dialog open; with one it closes.
TEST_F(RRIntervalExportDialog, OkIsRefusedWithoutAChannel)
{
    zvotest::MemoryBlocksDocument empty({});
    // A document without analog inputs can still list channels from its settings, so these lists
    // are emptied too; the assertion on the count confirms that nothing is left.
    CAcquisitionSettings& settings = empty.doc.DataModule().GetAcquisitionSettings();
    settings.m_ain_calibration.clear();
    settings.m_dac_calibration.clear();
    settings.m_din_calibration.clear();
    settings.m_comp_settings.clear();
    settings.m_comp_calibration.clear();
    dialog->SetDialogParameters(&empty.doc);
    ASSERT_EQ(dialog->m_ch_choice->GetCount(), 0u);
    EXPECT_EQ(dialog->m_ch_index, -1);
    // The dialog is shown without a modal loop, so IsShown() can tell a refused OK from one that
    // closes it.
    dialog->Show();
    DialogRecord boxes;
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->FindWindow(wxID_OK));
    wxTEST_DIALOG(dialog->ProcessWindowEvent(ok), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "There is no channel to export.");
    EXPECT_TRUE(dialog->IsShown());

    // The first document is still alive while the dialog is switched to this one, and the same OK
    // event is then sent again.
    ShownInput input(200, 0);
    dialog->SetDialogParameters(&input.memory.doc);
    dialog->ProcessWindowEvent(ok);
    EXPECT_FALSE(dialog->IsShown());
}

// The export asks for the file first, with the overwrite question on, and runs only when a
// file was chosen; its answer comes back to the owner.
TEST_F(RRIntervalExportDialog, ExportDataAsksForTheFileAndHandsTheExportsAnswerBack)
{
    ShownInput input(200, 0);
    input.memory.doc.SetFileName(wxT("/lab/run7.zvodata"));
    dialog->SetDialogParameters(&input.memory.doc);
    zvotest::FileChooserScript chooser;
    // The lambda holds the script by reference, so the script must outlive each ExportData() call
    // that follows.
    CMainFrame::SetFileChooser(
        [&chooser](wxWindow*, const CMainFrame::FileChooserRequest& request) { return chooser.Next(request); });
    zvotest::TempDir dir;
    // A cancel returns 0, just as a finished export does, so the return value alone does not tell
    // them apart. The file check after the second call shows that the export really ran.
    chooser.Cancel();
    EXPECT_EQ(dialog->ExportData(), 0);
    chooser.Answer(dir.Path(), wxT("beats.csv"));
    EXPECT_EQ(dialog->ExportData(), 0);
    EXPECT_TRUE(wxFileExists(dir.File(wxT("beats.csv"))));
    // The folder does not exist, so the export cannot write its file, and its non-zero answer must
    // reach the caller unchanged.
    chooser.Answer(dir.Path() + wxT("/no/such/folder"), wxT("beats.csv"));
    EXPECT_EQ(dialog->ExportData(), 15);
    ASSERT_EQ(chooser.requests.size(), 3u);
    const CMainFrame::FileChooserRequest& request = chooser.requests[1];
    EXPECT_EQ(request.message, "Choose a file");
    EXPECT_EQ(request.file_name, "run7_RR");
    EXPECT_EQ(request.wildcard, "Comma Separated Text File (*.csv)|*.csv");
    EXPECT_TRUE(request.style & wxFD_SAVE);
    EXPECT_TRUE(request.style & wxFD_OVERWRITE_PROMPT);
    input.memory.doc.SetFileName({});
}

TEST_F(RRIntervalExportDialog, ScreenshotOfTheDialog)
{
    // The picture is written only when the variable names a folder; otherwise the test counts as
    // skipped and leaves no file behind.
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    ShownInput input(120, 0);
    dialog->SetDialogParameters(&input.memory.doc);
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/rrintervalexport.png");
}

} // namespace
