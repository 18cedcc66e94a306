// The set-up commands of the main frame: themes, the setting group and the settings
// library, the document properties, the default setting, the language, the configuration
// and the factory defaults. Every box and dialog is answered here; one that no test expects
// fails the test.
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"

#include "CDocPropDlg.h"
#include "CDocSettingPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CSettingManagerDlg.h"
#include "MainFrameIds.h"
#include "ZvoDialogPicture.h"

#include <wx/aui/framemanager.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using namespace zvotest;

std::string DisplayRecord(CDisplaySettings& settings)
{
    wxMemoryOutputStream out;
    settings.WriteFile(out);
    return zvotest::BytesOf(out);
}

class MainFrameSetupCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = folder.frame;
        saved_display = display();
        saved_group = module().GetCurrentSettingList();
        saved_folders = module().GetPathValues();
        saved_info = module().GetSettingInfo();
    }
    void TearDown() override
    {
        display() = saved_display;
        module().SetCurrentSettingList(saved_group);
        module().SetPathValues(saved_folders);
        module().GetSettingInfo() = saved_info;
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    static CDataModule& module() { return document().DataModule(); }
    static CDisplaySettings& display() { return module().GetDisplaySettings(); }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    }
    wxString File(const wxString& name) const { return environment.Cwd() + wxT("/") + name; }
    // A group file of one setting, in the category `title`.
    wxString Group(const wxString& name, const char* title)
    {
        if (!wxFileExists(File(wxT("Heart.zvoset"))))
            wxFFile(File(wxT("Heart.zvoset")), "w").Write(wxT("setting"));
        const wxString path = File(name);
        wxFFile(path, "w").Write(
            wxString::FromUTF8(std::string("BEGIN_SETTING_GROUP:\n") + title + "^Heart.zvoset^\nEND_SETTING_GROUP:\n"));
        return path;
    }
    std::vector<wxString> Messages()
    {
        wxLog::FlushActive();
        std::vector<wxString> messages = environment.log->messages;
        environment.log->messages.clear();
        return messages;
    }

    AppEnvironment environment;
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    CMainFrame* frame = nullptr;
    DialogRecord boxes;
    CDisplaySettings saved_display;
    wxString saved_group;
    wxArrayString saved_folders;
    CSettingInfo saved_info;
};

// A saved theme reads back the same; a theme lacking keys gives their defaults, not the
// values in use; the view follows every load, a cancelled one too; and none of it shows a box.
TEST_F(MainFrameSetupCommands, ThemesRoundTripAndKeysMissingFromAThemeTakeTheirDefaults)
{
    TraceFile trace(File(wxT("trace.log")));
    display().m_data_precision = 7;
    display().m_language = 79;
    display().m_max_display_length = 123456;
    display().m_grid_color = CZvoColour(10, 20, 30);
    const std::string record = DisplayRecord(display());

    environment.chooser.Answer(environment.Cwd(), wxT("lab.theme"));
    Command(ID_THEME_SAVE);
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    EXPECT_EQ(environment.chooser.requests[0].wildcard, "Theme files (*.theme)|*.theme");
    EXPECT_EQ(environment.chooser.requests[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(environment.chooser.requests[0].folder, "");
    EXPECT_EQ(zvotest::FileBytes(File(wxT("lab.theme"))), record);

    display().Reset();
    display().m_language = 88;
    environment.chooser.Answer(environment.Cwd(), wxT("lab.theme"));
    Command(ID_THEME_LOAD);
    ASSERT_EQ(environment.chooser.requests.size(), 2u);
    EXPECT_EQ(environment.chooser.requests[1].message, "Choose a Theme to Import");
    EXPECT_EQ(environment.chooser.requests[1].wildcard, "Theme files (*.theme)|*.theme");
    EXPECT_EQ(environment.chooser.requests[1].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(DisplayRecord(display()), record);
    EXPECT_TRUE(trace.Holds("CMainFrame::ViewChanged"));

    // Only the language of the file: the precision, length and grid colour set now go back
    // to their defaults.
    const std::string language_line = record.substr(
        record.find("LANGUAGE"), record.find('\n', record.find("LANGUAGE")) - record.find("LANGUAGE") + 1);
    {
        wxFFile partial(File(wxT("language.theme")), "wb");
        partial.Write(wxString::FromUTF8("BEGIN_DISPLAY_SETTINGS\n" + language_line + "END_DISPLAY_SETTINGS\n"));
    }
    display().m_language = 88;
    environment.chooser.Answer(environment.Cwd(), wxT("language.theme"));
    Command(ID_THEME_LOAD);
    CDisplaySettings defaults;
    defaults.Reset();
    EXPECT_EQ(display().m_language, 79);
    EXPECT_EQ(display().m_data_precision, 3);
    EXPECT_EQ(display().m_max_display_length, 300000);
    EXPECT_EQ(display().m_grid_color, defaults.m_grid_color);

    // A missing file and a cancelled choice change nothing, and the view is refreshed.
    display().m_data_precision = 5;
    const std::string before = DisplayRecord(display());
    environment.chooser.Answer(environment.Cwd(), wxT("gone.theme"));
    Command(ID_THEME_LOAD);
    EXPECT_EQ(DisplayRecord(display()), before);
    wxRemoveFile(log_filename);
    environment.chooser.Cancel();
    Command(ID_THEME_LOAD);
    EXPECT_EQ(DisplayRecord(display()), before);
    EXPECT_TRUE(trace.Holds("CMainFrame::ViewChanged"));
    EXPECT_TRUE(Messages().empty());
}

// A theme that cannot be written is reported with the code's text and the path, and a
// theme of that name already there stays as it was.
TEST_F(MainFrameSetupCommands, AThemeThatCannotBeSavedIsReportedAndTheOldFileStays)
{
    const wxString path = File(wxT("old.theme"));
    wxFFile(path, "wb").Write(wxT("old"));
    // The whole-or-nothing save writes beside the target first; a folder in that place
    // makes it fail at once, for any user.
    ASSERT_TRUE(wxMkdir(path + wxT(".tmp")));
    const wxString missing = File(wxT("no-folder/x.theme"));
    for (const wxString& target : {path, missing}) {
        SCOPED_TRACE(target);
        boxes = DialogRecord();
        environment.chooser.Answer(wxFileName(target).GetPath(), wxFileName(target).GetFullName());
        wxTEST_DIALOG(Command(ID_THEME_SAVE), ExpectBox(&boxes, wxOK));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], CPlurimondConstants::GetError(15) + target);
        EXPECT_EQ(boxes.captions[0], "Error Dialog");
    }
    EXPECT_EQ(zvotest::FileBytes(path), "old");
    EXPECT_FALSE(wxFileName::Exists(File(wxT("no-folder"))));
}

struct GroupRow
{
    const char* name;
    bool taken;
};

// Only the last extension counts: a backup copy of a group is ignored, an extension that
// holds the letters among others is taken; nothing is said either way.
TEST_F(MainFrameSetupCommands, LoadGroupTakesFilesByTheirLastExtension)
{
    TraceFile trace(File(wxT("trace.log")));
    const GroupRow rows[] = {
        {"lab.zvogrp", true},
        {"lab.zvogrp.bak", false},
        {"lab.myzvogrpx", true},
        {"lab.txt", false},
    };
    const wxString before = Group(wxT("before.zvogrp"), "Before");
    for (const GroupRow& row : rows) {
        SCOPED_TRACE(row.name);
        module().SetCurrentSettingList(before);
        frame->UpdateSettingsMenu();
        const wxString path = Group(wxString::FromUTF8(row.name), "Chosen");
        environment.chooser.requests.clear();
        environment.chooser.Answer(environment.Cwd(), wxString::FromUTF8(row.name));
        Command(ID_LOAD_SETTINGS_GROUP);
        ASSERT_EQ(environment.chooser.requests.size(), 1u);
        const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
        EXPECT_EQ(request.message, "Choose a file");
        EXPECT_EQ(request.folder, frame->GetAppSupportFolder());
        EXPECT_EQ(request.wildcard, "Settings Group(*.zvogrp)|*.zvogrp");
        EXPECT_EQ(request.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        EXPECT_EQ(module().GetCurrentSettingList(), row.taken ? path : before);
        ASSERT_EQ(frame->GetSettingGroup().GetSettings().size(), 1u);
        EXPECT_EQ(frame->GetSettingGroup().GetSettings()[0].m_category, row.taken ? "Chosen" : "Before");
        const std::string text = trace.Text();
        const size_t enter = text.rfind("CMainFrame::OnLoadSettingsGroup enter: ");
        ASSERT_NE(enter, std::string::npos);
        EXPECT_NE(text.find(zvotest::Utf8(path + wxT(" : \n")), enter), std::string::npos);
    }
    module().SetCurrentSettingList(before);
    environment.chooser.Cancel();
    Command(ID_LOAD_SETTINGS_GROUP);
    EXPECT_EQ(module().GetCurrentSettingList(), before);
    EXPECT_TRUE(Messages().empty());
}

// The manager gets the library folders and the group; on OK its folders and group become
// the data module's and the Settings menu is rebuilt; on Cancel nothing changes.
TEST_F(MainFrameSetupCommands, TheSettingsManagerTakesOverItsFoldersAndGroupOnlyOnOk)
{
    const wxString first = Group(wxT("first.zvogrp"), "First");
    const wxString second = Group(wxT("second.zvogrp"), "Second");
    wxArrayString folders;
    folders.Add(environment.Cwd());
    module().SetPathValues(folders);
    module().SetCurrentSettingList(first);
    frame->UpdateSettingsMenu();
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        bool shown = false;
        wxTEST_DIALOG(Command(ID_MANAGE_SETTINGS), ExpectDriven<CSettingManagerDlg>([&](CSettingManagerDlg& dialog) {
                          shown = true;
                          EXPECT_EQ(dialog.GetTitle(), "Settings Manager");
                          EXPECT_EQ(dialog.GetId(), 16611);
                          EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
                          EXPECT_TRUE(dialog.HasFlag(wxCLOSE_BOX));
                          wxArrayString handed;
                          wxString group;
                          dialog.GetDialogParameters(handed, group);
                          EXPECT_EQ(handed, folders);
                          EXPECT_EQ(group, first);
                          EXPECT_EQ(dialog.GetGroup().GetSettings().size(), 1u);
                          dialog.LoadGroup(second);
                          return answer;
                      }));
        EXPECT_TRUE(shown);
        EXPECT_EQ(module().GetCurrentSettingList(), answer == wxID_OK ? second : first);
        EXPECT_EQ(module().GetPathValues(), folders);
        ASSERT_EQ(frame->GetSettingGroup().GetSettings().size(), 1u);
        EXPECT_EQ(frame->GetSettingGroup().GetSettings()[0].m_category, answer == wxID_OK ? "Second" : "First");
        if (answer == wxID_OK)
            break;
    }
}

// A picture of the manager as the command opens it, taken when asked for
// (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(MainFrameSetupCommands, ScreenshotOfTheSettingsManagerAsTheCommandOpensIt)
{
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    module().SetPathValues(wxArrayString(1, environment.Cwd()));
    module().SetCurrentSettingList(Group(wxT("lab.zvogrp"), "Cardio"));
    wxTEST_DIALOG(Command(ID_MANAGE_SETTINGS), ExpectDriven<CSettingManagerDlg>([&](CSettingManagerDlg& dialog) {
                      zvotest::SaveDialogPicture(dialog, wxString(pictures) + wxT("/settings-manager-command.png"));
                      return static_cast<int>(wxID_CANCEL);
                  }));
}

TEST_F(MainFrameSetupCommands, DocumentPropertiesKeepTheEditedInformationOnlyOnOk)
{
    TraceFile trace(File(wxT("trace.log")));
    module().GetSettingInfo().m_author = wxT("Before");
    const int saved_flags = module().GetChangedFlags();
    module().ClearChangedFlag(~0);
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        wxTEST_DIALOG(Command(ID_DOC_PROPERTIES), ExpectDriven<CDocPropDlg>([&](CDocPropDlg& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Document Properties");
                          EXPECT_EQ(dialog.GetId(), 16627);
                          EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
                          EXPECT_EQ(dialog.m_setting_panel->m_author_text->GetValue(), "Before");
                          dialog.m_setting_panel->m_author_text->SetValue(wxT("Ada"));
                          dialog.m_setting_panel->m_aim_text->SetValue(wxT("Reflexes"));
                          return answer;
                      }));
        EXPECT_EQ(module().GetSettingInfo().m_author, answer == wxID_OK ? "Ada" : "Before");
        EXPECT_EQ(module().GetChangedFlags() != 0, answer == wxID_OK);
    }
    EXPECT_TRUE(module().GetSettingInfo().m_aim.StartsWith(wxT("Reflexes")));
    EXPECT_TRUE(trace.Holds("CMainFrame::OnDocProperties enter: \n"));
    module().ClearChangedFlag(~0);
    module().SetChangedFlag(saved_flags);
}

// The save question comes first; then the XY pane and the main window's panels are hidden
// and a new document starts on the default settings, which become the current settings file.
TEST_F(MainFrameSetupCommands, DefaultSettingAsksToSaveThenStartsANewDocumentOnTheDefaults)
{
    TraceFile trace(File(wxT("trace.log")));
    const wxString current = environment.UserFolder() + wxT("/cur_set.zvoset");
    frame->GetAuiManager().GetPane(wxT("XY")).Show();
    frame->GetMainWindow()->OnShowPVLoopPanel(true, true);
    ASSERT_TRUE(frame->GetMainWindow()->IsPVLoopPanelVisible());
    P::m_total_recorded_time(module()) = 3.0;
    P::m_changed_flags(module()) = 1;
    wxTEST_DIALOG(Command(ID_DEFAULT_SETTING), ExpectBox(&boxes, wxNO));
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Would you like to Save the Current File?"});
    EXPECT_FALSE(frame->GetAuiManager().GetPane(wxT("XY")).IsShown());
    EXPECT_FALSE(frame->GetMainWindow()->IsPVLoopPanelVisible());
    EXPECT_TRUE(frame->GetFileName().empty());
    EXPECT_TRUE(wxFileExists(current));
    const std::string text = trace.Text();
    const size_t enter = text.find("CMainFrame::OnDefaultSetting enter: \n");
    ASSERT_NE(enter, std::string::npos);
    EXPECT_NE(text.find("CMainFrame::OpenNewFile enter", enter), std::string::npos);

    // Without unsaved changes no question comes.
    wxRemoveFile(current);
    Command(ID_DEFAULT_SETTING);
    EXPECT_TRUE(wxFileExists(current));
}

struct LanguageRow
{
    int stored;
    int choice; // -1 cancelled
    int stored_after;
    bool told;
};

// A chosen language is kept for the next start and the user is told so; a cancelled choice
// keeps the language in use and tells nothing.
TEST_F(MainFrameSetupCommands, TheLanguageChoiceIsKeptForTheNextStartAndACancelKeepsTheCurrentOne)
{
    TraceFile trace(File(wxT("trace.log")));
    const LanguageRow rows[] = {
        {79, 2, 88, true},
        {79, -1, 79, false},
        {44, -1, 44, false},
        {88, 0, 57, true},
    };
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.stored * 10 + row.choice);
        display().m_language = row.stored;
        boxes = DialogRecord();
        DialogRecord choices;
        int preselected = -1;
        wxTEST_DIALOG(Command(ID_LANGUAGE_CHANGE), ExpectChoice(&choices, row.choice, &preselected),
                      ExpectBox(&boxes, wxOK).Optional());
        ASSERT_EQ(choices.captions.size(), 1u);
        EXPECT_EQ(choices.captions[0], "Language");
        EXPECT_EQ(preselected, 0);
        EXPECT_EQ(display().m_language, row.stored_after);
        if (row.told) {
            EXPECT_EQ(boxes.messages,
                      std::vector<wxString>{"Language change will be in effect when the application restarts"});
            EXPECT_EQ(boxes.captions, std::vector<wxString>{"Message"});
        } else {
            EXPECT_TRUE(boxes.messages.empty());
        }
    }
    EXPECT_TRUE(trace.Holds("CMainFrame::OnLanguageChange enter \n"));
    // The running program keeps its texts: nothing else was touched.
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabelText(0), _("File"));
}

TEST_F(MainFrameSetupCommands, SetConfigurationStoresTheGroupAndRebuildsTheSettingsMenu)
{
    const wxString before = Group(wxT("before.zvogrp"), "Before");
    module().SetCurrentSettingList(before);
    frame->UpdateSettingsMenu();
    ASSERT_EQ(frame->GetSettingGroup().GetSettings().size(), 1u);
    DialogRecord choices;
    wxTEST_DIALOG(Command(ID_SET_CONFIGURATION), ExpectChoice(&choices, 1),
                  ExpectBox(&boxes, wxOK).Describe("Loaded Settings Group"));
    EXPECT_EQ(choices.captions, std::vector<wxString>{"Configuration"});
    EXPECT_EQ(module().GetCurrentSettingList(), "Fitness Assessment/FitnessAssessment.zvogrp");
    // The menu now comes from the chosen group, which this test folder does not hold.
    EXPECT_TRUE(frame->GetSettingGroup().GetSettings().empty());
}

// No keeps everything. Yes resets the display settings and removes the preferences, then
// the document starts afresh (log banner first, default settings, a new document), and only
// then is the user told to restart.
TEST_F(MainFrameSetupCommands, FactoryDefaultsAskThenReinitialiseAndTellTheUserToRestart)
{
    TraceFile trace(File(wxT("trace.log")));
    const wxString user = environment.UserFolder();
    const wxString preferences = user + wxT("/plurimond.ini");
    wxFFile(preferences, "w").Write(wxT("mine"));
    display().m_data_precision = 7;

    wxTEST_DIALOG(Command(ID_DELETE_USER_PREFERENCES), ExpectBox(&boxes, wxNO));
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Are you sure you want to set preferences to Factory Defaults?."});
    EXPECT_EQ(boxes.captions, std::vector<wxString>{"Set Factory Defaults"});
    EXPECT_EQ(zvotest::FileBytes(preferences), "mine");
    EXPECT_EQ(display().m_data_precision, 7);

    boxes = DialogRecord();
    bool told = false;
    wxTEST_DIALOG(Command(ID_DELETE_USER_PREFERENCES), ExpectBox(&boxes, wxYES),
                  ExpectDriven<wxMessageDialog>([&](wxMessageDialog& box) {
                      told = true;
                      EXPECT_EQ(box.GetMessage(), "Please restart the application.");
                      EXPECT_EQ(box.GetTitle(), "Restart");
                      // Everything is done before the box comes.
                      EXPECT_FALSE(wxFileExists(preferences));
                      EXPECT_EQ(display().m_data_precision, 3);
                      EXPECT_EQ(log_filename, user + wxT("/zarvo.log"));
                      const std::string log = zvotest::FileBytes(log_filename);
                      EXPECT_EQ(log.substr(0, 2), "2\n");
                      EXPECT_NE(log.find("CMainFrame::OpenNewFile enter"), std::string::npos);
                      EXPECT_TRUE(wxFileExists(user + wxT("/cur_set.zvoset")));
                      return static_cast<int>(wxID_OK);
                  }));
    EXPECT_TRUE(told);
    EXPECT_EQ(boxes.captions, std::vector<wxString>{"Set Factory Defaults"});
    EXPECT_EQ(document().UserFolder(), user);
    EXPECT_TRUE(frame->GetFileName().empty());
    // The program goes on on the fresh document.
    EXPECT_TRUE(wxDirExists(user + wxT("/cur_file")));
}

} // namespace
