// Choosing a setting of the Settings menu: the hardware variant, its companion documents,
// the exercise pages, importing settings, the tip of the day and an unreadable setting.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "FrameTestSupport.h"

#include "CJournalPanel.h"
#include "CPlxDocument.h"
#include "MainFrameIds.h"

#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectTip;

// Drives the program's one document and a new main frame through menu events, then compares the
// frame's file names, the names handed to the launcher and the log. A test usually calls Files and
// Group first, then Command, then Launched and Messages, which empty their records so that each
// check sees only what came since the last one.
class MainFrameSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
        exercise = environment.Home() + wxT("/lab");
        wxMkdir(exercise);
        // The journal and its table are kept in the user folder: this test's own, not the
        // one an earlier test of the program's one document left behind (and removed).
        wxString& user_folder = CDataModuleTestPeer::m_user_folder(document().DataModule());
        // user_folder is a reference into the data module, so the assignment below changes the
        // module itself. The old value has to be copied first, or TearDown could not put it back.
        m_old_user_folder = user_folder;
        user_folder = environment.UserFolder();
        wxFileName::Mkdir(user_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The user folder must exist and be set before this save. Heart.zvoset is the source that
        // Files copies for every other settings file; if it cannot be written, the assertion keeps
        // the test body from running.
        ASSERT_EQ(document().SaveFile(exercise + wxT("/Heart.zvoset"), true, false), 0);
    }
    void TearDown() override
    {
        // The document outlives the test. Recorded time and change flags left above zero, as the
        // save question test sets them, would carry over to the next test and could bring up the
        // question there.
        CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = 0;
        CDataModuleTestPeer::m_changed_flags(document().DataModule()) = 0;
        document().DataModule().SetCurrentSettingList(wxString());
        CDataModuleTestPeer::m_user_folder(document().DataModule()) = m_old_user_folder;
        // The frame is deleted only while the document still refers to it, so one already detached
        // is not deleted twice.
        if (wxGetApp().GetDocument()->GetFrame() == frame)
            delete frame;
        zvotest::Settle();
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    // Files of the exercise folder; a ".zvoset" is a copy of the real settings file.
    void Files(const std::vector<const char*>& names)
    {
        for (const char* name : names) {
            const wxString path = exercise + wxT("/") + name;
            // The settings files need real content because they get loaded. The other files are
            // only matched by name and recorded by the launcher, so a few bytes will do.
            if (wxString(name).EndsWith(wxT(".zvoset")))
                wxCopyFile(exercise + wxT("/Heart.zvoset"), path);
            else
                wxFFile(path, "w").Write(wxT("page"));
        }
    }
    // The group file in the exercise folder, loaded as the Settings menu's group.
    void Group(const std::string& entries)
    {
        const wxString path = exercise + wxT("/lab.zvogrp");
        // The temporary file object closes at the end of this statement, so the text is on disk
        // before the group is read. In an entry such as "Cardio^Heart.zvoset^", the category comes
        // first and the file second.
        wxFFile(path, "w").Write(wxString::FromUTF8("BEGIN_SETTING_GROUP:\n" + entries + "END_SETTING_GROUP:\n"));
        document().DataModule().SetCurrentSettingList(path);
        // The update takes no path, so the current setting list has to be set before it.
        frame->UpdateSettingsMenu();
    }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        // The event is handled before this call returns, so results can be checked straight after
        // Command.
        frame->ProcessWindowEvent(command);
    }
    // The names the launcher was handed since the last call, without the folder.
    std::vector<std::string> Launched()
    {
        std::vector<std::string> names;
        for (const wxString& path : environment.launched) {
            // The folder is checked here because the returned names no longer carry it.
            EXPECT_EQ(wxFileName(path).GetPath(), exercise);
            names.push_back(zvotest::Utf8(wxFileName(path).GetFullName()));
        }
        environment.launched.clear();
        return names;
    }
    std::vector<wxString> Messages()
    {
        // wxLog can hold messages back until idle time; without the flush a message could be
        // missed here and turn up in a later call.
        wxLog::FlushActive();
        std::vector<wxString> messages = environment.log->messages;
        environment.log->messages.clear();
        return messages;
    }
    wxString Exercise(const wxString& name) const { return exercise + wxT("/") + name; }

    // Declared first, so it is built before the other members and destroyed after them.
    zvotest::ToolkitChooserEnvironment environment;
    DialogRecord boxes;
    CMainFrame* frame = nullptr;
    wxString exercise;
    wxString m_old_user_folder;
};

using Names = std::vector<std::string>;

// The recorder's own suffix is empty, so its variant is Heart_.zvoset; the alternate
// family's is Heart_ZVTA.zvoset.
TEST_F(MainFrameSettings, ASettingLoadsInTheVariantOfTheHardwareWithItsSetupDocuments)
{
    Files({"Heart_.zvoset", "Heart_ZVTA.zvoset", "Heart_Setup.pdf", "Heart_Setup2.pdf", "Heart.pdf", "Other.pdf"});
    // A folder whose name fits the setup pattern: it must not reach the launcher.
    wxMkdir(Exercise(wxT("Heart_SetupFolder")));
    Group("Cardio^Heart.zvoset^\n");
    Command(ID_SETTING_FIRST);
    // Both variants exist, and the one for the current hardware wins. The settings name is that of
    // the variant actually loaded, while the experiment name stays that of the menu entry.
    EXPECT_EQ(frame->GetSettingsFileName(), Exercise(wxT("Heart_.zvoset")));
    EXPECT_EQ(frame->GetExperimentFileName(), Exercise(wxT("Heart.zvoset")));
    EXPECT_TRUE(frame->AreExperimentPagesAvailable());
    EXPECT_EQ(frame->GetFileName(), "");
    EXPECT_EQ(Launched(), (Names{"Heart_Setup.pdf", "Heart_Setup2.pdf"}));
    EXPECT_TRUE(Messages().empty());

    // With Heart_.zvoset gone, only the alternate variant is left. Heart_Setup.pdf and
    // Heart_Setup2.pdf are still in the folder, yet only the setup document carrying the alternate
    // suffix may open.
    wxRemoveFile(Exercise(wxT("Heart_.zvoset")));
    Files({"Heart_SetupZVTA.pdf"});
    Command(ID_SETTING_FIRST);
    EXPECT_EQ(frame->GetSettingsFileName(), Exercise(wxT("Heart_ZVTA.zvoset")));
    EXPECT_TRUE(frame->AreExperimentPagesAvailable());
    EXPECT_EQ(Launched(), Names{"Heart_SetupZVTA.pdf"});
    EXPECT_EQ(Messages(), std::vector<wxString>{"Unable to find the settings for the current Hardware,\n choosing the "
                                                "settings for the closest alternate hardware."});
}

// Selecting a setting brings its journal into the editor and rebuilds the table from the
// working copies with the configured columns.
TEST_F(MainFrameSettings, SelectingASettingLoadsItsJournalAndTable)
{
    CJournalPanel* journal = frame->GetJournalPanel();
    ASSERT_NE(journal, nullptr);
    journal->m_editor->SetValue(wxT("Protocol\nStep one\nStep two"));
    // The journal has to be in its file before the settings are saved below, so that Lab.zvoset
    // takes in this text.
    ASSERT_EQ(journal->SaveJournal(document().DataModule().GetJournalFilename()), 0);
    ASSERT_EQ(document().SaveFile(Exercise(wxT("Lab.zvoset")), true, false), 0);
    // Overwrites the editor, and a stray row is added below, so the checks pass only if the
    // command replaces both.
    journal->m_editor->SetValue(wxT("Scratch"));
    journal->m_notebook->SetSelection(0);
    journal->AddToJournal(wxT("left over"));
    Group("Cardio^Lab.zvoset^\n");
    Command(ID_SETTING_FIRST);
    EXPECT_EQ(journal->m_editor->GetValue(), "Protocol\nStep one\nStep two");
    EXPECT_EQ(journal->m_notebook->GetCurrentPage(), journal->m_editor->GetParent());
    EXPECT_EQ(journal->m_sheet->GetNumberCols(),
              document().DataModule().GetDisplaySettings().m_num_journal_sheet_columns);
    for (int row = 0; row < journal->m_sheet->GetNumberRows(); ++row)
        EXPECT_NE(journal->m_sheet->GetCellValue(row, 0), "left over");
}

TEST_F(MainFrameSettings, WithoutAVariantTheCompanionsNamedLikeTheSettingOpenAndThePagesStayInactive)
{
    Files({"Heart.pdf", "Heart.docx", "Heart_Labs.pdf", "Heart_Introduction.pdf", "Hearts.pdf"});
    Group("Cardio^Heart.zvoset^\n");
    Command(ID_SETTING_FIRST);
    EXPECT_EQ(frame->GetSettingsFileName(), Exercise(wxT("Heart.zvoset")));
    EXPECT_FALSE(frame->AreExperimentPagesAvailable());
    // Only the exact base name counts: Hearts.pdf and Heart_Labs.pdf stay closed. The order
    // matters, as the vectors are compared element by element.
    EXPECT_EQ(Launched(), (Names{"Heart.docx", "Heart.pdf"}));
    for (int id : {ID_EXPT_INTRO, ID_EXPT_BACKGROUND, ID_EXPT_SETUP, ID_EXPT_LAB, ID_EXPT_APPENDIX})
        Command(id);
    EXPECT_TRUE(Launched().empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainFrameSettings, ThePageCommandsOpenTheirDocuments)
{
    Files({"Heart_ZVTA.zvoset", "Heart_Introduction.pdf", "Heart_Introduction2.pdf", "Introduction.pdf",
           "Heart_Background1.pdf", "Heart_Background2.pdf", "Heart_Labs.pdf", "Heart_SetupZVTA.pdf",
           "Heart_Appendix.pdf", "Heart_AppendixB.pdf"});
    Group("Cardio^Heart.zvoset^\n");
    Command(ID_SETTING_FIRST);
    // Loading has already opened Heart_SetupZVTA.pdf and logged the alternate hardware message.
    // Both records are emptied here, or the first row would see them.
    Launched();
    Messages();
    struct PageRow
    {
        int id;
        Names opened;
    };
    // The introduction opens a single document although Heart_Introduction2.pdf exists too, while
    // background and appendix open every match.
    const PageRow rows[] = {
        {ID_EXPT_INTRO, {"Heart_Introduction.pdf"}},
        {ID_EXPT_BACKGROUND, {"Heart_Background1.pdf", "Heart_Background2.pdf"}},
        {ID_EXPT_LAB, {"Heart_Labs.pdf"}},
        {ID_EXPT_SETUP, {"Heart_SetupZVTA.pdf"}},
        {ID_EXPT_APPENDIX, {"Heart_Appendix.pdf", "Heart_AppendixB.pdf"}},
    };
    for (const PageRow& row : rows) {
        SCOPED_TRACE(row.id);
        Command(row.id);
        EXPECT_EQ(Launched(), row.opened);
    }
    // The introduction is any file naming it after its first character, never a file
    // whose name begins with it, though that one comes first in the listing.
    wxRemoveFile(Exercise(wxT("Heart_Introduction.pdf")));
    wxRemoveFile(Exercise(wxT("Heart_Introduction2.pdf")));
    Files({"Lab_Introduction.pdf"});
    Command(ID_EXPT_INTRO);
    EXPECT_EQ(Launched(), Names{"Lab_Introduction.pdf"});
}

TEST_F(MainFrameSettings, TheSaveQuestionComesFirstEvenForAnEmptyEntry)
{
    Group("Cardio^Heart.zvoset^\n");
    CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = 3.0;
    CDataModuleTestPeer::m_changed_flags(document().DataModule()) = 1;
    // The group has one entry, so the eighth menu position is empty. The question still appears,
    // and after No there is nothing to load, which leaves both names empty.
    wxTEST_DIALOG(Command(ID_SETTING_FIRST + 7), ExpectBox(&boxes, wxNO));
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Would you like to Save the Current File?"});
    EXPECT_EQ(frame->GetExperimentFileName(), "");
    EXPECT_EQ(frame->GetSettingsFileName(), "");
    EXPECT_TRUE(Launched().empty());
}

// An entry relative to the group's folder is found from another working folder, also when
// written with DOS separators.
TEST_F(MainFrameSettings, ARelativeEntryIsTakenAgainstTheGroupFolderInEachPathSyntax)
{
    wxMkdir(Exercise(wxT("Lab1")));
    wxCopyFile(Exercise(wxT("Heart.zvoset")), Exercise(wxT("Lab1/Lung.zvoset")));
    Group("");
    // A reference to the frame's own list, so the entries added below reach the command without
    // passing through a group file.
    auto& settings = frame->GetSettingGroup().GetSettings();
    settings.push_back({wxT("Lab1/Lung.zvoset"), wxT("A"), wxString(), 0, wxString()});
    settings.push_back({wxT("Lab1\\Lung.zvoset"), wxT("A"), wxString(), 1, wxString()});
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Command(ID_SETTING_FIRST + i);
        EXPECT_EQ(frame->GetSettingsFileName(), Exercise(wxT("Lab1/Lung.zvoset")));
    }
}

TEST_F(MainFrameSettings, AnUnreadableSettingShowsItsError)
{
    Files({"Broken.pdf"});
    wxFFile(Exercise(wxT("Broken.zvoset")), "w").Write(wxT("no archive"));
    // The first entry exists but holds plain text, the second is an absolute path to no file; both
    // must end in the same error.
    Group("Cardio^Broken.zvoset^\nCardio^/nowhere/Gone.zvoset^\n");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Command(ID_SETTING_FIRST + i);
        EXPECT_EQ(frame->GetSettingsFileName(), "");
        const std::vector<wxString> messages = Messages();
        // Guards the call to back(), which is undefined on an empty vector.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), "Error: Opening File for Reading");
    }
}

TEST_F(MainFrameSettings, ImportSettingsTakesTheSettingsAndKeepsTheDocument)
{
    document().GetAcquisitionSettings().m_speed = 400.0;
    ASSERT_EQ(document().SaveFile(Exercise(wxT("Fast.zvoset")), true, false), 0);
    // The speed in memory now differs from the saved 400, so finding 400 after the import shows
    // that it came from the file.
    document().GetAcquisitionSettings().m_speed = 100.0;
    const size_t blocks = CDataModuleTestPeer::m_block_list(document().DataModule()).size();
    wxTEST_DIALOG(Command(ID_IMPORT_SETTINGS), wxExpectModal<wxFileDialog>(Exercise(wxT("Fast.zvoset"))));
    EXPECT_DOUBLE_EQ(document().GetAcquisitionSettings().m_speed, 400.0);
    EXPECT_EQ(CDataModuleTestPeer::m_block_list(document().DataModule()).size(), blocks);
    EXPECT_EQ(frame->GetExperimentFileName(), "");
    // A cancelled dialog changes nothing.
    document().GetAcquisitionSettings().m_speed = 100.0;
    wxTEST_DIALOG(Command(ID_IMPORT_SETTINGS), wxExpectModal<wxFileDialog>(wxString()).Describe("cancel"));
    EXPECT_DOUBLE_EQ(document().GetAcquisitionSettings().m_speed, 100.0);
}

TEST_F(MainFrameSettings, TheTipTwiceShowsTwoConsecutiveTips)
{
    // Runs before Tips.txt is written and outside wxTEST_DIALOG, so no tip window is expected
    // here.
    Command(ID_SHOW_TIP_OF_THE_DAY);
    wxFFile(environment.Cwd() + wxT("/Tips.txt"), "w").Write(wxT("one\ntwo\nthree\n"));
    CDisplaySettings& settings = document().DataModule().GetDisplaySettings();
    settings.m_startup_tip_index = 0;
    settings.m_show_tips_at_startup = false;
    // From index 0, the first showing leaves 1 and the second 2, so the stored index moves on by
    // one each time. The startup flag begins as false and must follow the answer given in the tip
    // window.
    for (long next : {1L, 2L}) {
        bool seen = false;
        wxTEST_DIALOG(Command(ID_SHOW_TIP_OF_THE_DAY), ExpectTip(true, &seen));
        EXPECT_TRUE(seen);
        EXPECT_EQ(document().DataModule().GetDisplaySettings().m_startup_tip_index, next);
        EXPECT_TRUE(document().DataModule().GetDisplaySettings().m_show_tips_at_startup);
    }
}

} // namespace
