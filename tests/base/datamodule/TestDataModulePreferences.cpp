// The user preferences after the display record, the recent files and the themes.
#include "DataModuleTestPeer.h"

#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using P = CDataModuleTestPeer;

// Golden texts live in the source tree, so the path starts from ZVO_TEST_SOURCE_DIR and does not
// depend on the folder the test runs in.
std::string GoldenEntry(const char* name)
{
    return zvotest::FileBytes(wxString(ZVO_TEST_SOURCE_DIR) + "/base/datamodule/golden/" + name);
}

std::string SavedPaths(CDataModule& module)
{
    wxMemoryOutputStream out;
    module.SavePaths(out);
    return zvotest::BytesOf(out);
}

// The stream reads straight from the storage of text and copies nothing, so text must outlive it.
// The length is passed explicitly, so no closing zero is needed.
void LoadPaths(CDataModule& module, const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    module.LoadPaths(in);
}

// The theme test uses this record twice: as the expected content of a theme file, and to compare
// two display settings whole.
std::string DisplayRecord(CDisplaySettings& settings)
{
    wxMemoryOutputStream out;
    settings.WriteFile(out);
    return zvotest::BytesOf(out);
}

// A wxString made from a plain char text is decoded by the current locale. FromUTF8 keeps the "ü"
// intact under any locale.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

TEST(DataModulePreferences, AnEmptyModuleWritesTheKeysAndNoScriptingSection)
{
    CDataModule module;
    // Unset values still get their key and caret, and the devices are 32 zeros, one per bit. The
    // list name is the one value a new module already has. BEGIN_SCRIPTING_INFO is absent because
    // there are no entries.
    const std::string expected = "BEGIN_PATH_VALUES\nEND_PATH_VALUES\n"
                                 "CURRENT_LIST^Complete Settings/QOLTv6Complete.zvogrp\n"
                                 "USERNAME^\nUSEREMAIL^\nLASTSETTINGPATH^\n"
                                 "EXT_DEVICES_AVAILABLE^00000000000000000000000000000000\n"
                                 "BEGIN_FILE_HISTORY\nEND_FILE_HISTORY\n";
    EXPECT_EQ(SavedPaths(module), expected);
    CDataModule reloaded;
    LoadPaths(reloaded, expected);
    EXPECT_EQ(SavedPaths(reloaded), expected);
}

TEST(DataModulePreferences, AFilledModuleWritesTheGoldenTextAndReadsItBack)
{
    CDataModule module;
    P::m_path_values(module).Add("/home/lab/settings");
    P::m_path_values(module).Add("/mnt/shared lab/groups");
    P::m_current_settings_list(module) = "Teaching/Physiology.zvogrp";
    P::m_user_name(module) = U("Ana Müller");
    P::m_user_email(module) = "ana@lab.example";
    P::m_last_setting_path(module) = "/home/lab/recordings";
    P::m_ext_devices_available(module).set(0).set(3);
    module.AddtoFileHistory("/home/lab/recordings/run1.zvodata");
    module.AddtoFileHistory("/home/lab/recordings/run 2.zvodata");
    CScriptingInfo plot;
    // The negative choice must keep its sign, and m_reserved_path, left unset here, must still
    // hold its place among the carets as an empty field.
    plot.m_export_choice = -1;
    plot.m_points_per_value = 10;
    plot.m_menu_text = "Plot all";
    plot.m_program = "/usr/local/bin/plotter";
    plot.m_parameters = "--all";
    plot.m_export_file = "/tmp/out.mat";
    CScriptingInfo means;
    means.m_export_choice = 2;
    means.m_points_per_value = 100;
    means.m_menu_text = "Means";
    means.m_program = "/opt/tools/means";
    means.m_parameters = "-v";
    means.m_reserved_path = "/opt/tools";
    means.m_export_file = "means.txt";
    P::m_scripting_entries(module) = {plot, means};

    const std::string golden = GoldenEntry("user_paths.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(SavedPaths(module), golden);

    CDataModule reloaded;
    LoadPaths(reloaded, golden);
    EXPECT_EQ(SavedPaths(reloaded), golden);
    // The size is asserted first because the next lines index the list. Single members are checked
    // too, since equal texts do not show which member a value went to.
    ASSERT_EQ(P::m_scripting_entries(reloaded).size(), 2u);
    EXPECT_EQ(P::m_scripting_entries(reloaded)[0].m_export_choice, -1);
    EXPECT_EQ(P::m_scripting_entries(reloaded)[0].m_reserved_path, "");
    EXPECT_EQ(P::m_user_name(reloaded), U("Ana Müller"));
    EXPECT_EQ(reloaded.GetFileFromHistory(0), "/home/lab/recordings/run 2.zvodata");
}

TEST(DataModulePreferences, ReadingFollowsTheRulesOfEachLine)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::function<void(CDataModule&)> check;
    };
    // The path block has to be there for the other lines to be read: a case further down shows
    // that without it the user name and the file history are passed over.
    const std::string begin = "BEGIN_PATH_VALUES\nEND_PATH_VALUES\n";
    const Case cases[] = {
        {"devices 0 and 2 from a short value", begin + "EXT_DEVICES_AVAILABLE^101\n",
         [](CDataModule& m) { EXPECT_EQ(P::m_ext_devices_available(m).to_ulong(), 5u); }},
        {"device 15 is never on after a restart", begin + "EXT_DEVICES_AVAILABLE^1000000000000001\n",
         [](CDataModule& m) { EXPECT_EQ(P::m_ext_devices_available(m).to_ulong(), 1u); }},
        {"of a long value the first 32 characters count",
         begin + "EXT_DEVICES_AVAILABLE^" + std::string(31, '0') + "1" + "1111x\n",
         [](CDataModule& m) { EXPECT_EQ(P::m_ext_devices_available(m).to_ulong(), 1u); }},
        {"a value that is not zeros and ones leaves the set", begin + "EXT_DEVICES_AVAILABLE^10x1\n",
         [](CDataModule& m) { EXPECT_EQ(P::m_ext_devices_available(m).to_ulong(), 0x40u); }},
        {"an empty value leaves the set", begin + "EXT_DEVICES_AVAILABLE^\n",
         [](CDataModule& m) { EXPECT_EQ(P::m_ext_devices_available(m).to_ulong(), 0x40u); }},
        {"path lines are trimmed and blank ones dropped", "BEGIN_PATH_VALUES\n  /a/b  \n\n   \n\t/c\nEND_PATH_VALUES\n",
         [](CDataModule& m) {
             // Four lines stand between the keywords and two survive. The path "old" from before
             // the load is gone too, so a load replaces the list and does not add to it.
             ASSERT_EQ(P::m_path_values(m).size(), 2u);
             EXPECT_EQ(P::m_path_values(m)[0], "/a/b");
             EXPECT_EQ(P::m_path_values(m)[1], "/c");
         }},
        {"without path values the lists stay empty and the values default",
         "USERNAME^Ann\nBEGIN_FILE_HISTORY\n/r.zvodata\nEND_FILE_HISTORY\n",
         [](CDataModule& m) {
             // The lists lose their old entries although the text has no path block, while
             // USERNAME^Ann has no effect and the name stays "kept".
             EXPECT_TRUE(P::m_path_values(m).IsEmpty());
             EXPECT_TRUE(P::m_file_history(m).empty());
             EXPECT_TRUE(P::m_scripting_entries(m).empty());
             EXPECT_EQ(P::m_user_name(m), "kept");
         }},
        {"a value is the text between the first two carets, untrimmed", begin + "USERNAME^ Ann ^extra\nUSEREMAIL\n",
         [](CDataModule& m) {
             EXPECT_EQ(P::m_user_name(m), " Ann ");
             // A key without a caret counts as an empty value and overwrites "kept". A key that is
             // absent, as in the next case, leaves the value alone.
             EXPECT_EQ(P::m_user_email(m), "");
         }},
        {"a keyword inside a value does not make another line", begin + "LASTSETTINGPATH^/srv/USEREMAIL/CURRENT_LIST\n",
         [](CDataModule& m) {
             EXPECT_EQ(P::m_last_setting_path(m), "/srv/USEREMAIL/CURRENT_LIST");
             EXPECT_EQ(P::m_user_email(m), "kept");
         }},
        {"only the first history is read",
         begin +
             "BEGIN_FILE_HISTORY\n /a.zvodata \n\nEND_FILE_HISTORY\nBEGIN_FILE_HISTORY\n/b.zvodata\nEND_FILE_HISTORY\n",
         [](CDataModule& m) {
             ASSERT_EQ(P::m_file_history(m).size(), 1u);
             EXPECT_EQ(m.GetFileFromHistory(0), "/a.zvodata");
         }},
        {"scripting fields that are missing become 0 or empty",
         begin + "BEGIN_SCRIPTING_INFO\n 3^7^Only a menu \n\nEND_SCRIPTING_INFO\n",
         [](CDataModule& m) {
             // The blank before 3 does not spoil the number, the blank after the menu text is
             // trimmed, and the blank line makes no entry.
             ASSERT_EQ(P::m_scripting_entries(m).size(), 1u);
             const CScriptingInfo& entry = P::m_scripting_entries(m)[0];
             EXPECT_EQ(entry.m_export_choice, 3);
             EXPECT_EQ(entry.m_points_per_value, 7);
             EXPECT_EQ(entry.m_menu_text, "Only a menu");
             EXPECT_EQ(entry.m_program, "");
             EXPECT_EQ(entry.m_export_file, "");
         }},
        {"lines that end without a line break still count", begin + "USERNAME^Ann",
         [](CDataModule& m) { EXPECT_EQ(P::m_user_name(m), "Ann"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataModule module;
        P::m_user_name(module) = "kept";
        P::m_user_email(module) = "kept";
        // 0x40 is bit 6, which no case sets. The text 101 must give 5, so a load that merely added
        // bits to the set would show as 0x45.
        P::m_ext_devices_available(module) = 0x40;
        P::m_path_values(module).Add("old");
        P::m_file_history(module).push_back("/old.zvodata");
        LoadPaths(module, c.text);
        c.check(module);
    }
}

TEST(DataModulePreferences, ALineBreakInAStoredTextCannotForgeLines)
{
    CDataModule module;
    // Written as it stands, this name would close the history block and open a scripting block
    // whose entry names a program. The load must see a single history line instead.
    P::m_file_history(module).push_back(
        "/x/a\nEND_FILE_HISTORY\nBEGIN_SCRIPTING_INFO\n0^1^menu^/bin/sh^^^^\nEND_SCRIPTING_INFO\nb.zvodata");
    P::m_user_name(module) = "Ann\r\nUSEREMAIL^forged";
    CDataModule reloaded;
    LoadPaths(reloaded, SavedPaths(module));
    EXPECT_TRUE(P::m_scripting_entries(reloaded).empty());
    EXPECT_EQ(P::m_file_history(reloaded).size(), 1u);
    // The carriage return and the line feed have each become a space, hence the two blanks. The
    // caret still ends the value on reading, so "forged" is dropped, and the e-mail is empty
    // because its own line says so.
    EXPECT_EQ(P::m_user_name(reloaded), "Ann  USEREMAIL");
    EXPECT_EQ(P::m_user_email(reloaded), "");
}

TEST(DataModulePreferences, RecentFilesKeepTheirRules)
{
    CDataModule module;
    module.AddtoFileHistory("/d/a.zvodata");
    module.AddtoFileHistory("/d/b.zvodata");
    module.AddtoFileHistory("/d/a.zvodata");
    ASSERT_EQ(P::m_file_history(module).size(), 2u);
    EXPECT_EQ(module.GetFileFromHistory(0), "/d/a.zvodata");
    EXPECT_EQ(module.GetFileFromHistory(1), "/d/b.zvodata");
    // Only data files, with the extension written exactly so.
    for (const char* other : {"/d/c.zvoset", "/d/C.ZVODATA", "/d/zvodata", "/d.zvodata/file"})
        module.AddtoFileHistory(other);
    // Refused are another extension, the extension in capitals, a name without the dot, and the
    // extension on a folder instead of the file.
    EXPECT_EQ(P::m_file_history(module).size(), 2u);
    EXPECT_EQ(module.GetFileFromHistory(-1), "");
    EXPECT_EQ(module.GetFileFromHistory(2), "");
    // An eleventh distinct file drops the oldest, b.
    for (int i = 0; i < 9; ++i)
        module.AddtoFileHistory(wxString::Format("/d/n%d.zvodata", i));
    // Two entries and nine more would make eleven. n8 to n0 take places 0 to 8, and a, which had
    // been moved ahead of b, is left at place 9.
    ASSERT_EQ(P::m_file_history(module).size(), 10u);
    EXPECT_EQ(module.GetFileFromHistory(0), "/d/n8.zvodata");
    EXPECT_EQ(module.GetFileFromHistory(9), "/d/a.zvodata");
    // A longer list read from a file stays as long; an addition drops one entry only.
    std::string text = "BEGIN_PATH_VALUES\nEND_PATH_VALUES\nBEGIN_FILE_HISTORY\n";
    for (int i = 0; i < 15; ++i)
        text += "/f/" + std::to_string(i) + ".zvodata\n";
    LoadPaths(module, text + "END_FILE_HISTORY\n");
    EXPECT_EQ(P::m_file_history(module).size(), 15u);
    module.AddtoFileHistory("/f/new.zvodata");
    // The list is not cut down to ten. The new file takes place 0, /f/14 falls off the end, and so
    // place 14 holds /f/13.
    EXPECT_EQ(P::m_file_history(module).size(), 15u);
    EXPECT_EQ(module.GetFileFromHistory(0), "/f/new.zvodata");
    EXPECT_EQ(module.GetFileFromHistory(14), "/f/13.zvodata");
}

TEST(DataModulePreferences, AThemeHoldsTheDisplayRecordAndReadsBackTheSame)
{
    zvotest::TempDir dir;
    CDataModule module;
    CDisplaySettings& settings = module.GetDisplaySettings();
    settings.m_data_precision = 7;
    settings.m_max_display_length = 123456;
    settings.SetLastUsedHardware("Unit 16");
    const std::string record = DisplayRecord(settings);
    const wxString path = dir.File("lab.theme");
    EXPECT_EQ(module.SaveTheme(path), 0);
    EXPECT_EQ(zvotest::FileBytes(path), record);

    CDataModule other;
    other.LoadTheme(path);
    EXPECT_EQ(DisplayRecord(other.GetDisplaySettings()), record);
    // A missing theme changes nothing.
    other.GetDisplaySettings().m_data_precision = 2;
    const std::string before = DisplayRecord(other.GetDisplaySettings());
    other.LoadTheme(dir.File("missing.theme"));
    EXPECT_EQ(DisplayRecord(other.GetDisplaySettings()), before);
    // A theme that cannot be written says so and leaves the folder as it was.
    EXPECT_EQ(other.SaveTheme(dir.File("no-folder") + "/x.theme"), 15);
    EXPECT_FALSE(wxFileName::Exists(dir.File("no-folder")));
    // A save that fails keeps the theme already there: a folder where the save writes
    // first makes it fail for any user.
    ASSERT_TRUE(wxMkdir(path + ".tmp"));
    EXPECT_EQ(other.SaveTheme(path), 15);
    EXPECT_EQ(zvotest::FileBytes(path), record);
}

} // namespace
