// The document's start-up services: user folder, log file and crash check, analysis-only
// instances, configuration and language, the Advanced menu and the default settings.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../frame/FrameTestSupport.h"

#include "CKeyStateQuery.h"
#include "CPlxDocument.h"
#include "CSafeFileSave.h"
#include "DocumentUiRecorder.h"
#include "CDocumentMenus.h"
#include "MainFrameIds.h"
#include "ZvoReadOnlyFolder.h"
#include "ZvoScopedEnv.h"
#include "ZvoZipTestSupport.h"

#include <wx/dir.h>
#include <wx/utils.h>

#include <wx/ffile.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>

#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;
using zvotest::TraceFile;

class PlxDocumentStartup : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CDataModuleTestPeer::m_record(document().DataModule()) = 0;
        document().DataModule().GetScriptingEntries().clear();
        document().SetAnalysisOnly(false);
        // A crash a test made the start find is forgotten: the next frame would offer its
        // bug report.
        document().SetCrashed(false);
        document().SetCrashDataFile({});
        document().SetUi(nullptr);
        CKeyStateQuery::Set(nullptr);
        log_filename.clear();
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    // The document's questions go to a recorder until the test ends.
    zvotest::DocumentUiRecorder& UseRecorder()
    {
        auto ui = std::make_unique<zvotest::DocumentUiRecorder>();
        zvotest::DocumentUiRecorder& recorder = *ui;
        document().SetUi(std::move(ui));
        return recorder;
    }

    AppEnvironment environment;
    DialogRecord choices;
    DialogRecord boxes;
};

struct ConfigurationRow
{
    int use;      // -1 cancelled
    int recorder; // asked for research only; -1 cancelled
    const char* group;
    unsigned long visible; // the visible-functions mask
};

const char* const kResearchGroups[10] = {
    "Research Settings/RA-Settings/ResearchRA.zvogrp",
    "Research Settings/376-700-800-Settings/Research376-700-800.zvogrp",
    "Research Settings/472-Settings/Research472.zvogrp",
    "Research Settings/648-Settings/Research648.zvogrp",
    "Research Settings/ZV-K7V/ZVK7V.zvogrp",
    "Research Settings/ZV-VYR/ZVVYR.zvogrp",
    "Research Settings/ZV-GSR/ZVGSR.zvogrp",
    "Research Settings/ZV-ECG12/ZVECG12.zvogrp",
    "Research Settings/ZV-EEG/ZVEEG.zvogrp",
    "Research Settings/zebrafish/zebrafish.zvogrp",
};

// Every use, every recorder and the cancelled questions, with no research settings, with
// the research folder but no group files, and with every group file in the working
// folder: the group stored, the functions shown and what the user is told. Only a group
// file that is there is reported as loaded.
TEST_F(PlxDocumentStartup, ConfigurationSetsTheSettingsGroupAndTheFunctionsShown)
{
    const char* const before = "before/unchanged.zvogrp";
    constexpr unsigned long ALL = 0x1FFFFFF;
    std::vector<ConfigurationRow> rows = {
        {0, -2, "Complete Settings/QOLTv6Complete.zvogrp", 0x741DDF},
        {1, -2, "Fitness Assessment/FitnessAssessment.zvogrp", ALL},
        {2, -2, "Behavioral Marketing/BehavioralMarketing.zvogrp", ALL},
        {-1, -2, before, 0x8F},
        {3, -1, before, ALL},
    };
    for (int r = 0; r < 10; ++r)
        rows.push_back({3, r, kResearchGroups[r], ALL});
    const wxString research = environment.Cwd() + wxT("/Research Settings");
    CDisplaySettings& display = document().DataModule().GetDisplaySettings();
    enum Installed
    {
        NOTHING,
        RESEARCH_FOLDER,
        GROUP_FILES
    };
    for (const Installed installed : {NOTHING, RESEARCH_FOLDER, GROUP_FILES}) {
        if (installed == RESEARCH_FOLDER)
            wxMkdir(research);
        if (installed == GROUP_FILES) {
            for (const ConfigurationRow& row : rows) {
                const wxString group = environment.Cwd() + wxT("/") + wxString::FromUTF8(row.group);
                wxFileName::Mkdir(wxFileName(group).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
                wxFFile(group, "w").Write(wxString(wxT("BEGIN_SETTING_GROUP:\nEND_SETTING_GROUP:\n")));
            }
        }
        for (const ConfigurationRow& row : rows) {
            SCOPED_TRACE(wxString::Format(wxT("use %d recorder %d installed %d"), row.use, row.recorder,
                                          static_cast<int>(installed)));
            document().DataModule().SetCurrentSettingList(wxString::FromUTF8(before));
            display.m_visible_functions.reset();
            boxes = DialogRecord();
            choices = DialogRecord();
            environment.log->messages.clear();
            if (row.use == 3) {
                wxTEST_DIALOG(document().SetConfiguration(), ExpectChoice(&choices, row.use),
                              ExpectChoice(&choices, row.recorder), ExpectBox(&boxes, wxOK).Optional());
                EXPECT_EQ(choices.captions.at(1), "Recorder");
            } else {
                wxTEST_DIALOG(document().SetConfiguration(), ExpectChoice(&choices, row.use),
                              ExpectBox(&boxes, wxOK).Optional());
            }
            EXPECT_EQ(choices.captions.at(0), "Configuration");
            EXPECT_EQ(document().DataModule().GetCurrentSettingList(), row.group);
            EXPECT_EQ(display.m_visible_functions.to_ulong(), row.visible);
            // The research settings are looked for only when research is the answer.
            const bool not_found = row.use == 3 && installed == NOTHING;
            const bool told = row.use >= 0 && !not_found && !(row.use == 3 && row.recorder < 0);
            wxLog::FlushActive();
            ASSERT_EQ(environment.log->messages.size(), not_found ? 1u : 0u);
            if (not_found) {
                EXPECT_EQ(environment.log->messages[0], "Research Settings not found.\n Please run the complete "
                                                        "installer and make sure that the research settings are "
                                                        "selected.");
            }
            ASSERT_EQ(boxes.messages.size(), told ? 1u : 0u);
            if (told && installed == GROUP_FILES) {
                EXPECT_EQ(boxes.messages[0], wxString(wxT("Loaded Settings Group: ")) + row.group +
                                                 wxT("\n Click on the Settings Menu to access Experiments."));
            } else if (told) {
                EXPECT_EQ(boxes.messages[0], wxString(wxT("Settings Group not found: ")) + row.group +
                                                 wxT("\n The program starts with its default settings."));
            }
        }
    }
}

// The group of a use is looked for where the Settings menu looks for it, by its name on the
// PATH too; a folder standing where the group file would is no group.
TEST_F(PlxDocumentStartup, TheConfiguredGroupIsFoundWhereTheSettingsMenuLooks)
{
    const wxString group = wxT("Complete Settings/QOLTv6Complete.zvogrp");
    const wxString on_path = environment.Cwd() + wxT("/bin");
    wxFileName::Mkdir(environment.Cwd() + wxT("/") + group, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    zvotest::ScopedEnv path_variable("PATH", on_path);
    zvotest::DocumentUiRecorder& ui = UseRecorder();
    struct Case
    {
        bool on_path;
        const char* told;
    };
    for (const Case& c : {Case{false, "Settings Group not found: "}, Case{true, "Loaded Settings Group: "}}) {
        SCOPED_TRACE(c.on_path);
        if (c.on_path) {
            wxFileName::Mkdir(on_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxFFile(on_path + wxT("/QOLTv6Complete.zvogrp"), "w").Write(wxString(wxT("BEGIN_SETTING_GROUP:\n")));
        }
        ui.boxes.clear();
        ui.choice_answers = {0};
        document().SetConfiguration();
        EXPECT_EQ(document().DataModule().GetCurrentSettingList(), group);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(ui.boxes[0].text.StartsWith(wxString::FromUTF8(c.told) + group + wxT("\n"))) << ui.boxes[0].text;
    }
}

struct LanguageRow
{
    int stored;
    int answer; // -2 not asked, -1 cancelled
    bool ask;
    int stored_after;
    int language;
};

TEST_F(PlxDocumentStartup, LanguageIsAskedOnlyWhenNeededAndStoredCodesAreMapped)
{
    std::vector<LanguageRow> rows = {
        {58, -2, false, 58, wxLANGUAGE_ENGLISH_US}, {111, -2, false, 111, wxLANGUAGE_ENGLISH_US},
        {0, -2, false, 0, wxLANGUAGE_ENGLISH_US},   {79, -2, false, 79, wxLANGUAGE_FRENCH},
        {88, -2, false, 88, wxLANGUAGE_GERMAN},     {154, -2, false, 154, wxLANGUAGE_PORTUGUESE_BRAZILIAN},
        {179, -2, false, 179, wxLANGUAGE_SPANISH},  {44, -2, false, 44, wxLANGUAGE_CHINESE},
        {57, -1, true, 57, wxLANGUAGE_ENGLISH_US},  {79, -1, true, 79, wxLANGUAGE_FRENCH},
        {57, 5, true, 44, wxLANGUAGE_CHINESE},      {44, 0, true, 57, wxLANGUAGE_ENGLISH_US},
        {57, 1, true, 79, wxLANGUAGE_FRENCH},       {57, 3, true, 154, wxLANGUAGE_PORTUGUESE_BRAZILIAN},
        {57, 4, true, 179, wxLANGUAGE_SPANISH},
    };
    // Every English variant is English.
    for (int code = 57; code <= 72; ++code)
        rows.push_back({code, -2, false, code, wxLANGUAGE_ENGLISH_US});
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.stored * 100 + row.answer);
        document().DataModule().GetDisplaySettings().m_language = row.stored;
        choices = DialogRecord();
        int language = -1;
        if (row.ask) {
            wxTEST_DIALOG(language = document().GetLanguage(true), ExpectChoice(&choices, row.answer));
            EXPECT_EQ(choices.captions.at(0), "Language");
        } else {
            language = document().GetLanguage(false);
        }
        EXPECT_EQ(language, row.language);
        EXPECT_EQ(document().DataModule().GetDisplaySettings().m_language, row.stored_after);
    }
}

// The document keeps the language its user interface answers: a test's, which opens no
// dialog; a cancel keeps the language in use.
TEST(PlxDocumentLanguage, TheLanguageTheUserInterfaceAnswersIsKept)
{
    CPlxDocument doc;
    auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
    zvotest::DocumentUiRecorder& ui = *recorder;
    doc.SetUi(std::move(recorder));
    doc.DataModule().GetDisplaySettings().m_language = 57;
    ui.choice_answers = {4, -1};
    EXPECT_EQ(doc.GetLanguage(true), wxLANGUAGE_SPANISH);
    EXPECT_EQ(doc.DataModule().GetDisplaySettings().m_language, 179);
    EXPECT_EQ(doc.GetLanguage(true), wxLANGUAGE_SPANISH);
    EXPECT_EQ(doc.DataModule().GetDisplaySettings().m_language, 179);
    ASSERT_EQ(ui.choices_shown.size(), 2u);
    ASSERT_EQ(ui.choices_shown[0].size(), 6u);
    EXPECT_EQ(ui.choices_shown[0][4], "Spanish");
}

// A first run asks for the use, then for the language; the next start asks nothing.
TEST_F(PlxDocumentStartup, AFirstRunAsksTheUseThenTheLanguage)
{
    document().DataModule().GetDisplaySettings().m_language = 1;
    int language = -1;
    wxTEST_DIALOG(language = document().GetLanguage(false), ExpectChoice(&choices, 1),
                  ExpectBox(&boxes, wxOK).Describe("Loaded Settings Group"), ExpectChoice(&choices, 2));
    EXPECT_EQ(language, wxLANGUAGE_GERMAN);
    ASSERT_EQ(choices.captions.size(), 2u);
    EXPECT_EQ(choices.captions[0], "Configuration");
    EXPECT_EQ(choices.captions[1], "Language");
    EXPECT_EQ(document().DataModule().GetDisplaySettings().m_language, 88);
    EXPECT_EQ(document().GetLanguage(false), wxLANGUAGE_GERMAN);
}

TEST_F(PlxDocumentStartup, AdvancedMenuFollowsTheRunAndTheScripts)
{
    std::vector<CScriptingInfo>& scripts = document().DataModule().GetScriptingEntries();
    for (const char* text : {"Matlab", "Excel", "R"}) {
        CScriptingInfo entry;
        entry.m_menu_text = wxString::FromUTF8(text);
        scripts.push_back(entry);
    }
    std::unique_ptr<wxMenu> stopped(CDocumentMenus::AdvancedMenu(document(), true, 5 | 0x100, false, true));
    EXPECT_TRUE(stopped->IsChecked(ID_PVLOOP_PANEL));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(stopped->IsChecked(ID_PVLOOP_PANEL + k), k == 1 || k == 3) << k;
    EXPECT_FALSE(stopped->IsChecked(ID_METABOLIC_PANEL));
    EXPECT_TRUE(stopped->IsChecked(ID_OSB_PANEL));
    const wxMenuItemList& items = stopped->GetMenuItems();
    ASSERT_EQ(items.size(), 23u);
    EXPECT_EQ(items[18]->GetId(), ID_MANAGE_SCRIPTS);
    EXPECT_TRUE(items[19]->IsSeparator());
    EXPECT_EQ(items[20]->GetId(), ID_SCRIPT_FIRST);
    EXPECT_EQ(items[22]->GetId(), ID_SCRIPT_FIRST + 2);
    EXPECT_EQ(items[22]->GetItemLabelText(), "R");

    CDataModuleTestPeer::m_record(document().DataModule()) = 0x11;
    std::unique_ptr<wxMenu> running(CDocumentMenus::AdvancedMenu(document(), true, 0xFF, true, true));
    ASSERT_EQ(running->GetMenuItemCount(), 5u);
    for (wxMenuItem* item : running->GetMenuItems()) {
        ASSERT_NE(item->GetSubMenu(), nullptr);
        EXPECT_EQ(item->GetSubMenu()->FindItem(ID_PVLOOP_PANEL), nullptr);
    }

    // Without user scripts the stopped menu ends with "Manage Scripts" and a separator.
    CDataModuleTestPeer::m_record(document().DataModule()) = 0;
    scripts.clear();
    std::unique_ptr<wxMenu> bare(CDocumentMenus::AdvancedMenu(document(), false, 0, false, false));
    const wxMenuItemList& ends = bare->GetMenuItems();
    ASSERT_EQ(ends.size(), 20u);
    EXPECT_EQ(ends[18]->GetId(), ID_MANAGE_SCRIPTS);
    EXPECT_TRUE(ends[19]->IsSeparator());
}

TEST_F(PlxDocumentStartup, ScriptsPastTheHundredAndFirstAreLeftOutAndTraced)
{
    TraceFile trace(environment.Cwd() + wxT("/trace.log"));
    std::vector<CScriptingInfo>& scripts = document().DataModule().GetScriptingEntries();
    for (int i = 0; i < 103; ++i) {
        CScriptingInfo entry;
        entry.m_menu_text = wxString::Format(wxT("script %d"), i + 1);
        scripts.push_back(entry);
    }
    std::unique_ptr<wxMenu> menu(CDocumentMenus::AdvancedMenu(document(), false, 0, false, false));
    EXPECT_NE(menu->FindItem(ID_SCRIPT_LAST), nullptr);
    EXPECT_EQ(menu->FindItem(ID_SCRIPT_LAST + 1), nullptr); // the id after them is 13084
    EXPECT_EQ(menu->GetMenuItemCount(), 20u + 101u);
    EXPECT_TRUE(trace.Holds("entry 102 left out, the menu holds 101: script 102"));
    EXPECT_TRUE(trace.Holds("entry 103 left out, the menu holds 101: script 103"));
}

TEST_F(PlxDocumentStartup, AnalysisOnlyInstancesTakeFoldersOfTheirOwn)
{
    const wxString analysis = environment.UserFolder() + wxT("/Analysis");
    for (int k = 0; k < 3; ++k) {
        document().SetAnalysisOnly(true);
        document().Initialize();
        EXPECT_EQ(document().InstanceNumber(), k + 1);
        EXPECT_EQ(document().UserFolder(), analysis + wxString::Format(wxT("/instance%d"), k));
        EXPECT_EQ(log_filename, document().UserFolder() + wxT("/zarvo.log"));
    }
    // A normal start removes the instance folders and nothing else of "Analysis".
    wxFFile(analysis + wxT("/my notes.txt"), "w").Write(wxString(wxT("mine")));
    wxMkdir(analysis + wxT("/instances of mine"));
    document().SetAnalysisOnly(false);
    document().Initialize();
    EXPECT_EQ(document().InstanceNumber(), 0);
    EXPECT_FALSE(wxDirExists(analysis + wxT("/instance0")));
    EXPECT_FALSE(wxDirExists(analysis + wxT("/instance2")));
    EXPECT_TRUE(wxFileExists(analysis + wxT("/my notes.txt")));
    EXPECT_TRUE(wxDirExists(analysis + wxT("/instances of mine")));
}

struct MarkerRow
{
    const char* log; // the log file a previous run left; null: none
    bool control;    // the Control key is held at the start
    int reset;       // the answer to the factory-defaults question
    int recover;     // the answer to "Try to recover Data?"
    bool crashed;
};

// The first number of the log tells whether the previous run ended cleanly. A factory
// reset asked for with the Control key comes after the crash files are collected: it
// removes the log and the working copy, and the crash data file stays.
TEST_F(PlxDocumentStartup, TheLogsFirstNumberTellsACrash)
{
    const MarkerRow rows[] = {
        {nullptr, false, 0, wxNO, false},
        {"0", false, 0, wxNO, false},
        {"0\nCMainFrame::Create: Begin\n", false, 0, wxNO, false},
        {"not a number\n2\n", false, 0, wxNO, false},
        {"", false, 0, wxNO, false},
        {"2\n*****Plurimond: v 4.343000\n", false, 0, wxNO, true},
        {"  7 trailing", false, 0, wxNO, true},
        {"-1\n", false, 0, wxNO, true},
        {"0", true, wxNO, wxNO, false},
        {"0", true, wxYES, wxNO, false},
        {"2\n", true, wxNO, wxNO, true},
        {"2\n", true, wxYES, wxNO, true},
        {"2\n", true, wxYES, wxYES, true},
    };
    const wxString folder = environment.UserFolder();
    const wxString log = folder + wxT("/zarvo.log");
    const wxString crash_data = folder + wxT("/crash_data.zvodata");
    for (const MarkerRow& row : rows) {
        SCOPED_TRACE(wxString::Format(wxT("%s control %d reset %d recover %d"), row.log ? row.log : "no log",
                                      row.control, row.reset, row.recover));
        wxFileName::Mkdir(folder + wxT("/cur_file/blk0"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(folder + wxT("/cur_file/blk0/CH000.dat"), "w").Write(wxString(wxT("samples")));
        for (const wxString& name : {log, crash_data, folder + wxT("/crash_info.txt")}) {
            if (wxFileExists(name))
                wxRemoveFile(name);
        }
        if (row.log)
            wxFFile(log, "w").Write(wxString::FromUTF8(row.log));
        CKeyStateQuery::Set([&row](wxKeyCode key) { return row.control && key == WXK_CONTROL; });
        zvotest::DocumentUiRecorder& ui = UseRecorder();
        if (row.crashed)
            ui.answers.push_back(row.recover);
        if (row.control)
            ui.answers.push_back(row.reset);
        zvotest::ForgetAnyCrash(document());
        // Every row is a program's start, which has no trace log yet: the previous row's
        // would take the lines its reset writes before the crash check copies the log.
        log_filename.clear();
        document().Initialize();
        CKeyStateQuery::Set(nullptr);
        EXPECT_TRUE(document().CrashCheckDone());
        EXPECT_EQ(document().Crashed(), row.crashed);
        std::vector<wxString> asked;
        for (const auto& box : ui.boxes)
            asked.push_back(box.text);
        std::vector<wxString> expected;
        if (row.crashed)
            expected.push_back(wxT("Try to recover Data?"));
        if (row.control)
            expected.push_back(wxT("Are you sure you want to set preferences to Factory Defaults?."));
        EXPECT_EQ(asked, expected);
        const bool reset = row.control && row.reset == wxYES;
        const bool recovered = row.crashed && row.recover == wxYES;
        EXPECT_EQ(document().CrashDataFile(), recovered ? crash_data : wxString());
        EXPECT_EQ(wxFileExists(crash_data), recovered);
        // The copy of the crashed run's log, unless the reset removed it.
        EXPECT_EQ(wxFileExists(folder + wxT("/crash_info.txt")), row.crashed && !reset);
        if (row.crashed && !reset) {
            EXPECT_EQ(zvotest::FileBytes(folder + wxT("/crash_info.txt")), row.log);
        }
        const std::string banner = zvotest::FileBytes(log);
        const std::string opening = "2\n*****Plurimond: v 4.343000: CPlxDocument::Created() *****\n OS ID = ";
        EXPECT_EQ(banner.compare(0, opening.size(), opening), 0) << banner;
        EXPECT_NE(banner.find("\nOperating System : "), std::string::npos);
    }
}

TEST_F(PlxDocumentStartup, SaveIfCrashedOnlyMarksAnUnmadeCheckAsMade)
{
    struct Case
    {
        bool done;
        bool crashed;
        bool done_after;
    };
    for (const Case c :
         {Case{false, false, true}, Case{true, false, true}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(c.done * 10 + c.crashed);
        document().SetCrashCheckDone(c.done);
        document().SetCrashed(c.crashed);
        document().SaveIfCrashed();
        EXPECT_EQ(document().CrashCheckDone(), c.done_after);
        EXPECT_EQ(document().Crashed(), c.crashed);
    }
    document().SetCrashed(false);
}

// The crash data go into "crash_data.zvodata" under a progress window; a stop there, or
// no answer Yes, leaves no crash data file. The bug report collects without asking.
TEST_F(PlxDocumentStartup, CrashDataAreCollectedUnderAProgressWindowThatCanStopThem)
{
    struct Case
    {
        bool no_question;
        int answer;
        int stop_at;
        bool collected;
    };
    const wxString folder = environment.UserFolder();
    for (const Case c : {Case{false, wxYES, 0, true}, Case{false, wxCANCEL, 0, false}, Case{false, wxYES, 2, false},
                         Case{true, 0, 0, true}}) {
        SCOPED_TRACE(c.no_question * 1000 + c.answer * 10 + c.stop_at);
        document().SetAnalysisOnly(false);
        UseRecorder();
        document().Initialize();
        // A working copy to collect; and a crash file of an earlier crash, which is replaced.
        const wxString block = folder + wxT("/cur_file/blk0");
        wxMkdir(block);
        wxFFile(block + wxT("/CH000.dat"), "w").Write(wxString(wxT("samples")));
        wxFFile(folder + wxT("/crash_data.zvodata"), "w").Write(wxString(wxT("earlier")));
        zvotest::DocumentUiRecorder& ui = UseRecorder();
        ui.answers.push_back(c.answer);
        ui.stop_at_update = c.stop_at;
        const wxString cwd = wxGetCwd();
        EXPECT_TRUE(document().BackupLogFiles(c.no_question));
        EXPECT_EQ(wxGetCwd(), cwd);
        EXPECT_EQ(ui.boxes.size(), c.no_question ? 0u : 1u);
        if (!c.no_question) {
            EXPECT_EQ(ui.boxes[0].title, "Crash Recovery");
            EXPECT_EQ(ui.boxes[0].style, wxYES_NO | wxCANCEL);
        }
        const bool asked_progress = c.no_question || c.answer == wxYES;
        ASSERT_EQ(ui.progresses.size(), asked_progress ? 1u : 0u);
        if (asked_progress) {
            EXPECT_EQ(ui.progresses[0].title, "Crash Recovery");
            EXPECT_EQ(ui.progresses[0].message, "Collecting Information about the last crash");
            EXPECT_EQ(ui.progresses[0].range, 100);
            EXPECT_FALSE(ui.progresses[0].open);
            ASSERT_FALSE(ui.progresses[0].values.empty());
            EXPECT_EQ(ui.progresses[0].values[0], 1);
        }
        const wxString crash_data = folder + wxT("/crash_data.zvodata");
        EXPECT_EQ(document().CrashDataFile(), c.collected ? crash_data : wxString());
        if (c.collected) {
            const zvotest::Archive archive = zvotest::ReadArchive(crash_data);
            const zvotest::ArchiveEntry* samples = archive.Find(wxT("cur_file/blk0/CH000.dat"));
            ASSERT_NE(samples, nullptr);
            EXPECT_EQ(samples->bytes, "samples");
        } else {
            // Declined, or stopped half-way: nothing is offered, no half file is left, and
            // the crash file of the earlier crash is still there.
            EXPECT_EQ(zvotest::FileBytes(crash_data), "earlier");
            EXPECT_FALSE(wxFileExists(CSafeFileSave::TemporaryPath(crash_data)));
        }
    }
}

// A user folder that cannot be made is reported, and the user picks the folder instead;
// without a pick nothing is written anywhere else.
TEST_F(PlxDocumentStartup, AnUnwritableHomeLetsTheUserPickTheFolder)
{
    std::string why_not;
    const wxString chosen = environment.Cwd() + wxT("/my folder");
    wxMkdir(chosen);
    const wxString error = wxT("Error: Creating Application Folder in user home directory\n");
    for (const bool pick : {true, false}) {
        SCOPED_TRACE(pick);
        std::unique_ptr<zvotest::ReadOnlyFolder> locked = zvotest::ReadOnlyFolder::Make(environment.Home(), why_not);
        if (!locked)
            GTEST_SKIP() << why_not;
        zvotest::DocumentUiRecorder& ui = UseRecorder();
        if (pick)
            ui.folder_answers.push_back(chosen);
        document().Initialize();
        locked.reset();
        ASSERT_EQ(ui.folder_questions.size(), 1u);
        EXPECT_EQ(ui.folder_questions[0].text, "Choose directory to Store Buffer Files");
        EXPECT_EQ(ui.folder_questions[0].title, environment.UserFolder());
        ASSERT_GE(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0],
                  error + environment.UserFolder() + wxT("\n") + wxSysErrorMsgStr(geteuid() == 0 ? EROFS : EACCES));
        if (pick) {
            EXPECT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(document().UserFolder(), chosen);
            EXPECT_EQ(log_filename, chosen + wxT("/zarvo.log"));
            EXPECT_EQ(zvotest::FileBytes(log_filename).substr(0, 2), "2\n");
            EXPECT_TRUE(wxDirExists(chosen + wxT("/cur_file")));
        } else {
            // The data module reports the folder it cannot make as well.
            ASSERT_EQ(ui.messages.size(), 2u);
            EXPECT_EQ(ui.messages[1], error + environment.UserFolder());
            EXPECT_EQ(document().UserFolder(), environment.UserFolder());
            EXPECT_FALSE(wxDirExists(environment.UserFolder()));
        }
    }
}

TEST_F(PlxDocumentStartup, DefaultSettingsRemoveTheSavedSettingsAndTheirCompanions)
{
    document().Initialize();
    const wxString folder = document().UserFolder();
    const char* names[] = {"cur_set.zvoset", "out_seq.txt",     "journal.xml",
                           "jrnl_table.txt", "erg_setting.txt", "macro.txt"};
    for (const char* name : names)
        wxFFile(folder + wxT("/") + name, "w").Write(wxString(wxT("x")));
    wxFFile(folder + wxT("/mine.txt"), "w").Write(wxString(wxT("mine")));
    document().SetToolbarVisibility(0x4000);
    document().CreateDefaultSettings();
    // The current settings are written anew (once settings files can be written).
    EXPECT_NE(zvotest::FileBytes(folder + wxT("/cur_set.zvoset")), "x");
    // Saving the settings leaves a blank journal in place of the old one.
    for (size_t i = 1; i < std::size(names); ++i) {
        if (wxString(names[i]) == "journal.xml")
            EXPECT_EQ(zvotest::FileBytes(folder + wxT("/") + names[i]).find("<richtext version=\"1.0.0.0\" >"), 45u);
        else
            EXPECT_FALSE(wxFileExists(folder + wxT("/") + names[i])) << names[i];
    }
    EXPECT_TRUE(wxFileExists(folder + wxT("/mine.txt")));
    EXPECT_EQ(document().ToolbarVisibility(), 0u);
    EXPECT_TRUE(document().MainWindowViews().empty());
}

} // namespace

namespace {

// Shows a first-run question as the user sees it and counts the entries its list shows
// whole; answers the first entry.
zvotest::ExpectDriven<wxSingleChoiceDialog> CountShownEntries(std::vector<std::pair<int, int>>* shown)
{
    return zvotest::ExpectDriven<wxSingleChoiceDialog>([shown](wxSingleChoiceDialog& dialog) {
        wxListBox* list = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if (auto* found = wxDynamicCast(child, wxListBox))
                list = found;
        EXPECT_NE(list, nullptr);
        if (!list)
            return static_cast<int>(wxID_CANCEL);
        dialog.Show();
        const wxStopWatch waited;
        while (list->GetCountPerPage() <= 0 && waited.Time() < 5000) {
            wxYield();
            wxMilliSleep(5);
        }
        shown->emplace_back(static_cast<int>(list->GetCount()), list->GetCountPerPage());
        dialog.Hide();
        dialog.SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
}

} // namespace

// Every answer of the first-run questions is in sight without scrolling: the use (four),
// the recorder (ten) and the language (six).
TEST_F(PlxDocumentStartup, FirstRunQuestionsShowEveryAnswer)
{
    std::vector<std::pair<int, int>> shown;
    wxTEST_DIALOG(document().SetConfiguration(), CountShownEntries(&shown), ExpectBox(&boxes, wxOK).Optional());
    document().DataModule().GetDisplaySettings().m_language = 57;
    wxTEST_DIALOG(document().GetLanguage(true), CountShownEntries(&shown));
    wxTEST_DIALOG(document().SetConfiguration(), ExpectChoice(&choices, 3), CountShownEntries(&shown),
                  ExpectBox(&boxes, wxOK).Optional());
    wxLog::FlushActive();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, 4);
    EXPECT_EQ(shown[1].first, 6);
    EXPECT_EQ(shown[2].first, 10);
    for (const auto& [entries, in_sight] : shown)
        EXPECT_GE(in_sight, entries) << entries << " answers";
}
