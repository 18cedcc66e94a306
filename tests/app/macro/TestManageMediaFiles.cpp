// The manager of the document's media folder, opened through the editor's "Manage Media"
// button in a real preferences dialog and worked through its own buttons: files copied
// in (compared with cmp), deleted, their names written to a file (read by python3) and
// found in a data file saved afterwards (read by python3's zipfile).
#include "MacroEditorFixture.h"

#include "CMacroObject.h"
#include "CManageMediaFiles.h"
#include "CPlurimondConstants.h"
#include "CSafeFileSave.h"
#include "ZvoErrorCodes.h"
#include "ZvoToolCheck.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::FileBytes;
using zvotest::NamedMacro;
using Names = std::vector<wxString>;

// The notice at the closing of the manager. It comes when the list of media names is not empty,
// whether or not anything was imported, and so it ends most of the message lists below.
constexpr const wchar_t* AVAILABLE = L"Imported Media Files are now available under Image & Media Operation";

// Works on its own copy. It is for comparisons where only the set of names counts, since the order
// in which a folder's files are listed is not fixed.
Names SortedNames(Names names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Drives the real manager through the editor page's button. Manage scripts the dialog and its
// message boxes, InFolder and Outside prepare files, and the module's list of names is put back
// after each test.
class ManageMediaFilesTest : public zvotest::MacroEditorTest
{
protected:
    void SetUp() override
    {
        MacroEditorTest::SetUp();
        // The list of names belongs to the module, which the fixture does not create here, so it
        // is kept before anything is changed.
        saved_media = Module().GetMacroFileNames().m_media_name_vector;
        Open({NamedMacro(wxT("m"))});
        // Refreshes the names from the folder, so a test begins with what is really there and not
        // with the saved list.
        doc->GetlistofMediaFiles();
    }
    void TearDown() override
    {
        // The base class goes first and the saved names are put back last, so nothing done in its
        // teardown can change the list again.
        MacroEditorTest::TearDown();
        Module().GetMacroFileNames().m_media_name_vector = saved_media;
    }
    wxString MediaFolder() { return Module().GetMediaFolder(); }
    // A file already in the media folder, listed as the editor lists it.
    void InFolder(const wxString& name, const std::string& text)
    {
        // The folder may not exist yet. With wxPATH_MKDIR_FULL missing parents are made too, and a
        // folder that is already there is no error, so several calls in a row work.
        wxFileName::Mkdir(MediaFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteTestFile(MediaFolder() + wxT("/") + name, text);
        // Writing the file alone does not change the module's names. The list is refreshed so that
        // the manager, opened later, shows the file.
        doc->GetlistofMediaFiles();
    }
    // Reads what the control shows, in its own order, so that it can be compared with the module's
    // list.
    static Names Listed(const CManageMediaFiles& manager)
    {
        Names names;
        for (unsigned k = 0; k < manager.m_media_list->GetCount(); ++k)
            names.push_back(manager.m_media_list->GetString(k));
        return names;
    }
    static void Press(CManageMediaFiles& manager, int id)
    {
        // Sends the button's event straight to the manager. The handler has finished when this
        // returns, so a test may read the list on the next line, and any box the handler opens
        // must already have its answer waiting.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(manager.FindWindow(id));
        manager.ProcessWindowEvent(click);
    }
    // The manager opened through the page's button, worked by `drive` and closed with OK;
    // the next `box_count` message boxes, shown inside it or after it, are answered with
    // OK and recorded.
    // Import pressed in the manager, its closing box answered; the names it listed after
    // the import.
    Names ListedAfterImport()
    {
        // Collected by reference while the manager is open, because the list control cannot be
        // counted on after the dialog has closed.
        Names shown;
        Manage(
            [&](CManageMediaFiles& manager) {
                Press(manager, CManageMediaFiles::ID_IMPORT);
                shown = Listed(manager);
            },
            1);
        return shown;
    }
    void Manage(const std::function<void(CManageMediaFiles&)>& drive, int box_count = 0)
    {
        // Runs the test's steps in place of the modal loop and then answers OK, which closes the
        // manager and lets its closing message appear.
        const ExpectDriven<CManageMediaFiles> run([drive](CManageMediaFiles& manager) {
            drive(manager);
            return wxID_OK;
        });
        // The hook keeps the address of each expectation. Holding them by pointer means a growing
        // vector does not move them, and declaring the vector before the hook means they outlive
        // it.
        std::vector<std::unique_ptr<ExpectBox>> answers;
        wxTestingModalHook hook(__FILE__, __LINE__, "Manage");
        // The manager has to be the first expectation, as it is the first dialog to open. The
        // boxes follow in the order they are shown, so a count of 3 can be two notices inside the
        // manager and one after it.
        hook.AddExpectation(run);
        for (int k = 0; k < box_count; ++k) {
            answers.push_back(std::make_unique<ExpectBox>(&boxes, wxOK));
            hook.AddExpectation(*answers.back());
        }
        ASSERT_TRUE(Click(Page().m_manage_media_button));
        // Reports expected dialogs that did not come. A box beyond the count fails as well, so
        // box_count is itself a check, and 0 states that no message may appear.
        hook.CheckUnmetExpectations();
    }

    // Filled in SetUp and given back in TearDown; the tests themselves do not touch it.
    wxArrayString saved_media;
};

TEST_F(ManageMediaFilesTest, AnEmptyFolderListsNothingAndClosesWithoutAMessage)
{
    Names shown;
    wxString caption;
    long style = 0;
    Manage([&](CManageMediaFiles& manager) {
        shown = Listed(manager);
        caption = manager.GetTitle();
        style = manager.m_media_list->GetWindowStyle();
    });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(caption, "ManageMediaFiles");
    // The style is a set of bits, so only the one for extended selection is tested. Deleting
    // several files at once depends on it.
    EXPECT_TRUE(style & wxLB_EXTENDED);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ManageMediaFilesTest, ImportCopiesTheChosenFilesInTheDialogsOrder)
{
    const wxString intro = Outside(wxT("Intro.MP4"), "video bytes");
    Outside(wxT("cue.wav"), "sound bytes");
    Outside(wxT("face.PNG"), "picture bytes");
    // The chooser's answer is queued before the manager opens, since Import asks for it at once.
    // The three names are deliberately not in alphabetical order.
    environment.chooser.AnswerMany(OutsideFolder(), {wxT("Intro.MP4"), wxT("face.PNG"), wxT("cue.wav")});
    const Names shown = ListedAfterImport();
    // The extension is put in lower case and the rest of the name is kept: Intro.MP4 becomes
    // Intro.mp4 and face.PNG becomes face.png. Upper case sorts before lower case, so Intro comes
    // before cue.
    EXPECT_EQ(SortedNames(shown), (Names{wxT("Intro.mp4"), wxT("cue.wav"), wxT("face.png")}));
    // The control and the module must agree in order too, not only in content, so this comparison
    // is made without sorting.
    EXPECT_EQ(shown, zvotest::Names(Module().GetMacroFileNames().m_media_name_vector));
    EXPECT_EQ(boxes.messages, Names{AVAILABLE});
    EXPECT_EQ(boxes.captions, Names{wxT("Message")});
    const wxString copied = MediaFolder() + wxT("/Intro.mp4");
    // The arguments go as a null-terminated array, so a path with spaces stays one argument. The
    // synchronous call returns the exit code of cmp, which is 0 only if both files have the same
    // bytes.
    const wchar_t* argv[] = {L"/usr/bin/cmp", intro.wc_str(), copied.wc_str(), nullptr};
    EXPECT_EQ(wxExecute(const_cast<wchar_t**>(argv), wxEXEC_SYNC), 0);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
    EXPECT_EQ(request.message, "Import Media files");
    EXPECT_TRUE(request.wildcard.empty());
    EXPECT_TRUE(request.style & wxFD_MULTIPLE);
}

// The toolkit's own chooser, asked for several files: its answer is the list of names.
TEST_F(ManageMediaFilesTest, TheToolkitsChooserAnswersWithItsListOfNames)
{
    // Takes away the scripted chooser, so Import has to open the real wxFileDialog, which the
    // expectation below then answers.
    CMainFrame::SetFileChooser(nullptr);
    const wxString picked = Outside(wxT("Cue.WAV"), "sound bytes");
    bool multiple = false;
    const ExpectDriven<wxFileDialog> choose([&](wxFileDialog& chooser) {
        multiple = chooser.HasFlag(wxFD_MULTIPLE);
        chooser.SetPath(picked);
        // The native chooser takes a preset path only once it has read the folder; the
        // bound is generous and the wait ends as soon as the path shows.
        constexpr long CHOOSER_WAIT_MS = 30000;
        const wxStopWatch waited;
        wxArrayString paths;
        // Yielding lets the chooser handle its pending events between two looks, with a pause of 5
        // ms to spare the processor. If the path does not show within 30 s the loop gives up, and
        // the checks on the names then fail.
        while (waited.Time() < CHOOSER_WAIT_MS) {
            chooser.GetPaths(paths);
            if (paths.size() == 1 && paths[0] == picked)
                break;
            wxYield();
            wxMilliSleep(5);
        }
        return wxID_OK;
    });
    // The file dialog gets a hook of its own inside the one in Manage. The inner hook is asked
    // first, so the outer one keeps its single answer for the closing message.
    Manage([&](CManageMediaFiles& manager) { wxTEST_DIALOG(Press(manager, CManageMediaFiles::ID_IMPORT), choose); }, 1);
    EXPECT_TRUE(multiple);
    EXPECT_EQ(zvotest::Names(Module().GetMacroFileNames().m_media_name_vector), Names{wxT("Cue.wav")});
    EXPECT_EQ(FileBytes(MediaFolder() + wxT("/Cue.wav")), "sound bytes");
}

TEST_F(ManageMediaFilesTest, EachNameThatIsAlreadyThereIsReplacedAfterANotice)
{
    InFolder(wxT("cue.wav"), "old sound");
    InFolder(wxT("face.png"), "old picture");
    Outside(wxT("cue.wav"), "new sound");
    Outside(wxT("new.png"), "new picture");
    Outside(wxT("face.png"), "new picture face");
    // Two of the three names exist already, with a new one between them. That gives two notices
    // and the closing message, hence the count of 3, and shows that a notice does not end the
    // import.
    environment.chooser.AnswerMany(OutsideFolder(), {wxT("cue.wav"), wxT("new.png"), wxT("face.png")});
    Manage([&](CManageMediaFiles& manager) { Press(manager, CManageMediaFiles::ID_IMPORT); }, 3);
    EXPECT_EQ(boxes.messages, (Names{wxT("Replacing existing file with new version"),
                                     wxT("Replacing existing file with new version"), AVAILABLE}));
    EXPECT_EQ(FileBytes(MediaFolder() + wxT("/cue.wav")), "new sound");
    EXPECT_EQ(FileBytes(MediaFolder() + wxT("/face.png")), "new picture face");
    EXPECT_EQ(FileBytes(MediaFolder() + wxT("/new.png")), "new picture");
}

TEST_F(ManageMediaFilesTest, ACancelledImportChangesNothing)
{
    InFolder(wxT("a.png"), "a");
    // The script cancels the chooser, so Import gets no files and has to leave both the folder and
    // the list as they are.
    environment.chooser.Cancel();
    const Names shown = ListedAfterImport();
    EXPECT_EQ(shown, Names{wxT("a.png")});
    // A folder that held a name at the last refill: the closing message all the same.
    EXPECT_EQ(boxes.messages, Names{AVAILABLE});
}

TEST_F(ManageMediaFilesTest, DeleteRemovesTheSelectedFilesOnly)
{
    InFolder(wxT("a.png"), "a");
    InFolder(wxT("b.png"), "b");
    InFolder(wxT("c.png"), "c");
    Names without_selection;
    Names after;
    Manage(
        [&](CManageMediaFiles& manager) {
            // Delete without a selection must do nothing. The names are recorded here, before the
            // second press, to show that all three are still listed.
            Press(manager, CManageMediaFiles::ID_DELETE);
            without_selection = Listed(manager);
            // The lines are picked by their text, because the position of a file in the list is
            // not fixed. Each SetSelection adds to the ones before it in a list with extended
            // selection.
            for (unsigned k = 0; k < manager.m_media_list->GetCount(); ++k) {
                if (manager.m_media_list->GetString(k) != wxT("b.png"))
                    manager.m_media_list->SetSelection(static_cast<int>(k));
            }
            Press(manager, CManageMediaFiles::ID_DELETE);
            after = Listed(manager);
        },
        1);
    EXPECT_EQ(SortedNames(without_selection), (Names{wxT("a.png"), wxT("b.png"), wxT("c.png")}));
    EXPECT_EQ(after, Names{wxT("b.png")});
    // The list could be right while the files stayed on disk, so the folder is checked as well,
    // including the file that was not selected.
    EXPECT_FALSE(wxFileExists(MediaFolder() + wxT("/a.png")));
    EXPECT_TRUE(wxFileExists(MediaFolder() + wxT("/b.png")));
    EXPECT_FALSE(wxFileExists(MediaFolder() + wxT("/c.png")));
    EXPECT_EQ(boxes.messages, Names{AVAILABLE});
}

TEST_F(ManageMediaFilesTest, DeletingEveryFileClosesWithoutAMessage)
{
    InFolder(wxT("a.png"), "a");
    Manage([&](CManageMediaFiles& manager) {
        manager.m_media_list->SetSelection(0);
        Press(manager, CManageMediaFiles::ID_DELETE);
    });
    // With the last name gone the module's list is empty too, and that is why no closing message
    // is expected.
    EXPECT_TRUE(Module().GetMacroFileNames().m_media_name_vector.empty());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ManageMediaFilesTest, SavedNamesAreOneLinePerNameInTheListsOrder)
{
    // The names cover a letter outside ASCII and a space, which have to arrive in the file
    // unchanged.
    InFolder(wxT("Überblick.png"), "u");
    InFolder(wxT("b.wav"), "b");
    InFolder(wxT("c d.mp4"), "c");
    const wxString path = folder.File(wxT("names.csv"));
    // The older text has to be gone completely. Writing over its start without cutting the rest
    // would leave extra characters for the script to find.
    WriteTestFile(path, "an older, longer file\n");
    environment.chooser.Answer(folder.Path(), wxT("names.csv"));
    Manage([&](CManageMediaFiles& manager) { Press(manager, CManageMediaFiles::ID_SAVE_NAMES); }, 2);
    EXPECT_EQ(boxes.messages, (Names{wxT("Filename saved to file."), AVAILABLE}));
    // The script gets the path and then the names in the module's order: 1 + 3 = 4 arguments. The
    // order is taken from the module and not spelled out, as the folder decides it.
    std::vector<wxString> arguments{path};
    for (const wxString& name : Module().GetMacroFileNames().m_media_name_vector)
        arguments.push_back(name);
    ASSERT_EQ(arguments.size(), 4u);
    long code = 0;
    const wxArrayString output = zvotest::RunToolCheck(wxT("names_file_check.py"), arguments, code);
    // On failure the script's own output is added to the message, since the exit code alone does
    // not tell which line differed.
    EXPECT_EQ(code, 0) << wxJoin(output, '\n');
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
    EXPECT_EQ(request.message, "Choose a file");
    EXPECT_EQ(request.file_name, "Export Media Names");
    EXPECT_EQ(request.wildcard, "Comma Separated Text File (*.csv)|*.csv");
    EXPECT_TRUE(request.style & wxFD_SAVE);
    // The chooser asks before an older names file is replaced.
    EXPECT_TRUE(request.style & wxFD_OVERWRITE_PROMPT);
}

TEST_F(ManageMediaFilesTest, AnEmptyListGivesAnEmptyNamesFile)
{
    const wxString path = folder.File(wxT("empty.csv"));
    environment.chooser.Answer(folder.Path(), wxT("empty.csv"));
    // One box only: the confirmation of the save. The list is empty, so the closing message does
    // not follow.
    Manage([&](CManageMediaFiles& manager) { Press(manager, CManageMediaFiles::ID_SAVE_NAMES); }, 1);
    EXPECT_EQ(boxes.messages, Names{wxT("Filename saved to file.")});
    ASSERT_TRUE(wxFileExists(path));
    EXPECT_EQ(FileBytes(path), "");
}

TEST_F(ManageMediaFilesTest, ANamesFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    InFolder(wxT("a.png"), "a");
    const wxString path = folder.File(wxT("kept.csv"));
    WriteTestFile(path, "older names\n");
    // A folder where the new text would go first: no one may write there, root included.
    wxMkdir(CSafeFileSave::TemporaryPath(path));
    // The answers are used in the order given: the first press gets the path that cannot be
    // written, the second a cancelled chooser.
    environment.chooser.Answer(folder.Path(), wxT("kept.csv"));
    environment.chooser.Cancel();
    Manage(
        [&](CManageMediaFiles& manager) {
            Press(manager, CManageMediaFiles::ID_SAVE_NAMES);
            // A cancelled chooser writes nothing and shows nothing.
            Press(manager, CManageMediaFiles::ID_SAVE_NAMES);
        },
        2);
    // The error text ends with the full path of the file. The two boxes are this error and the
    // closing message, so the cancelled press added none.
    EXPECT_EQ(boxes.messages, (Names{CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING) + path, AVAILABLE}));
    EXPECT_EQ(boxes.captions, (Names{wxT("Error Dialog"), wxT("Message")}));
    EXPECT_EQ(FileBytes(path), "older names\n");
}

TEST_F(ManageMediaFilesTest, ASavedFileHoldsTheImportedMedia)
{
    Outside(wxT("Intro.MP4"), "video bytes");
    environment.chooser.AnswerMany(OutsideFolder(), {wxT("Intro.MP4")});
    Manage([&](CManageMediaFiles& manager) { Press(manager, CManageMediaFiles::ID_IMPORT); }, 1);
    const wxString saved = folder.File(wxT("with-media.zvoset"));
    // 0 is the answer for a save that worked. Without this stop the script would be run on a file
    // that may not exist.
    ASSERT_EQ(doc->SaveFile(saved, true, true), 0);
    long code = 0;
    // The entry is looked up as Media/Intro.mp4, under the name the import gave it and not the one
    // it was chosen by.
    const wxArrayString output = zvotest::RunToolCheck(wxT("saved_data_file_check.py"),
                                                       std::vector<wxString>{saved, wxT("Media/Intro.mp4")}, code);
    EXPECT_EQ(code, 0) << wxJoin(output, '\n');
}

// A picture of the manager with three files listed, taken when asked for.
TEST_F(ManageMediaFilesTest, ScreenshotOfTheManager)
{
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    for (const wchar_t* name : {L"Intro.mp4", L"cue.wav", L"face.png"})
        InFolder(name, "x");
    Manage(
        [&](CManageMediaFiles& manager) {
            // One line is selected so that the picture shows a selection too. It has to be taken
            // inside the driven part, while the manager still exists.
            manager.m_media_list->SetSelection(1);
            zvotest::SaveDialogPicture(manager, wxString(pictures) + wxT("/manage-media.png"));
        },
        1);
}

} // namespace
