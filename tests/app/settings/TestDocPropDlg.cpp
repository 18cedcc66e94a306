// The document properties: the information panel, the dialog's tree and views over a
// document with blocks, the audit sheet over an audit file in a temporary folder, and the
// export, compared byte for byte with the text built from its sources.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../document/MemoryBlocksDocument.h"
#include "../frame/FrameTestSupport.h"
#include "CAuditData.h"
#include "CBlockInfoPanel.h"
#include "CDocPropDlg.h"
#include "CDocSettingPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CPropTreeItemData.h"
#include "CSafeFileSave.h"
#include "PlurimondApp.h"
#include "ZvoDialogPicture.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestPaths.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using P = CDataModuleTestPeer;

// The byte 0x1D parts the fields of one audit line, in the order user, time, category, message,
// and a line feed ends the line. It is a std::string and not a literal so that "Ada" + AUDIT_GS is
// string joining; two bare literals could not be added.
const std::string AUDIT_GS = "\x1D";

// ---- The information panel.

class DocSettingPanelTest : public ::testing::Test
{
protected:
    // The frame is never shown. It is there to own the panels, which the test creates with new and
    // does not delete.
    void SetUp() override { parent = new wxFrame(nullptr, wxID_ANY, wxT("panel host")); }
    void TearDown() override
    {
        // Destroy on a top-level window only queues it for deletion, so the pending work is
        // settled before the next test starts.
        parent->Destroy();
        zvotest::Settle();
    }
    wxFrame* parent = nullptr;
};

TEST_F(DocSettingPanelTest, ShowsEditsAndGivesBackTheInformation)
{
    const struct
    {
        // The spin control holds 1 to 10 and moves a value outside to the nearer end: 0 and -2 are
        // shown as 1, and 12 as 10.
        int given, shown;
    } difficulties[] = {{3, 3}, {0, 1}, {12, 10}, {-2, 1}, {10, 10}};
    // One panel serves all rows, so a row also shows that SetDialogParameters replaces what the
    // row before left in the controls.
    auto* panel = new CDocSettingPanel(parent, ID_DOC_SETTING_PANEL);
    for (const auto& d : difficulties) {
        SCOPED_TRACE(d.given);
        CSettingInfo info;
        info.m_author = wxT("A");
        info.m_aim = wxT("x\ny");
        info.m_difficulty = d.given;
        info.m_file_name = wxT("/lab/Heart.zvoset");
        panel->SetDialogParameters(&info);
        EXPECT_EQ(panel->m_difficulty_spin->GetValue(), d.shown);
        // The export text holds neither the difficulty nor the file name, and there is a blank
        // before the first line feed. A line break in the aim is written as it is, without
        // indenting the next line.
        EXPECT_EQ(panel->GetPropertiesString(), "General Properties \nAuthor: A\nAim: x\ny\nNotes: \n");
        const CSettingInfo back = panel->GetSettingInfo();
        // What comes back is the number shown and not the one given: an information with 12
        // returns as 10 even when nobody touched the control.
        EXPECT_EQ(back.m_difficulty, d.shown);
        EXPECT_EQ(back.m_file_name, "/lab/Heart.zvoset");
    }
    // Edits not yet confirmed are in the export text; the file name still passes through.
    panel->m_author_text->SetValue(wxT("Bo"));
    panel->m_notes_text->SetValue(wxT("one\ntwo"));
    panel->m_difficulty_spin->SetValue(7);
    EXPECT_EQ(panel->GetPropertiesString(), "General Properties \nAuthor: Bo\nAim: x\ny\nNotes: one\ntwo\n");
    const CSettingInfo edited = panel->GetSettingInfo();
    EXPECT_EQ(edited.m_author, "Bo");
    EXPECT_EQ(edited.m_notes, "one\ntwo");
    EXPECT_EQ(edited.m_aim, "x\ny");
    EXPECT_EQ(edited.m_difficulty, 7);
    EXPECT_EQ(edited.m_file_name, "/lab/Heart.zvoset");

    // A panel that was given no information can still be asked for it: the texts are empty and the
    // difficulty is 1, the low end of its range.
    auto* fresh = new CDocSettingPanel(parent, ID_DOC_SETTING_PANEL);
    const CSettingInfo never_given = fresh->GetSettingInfo();
    EXPECT_TRUE(never_given.m_author.empty());
    EXPECT_TRUE(never_given.m_aim.empty());
    EXPECT_TRUE(never_given.m_notes.empty());
    EXPECT_EQ(never_given.m_difficulty, 1);

    // The block panel is expected to create no controls of its own. Its name is read from the
    // wxWidgets class information, which is wide text, hence the L literal.
    auto* block_panel = new CBlockInfoPanel(parent, wxID_ANY);
    EXPECT_TRUE(block_panel->GetChildren().empty());
    EXPECT_STREQ(block_panel->GetClassInfo()->GetClassName(), L"CBlockInfoPanel");
}

// ---- The dialog over the application's document.

class DocPropDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is the document of the running application, which other tests use too. What is
        // changed below is therefore saved first and put back in TearDown.
        doc = wxGetApp().GetDocument();
        CDataModule& module = doc->DataModule();
        // The guard is made before a test fills the document with blocks, so that it starts from
        // the state to be put back.
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        saved_info = module.GetSettingInfo();
        saved_folder = P::m_current_file_folder(module);
        saved_audit_file = P::m_audit_filename(module);
        // With this folder and an empty audit file name, the module takes its trail from audit.txt
        // in the temporary folder, the file that AuditFile writes.
        P::m_current_file_folder(module) = dir.Path();
        P::m_audit_filename(module) = wxString();
        // The flag makes the next fetch read the audit file again instead of answering with the
        // trail already in memory.
        P::m_audit_reload(module) = true;
        module.GetSettingInfo().m_author = wxT("Ada");
        // The aim ends in a line feed of its own. In the export this gives an empty line between
        // the aim and the notes.
        module.GetSettingInfo().m_aim = wxT("Heart rate\nat rest\n");
        module.GetSettingInfo().m_difficulty = 4;
    }
    void TearDown() override
    {
        // The dialog was built over the document, so it goes first, then the blocks are put back,
        // and the module's fields last.
        dialog.reset();
        restore.reset();
        CDataModule& module = doc->DataModule();
        module.GetSettingInfo() = saved_info;
        P::m_current_file_folder(module) = saved_folder;
        P::m_audit_filename(module) = saved_audit_file;
        // Entries read from the temporary folder must not reach a later test, so the trail is
        // emptied and marked for reading again.
        P::m_audit_trail(module).m_items.clear();
        P::m_audit_reload(module) = true;
        zvotest::Settle();
    }
    void Blocks(int count)
    {
        // Blocks(2) gives {100.0, 50} and {200.0, 60}. The values differ from block to block, so
        // that their property texts can differ too.
        std::vector<zvotest::MemoryBlock> blocks;
        for (int b = 0; b < count; ++b)
            blocks.push_back({100.0 * (b + 1), 50 + 10 * b});
        zvotest::FillMemoryBlocks(*doc, blocks, 200);
    }
    void AuditFile(const std::string& bytes)
    {
        // Binary mode keeps the control bytes and line feeds exactly as given. The file is closed
        // when this method returns, before anything reads it. Call it before Open, since the sheet
        // is filled while the dialog is built.
        wxFFile file(dir.File(wxT("audit.txt")), "wb");
        file.Write(bytes.data(), bytes.size());
        P::m_audit_reload(doc->DataModule()) = true;
    }
    void Open()
    {
        // The constructor fills the tree, the panel and the sheet, so blocks, audit file and
        // setting information have to be in place before this call. The dialog has no parent
        // window; the unique_ptr owns it.
        dialog = std::make_unique<CDocPropDlg>(wxGetApp().GetDocument(), nullptr, ID_DOC_PROP_DIALOG,
                                               wxT("Document Properties"), wxDefaultPosition, wxSize(600, 500),
                                               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    }
    // The tree sends its selection event as for a click.
    void Select(const wxTreeItemId& item) { dialog->m_info_tree->SelectItem(item); }
    struct Views
    {
        bool general, acquisition, audit;
    };
    Views Shown() const
    {
        // IsShown tells the state of the window itself and not whether its parent is visible, so
        // this reports the view chosen by the dialog.
        return {dialog->m_setting_panel->IsShown(), dialog->m_acquisition_text->IsShown(),
                dialog->m_audit_sheet->IsShown()};
    }
    wxString Properties(int block)
    {
        // The module is asked for the text: -1 gives the acquisition settings of the document, 0
        // and up those of a block. Expected values built from it follow the module when its
        // wording changes, so these tests check the dialog and not the wording.
        wxString text;
        doc->DataModule().GetGeneralProperties(text, block);
        return text;
    }
    // Exports through the Export button into `path`.
    void Export(const wxString& path)
    {
        // The event goes straight to the dialog, with the button's id, and is handled before
        // ProcessWindowEvent returns. The file is therefore complete when Export returns.
        wxCommandEvent click(wxEVT_BUTTON, ID_DOC_EXPORT_BUTTON);
        click.SetEventObject(dialog.get());
        // wxTEST_DIALOG answers the modal dialogs opened during the call. A chooser that does not
        // appear fails the test, and so does an error box that nobody announced.
        wxTEST_DIALOG(dialog->ProcessWindowEvent(click), ExpectDriven<wxFileDialog>([&](wxFileDialog& chooser) {
                          EXPECT_EQ(chooser.GetMessage(), "Choose a file");
                          EXPECT_EQ(chooser.GetWildcard(), "Text File (*.txt)|*.txt");
                          // Only the flag is checked. The chooser is answered without being run,
                          // so no overwrite question comes up when the same path is exported
                          // twice.
                          EXPECT_TRUE(chooser.HasFlag(wxFD_OVERWRITE_PROMPT));
                          chooser.SetPath(path);
                          return wxID_OK;
                      }));
    }

    // Declared first, the folder is destroyed last, after TearDown has pointed the module back to
    // its own folder.
    zvotest::TempDir dir;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    CSettingInfo saved_info;
    wxString saved_folder;
    wxString saved_audit_file;
    std::unique_ptr<CDocPropDlg> dialog;
};

TEST_F(DocPropDlgTest, TreeListsGeneralAcquisitionEachBlockAndTheAuditTrail)
{
    // Zero is the edge case: without blocks the three fixed entries still stand, and the audit
    // trail follows the acquisition directly.
    for (int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        Blocks(count);
        Open();
        wxTreeCtrl* tree = dialog->m_info_tree;
        EXPECT_TRUE(tree->HasFlag(wxTR_HIDE_ROOT));
        const wxTreeItemId root = tree->GetRootItem();
        // The index in the item data tells what an item stands for: -3 the hidden root, -2
        // general, -1 acquisition, -4 the audit trail, and 0 or more the number of a block.
        EXPECT_EQ(static_cast<CPropTreeItemData*>(tree->GetItemData(root))->m_index, -3);
        std::vector<std::pair<wxString, int>> items;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk();
             item = tree->GetNextChild(root, cookie))
            items.emplace_back(tree->GetItemText(item),
                               static_cast<CPropTreeItemData*>(tree->GetItemData(item))->m_index);
        std::vector<std::pair<wxString, int>> expected = {{"General", -2}, {"Acquisition", -1}};
        const wxArrayString names = doc->GetBlockNameVector();
        // This has to stop the test when it fails, because the loop below takes names by block
        // number.
        ASSERT_EQ(names.size(), static_cast<size_t>(count));
        for (int b = 0; b < count; ++b)
            expected.emplace_back(names[static_cast<size_t>(b)], b);
        expected.emplace_back("Audit Trail", -4);
        // Comparing whole lists fixes the order too, and shows an entry too many. For two blocks
        // the indices run -2, -1, 0, 1, -4.
        EXPECT_EQ(items, expected);
        EXPECT_EQ(dialog->m_block_items.size(), static_cast<size_t>(count));
        // The dialog is closed before the next round changes the blocks of the document it was
        // built over.
        dialog.reset();
    }
}

TEST_F(DocPropDlgTest, SelectingAnItemShowsItsViewAlone)
{
    Blocks(2);
    Open();
    dialog->Show();
    // Before any choice the panel and the sheet are shown, the settings text is not.
    Views views = Shown();
    EXPECT_TRUE(views.general && views.audit && !views.acquisition);

    Select(dialog->m_acquisition_item);
    views = Shown();
    EXPECT_TRUE(!views.general && views.acquisition && !views.audit);
    // One text control serves the acquisition entry and the blocks; selecting another entry
    // replaces its text.
    EXPECT_EQ(dialog->m_acquisition_text->GetValue(), Properties(-1));
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        Select(dialog->m_block_items[static_cast<size_t>(b)]);
        EXPECT_EQ(dialog->m_acquisition_text->GetValue(), Properties(b));
        // If a block's text were equal to the acquisition text, the check above would pass even
        // when selecting the block did nothing.
        EXPECT_NE(Properties(b), Properties(-1));
    }
    Select(dialog->m_audit_item);
    views = Shown();
    EXPECT_TRUE(!views.general && !views.acquisition && views.audit);
    Select(dialog->m_general_item);
    views = Shown();
    EXPECT_TRUE(views.general && !views.acquisition && !views.audit);
    dialog->Hide();
}

TEST_F(DocPropDlgTest, SheetRowsAreTheTrailAndALineInAMessageBreaksItsCell)
{
    // The second message holds 0x1C where a line break is meant, since a real line feed would end
    // the record. The escape stops at "two" because t is no hexadecimal digit. The third line has
    // only three fields.
    AuditFile("Ada" + AUDIT_GS + "Mon Mar  4 10:00:00 2024" + AUDIT_GS + "File" + AUDIT_GS + "Load File: /a.zvodata\n" +
              "Ada" + AUDIT_GS + "Mon Mar  4 10:01:00 2024" + AUDIT_GS + "Mark" + AUDIT_GS +
              "Added Mark: one\x1Ctwo\n" + "Bo" + AUDIT_GS + "t" + AUDIT_GS + "Gossip\n");
    Open();
    wxGrid* sheet = dialog->m_audit_sheet;
    // The cells below are read by row and column, so a wrong size has to stop the test here.
    ASSERT_EQ(sheet->GetNumberRows(), 3);
    ASSERT_EQ(sheet->GetNumberCols(), 4);
    const char* labels[] = {"User", "Time", "Category", "Message"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(sheet->GetColLabelValue(c), labels[c]);
    // The byte 0x1C has become a line feed in the cell, and the missing fourth field an empty
    // cell; the short line is not dropped.
    const std::vector<std::vector<wxString>> cells = {
        {"Ada", "Mon Mar  4 10:00:00 2024", "File", "Load File: /a.zvodata"},
        {"Ada", "Mon Mar  4 10:01:00 2024", "Mark", "Added Mark: one\ntwo"},
        {"Bo", "t", "Gossip", ""},
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(sheet->GetCellValue(r, c), cells[static_cast<size_t>(r)][static_cast<size_t>(c)])
                << r << "," << c;
    }
    // Row 1 has a message of two lines and row 0 of one, so the rows must have been fitted to
    // their text.
    EXPECT_GT(sheet->GetRowSize(1), sheet->GetRowSize(0));
    EXPECT_FALSE(sheet->IsEditable());
}

// The export: the panel's text as shown, the document's and each block's settings, then
// the trail, in UTF-8 without a byte-order mark and with line feeds only.
TEST_F(DocPropDlgTest, ExportHoldsPanelSettingsBlocksAndTrailByteForByte)
{
    Blocks(2);
    // The message holds a comma. The export puts commas between fields without quoting, so "/a,b"
    // appears there unchanged.
    AuditFile("Ada" + AUDIT_GS + "Mon Mar  4 10:00:00 2024" + AUDIT_GS + "File" + AUDIT_GS + "Load File: /a,b\n");
    Open();
    // Only the control is changed; the document still says Ada. The name in the export thus shows
    // that the panel is asked, and its letter outside ASCII tests the encoding.
    dialog->m_setting_panel->m_author_text->SetValue(wxString::FromUTF8("Jörg"));
    // A mark written after the dialog opened is in the export: the trail is fetched again.
    ASSERT_TRUE(doc->DataModule().WriteAuditData(3, wxT("Added Mark: line\nbreak")));
    // User name and time of the new entry depend on the machine and the moment, so they are taken
    // from the trail. It is a copy because the export fetches the trail anew.
    const CAuditDataItem written = doc->DataModule().GetAuditTrail()->m_items.back();
    const wxString path = dir.File(wxT("props.txt"));
    Export(path);

    const wxArrayString names = doc->GetBlockNameVector();
    wxString expected = wxString::FromUTF8("General Properties \nAuthor: Jörg\nAim: Heart rate\nat rest\n\nNotes: \n");
    // A section starts with three line feeds, then its title and two more, which leaves two empty
    // lines before the title and one after it when the text above ended its line.
    expected << "\n\n\nAcquisition Settings\n\n" << Properties(-1);
    for (int b = 0; b < 2; ++b)
        expected << "\n\n\nSettings for Block " << names[static_cast<size_t>(b)] << "\n\n" << Properties(b);
    // In the trail section a line break inside a message becomes a blank, "line\nbreak" turning
    // into "line break", so that an entry stays on one line. The sheet keeps the break.
    expected << "\n\n\nAudit Trail\n\n"
             << "Username, Time, Category, Message\n"
             << "Ada, Mon Mar  4 10:00:00 2024, File, Load File: /a,b\n"
             << written.m_user_name << ", " << written.m_time_text << ", Mark, Added Mark: line break\n";
    const std::string bytes = zvotest::FileBytes(path);
    // This is the main check: the UTF-8 bytes of the text built above against the bytes on disk.
    EXPECT_EQ(bytes, std::string(expected.utf8_str()));
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    // Searching backwards from position 0 can only match at the start, so a result of 0 would mean
    // that the file begins with the mark.
    EXPECT_NE(bytes.rfind("\xef\xbb\xbf", 0), 0u);
    // The dialog opened with one audit line, so two rows mean that the export has refreshed the
    // sheet as well.
    EXPECT_EQ(dialog->m_audit_sheet->GetNumberRows(), 2);
    // The file is written under a temporary name first; that name must be gone once the export is
    // done.
    EXPECT_FALSE(wxFileName::FileExists(CSafeFileSave::TemporaryPath(path)));

    // What the world reads: strict UTF-8, no byte-order mark, line feeds alone.
    const wxString check = wxT("/usr/bin/python3 \"") + wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) +
                           wxT("/tools/plain_text_export_check.py\" \"") + path +
                           wxString::Format(wxT("\" %d"), static_cast<int>(expected.Freq('\n')));
    wxArrayString output, errors;
    // The script gets the path and the number of line feeds expected. wxExecute returns its exit
    // code, or -1 when it cannot be started, so a machine without this Python fails here too. Both
    // outputs are joined into the failure message.
    EXPECT_EQ(wxExecute(check, output, errors, wxEXEC_SYNC), 0) << wxJoin(output, '\n') << wxJoin(errors, '\n');

    // Without an audit file the trail section is the header line alone.
    wxRemoveFile(dir.File(wxT("audit.txt")));
    // The file was removed without the module's knowledge. Without this flag the export could
    // still write the trail held in memory.
    P::m_audit_reload(doc->DataModule()) = true;
    Export(path);
    const std::string without = zvotest::FileBytes(path);
    const std::string tail = "\n\n\nAudit Trail\n\nUsername, Time, Category, Message\n";
    // The subtraction below is unsigned: for a file shorter than the tail it would wrap round, and
    // substr would throw.
    ASSERT_GE(without.size(), tail.size());
    EXPECT_EQ(without.substr(without.size() - tail.size()), tail);
    EXPECT_EQ(dialog->m_audit_sheet->GetNumberRows(), 0);
}

TEST_F(DocPropDlgTest, ExportThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    Open();
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const wxString path = dir.File(wxT("missing/props.txt"));
    DialogRecord boxes;
    wxCommandEvent click(wxEVT_BUTTON, ID_DOC_EXPORT_BUTTON);
    // Two dialogs are expected in this order: the chooser, answered with the path, then one error
    // box whose only button is OK.
    wxTEST_DIALOG(dialog->ProcessWindowEvent(click), ExpectDriven<wxFileDialog>([&](wxFileDialog& chooser) {
                      chooser.SetPath(path);
                      return wxID_OK;
                  }),
                  ExpectBox(&boxes, wxOK));
    // Comparing the whole list also shows that there was just one message.
    EXPECT_EQ(boxes.messages, std::vector<wxString>{CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING)});
    EXPECT_FALSE(wxFileName::FileExists(path));
    EXPECT_FALSE(wxFileName::FileExists(CSafeFileSave::TemporaryPath(path)));
    // Cancel in the chooser writes nothing.
    wxTEST_DIALOG(dialog->ProcessWindowEvent(click),
                  ExpectDriven<wxFileDialog>([](wxFileDialog&) { return wxID_CANCEL; }));
    wxArrayString left;
    // GetAllFiles looks into subfolders as well. Zero files means that neither the failed export
    // nor the cancelled one left anything behind.
    EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &left), 0u);
}

// The caller takes the edited information on OK and keeps the file name: what the frame's
// document-properties command does with the dialog's answer.
TEST_F(DocPropDlgTest, EditedInformationKeepsTheFileName)
{
    // The name is set before Open because the panel receives its information while the dialog is
    // built.
    doc->DataModule().GetSettingInfo().m_file_name = wxT("/lab/Heart.zvodata");
    Open();
    dialog->m_setting_panel->m_notes_text->SetValue(wxT("after the run"));
    dialog->m_setting_panel->m_difficulty_spin->SetValue(9);
    // The dialog is asked without being shown or closed: the answer comes from the controls as
    // they stand, and the untouched author comes through with it.
    const CSettingInfo answer = dialog->GetSettingInfo();
    EXPECT_EQ(answer.m_notes, "after the run");
    EXPECT_EQ(answer.m_difficulty, 9);
    EXPECT_EQ(answer.m_author, "Ada");
    EXPECT_EQ(answer.m_file_name, "/lab/Heart.zvodata");
    // The dialog itself writes nothing into the document.
    EXPECT_TRUE(doc->DataModule().GetSettingInfo().m_notes.empty());
}

// Pictures of the three views, taken when asked for (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(DocPropDlgTest, ScreenshotsOfTheViews)
{
    // An unset variable gives a null pointer, and the test counts as skipped, not failed.
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    Blocks(2);
    AuditFile("Ada" + AUDIT_GS + "Mon Mar  4 10:00:00 2024" + AUDIT_GS + "File" + AUDIT_GS + "Load File: /a.zvodata\n" +
              "Ada" + AUDIT_GS + "Mon Mar  4 10:01:00 2024" + AUDIT_GS + "Mark" + AUDIT_GS +
              "Added Mark: one\x1Ctwo\n");
    Open();
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/docprop-first.png");
    Select(dialog->m_block_items[1]);
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/docprop-block.png");
    Select(dialog->m_audit_item);
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/docprop-audit.png");
}

// Opening the dialog on a trail of a mark a line for 100,000 marks: measured once.
TEST_F(DocPropDlgTest, OpeningOnALongTrailIsTimed)
{
    std::string bytes;
    // The running number makes the messages differ, from "Added Mark: 0" to "Added Mark: 99999".
    for (int i = 0; i < 100000; ++i)
        bytes += "Ada" + AUDIT_GS + "Mon Mar  4 10:00:00 2024" + AUDIT_GS + "Mark" + AUDIT_GS +
                 "Added Mark: " + std::to_string(i) + "\n";
    AuditFile(bytes);
    // The watch starts here, after the text has been built and written. It measures the dialog's
    // construction, including the reading of the file that AuditFile has marked for reload.
    wxStopWatch watch;
    Open();
    const long opened = watch.Time();
    EXPECT_EQ(dialog->m_audit_sheet->GetNumberRows(), 100000);
    // The time is reported but has no limit, so a slow machine does not fail the test; only the
    // row count can.
    std::cout << "[ figure ] document properties opened on 100000 audit lines in " << opened << " ms\n";
    RecordProperty("open_ms", static_cast<int>(opened));
}

} // namespace
