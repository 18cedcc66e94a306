// The File menu on a real document: Save As, New, Open and Save by menu commands with the
// file dialog answered, what each kind of file leaves in the frame, and failed writes.
#include "../../wx/richtextodt/OdtTestSupport.h"
#include "../document/DataFileDocument.h"
#include "../journal/HtmlTestSupport.h"
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"

#include "CDataModule.h"
#include "CJournalPanel.h"
#include "CPlxDocument.h"
#include "CWxDocumentUi.h"
#include "MainFrameIds.h"
#include "ZvoReadOnlyFolder.h"
#include "ZvoTestPaths.h"
#include "ZvoZipTestSupport.h"

#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/progdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using namespace zvotest;

// What a reopened document must hold again: per block its number, speed, samples of
// every channel and marks.
std::string DocumentContent(CDataModule& module)
{
    std::string text;
    for (const auto& block : P::m_block_list(module)) {
        text += "block " + std::to_string(block->m_block_number) + " at " +
                std::to_string(block->m_acq_settings.m_speed) + ":";
        for (const auto& channel : block->m_all_channels) {
            for (float sample : zvotest::Samples(*channel))
                text += " " + std::to_string(sample);
            text += ";";
        }
        for (const CMark& mark : block->m_marks)
            text += " " + std::string(mark.m_text.utf8_str()) + "@" + std::to_string(mark.m_sample_index);
        text += "\n";
    }
    return text;
}

// Runs the outside check of a saved data file by argument vector; its exit code.
long CheckSavedFile(const wxString& path, const std::vector<wxString>& names)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/saved_data_file_check.py");
    std::vector<wxString> args = {wxT("/usr/bin/python3"), script, path};
    args.insert(args.end(), names.begin(), names.end());
    std::vector<const wchar_t*> argv;
    for (const wxString& arg : args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_SYNC);
}

// The real window-backed interface, counting the progress windows it opens.
class CountingWxUi : public CWxDocumentUi
{
public:
    std::unique_ptr<CDocumentProgress> ShowProgress(const wxString& title, const wxString& message,
                                                    int range) override
    {
        ++progress_windows;
        return CWxDocumentUi::ShowProgress(title, message, range);
    }
    int progress_windows = 0;
};

// A progress window that waits for a click runs its own modal loop: this timer, which fires
// only inside such a loop during a save, notes it and ends the wait so the test goes on.
class ProgressWaitWatch : public wxTimer
{
public:
    ProgressWaitWatch() { Start(50); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* progress = dynamic_cast<wxGenericProgressDialog*>(window);
            if (progress && progress->IsModal()) {
                waited = true;
                progress->EndModal(wxID_CANCEL);
            }
        }
    }
    bool waited = false;
};

bool AProgressWindowIsShown()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxGenericProgressDialog*>(window) && window->IsShown())
            return true;
    return false;
}

class MainFrameSaveOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The title names the units: none, whatever an earlier test found.
        zvotest::UseTheEnvironmentsUnits(document());
        // The data file's progress window is recorded, not shown.
        document().SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
        frame = folder.frame;
        // The status line keeps the frame's own texts: the engine's reports of the
        // recomputation after a load are not shown here.
        document().SetProgressSink(nullptr);
    }
    void TearDown() override { document().SetUi(std::make_unique<CWxDocumentUi>()); }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    CDataModule& module() { return document().DataModule(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // Sends the command with every message box answered by the given button.
    void CommandAnswering(int id, int button)
    {
        wxTEST_DIALOG(Command(id), ExpectBox(&boxes, button).Optional(), ExpectBox(&boxes, button).Optional());
    }
    wxString Path(const wxString& name) const { return environment.Cwd() + wxT("/") + name; }
    wxRichTextCtrl& Editor() { return *frame->GetJournalPanel()->m_editor; }
    wxGrid& Table() { return *frame->GetJournalPanel()->m_sheet; }
    // A document with two recorded blocks, its journal and a table cell, not yet saved.
    void FillDocument()
    {
        zvotest::FillDocument(document(), environment.UserFolder());
        frame->OpenFile(wxString()); // nothing: the frame keeps the filled document
        Editor().SetValue(wxT("Lab notes of the run."));
        frame->GetJournalPanel()->LoadJournalTableFile(wxString());
        Table().AppendRows(1);
        Table().SetCellValue(0, 1, wxT("HR 72"));
        P::m_total_recorded_time(module()) = 4.5;
        module().SetChangedFlag(1);
    }

    AppEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    DialogRecord boxes;
    CMainFrame* frame = nullptr;
};

// Saved through the real windows, as a user saves: the "Save File" window closes by itself
// at the end and the title shows the new name at once, nobody clicking anything.
TEST_F(MainFrameSaveOpen, SaveThroughTheRealWindowsEndsWithoutAClick)
{
    auto ui = std::make_unique<CountingWxUi>();
    CountingWxUi& windows = *ui;
    document().SetUi(std::move(ui));
    FillDocument();
    ProgressWaitWatch watch;
    environment.chooser.Answer(environment.Cwd(), wxT("run"), 0);
    CommandAnswering(wxID_SAVE, wxOK);
    watch.Stop();
    EXPECT_EQ(windows.progress_windows, 1);
    EXPECT_FALSE(watch.waited);
    EXPECT_FALSE(AProgressWindowIsShown());
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(wxFileExists(Path(wxT("run.zvodata"))));
    EXPECT_EQ(frame->GetTitle(), "run - None - None - Plurimond");
}

TEST_F(MainFrameSaveOpen, SaveAsNewOpenAndSaveByTheMenuKeepEveryBlockMarkAndTheJournal)
{
    FillDocument();

    // Save of the untitled document goes to Save As, whose name comes from the dialog.
    environment.chooser.Answer(environment.Cwd(), wxT("run"), 0);
    CommandAnswering(wxID_SAVE, wxOK);
    const wxString path = Path(wxT("run.zvodata"));
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    const CMainFrame::FileChooserRequest& asked = environment.chooser.requests[0];
    EXPECT_EQ(asked.message, "Choose a file");
    EXPECT_EQ(asked.file_name, "Untitled");
    EXPECT_EQ(asked.window_name, "filedlg");
    EXPECT_EQ(asked.style, long(wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    EXPECT_TRUE(asked.wildcard.StartsWith(wxT("Data file (*.zvodata)|*.zvodata|Settings(*.zvoset)|*.zvoset|")));
    EXPECT_TRUE(boxes.messages.empty());
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_EQ(frame->GetFileName(), path);
    EXPECT_EQ(frame->GetTitle(), "run - None - None - Plurimond");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxT("Saved File: ") + path);
    EXPECT_FALSE(module().IsFileChanged());
    // Saving puts the marks in time order; that is the document a reopening must give back.
    const std::string content = DocumentContent(module());
    ASSERT_NE(content.find("block 1"), std::string::npos);
    EXPECT_EQ(frame->GetRecentFilesMenu()->FindItem(ID_RECENT_FILE_FIRST)->GetItemLabel(), path);
    EXPECT_TRUE(wxFileExists(environment.UserFolder() + wxT("/cur_set.zvoset")));
    EXPECT_EQ(CheckSavedFile(path, {wxT("journal.xml"), wxT("jrnl_table.txt"), wxT("out_seq.txt"),
                                    wxT("blk0//CH000.dat"), wxT("blk1//marks.txt")}),
              0);

    // New: an empty untitled document with an empty journal.
    CommandAnswering(wxID_NEW, wxNO);
    EXPECT_EQ(frame->GetFileName(), "");
    EXPECT_TRUE(P::m_block_list(module()).empty());
    EXPECT_EQ(Editor().GetValue().Strip(wxString::both), "");
    EXPECT_EQ(Table().GetNumberRows(), 0);

    // Open brings back every block, sample and mark, the journal and its table.
    environment.chooser.Answer(environment.Cwd(), wxT("run.zvodata"));
    CommandAnswering(wxID_OPEN, wxNO);
    ASSERT_EQ(environment.chooser.requests.size(), 2u);
    EXPECT_EQ(environment.chooser.requests[1].style, long(wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    EXPECT_EQ(environment.chooser.requests[1].folder, environment.Cwd());
    EXPECT_EQ(frame->GetFileName(), path);
    EXPECT_TRUE(DocumentContent(module()) == content) << "the reopened document differs";
    EXPECT_EQ(Editor().GetValue(), "Lab notes of the run.");
    ASSERT_GE(Table().GetNumberRows(), 1);
    EXPECT_EQ(Table().GetCellValue(0, 1), "HR 72");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Loaded File: run.zvodata");

    // An edit and Save write the file in place, without a dialog.
    const std::string before = zvotest::FileBytes(path);
    boxes = DialogRecord();
    Editor().SetValue(wxT("Second look at the run."));
    module().SetChangedFlag(1);
    CommandAnswering(wxID_SAVE, wxOK);
    EXPECT_EQ(environment.chooser.requests.size(), 2u);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_NE(zvotest::FileBytes(path), before);
    EXPECT_EQ(CheckSavedFile(path, {wxT("journal.xml")}), 0);
    frame->OpenFile(path);
    EXPECT_EQ(Editor().GetValue(), "Second look at the run.");
    EXPECT_TRUE(DocumentContent(module()) == content) << "the reopened document differs";
}

// Save writes the journal and its table as the editor holds them, without writing the
// working copies first; a save stopped at its progress window asks nothing, says "Save
// cancelled" in the status line and leaves the old file and the unsaved state.
TEST_F(MainFrameSaveOpen, SaveTakesTheJournalFromTheEditorAndAStoppedSaveSaysSaveCancelled)
{
    FillDocument();
    environment.chooser.Answer(environment.Cwd(), wxT("run"), 0);
    CommandAnswering(wxID_SAVE, wxOK);
    const wxString path = Path(wxT("run.zvodata"));
    ASSERT_TRUE(wxFileExists(path));
    const wxString working_copy = environment.UserFolder() + wxT("/") + JOURNAL_FILE;
    const std::string copy_before = zvotest::FileBytes(working_copy);

    Editor().SetValue(wxT("Edited in the editor."));
    Table().SetCellValue(0, 1, wxT("HR 80"));
    module().SetChangedFlag(1);
    CommandAnswering(wxID_SAVE, wxOK);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_FALSE(module().IsFileChanged());
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    const std::string journal = zvotest::EntryBytes(archive, JOURNAL_FILE);
    const std::string table = zvotest::EntryBytes(archive, JOURNAL_TABLE_FILE);
    EXPECT_NE(journal.find("Edited in the editor."), std::string::npos);
    EXPECT_NE(table.find("HR 80"), std::string::npos);
    EXPECT_EQ(zvotest::FileBytes(working_copy), copy_before) << "the working copy is not written by a save";

    auto& ui = static_cast<zvotest::DocumentUiRecorder&>(document().GetUi());
    ui.stop_at_update = 1;
    const std::string file_before = zvotest::FileBytes(path);
    Editor().SetValue(wxT("Not saved."));
    module().SetChangedFlag(1);
    CommandAnswering(wxID_SAVE, wxOK);
    EXPECT_TRUE(boxes.messages.empty()) << "no error box for a save the user stopped";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Save cancelled");
    EXPECT_EQ(zvotest::FileBytes(path), file_before);
    EXPECT_TRUE(module().IsFileChanged());
    ui.stop_at_update = 0;
}

struct SaveAsRow
{
    const char* typed;
    int filter;
    const char* written; // empty: nothing written
    bool names_the_data_file;
    bool error_box;
};

// The kind follows the name's extension, whatever the filter; the filter completes a name
// typed without one.
TEST_F(MainFrameSaveOpen, SaveAsWritesTheKindTheNameOrTheFilterSays)
{
    zvotest::RegisterOdtHandler();
    const SaveAsRow rows[] = {
        {"a", 0, "a.zvodata", true, false},
        {"b", 1, "b.zvoset", false, false},
        {"c.zvoset", 0, "c.zvoset", false, false},
        {"d.zvodata", 4, "d.zvodata", true, false},
        {"e", 4, "e.xml", false, false},
        {"f.zvoseq", 0, "f.zvoseq", false, false},
        {"g", 2, "g.odt", false, false},
        {"h", 3, "h.html", false, false},
        {"i.txt", 0, "", false, false},
    };
    for (const SaveAsRow& row : rows) {
        SCOPED_TRACE(row.typed);
        frame->OpenNewFile(false);
        boxes = DialogRecord();
        environment.chooser.Answer(environment.Cwd(), wxString::FromUTF8(row.typed), row.filter);
        CommandAnswering(wxID_SAVEAS, wxOK);
        const wxString written = wxString::FromUTF8(row.written);
        if (!written.empty())
            EXPECT_TRUE(wxFileExists(Path(written)));
        EXPECT_EQ(frame->GetFileName(), row.names_the_data_file ? Path(written) : wxString());
        EXPECT_EQ(boxes.messages.size(), row.error_box ? 1u : 0u);
        if (row.error_box) {
            EXPECT_EQ(boxes.messages[0], "Error: Invalid Journal File\n");
            EXPECT_EQ(boxes.captions[0], "Error Dialog");
        }
    }
    EXPECT_TRUE(zvotest::PackagePasses(Path(wxT("g.odt")), zvotest::PACKAGE_ENTRIES));
    EXPECT_TRUE(zvotest::PagePasses(Path(wxT("h.html")), {"--files=0"}));
    EXPECT_TRUE(wxDirExists(Path(wxT("h_files")))) << "the folder for the page's pictures";
    EXPECT_FALSE(wxFileExists(Path(wxT("i.txt"))));
    const zvotest::Archive settings = zvotest::ReadArchive(Path(wxT("b.zvoset")));
    ASSERT_TRUE(settings.readable);
}

// A name completed with its extension that names an existing file is replaced only after
// the user said Yes; Cancel writes nothing and keeps the frame's names.
TEST_F(MainFrameSaveOpen, SaveAsAsksBeforeReplacingTheCompletedNameAndCancelWritesNothing)
{
    FillDocument();
    const wxString path = Path(wxT("run.zvodata"));
    zvotest::WriteBytes(path, "old run");
    environment.chooser.Answer(environment.Cwd(), wxT("run"), 0);
    CommandAnswering(wxID_SAVEAS, wxNO);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "run.zvodata already exists.\nDo you want to replace it?");
    EXPECT_EQ(zvotest::FileBytes(path), "old run");
    EXPECT_EQ(frame->GetFileName(), "");
    EXPECT_TRUE(module().IsFileChanged());

    boxes = DialogRecord();
    environment.chooser.Answer(environment.Cwd(), wxT("run"), 0);
    CommandAnswering(wxID_SAVEAS, wxYES);
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(zvotest::FileBytes(path), "old run");
    EXPECT_EQ(frame->GetFileName(), path);

    // Typed with its extension, the dialog's own prompt was the question: no second one.
    boxes = DialogRecord();
    environment.chooser.Answer(environment.Cwd(), wxT("run.zvodata"), 0);
    CommandAnswering(wxID_SAVEAS, wxNO);
    EXPECT_TRUE(boxes.messages.empty());

    // Cancel: nothing written, the names stay, the title and the submenu are refreshed.
    const std::string saved = zvotest::FileBytes(path);
    module().SetChangedFlag(1);
    environment.chooser.Cancel();
    CommandAnswering(wxID_SAVEAS, wxOK);
    EXPECT_EQ(zvotest::FileBytes(path), saved);
    EXPECT_EQ(frame->GetFileName(), path);
    EXPECT_TRUE(module().IsFileChanged());
    EXPECT_TRUE(boxes.messages.empty());
}

// A write that fails shows the error's text, leaves the old file byte for byte and the
// document unsaved; Save of a file that cannot be written asks for another name.
TEST_F(MainFrameSaveOpen, AFailedWriteIsShownAndKeepsTheOldFileAndTheUnsavedState)
{
    FillDocument();
    const wxString folder = Path(wxT("locked"));
    wxMkdir(folder);
    const wxString path = folder + wxT("/run.zvodata");
    ASSERT_EQ(document().SaveFile(path, false, true), 0);
    frame->OpenFile(path);
    ASSERT_EQ(frame->GetFileName(), path);
    const std::string before = zvotest::FileBytes(path);
    std::string why_not;
    auto locked = zvotest::ReadOnlyFolder::Make(folder, why_not);
    if (!locked)
        GTEST_SKIP() << why_not;
    module().SetChangedFlag(1);
    P::m_total_recorded_time(module()) = 4.5;

    // The file cannot be written: Save goes to Save As, whose target in the same folder fails.
    environment.chooser.Answer(folder, wxT("run.zvodata"), 0);
    frame->GetStatusBar()->SetStatusText(wxT("before"), 0);
    CommandAnswering(wxID_SAVE, wxOK);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].file_name, "run");
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Error: Opening File for Writing\n");
    EXPECT_EQ(boxes.captions[0], "Error Dialog");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "before") << "no Saved File: after a failed write";
    EXPECT_EQ(zvotest::FileBytes(path), before);
    EXPECT_EQ(frame->GetFileName(), path);
    EXPECT_TRUE(module().IsFileChanged());

    // An output-sequence file into the locked folder fails the same way.
    boxes = DialogRecord();
    environment.chooser.Answer(folder, wxT("seq.zvoseq"), 0);
    CommandAnswering(wxID_SAVEAS, wxOK);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Error: Opening File for Writing\n");
    EXPECT_FALSE(wxFileExists(folder + wxT("/seq.zvoseq")));
}

// After an output-sequence file the document is a new one: Save asks for a name instead
// of writing it over the data file that was open.
TEST_F(MainFrameSaveOpen, AnOutputSequenceFileLeavesTheDocumentUntitled)
{
    FillDocument();
    const wxString data = Path(wxT("run.zvodata"));
    const wxString sequences = Path(wxT("seq.zvoseq"));
    ASSERT_EQ(document().SaveFile(data, false, true), 0);
    ASSERT_EQ(document().SaveOutputSeqFile(sequences), 0);
    frame->OpenFile(data);
    ASSERT_EQ(frame->GetFileName(), data);
    const std::string before = zvotest::FileBytes(data);
    frame->OpenFile(sequences);
    EXPECT_EQ(frame->GetFileName(), "");
    P::m_total_recorded_time(module()) = 1;
    module().SetChangedFlag(1);
    environment.chooser.Cancel();
    CommandAnswering(wxID_SAVE, wxOK);
    EXPECT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(zvotest::FileBytes(data), before);
}

// Recent files: opening and saving put the file at the top once; an entry whose file has
// gone opens nothing and stays; the list comes back after a restart of the frame.
TEST_F(MainFrameSaveOpen, RecentFilesFollowOpeningSavingAndARestart)
{
    std::vector<wxString> paths;
    for (int i = 0; i < 11; ++i) {
        paths.push_back(Path(wxString::Format(wxT("run%d.zvodata"), i)));
        ASSERT_EQ(document().SaveFile(paths.back(), false, true), 0);
    }
    frame->UpdateRecentFilesMenu();
    wxMenu* recent = frame->GetRecentFilesMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 10u);
    EXPECT_EQ(recent->FindItem(ID_RECENT_FILE_FIRST)->GetItemLabel(), paths[10]);
    EXPECT_EQ(recent->FindItem(ID_RECENT_FILE_LAST)->GetItemLabel(), paths[1]);

    // The tenth entry opens its file like the others, and moves it to the top.
    CommandAnswering(ID_RECENT_FILE_LAST, wxNO);
    EXPECT_EQ(frame->GetFileName(), paths[1]);
    EXPECT_EQ(recent->GetMenuItemCount(), 10u);
    EXPECT_EQ(recent->FindItem(ID_RECENT_FILE_FIRST)->GetItemLabel(), paths[1]);
    EXPECT_EQ(recent->FindItem(ID_RECENT_FILE_FIRST + 1)->GetItemLabel(), paths[10]);

    // A file that has gone: nothing happens, the entry stays.
    wxRemoveFile(paths[10]);
    CommandAnswering(ID_RECENT_FILE_FIRST + 1, wxNO);
    EXPECT_EQ(frame->GetFileName(), paths[1]);
    EXPECT_EQ(module().GetFileFromHistory(1), paths[10]);

    // A restart of the frame rebuilds the submenu from the list.
    delete frame;
    frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
    folder.Replace(frame);
    frame->OnFileChanged();
    EXPECT_EQ(frame->GetRecentFilesMenu()->GetMenuItemCount(), 10u);
    EXPECT_EQ(frame->GetRecentFilesMenu()->FindItem(ID_RECENT_FILE_FIRST)->GetItemLabel(), paths[1]);
}

} // namespace
