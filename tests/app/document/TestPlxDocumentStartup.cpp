// The document's start-up services: hardware choice, configuration and language, the
// Advanced menu, analysis-only instances and the default settings.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../frame/FrameTestSupport.h"

#include "CDevice.h"
#include "CDeviceFactory.h"
#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "MainFrameIds.h"

#include <wx/dir.h>
#include <wx/utils.h>

#include <chrono>
#include <wx/ffile.h>
#include <wx/menu.h>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;
using zvotest::TraceFile;

struct PreselectRow
{
    const char* last_used;
    int position;
};

TEST(PlxDocumentHardware, LastUsedHardwarePreselectsItsEmulatedUnit)
{
    const PreselectRow rows[] = {
        {"", 0},           {"ZVO472 ", 0},          {"ZVO560Z ", 27},
        {"ZVO560 ", 14},   {"ZV-560F ", 28},        {"ZV-ECG12v2 ", 22},
        {"ZV-ECG12 ", 15}, {"Zarvo AmborPro ", 30}, {"Zarvo Ambor ", 29},
        {"ZVO808 ", 9},    {"ZVO804 ", 8},          {"Unknown unit", 0},
    };
    for (const PreselectRow& row : rows)
        EXPECT_EQ(CPlxDocument::PreselectedEmulatedUnit(row.last_used), row.position) << row.last_used;
    const wxArrayString choices = CPlxDocument::EmulatedUnitChoices();
    ASSERT_EQ(choices.size(), 46u);
    EXPECT_EQ(choices[0], "zvo472");
    EXPECT_EQ(choices[27], "ZV-560Z - Zebrafish system");
    EXPECT_EQ(choices[43], "Kondel");
    EXPECT_EQ(choices[44], "File");
    EXPECT_EQ(choices[45], "Multiple Devices");
}

TEST(PlxDocumentHardware, FoundUnitsAreShownAsTheyAre)
{
    wxArrayString one;
    one.Add(wxT("ZVO472 O2 5pct:%s 1234"));
    EXPECT_EQ(CPlxDocument::HardwareFoundMessage(one), "Hardware Found : ZVO472 O2 5%:%s 1234");
    wxArrayString two;
    two.Add(wxT("ZVO708:11"));
    two.Add(wxT("ZVO376:12"));
    EXPECT_EQ(CPlxDocument::HardwareFoundMessage(two), "Hardware Found : \nZVO708:11\nZVO376:12\n");
}

struct SuffixRow
{
    int model;
    const char* suffix;
    const char* family;
};

TEST(PlxDocumentHardware, RecorderModelsGiveTheirExperimentSuffixes)
{
    const SuffixRow rows[] = {
        {0, "", "ZVTA"},         {3, "472", "472"},        {12, "RUX384", "ZVTA"},  {1000, "RUX384", "ZVTA"},
        {16, "648", "472"},      {36, "ZVECG12", "ZVVYR"}, {27, "ZVVYR", "ZVTA"},   {22, "ZVTA", "ZVTA"},
        {23, "KF560", "472"},    {24, "ZVK7V", "ZVVYR"},   {205, "ZVRA", "RUX384"}, {29, "ZVEEG", "ZVTA"},
        {51, "ZVAmbor", "ZVTA"}, {34, "ZVGSR", "ZVK7V"},   {1001, "MARBO", "472"},  {47, "", "ZVTA"},
    };
    for (const SuffixRow& row : rows) {
        wxString family = wxT("unchanged");
        EXPECT_EQ(CPlxDocument::ExptAppendStringForModel(row.model, family), row.suffix) << row.model;
        EXPECT_EQ(family, row.family) << row.model;
    }
}

class PlxDocumentStartup : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CDataModuleTestPeer::m_record(document().m_data_module) = 0;
        document().m_data_module.GetScriptingEntries().clear();
        document().m_analysis_only = false;
        log_filename.clear();
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    AppEnvironment environment;
    DialogRecord choices;
    DialogRecord boxes;
};

TEST_F(PlxDocumentStartup, FindHardwareWithoutUnitsOffersTheEmulatedOnes)
{
    document().m_data_module.GetDisplaySettings().m_last_used_hardware = wxT("ZVO560Z 17");
    int preselected = -1;
    int found = -1;
    wxTEST_DIALOG(found = document().FindHardware(false, true), ExpectChoice(&choices, 3, &preselected));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(preselected, 27);
    EXPECT_EQ(choices.captions.at(0), "Find Hardware Dialog");
    // "Multiple Devices" says that it is not built yet and hands its single model on.
    wxTEST_DIALOG(found = document().FindHardware(true, false), ExpectChoice(&choices, 45), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages.at(0), "Multiple Devices is not built yet.");
    // Closing the dialog takes the first unit of the list, an emulated ZVO908, whose name is
    // remembered.
    wxTEST_DIALOG(found = document().FindHardware(true, false), ExpectChoice(&choices, -1));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(document().m_data_module.GetDisplaySettings().m_last_used_hardware, "ZVO908 ");
}

// A unit with a driver is emulated: its name goes into the settings and is remembered for
// the next choice.
TEST_F(PlxDocumentStartup, AnEmulatedUnitBecomesTheLastUsedHardware)
{
    int found = -1;
    wxTEST_DIALOG(found = document().FindHardware(false, false), ExpectChoice(&choices, 14));
    EXPECT_EQ(found, 0);
    wxString name;
    wxString serial;
    wxString firmware;
    EXPECT_EQ(document().m_data_module.GetCurrentHardwareInfo(name, serial, firmware), 0);
    EXPECT_FALSE(name.Contains("None"));
    EXPECT_EQ(document().m_data_module.GetDisplaySettings().m_last_used_hardware, name);
    EXPECT_EQ(CPlxDocument::PreselectedEmulatedUnit(name), 14);
}

// Stands in for the playback-file device: its file is the one the user chose (empty when
// the choice was abandoned).
class PlaybackStandIn : public CDevice
{
public:
    explicit PlaybackStandIn(const wxString& file) : m_file(file) { SetDeviceName(wxT("File")); }
    wxString GetFilename() override { return m_file; }

private:
    wxString m_file;
};

// "File" replaces the open document with the playback file; an abandoned choice loads
// nothing.
TEST_F(PlxDocumentStartup, APlaybackFileReplacesTheDocument)
{
    constexpr int PLAYBACK_MODEL = 47;
    const CDeviceFactory::Driver before = CDeviceFactory::GetDriver(PLAYBACK_MODEL);
    wxString playback_file;
    CDeviceFactory::Register(
        PLAYBACK_MODEL, [](int) { return std::unique_ptr<CDevice>(); },
        [&playback_file](int, int) { return std::make_unique<PlaybackStandIn>(playback_file); });
    CDataModule& module = document().m_data_module;
    zvotest::TempDir dir;
    const wxString path = dir.File("played.zvoset");
    module.GetAcquisitionSettings().m_speed = 777;
    ASSERT_EQ(document().SaveFile(path, true, false), 0);

    for (const wxString& chosen : {wxString(), path}) {
        SCOPED_TRACE(chosen);
        playback_file = chosen;
        module.GetAcquisitionSettings().m_speed = 100;
        int found = -1;
        wxTEST_DIALOG(found = document().FindHardware(true, false), ExpectChoice(&choices, 44),
                      ExpectBox(&boxes, wxOK).Optional());
        EXPECT_EQ(found, 0);
        EXPECT_EQ(module.GetAcquisitionSettings().m_speed, chosen.empty() ? 100 : 777);
    }
    CDeviceFactory::SetDriver(PLAYBACK_MODEL, before);
    zvotest::Settle();
}

// Units found on the bus: no choice is offered, and the units are named to the user when
// asked. Several units stay in the order found: their order dialog is not built yet.
class PlxDocumentFoundUnits : public PlxDocumentStartup
{
protected:
    void Attach(int units)
    {
        m_table = CUsbModelTable::GetCurrent();
        auto bus = std::make_shared<SimUsbHost>();
        SimZvo560Unit::BuildBus(*bus, units);
        CUsbHostProvider::Set(bus);
    }
    void TearDown() override
    {
        CUsbHostProvider::Set(nullptr);
        int count = -1;
        document().m_data_module.FindDevices(count, false);
        CUsbModelTable::SetCurrent(m_table);
        PlxDocumentStartup::TearDown();
    }
    std::vector<wxString> Messages()
    {
        wxLog::FlushActive();
        return environment.log->messages;
    }

    CUsbModelTable m_table;
};

TEST_F(PlxDocumentFoundUnits, OneUnitIsTakenWithoutAChoice)
{
    Attach(1);
    CDataModule& module = document().m_data_module;
    module.GetDisplaySettings().m_last_used_hardware = wxT("before");
    EXPECT_EQ(document().FindHardware(false, false), 1);
    EXPECT_TRUE(Messages().empty());
    wxString name;
    wxString serial;
    wxString firmware;
    EXPECT_EQ(module.GetCurrentHardwareInfo(name, serial, firmware), 0);
    EXPECT_EQ(module.GetDisplaySettings().m_last_used_hardware, name);
    EXPECT_EQ(module.GetAcquisitionSettings().m_hardware_name, name);

    EXPECT_EQ(document().FindHardware(true, true), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Hardware Found : " + name.Strip(wxString::trailing) + ":" + serial);
}

TEST_F(PlxDocumentFoundUnits, SeveralUnitsKeepTheirOrder)
{
    Attach(2);
    int found = -1;
    wxTEST_DIALOG(found = document().FindHardware(true, true), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(found, 2);
    EXPECT_EQ(boxes.messages.at(0), "Hardware Selection is not built yet.");
    const std::vector<wxString> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith("Hardware Found : \n"));
    EXPECT_EQ(messages[0].Freq('\n'), 3u);
    const size_t first = messages[0].find("SIMB50N0000");
    const size_t second = messages[0].find("SIMB50N0001");
    ASSERT_NE(first, wxString::npos) << messages[0];
    ASSERT_NE(second, wxString::npos) << messages[0];
    EXPECT_LT(first, second);
}

// The document's Stop ends the run on the unit and keeps what it recorded as a block.
TEST_F(PlxDocumentFoundUnits, StopKeepsTheRecordedBlock)
{
    Attach(1);
    ASSERT_EQ(document().FindHardware(false, false), 1);
    CDataModule& module = document().m_data_module;
    EXPECT_EQ(document().StopRecording(), 0) << "nothing runs yet";
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    module.OnAcquisitionSettingsChanged(false);
    const size_t blocks = CDataModuleTestPeer::m_block_list(module).size();
    double time = 1.0;
    ASSERT_EQ(module.Start(65, time, false), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (module.GetRecordedPointCount() < 100 && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    ASSERT_GE(module.GetRecordedPointCount(), 100);
    EXPECT_EQ(document().StopRecording(), 0);
    EXPECT_EQ(module.GetRecordFlags(), 0);
    EXPECT_FALSE(CDataModuleTestPeer::m_thread(module));
    ASSERT_EQ(CDataModuleTestPeer::m_block_list(module).size(), blocks + 1);
    EXPECT_GE(CDataModuleTestPeer::m_block_list(module).back()->m_acq_settings.m_num_points, 100);
    zvotest::Settle();
}

TEST_F(PlxDocumentStartup, RecordingIsRefusedWithoutARecordingUnit)
{
    EXPECT_FALSE(document().IsRecordingEnabled(false));
    EXPECT_TRUE(environment.log->messages.empty());
    EXPECT_FALSE(document().IsRecordingEnabled(true));
    wxLog::FlushActive();
    ASSERT_EQ(environment.log->messages.size(), 1u);
    EXPECT_EQ(environment.log->messages[0], "No Recording Hardware connected: Please check the Recording Hardware.");
}

struct ConfigurationRow
{
    int use;
    int recorder;
    const char* group;
    bool loaded_box;
};

TEST_F(PlxDocumentStartup, ConfigurationSetsTheSettingsGroup)
{
    const wxString before = wxT("before/unchanged.zvogrp");
    const ConfigurationRow rows[] = {
        {0, -2, "Complete Settings/QOLTv6Complete.zvogrp", true},
        {2, -2, "Behavioral Marketing/BehavioralMarketing.zvogrp", true},
        {-1, -2, "before/unchanged.zvogrp", false},
        {3, 0, "Research Settings/RA-Settings/ResearchRA.zvogrp", false},
        {3, -1, "before/unchanged.zvogrp", false},
    };
    for (const ConfigurationRow& row : rows) {
        SCOPED_TRACE(row.use * 10 + row.recorder);
        document().m_data_module.SetCurrentSettingList(before);
        boxes = DialogRecord();
        environment.log->messages.clear();
        if (row.recorder == -2) {
            wxTEST_DIALOG(document().SetConfiguration(), ExpectChoice(&choices, row.use),
                          ExpectBox(&boxes, wxOK).Optional());
        } else {
            wxTEST_DIALOG(document().SetConfiguration(), ExpectChoice(&choices, row.use),
                          ExpectChoice(&choices, row.recorder), ExpectBox(&boxes, wxOK).Optional());
        }
        EXPECT_EQ(document().m_data_module.GetCurrentSettingList(), row.group);
        EXPECT_EQ(boxes.messages.size(), row.loaded_box ? 1u : 0u);
        if (row.loaded_box) {
            EXPECT_EQ(boxes.messages[0], wxString(wxT("Loaded Settings Group: ")) + row.group +
                                             wxT("\n Click on the Settings Menu to access Experiments."));
        }
        if (row.use == 3) {
            // No research folder here: the hint, and no "Loaded" box.
            wxLog::FlushActive();
            ASSERT_EQ(environment.log->messages.size(), 1u);
            EXPECT_TRUE(environment.log->messages[0].StartsWith(wxT("Research Settings not found.")));
        }
    }
}

struct LanguageRow
{
    int stored;
    int answer;
    bool ask;
    int stored_after;
    int language;
};

TEST_F(PlxDocumentStartup, LanguageIsAskedOnlyWhenNeeded)
{
    const LanguageRow rows[] = {
        {57, -2, false, 57, wxLANGUAGE_ENGLISH_US},
        {58, -2, false, 58, wxLANGUAGE_ENGLISH_US},
        {111, -2, false, 111, wxLANGUAGE_ENGLISH_US},
        {79, -2, false, 79, wxLANGUAGE_FRENCH},
        {57, 5, true, 44, wxLANGUAGE_CHINESE},
        {57, -1, true, 0, wxLANGUAGE_ENGLISH_US},
        {154, 3, true, 154, wxLANGUAGE_PORTUGUESE_BRAZILIAN},
    };
    for (const LanguageRow& row : rows) {
        SCOPED_TRACE(row.stored * 100 + row.answer);
        document().m_data_module.GetDisplaySettings().m_language = row.stored;
        int language = -1;
        if (row.ask) {
            wxTEST_DIALOG(language = document().GetLanguage(true), ExpectChoice(&choices, row.answer));
        } else {
            language = document().GetLanguage(false);
        }
        EXPECT_EQ(language, row.language);
        EXPECT_EQ(document().m_data_module.GetDisplaySettings().m_language, row.stored_after);
    }
}

TEST_F(PlxDocumentStartup, AdvancedMenuFollowsTheRunAndTheScripts)
{
    std::vector<CScriptingInfo>& scripts = document().m_data_module.GetScriptingEntries();
    for (const char* text : {"Matlab", "Excel", "R"}) {
        CScriptingInfo entry;
        entry.m_menu_text = wxString::FromUTF8(text);
        scripts.push_back(entry);
    }
    std::unique_ptr<wxMenu> stopped(document().GetScriptingMenu(true, 5 | 0x100, false, false, true));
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

    CDataModuleTestPeer::m_record(document().m_data_module) = 0x11;
    std::unique_ptr<wxMenu> running(document().GetScriptingMenu(true, 0xFF, true, true, true));
    ASSERT_EQ(running->GetMenuItemCount(), 5u);
    for (wxMenuItem* item : running->GetMenuItems()) {
        ASSERT_NE(item->GetSubMenu(), nullptr);
        EXPECT_EQ(item->GetSubMenu()->FindItem(ID_PVLOOP_PANEL), nullptr);
    }
}

TEST_F(PlxDocumentStartup, ScriptsPastTheHundredAndFirstAreLeftOutAndTraced)
{
    TraceFile trace(environment.Cwd() + wxT("/trace.log"));
    std::vector<CScriptingInfo>& scripts = document().m_data_module.GetScriptingEntries();
    for (int i = 0; i < 103; ++i) {
        CScriptingInfo entry;
        entry.m_menu_text = wxString::Format(wxT("script %d"), i + 1);
        scripts.push_back(entry);
    }
    std::unique_ptr<wxMenu> menu(document().GetScriptingMenu(false, 0, false, false, false));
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
        document().m_analysis_only = true;
        document().Initialize();
        EXPECT_EQ(document().m_instance_number, k + 1);
        EXPECT_EQ(document().m_user_folder, analysis + wxString::Format(wxT("/instance%d"), k));
        EXPECT_EQ(log_filename, document().m_user_folder + wxT("/zarvo.log"));
    }
    // A normal start removes the instance folders and nothing else of "Analysis".
    wxFFile(analysis + wxT("/my notes.txt"), "w").Write(wxString(wxT("mine")));
    wxMkdir(analysis + wxT("/instances of mine"));
    document().m_analysis_only = false;
    document().Initialize();
    EXPECT_EQ(document().m_instance_number, 0);
    EXPECT_FALSE(wxDirExists(analysis + wxT("/instance0")));
    EXPECT_FALSE(wxDirExists(analysis + wxT("/instance2")));
    EXPECT_TRUE(wxFileExists(analysis + wxT("/my notes.txt")));
    EXPECT_TRUE(wxDirExists(analysis + wxT("/instances of mine")));
}

TEST_F(PlxDocumentStartup, ALogWithoutANumberCountsAsACleanExit)
{
    wxFileName::Mkdir(environment.UserFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (const char* first_line : {"not a number\n", "0\n"}) {
        wxFFile(environment.UserFolder() + wxT("/zarvo.log"), "w").Write(wxString::FromUTF8(first_line));
        document().m_crashed = false;
        document().m_crash_check_done = false;
        document().Initialize();
        EXPECT_FALSE(document().m_crashed) << first_line;
        const std::string banner = zvotest::FileBytes(log_filename);
        const std::string opening = "2\n*****Plurimond: v 4.343000: CPlxDocument::Created() *****\n OS ID = ";
        EXPECT_EQ(banner.compare(0, opening.size(), opening), 0) << banner;
        EXPECT_NE(banner.find("\nOperating System : "), std::string::npos);
    }
}

TEST_F(PlxDocumentStartup, DefaultSettingsRemoveTheSavedSettingsAndTheirCompanions)
{
    document().Initialize();
    const wxString folder = document().m_user_folder;
    const char* names[] = {"cur_set.zvoset", "out_seq.txt",     "journal.xml",
                           "jrnl_table.txt", "erg_setting.txt", "macro.txt"};
    for (const char* name : names)
        wxFFile(folder + wxT("/") + name, "w").Write(wxString(wxT("x")));
    wxFFile(folder + wxT("/mine.txt"), "w").Write(wxString(wxT("mine")));
    document().m_toolbar_visibility = 0x4000;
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
    EXPECT_EQ(document().m_toolbar_visibility, 0u);
    EXPECT_TRUE(document().m_main_window_view.empty());
}

} // namespace
