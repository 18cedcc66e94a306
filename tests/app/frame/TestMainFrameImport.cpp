// The Import command with an EDF file: the settings question, the replace question for a
// data file of the import's name, the block and data file it makes, and a refused file.
// The Import command with a text file in the four modes, and the Batch Import command over
// a folder tree.
#include "../../base/io/EDFFixture.h"
#include "../document/DocumentUiRecorder.h"
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"

#include "CPlxDocument.h"
#include "ZvoTestFiles.h"
#include "CTextImportDlg.h"
#include "CWxDocumentUi.h"
#include "MainFrameIds.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <memory>

namespace {

using P = CDataModuleTestPeer;
using namespace zvotest;

// Drives the frame's Import and Batch Import commands from menu event to written data file. A test
// first queues the file chooser's answers, then sends the command with the expected boxes, and
// last compares the recorded boxes, the log, the document's blocks and the files in the working
// folder. The three fixtures build on each other: the first answers the boxes of an EDF import,
// the second also drives the text dialog, and the third adds a source tree and an output folder.
// They all work on the application's one document, so its user interface is swapped for each test
// and put back afterwards.
class MainFrameImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder keeps the document's messages for the tests to read. The test of refused
        // opens casts GetUi() to this very type, so another type here would break that cast.
        document().SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
        frame = folder.frame;
    }
    // The document belongs to the application and not to the fixture, so without this the recorder
    // would stay in place for whatever test runs next.
    void TearDown() override { document().SetUi(std::make_unique<CWxDocumentUi>()); }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    // Sends the Import command and answers the boxes in the order they open; a third box gets OK.
    // Each expectation is optional, so a box that never opens does not fail here, and a test that
    // needs one must look for it in the record. The chooser's answer has to be queued before the
    // call.
    void Import(int first, int second)
    {
        wxCommandEvent event(wxEVT_MENU, ID_IMPORT);
        wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, first).Optional(),
                      ExpectBox(&boxes, second).Optional(), ExpectBox(&boxes, wxOK).Optional());
    }
    // Compares only the start of each message, so a caller can leave off a tail such as the
    // reason. An empty log gives false.
    bool Logged(const wxString& start) const
    {
        const std::vector<wxString>& m = environment.log->messages;
        return std::any_of(m.begin(), m.end(), [&](const wxString& t) { return t.StartsWith(start); });
    }

    // Must stay the first member: the folder below is built from its UserFolder(), and members are
    // constructed in the order of declaration and destroyed in reverse.
    AppEnvironment environment;
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    CMainFrame* frame = nullptr;
    DialogRecord boxes;
};

TEST_F(MainFrameImport, AnEdfFileBecomesTheOpenDocumentAndIsSavedBesideIt)
{
    const wxString edf = environment.Cwd() + wxT("/sleep.edf");
    // One signal of 100 samples with a count of 3 leads to the 300 points expected of the block
    // below.
    ASSERT_TRUE(zvotest::WriteEDFFixture(edf, {{"EEG", "uV", 100}}, 3));
    // The last argument is the index of the chosen file type, counted from 0: 1 is the EDF entry
    // of the wildcard checked below, and the text imports pass 0.
    environment.chooser.Answer(environment.Cwd(), wxT("sleep.edf"), 1);
    Import(wxYES, wxYES);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].message, "Choose a file to Import");
    EXPECT_EQ(environment.chooser.requests[0].wildcard, "Text files (*.txt;*.csv)|*.txt;*.csv|EDF files(*.edf)|*.edf");
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages[0], "Use Current Settings for Import?");
    EXPECT_EQ(boxes.captions[0], "Import EDF file");
    // The data file takes the folder and name of the imported file with the extension exchanged:
    // sleep.edf gives sleep.zvodata.
    const wxString saved = environment.Cwd() + wxT("/sleep.zvodata");
    EXPECT_EQ(frame->GetFileName(), saved);
    EXPECT_TRUE(wxFileExists(saved));
    // Has to stop the test when the list is empty, since the next line calls back() on it.
    ASSERT_EQ(P::m_block_list(document().DataModule()).size(), 1u);
    EXPECT_EQ(P::m_block_list(document().DataModule()).back()->m_acq_settings.m_num_points, 300);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "File Imported");
}

// The generator's file of 11 signals (its two units outside ASCII set to plain ASCII)
// becomes 11 channels, shown and saved, whatever inputs the settings had and whatever unit is connected.
TEST_F(MainFrameImport, EverySignalOfAnEdfFileBecomesAShownChannel)
{
    std::string bytes = zvotest::FileBytes(wxString(ZVO_TEST_SOURCE_DIR) + wxT("/data/edf/test_generator_2.edf"));
    // An EDF header is 256 bytes, followed by 256 more for each signal. The loop therefore covers
    // bytes 256 to 3327, the headers of twelve signals, and leaves the samples behind them alone,
    // where 0xB0 can be an ordinary part of a value.
    for (size_t at = 256; at < 256 + 12 * 256; ++at) {
        // The cast is needed where char is signed: there the byte reads as -80 and would never
        // equal 0xB0, which is 176. One byte replaces one byte, so the fixed-width header fields
        // keep their places.
        if (static_cast<unsigned char>(bytes[at]) == 0xB0)
            bytes[at] = 'd';
    }
    ASSERT_TRUE(zvotest::WriteFileBytes(environment.Cwd() + wxT("/generator.edf"), bytes));
    CDataModule& dm = document().DataModule();
    zvotest::RecordedSettings(dm.GetAcquisitionSettings(), 100, 0, 8);
    // As a connected unit of one input leaves them: its range ends after input 0.
    dm.GetAcquisitionSettings().m_ain_boundaries.set(1);
    environment.chooser.Answer(environment.Cwd(), wxT("generator.edf"), 1);
    Import(wxYES, wxYES);
    ASSERT_EQ(P::m_block_list(dm).size(), 1u);
    EXPECT_EQ(P::m_block_list(dm).back()->m_analog_channels.size(), 11u);
    int shown = 0;
    // Counts up from index 0 until a lookup gives null, so a gap in the mapping would end the
    // count early. Eleven channels take the indexes 0 to 10, and 10 is the one whose title is read
    // next.
    while (dm.FindDsplChannelByMappedIndex(shown))
        ++shown;
    EXPECT_EQ(shown, 11);
    EXPECT_EQ(dm.FindDsplChannelByMappedIndex(10)->GetTitle(), wxT("sine 50 Hz"));
    // Guards the access to element 0 in the next line.
    ASSERT_FALSE(document().MainWindowViews().empty());
    EXPECT_EQ(document().MainWindowViews()[0].m_chart_channels.size(), 11u);
    EXPECT_TRUE(wxFileExists(environment.Cwd() + wxT("/generator.zvodata")));
}

TEST_F(MainFrameImport, AnExistingDataFileOfTheNameIsReplacedOnlyWhenTheUserSaysSo)
{
    const wxString edf = environment.Cwd() + wxT("/run.edf");
    ASSERT_TRUE(zvotest::WriteEDFFixture(edf, {{"EEG", "uV", 100}}, 1));
    const wxString saved = environment.Cwd() + wxT("/run.zvodata");
    {
        // The inner block closes the file, which puts its three bytes on disk before the import
        // looks at it.
        wxFFile old(saved, "wb");
        old.Write(wxT("old"));
    }
    environment.chooser.Answer(environment.Cwd(), wxT("run.edf"), 1);
    // Yes answers the settings question and No the replace question, which is why the replace text
    // is looked for at index 1.
    Import(wxYES, wxNO);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(boxes.messages[1].Contains("already exists"));
    // Three bytes is the length of "old", so the earlier file was neither emptied nor written
    // over.
    EXPECT_EQ(wxFileName(saved).GetSize().ToULong(), 3u);
    // The refusal also reaches the document: no block is left in memory without a file.
    EXPECT_TRUE(P::m_block_list(document().DataModule()).empty());
}

TEST_F(MainFrameImport, CancelAndARefusedFileImportNothing)
{
    ASSERT_TRUE(zvotest::WriteEDFFixture(environment.Cwd() + wxT("/good.edf"), {{"EEG", "uV", 100}}, 1));
    environment.chooser.Answer(environment.Cwd(), wxT("good.edf"), 1);
    // Cancel answers the settings question; the OK is there only for a further box, should one
    // open.
    Import(wxCANCEL, wxOK);
    // A cancelled import is no failure and must not be logged as one.
    EXPECT_FALSE(Logged(wxT("Error! Importing file:")));
    EXPECT_TRUE(P::m_block_list(document().DataModule()).empty());
    EXPECT_FALSE(wxFileExists(environment.Cwd() + wxT("/good.zvodata")));

    const wxString edf = environment.Cwd() + wxT("/bad.edf");
    {
        wxFFile bad(edf, "wb");
        // The text begins like an EDF header, with the version 0 padded to eight characters, but
        // its 32 bytes fall far short of the 256 that a header needs.
        bad.Write(wxT("0       not an EDF header at all"));
    }
    // A refused file is refused before the settings question.
    boxes = DialogRecord();
    environment.chooser.Answer(environment.Cwd(), wxT("bad.edf"), 1);
    Import(wxYES, wxOK);
    // Proves something only because the record was emptied after the cancelled import, which had
    // left its settings question there.
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(Logged(wxT("Error! Importing file: ") + edf));
    EXPECT_FALSE(wxFileExists(environment.Cwd() + wxT("/bad.zvodata")));
    EXPECT_TRUE(P::m_block_list(document().DataModule()).empty());
    EXPECT_TRUE(frame->GetFileName().empty());
}

// The open document, a saved file of one recorded block changed since, stays as it was
// through every refused import and every refused open: its title and file name, its block
// and its changed flag. A refused EDF file is refused before the settings question.
TEST_F(MainFrameImport, ARefusedImportOrOpenLeavesTheOpenDocumentsTitleBlocksAndChanges)
{
    CDataModule& dm = document().DataModule();
    zvotest::AddRecordedBlock(dm, 0, 100, 50, 1, {});
    dm.UpdateBlockList();
    const wxString open = environment.Cwd() + wxT("/open.zvodata");
    ASSERT_EQ(document().SaveFile(open, false, false), 0);
    // The open goes through the frame so that the frame holds the file name and title that every
    // later step is compared with.
    frame->OpenFile(open);
    ASSERT_EQ(frame->GetFileName(), open);
    // Set after the open and before the title is read, so that the title kept for comparison
    // belongs to a document with changes.
    dm.SetChangedFlag(1);
    frame->UpdateTitle();
    const wxString title = frame->GetTitle();
    // The state every refusal must leave behind. The ASSERT inside returns from the lambda only,
    // so the loop goes on to its next file; it also keeps front() off an empty list.
    auto unchanged = [&]() {
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_EQ(frame->GetFileName(), open);
        ASSERT_EQ(P::m_block_list(dm).size(), 1u);
        EXPECT_EQ(P::m_block_list(dm).front()->m_acq_settings.m_num_points, 50);
        // Looks at the lowest flag bit alone, the one set above; other bits may differ.
        EXPECT_EQ(dm.GetChangedFlags() & 1, 1);
    };

    {
        wxFFile bad(environment.Cwd() + wxT("/bad.edf"), "wb");
        bad.Write(wxT("0       not an EDF header at all"));
    }
    const wxString data = wxString(ZVO_TEST_SOURCE_DIR) + wxT("/data/edf/");
    // Copied as it is, without the exchange of bytes that the test of the eleven channels makes,
    // so its unit with a byte outside ASCII is what gets it refused.
    ASSERT_TRUE(wxCopyFile(data + wxT("test_generator_2.edf"), environment.Cwd() + wxT("/generator.edf")));
    ASSERT_TRUE(wxCopyFile(data + wxT("test_edfann.edf"), environment.Cwd() + wxT("/notes.edf")));
    // Each file fails at another point: a header cut short, a header field with a forbidden byte,
    // a valid header without signals, and a file that is never created.
    const struct
    {
        const char* file;
        const char* reason;
    } imports[] = {
        {"bad.edf", "(the file ends inside its EDF header)"},
        {"generator.edf", "(EDF header field 'physical dimension' of signal 9 holds a byte that is not ASCII)"},
        {"notes.edf", "(the file holds no signals)"},
        {"missing.txt", "(the file cannot be read)"},
    };
    for (const auto& c : imports) {
        SCOPED_TRACE(c.file);
        // Emptied for each file, so the last message printed on a failure belongs to this file.
        environment.log->messages.clear();
        boxes = DialogRecord();
        environment.chooser.Answer(environment.Cwd(), c.file, 1);
        // Import() expects no text dialog, so one opening for missing.txt would fail the test: the
        // unreadable file has to be refused before that.
        Import(wxYES, wxYES);
        const wxString path = environment.Cwd() + wxT("/") + c.file;
        EXPECT_TRUE(Logged(wxT("Error! Importing file: ") + path + wxT(" ") + c.reason))
            << (environment.log->messages.empty() ? wxString() : environment.log->messages.back());
        EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front();
        unchanged();
    }

    // Read once from the good file, so the damaged copies are made under other names and the open
    // document's own file stays whole.
    const std::string bytes = zvotest::FileBytes(open);
    const struct
    {
        const char* file;
        std::string bytes;
        const char* reason;
    } opens[] = {
        // Where the half falls, inside an entry or its header, depends on the file's dates.
        {"cut.zvodata", bytes.substr(0, bytes.size() / 2), "(the file ends inside "},
        {"empty.zvodata", std::string(), "(the file is empty)"},
    };
    for (const auto& c : opens) {
        SCOPED_TRACE(c.file);
        // Errors of an open reach the document's user interface, while those of an import were
        // looked for in the log. The recorder is emptied because exactly one message is expected
        // for each file.
        auto& recorder = static_cast<zvotest::DocumentUiRecorder&>(document().GetUi());
        recorder.messages.clear();
        const wxString path = environment.Cwd() + wxT("/") + c.file;
        ASSERT_TRUE(zvotest::WriteFileBytes(path, c.bytes));
        frame->OpenFile(path);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_TRUE(recorder.messages[0].StartsWith(wxT("Error! Loading file: ") + path + wxT(" ") + c.reason))
            << recorder.messages[0];
        unchanged();
    }
}

// A comma-separated file of a title line and two rows of one channel, at 100 lines a second.
void WriteTextFixture(const wxString& path, int first)
{
    wxFFile file(path, "wb");
    // With first = 5 the rows are "0,5" and "0.01,6"; the step of 0.01 in the first column makes
    // the 100 lines a second.
    file.Write(wxString::Format("t,a\n0,%d\n0.01,%d\n", first, first + 1));
}

// Adds the text import dialog to the base fixture. A file that opens this dialog must go through
// ImportText(), since Import() has no expectation for it.
class MainFrameTextImport : public MainFrameImport
{
protected:
    // Imports the file through the dialog in the mode; the boxes are answered in order
    // (the replace question, then the save question).
    void ImportText(const wxString& name, int mode, int replace_answer = wxYES)
    {
        environment.chooser.Answer(environment.Cwd(), name, 0);
        wxCommandEvent event(wxEVT_MENU, ID_IMPORT);
        // The boxes are answered by order and not by their text. When no replace question opens,
        // the save question is the first box and takes replace_answer, Yes by default, instead of
        // the No that follows.
        wxTEST_DIALOG(frame->ProcessWindowEvent(event),
                      ExpectDriven<CTextImportDlg>([this, mode](CTextImportDlg& dialog) {
                          // The dialog's expectation is optional like the others, so this count is
                          // how a test knows that the dialog really opened.
                          ++dialogs;
                          dialog.m_mode->SetSelection(mode);
                          dialog.m_comma->SetValue(true);
                          return static_cast<int>(wxID_OK);
                      }).Optional(),
                      ExpectBox(&boxes, replace_answer).Optional(), ExpectBox(&boxes, wxNO).Optional(),
                      ExpectBox(&boxes, wxOK).Optional());
    }
    size_t Blocks() { return P::m_block_list(document().DataModule()).size(); }
    wxString InCwd(const wxString& name) const { return environment.Cwd() + wxT("/") + name; }

    // Runs on over several imports, so a test that imports twice sets it back before the call it
    // wants to count.
    int dialogs = 0;
};

TEST_F(MainFrameTextImport, TheModeDecidesWhatIsPreparedNamedAskedAndSaved)
{
    struct Case
    {
        const char* name;
        // The index selected in the dialog's mode list. In these cases 2 starts a new file, 0
        // appends data and 3 appends channels.
        int mode;
        // The document holds an earlier import saved as base.zvodata, with unsaved changes.
        bool named;
        const char* saved; // the data file written
        bool save_question;
        size_t blocks;
    };
    // The name follows the open file, not the mode alone: mode 0 writes rec.zvodata when nothing
    // was saved before, but base.zvodata when that is open. Appended data makes a second block,
    // appended channels leave the one block. Only starting anew over changes brings the save
    // question.
    const Case cases[] = {
        {"new file", 2, false, "rec.zvodata", false, 1},
        {"new file over a changed document", 2, true, "rec.zvodata", true, 1},
        {"append to a document never saved", 0, false, "rec.zvodata", false, 1},
        {"append data to the open file", 0, true, "base.zvodata", false, 2},
        {"append channels to the open file", 3, true, "base.zvodata", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document is carried over from the case before, so each case begins with an empty
        // one.
        frame->OpenNewFile(false);
        // With no data file left over, no replace question opens, and the save question, if it
        // comes, is the first box recorded.
        wxRemoveFile(InCwd(wxT("rec.zvodata")));
        wxRemoveFile(InCwd(wxT("base.zvodata")));
        WriteTextFixture(InCwd(wxT("rec.csv")), 5);
        WriteTextFixture(InCwd(wxT("base.csv")), 1);
        if (c.named) {
            ImportText(wxT("base.csv"), 2);
            ASSERT_EQ(frame->GetFileName(), InCwd(wxT("base.zvodata")));
            // Set after the base import, so that the document counts as changed when the second
            // import begins.
            document().DataModule().SetChangedFlag(1);
        }
        // Drops what the base import recorded, so that the dialog count of 1 and the first box
        // belong to the import under test.
        boxes = DialogRecord();
        dialogs = 0;
        ImportText(wxT("rec.csv"), c.mode);
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(frame->GetFileName(), InCwd(c.saved));
        EXPECT_TRUE(wxFileExists(InCwd(c.saved)));
        // Checks both directions: rec.zvodata must exist when it is the target, and an append to
        // base.zvodata must not leave one beside it.
        EXPECT_EQ(wxFileExists(InCwd(wxT("rec.zvodata"))), wxString(c.saved) == wxT("rec.zvodata"));
        const bool asked = !boxes.messages.empty() && boxes.messages[0] == "Would you like to Save the Current File?";
        EXPECT_EQ(asked, c.save_question);
        EXPECT_EQ(Blocks(), c.blocks);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "File Imported");
        // The confirmed record is the document's, so a batch may follow.
        EXPECT_FALSE(document().TextImportParameters().m_needs_preset);
        EXPECT_EQ(document().TextImportParameters().m_file_name, InCwd(wxT("rec.csv")));
    }
}

TEST_F(MainFrameTextImport, DefaultSettingsComeFromTheDefaultSettingCommand)
{
    WriteTextFixture(InCwd(wxT("rec.csv")), 5);
    // Mode 1, which the table above leaves out, also saves under the imported file's own name.
    ImportText(wxT("rec.csv"), 1);
    EXPECT_EQ(frame->GetFileName(), InCwd(wxT("rec.zvodata")));
    EXPECT_TRUE(wxFileExists(InCwd(wxT("rec.zvodata"))));
}

TEST_F(MainFrameTextImport, NoToTheEdfSettingsQuestionImportsOnTheDefaultSettings)
{
    ASSERT_TRUE(zvotest::WriteEDFFixture(InCwd(wxT("sleep.edf")), {{"EEG", "uV", 100}}, 2));
    environment.chooser.Answer(environment.Cwd(), wxT("sleep.edf"), 1);
    // No chooses other settings and the import goes on, unlike Cancel, which ends it without a
    // block or a file.
    Import(wxNO, wxOK);
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages[0], "Use Current Settings for Import?");
    EXPECT_EQ(frame->GetFileName(), InCwd(wxT("sleep.zvodata")));
    EXPECT_TRUE(wxFileExists(InCwd(wxT("sleep.zvodata"))));
    EXPECT_EQ(Blocks(), 1u);
}

TEST_F(MainFrameTextImport, AnOlderDataFileOfTheNameIsReplacedOnlyWhenTheUserSaysSo)
{
    WriteTextFixture(InCwd(wxT("rec.csv")), 5);
    {
        wxFFile old(InCwd(wxT("rec.zvodata")), "wb");
        old.Write(wxT("old"));
    }
    ImportText(wxT("rec.csv"), 2, wxNO);
    ASSERT_FALSE(boxes.messages.empty());
    // A text import asks no settings question, so the replace question is the first box here and
    // not the second as with an EDF file.
    EXPECT_TRUE(boxes.messages[0].Contains("already exists"));
    EXPECT_EQ(wxFileName(InCwd(wxT("rec.zvodata"))).GetSize().ToULong(), 3u);
    EXPECT_EQ(Blocks(), 0u);
    // Nothing was confirmed: the document's record still asks for a single import.
    EXPECT_TRUE(document().TextImportParameters().m_needs_preset);

    boxes = DialogRecord();
    ImportText(wxT("rec.csv"), 2, wxYES);
    // More than the three bytes of "old" shows that the second import did write over the file.
    EXPECT_GT(wxFileName(InCwd(wxT("rec.zvodata"))).GetSize().ToULong(), 3u);
    EXPECT_EQ(Blocks(), 1u);
}

TEST_F(MainFrameTextImport, AnUpperCaseEdfExtensionGoesThroughTheTextDialog)
{
    // The content is comma-separated text under an EDF name. It can become a data file only if the
    // capital extension is not taken for EDF.
    WriteTextFixture(InCwd(wxT("rec.EDF")), 5);
    ImportText(wxT("rec.EDF"), 2);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(wxFileExists(InCwd(wxT("rec.zvodata"))));
}

// Adds the two folders of a batch. A test fills the source tree with Write(), confirms a single
// import with ImportText() where the batch is meant to run, queues both folders in the chooser and
// then calls Batch().
class MainFrameBatchImport : public MainFrameTextImport
{
protected:
    // Allows for one box, either the message that a single import is needed or the save question.
    // A second box would fail the test.
    void Batch(int first_answer = wxNO)
    {
        wxCommandEvent event(wxEVT_MENU, ID_BATCH_IMPORT);
        wxTEST_DIALOG(frame->ProcessWindowEvent(event), ExpectBox(&boxes, first_answer).Optional());
    }
    void Write(const wxString& relative, int first)
    {
        const wxString path = source + wxT("/") + relative;
        // Makes missing parent folders too and accepts a folder that is already there, so several
        // files can go into the same one.
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteTextFixture(path, first);
    }
    // InCwd() may be called here because the base class, with its environment, is constructed
    // before these members.
    wxString source = InCwd(wxT("src"));
    wxString output = InCwd(wxT("out"));
};

TEST_F(MainFrameBatchImport, ABatchNeedsAConfirmedSingleImportFirst)
{
    Batch(wxOK);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Please import a single file first so that the import parameters can be preset.");
    EXPECT_EQ(boxes.captions[0], "Message");
    // The batch is turned down before it asks for a folder.
    EXPECT_TRUE(environment.chooser.requests.empty());

    // Starting or opening another document resets the record: the message comes again. The
    // saved data file brings the record back through its entry "import.txt", without the
    // confirmation.
    WriteTextFixture(InCwd(wxT("one.csv")), 1);
    ImportText(wxT("one.csv"), 2);
    frame->OpenNewFile(false);
    EXPECT_TRUE(document().TextImportParameters().m_needs_preset);
    frame->OpenFile(InCwd(wxT("one.zvodata")));
    EXPECT_EQ(document().TextImportParameters().m_delimiters, wxString(","));
    EXPECT_EQ(document().TextImportParameters().m_import_mode, 2);
    EXPECT_TRUE(document().TextImportParameters().m_needs_preset);
    boxes = DialogRecord();
    Batch(wxOK);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].StartsWith("Please import a single file first"));
}

TEST_F(MainFrameBatchImport, TheTreeIsWalkedAndEqualNamesAreKeptApart)
{
    WriteTextFixture(InCwd(wxT("one.csv")), 1);
    ImportText(wxT("one.csv"), 2);
    // The batch depends on this: with the flag still set it would show its message and convert
    // nothing.
    ASSERT_FALSE(document().TextImportParameters().m_needs_preset);
    document().DataModule().SetChangedFlag(1);
    // Of these six files four are converted. B.CSV counts despite its capitals, c.dat has another
    // extension, and nothing from v1.x appears in the output. The two files named a.txt meet in
    // one output folder, so one of them becomes a_1.
    Write(wxT("a.txt"), 10);
    Write(wxT("B.CSV"), 20);
    Write(wxT("c.dat"), 30);
    Write(wxT("sub/d.txt"), 40);
    Write(wxT("sub/a.txt"), 50);
    Write(wxT("v1.x/e.txt"), 60);
    // The chooser hands out its answers in the order they were queued: first the source folder,
    // then the output folder.
    environment.chooser.Answer(source, wxString());
    environment.chooser.Answer(output, wxString());
    boxes = DialogRecord();
    Batch(wxNO);
    // The first request came from the single import above; the batch adds one for each folder.
    ASSERT_EQ(environment.chooser.requests.size(), 3u);
    EXPECT_EQ(environment.chooser.requests[1].message, "Choose the directory containing Text files");
    EXPECT_EQ(environment.chooser.requests[2].message, "Choose the directory to save converted files");
    // The unsaved changes were offered for saving before the first file started anew.
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages[0], "Would you like to Save the Current File?");
    std::vector<wxString> made = zvotest::Names(zvotest::FolderEntries(output));
    // Makes the comparison independent of the order of the listing. Capitals sort before small
    // letters, so B comes first, and the dot sorts before the underscore, so a.zvodata precedes
    // a_1.zvodata.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<wxString>{"B.zvodata", "a.zvodata", "a_1.zvodata", "d.zvodata"}));
    EXPECT_TRUE(std::any_of(environment.log->messages.begin(), environment.log->messages.end(),
                            [](const wxString& t) { return t.Contains("a_1.zvodata") && t.Contains("is saved as"); }));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Done Importing Files.");
}

TEST_F(MainFrameBatchImport, AppendingFilesAccumulateInTheOpenDocument)
{
    // After a single import in the append mode every file of the batch joins the open
    // document, and each saved file holds everything imported so far.
    WriteTextFixture(InCwd(wxT("one.csv")), 1);
    ImportText(wxT("one.csv"), 0);
    ASSERT_EQ(Blocks(), 1u);
    Write(wxT("a.txt"), 10);
    Write(wxT("b.txt"), 20);
    Write(wxT("c.txt"), 30);
    environment.chooser.Answer(source, wxString());
    environment.chooser.Answer(output, wxString());
    Batch(wxNO);
    // One block from the single import and one from each of the three batch files.
    EXPECT_EQ(Blocks(), 4u);
    std::vector<wxULongLong> sizes;
    for (const wxChar* name : {wxT("a"), wxT("b"), wxT("c")}) {
        const wxString path = output + wxT("/") + name + wxT(".zvodata");
        ASSERT_TRUE(wxFileExists(path)) << path;
        sizes.push_back(wxFileName(path).GetSize());
    }
    // The order in which the files were taken is not assumed. Sorted sizes that grow strictly show
    // that no two files hold the same amount, as when 2, 3 and 4 blocks are saved.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_LT(sizes[0], sizes[1]);
    EXPECT_LT(sizes[1], sizes[2]);
}

} // namespace
