// User scripts: the export parameters of an entry, the program started with its
// parameters and exported files in the export folder, and stimulator files loaded into an
// output only when the output can produce their protocol.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>
#include <sys/stat.h>

namespace {

// Checks how a configured script entry becomes a running program, and how a stimulator file
// reaches an output. ScriptEntry fills one entry, which the tests put into the module's list or
// hand straight to ScriptArguments. The script tests go from reading the export parameters,
// through building the argument list, to starting a real shell stub that reports what it received.
// The last test writes a settings file and loads it into outputs with different protocol masks.
CScriptingInfo ScriptEntry(const wxString& program, const wxString& parameters, const wxString& export_file,
                           int choice = 1)
{
    CScriptingInfo entry;
    entry.m_menu_text = wxT("Run");
    entry.m_program = program;
    entry.m_parameters = parameters;
    entry.m_export_choice = choice;
    entry.m_points_per_value = 10;
    entry.m_export_file = export_file;
    return entry;
}

// The reported kind is the entry's export choice less one: choice 3 gives kind 2, and choice 0
// gives -1.
TEST(DataModuleScripting, ExportParametersOfAnEntryOrCode73)
{
    CDataModule module;
    module.GetScriptingEntries() = {ScriptEntry(wxT("/bin/a"), wxString(), wxT("/x/run.mat"), 3),
                                    ScriptEntry(wxT("/bin/b"), wxString(), wxString(), 0)};
    wxString file = wxT("kept");
    int n = -5, kind = -5;
    EXPECT_EQ(module.GetScriptExportParameters(0, file, n, kind), 0);
    EXPECT_EQ(file, "/x/run.mat");
    EXPECT_EQ(n, 10);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(module.GetScriptExportParameters(1, file, n, kind), 0);
    EXPECT_EQ(kind, -1) << "export kind 0 exports nothing";
    // These are the indexes just below and just past the two entries. The outputs are reset before
    // each call, so the checks show that a failed lookup leaves all three untouched.
    for (int bad : {-1, 2}) {
        file = wxT("kept");
        n = kind = 99;
        EXPECT_EQ(module.GetScriptExportParameters(bad, file, n, kind), ERROR_NO_SCRIPT_FOUND) << bad;
        EXPECT_EQ(file, "kept");
        EXPECT_EQ(n, 99);
        EXPECT_EQ(kind, 99);
    }
}

// The arguments per export format and file count: blanks inside paths stay inside one
// argument, the parameters are split as a command line.
TEST(DataModuleScripting, ArgumentsPerExportFormatAndFileCount)
{
    // One row of the table: an export path and file count go in, the trailing arguments and the
    // folder come out.
    struct Case
    {
        const char* export_file;
        int files;
        // Numbered files appear here as bare names such as run1.dat, while a single file keeps its
        // full path. The bare names resolve because the program is started in the export folder.
        std::vector<wxString> tail; // after the program and its two parameters
        const char* folder;
        bool numbered = false; // the export wrote numbered files (the scope window's)
    };
    // A .mat path is passed even with a count of 0 or with numbered set, whereas .txt and .xls
    // need at least one file. A .dat export is numbered without the flag, and .csv adds no
    // argument but still yields its folder.
    const std::vector<Case> cases = {
        // A script's text export is one file over every block it covers.
        {"/data/my runs/run.txt", 3, {"/data/my runs/run.txt"}, "/data/my runs"},
        {"/data/my runs/run.txt", 0, {}, "/data/my runs"},
        {"/data/my runs/run.dat", 2, {"run1.dat", "run2.dat"}, "/data/my runs"},
        {"/data/my runs/run.mat", 0, {"/data/my runs/run.mat"}, "/data/my runs"},
        {"/data/my runs/run.mat", 4, {"/data/my runs/run.mat"}, "/data/my runs"},
        {"/data/my runs/run.xls", 1, {"/data/my runs/run.xls"}, "/data/my runs"},
        {"/data/my runs/run.xls", 2, {"/data/my runs/run.xls"}, "/data/my runs"},
        {"/data/my runs/run.xls", 0, {}, "/data/my runs"},
        {"/data/my runs/RUN.TXT", 1, {"/data/my runs/RUN.TXT"}, "/data/my runs"},
        {"/data/my runs/run.csv", 2, {}, "/data/my runs"},
        {"", 2, {}, ""},
        // The scope window's sweeps, one numbered file each: the program gets those.
        {"/data/my runs/run.txt", 2, {"run1.txt", "run2.txt"}, "/data/my runs", true},
        {"/data/my runs/run.xls", 1, {"run1.xls"}, "/data/my runs", true},
        {"/data/my runs/run.txt", 0, {}, "/data/my runs", true},
        {"/data/my runs/run.mat", 2, {"/data/my runs/run.mat"}, "/data/my runs", true},
    };
    CDataModule module;
    for (const Case& c : cases) {
        const CScriptingInfo entry =
            ScriptEntry(wxT("/opt/my tools/plot"), wxT("-v \"two words\""), wxString::FromUTF8(c.export_file));
        // The stale text proves that the folder is written on every call, including the row with
        // an empty path, where it must become empty.
        wxString folder = wxT("stale");
        const std::vector<wxString> args = module.ScriptArguments(entry, c.files, folder, c.numbered);
        // The quotes group "two words" into one argument and are then dropped, so the parameters
        // give two items.
        std::vector<wxString> expected = {wxT("/opt/my tools/plot"), wxT("-v"), wxT("two words")};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(args, expected) << c.export_file << " " << c.files << " " << c.numbered;
        EXPECT_EQ(folder, wxString::FromUTF8(c.folder)) << c.export_file;
    }
}

// A stub program writes its arguments and working folder; the program's own working
// folder is left as it was.
TEST(DataModuleScripting, StartedProgramGetsItsArgumentsAndTheExportFolder)
{
    zvotest::TempDir temp;
    const wxString exports = temp.File(wxT("my exports"));
    ASSERT_TRUE(wxMkdir(exports));
    const wxString stub = temp.File(wxT("stub script.sh"));
    const wxString report = temp.File(wxT("report.txt"));
    {
        // The inner scope closes the file before it is run: the text is flushed, and Linux refuses
        // to execute a file still open for writing.
        wxFFile file(stub, "w");
        ASSERT_TRUE(file.IsOpened());
        // The stub prints its working folder, then each argument in brackets so that a wrongly
        // split one would show. It writes to a .part file and renames it at the end, so the wait
        // below never sees a half-written report.
        file.Write(wxT("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > '") + report +
                   wxT(".part'\nmv '") + report + wxT(".part' '") + report + wxT("'\n"));
    }
    // A newly written file has no execute permission, so the stub could not be started directly
    // without this.
    ASSERT_EQ(chmod(stub.utf8_str(), 0755), 0);
    CDataModule module;
    module.GetScriptingEntries() = {ScriptEntry(stub, wxT("--mode fast"), exports + wxT("/run.txt"))};
    const wxString own_folder = wxGetCwd();

    // Both calls return 0, so the result does not tell a start from an ignored index; the report
    // is what proves the start.
    EXPECT_EQ(module.OnExecuteScript(1, 2), 0) << "an index outside the list starts nothing";
    EXPECT_EQ(module.OnExecuteScript(0, 2), 0);
    EXPECT_EQ(wxGetCwd(), own_folder);

    // The call does not hand back the program's output, so the test polls for the report for up to
    // 30 seconds. If it never appears, opening it below fails the test.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!wxFileExists(report) && std::chrono::steady_clock::now() < end)
        wxMilliSleep(10);
    wxTextFile text;
    ASSERT_TRUE(text.Open(report));
    std::vector<wxString> lines;
    for (size_t i = 0; i < text.GetLineCount(); ++i)
        lines.push_back(text[i]);
    // The count of 2 passed above still gives one path, as a text export is a single file.
    const std::vector<wxString> expected = {exports, wxT("[--mode]"), wxT("[fast]"),
                                            wxT("[") + exports + wxT("/run.txt]")};
    EXPECT_EQ(lines, expected);
}

TEST(DataModuleScripting, StimulatorFileLoadedOnlyForAnAllowedProtocol)
{
    zvotest::TempDir temp;
    CDacChannelSettings written;
    written.m_protocol = 2;
    written.m_amplitude = 1.5f;
    const wxString path = temp.File(wxT("pulse.zvostim"));
    ASSERT_TRUE(written.WriteFile(path));

    CDataModule module;
    std::vector<CDacChannelSettings>& outputs = module.GetAcquisitionSettings().m_dac_settings;
    outputs.assign(2, CDacChannelSettings());
    // Bit n of the mask allows protocol n. Output 0 accepts only protocol 2 (mask 4), and output 1
    // accepts everything except 2.
    outputs[0].m_limits.protocol_mask = 1u << 2;
    outputs[0].m_amplitude = 0.25f;
    outputs[1].m_limits.protocol_mask = ~(1u << 2);
    outputs[1].m_amplitude = 0.25f;

    wxString p = path;
    CDacChannelSettings* loaded = module.LoadDacSettingsFromFile(0, p);
    // The result points into the module's own vector, so resizing that vector would leave it
    // dangling.
    ASSERT_EQ(loaded, &outputs[0]);
    EXPECT_FLOAT_EQ(outputs[0].m_amplitude, 1.5f);
    EXPECT_EQ(outputs[0].m_limits.protocol_mask, 1u << 2) << "the output's limits stay its own";

    EXPECT_EQ(module.LoadDacSettingsFromFile(1, p), nullptr) << "protocol refused";
    // A refused load must not change the output, so the amplitude keeps its starting 0.25.
    EXPECT_FLOAT_EQ(outputs[1].m_amplitude, 0.25f);
    for (int bad : {-1, 2})
        EXPECT_EQ(module.LoadDacSettingsFromFile(bad, p), nullptr) << bad;
    wxString missing = temp.File(wxT("none.zvostim"));
    EXPECT_EQ(module.LoadDacSettingsFromFile(0, missing), nullptr);
    // The 1.5 from the earlier successful load survives a file that does not exist.
    EXPECT_FLOAT_EQ(outputs[0].m_amplitude, 1.5f);
}

} // namespace
