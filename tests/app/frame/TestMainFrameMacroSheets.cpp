// The frame's macro sheets, the help-document lookup, the outside converter's protocol
// and the frame's event table.
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"

#include "CDataModule.h"
#include "CPlxDocument.h"
#include "MainFrameIds.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

#include <chrono>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using P = CDataModuleTestPeer;
using namespace zvotest;

using SheetRows = std::vector<std::vector<std::string>>;

// Cells are turned into UTF-8 std::string so that a sheet compares directly with the literals of
// the expected tables.
SheetRows RowsOf(const MacroSheetData& sheet)
{
    SheetRows rows;
    for (const auto& row : sheet.m_rows) {
        // A row is opened before its cells are read, so a stored row without cells would still
        // show up in the comparison.
        rows.emplace_back();
        for (const wxString& cell : row)
            rows.back().push_back(std::string(cell.utf8_str()));
    }
    return rows;
}

// The bytes reach the file untouched: binary mode keeps \r and \n as given, and the explicit
// length lets zero bytes through. The temporary wxFFile closes at the end of its statement, so the
// file is complete when the caller loads it.
void WriteSheetBytes(const wxString& path, const std::string& bytes)
{
    // The full flag creates missing parent folders and accepts one that exists; the tests rely on
    // this for the sheet folder, "tools" and "help".
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(path, "wb").Write(bytes.data(), bytes.size());
}

struct SheetRow
{
    const char* what;
    std::string bytes;
    SheetRows rows;
};

TEST(MainFrameMacroSheet, RowsAreLinesSplitAtEveryCommaWithoutEmptyLinesOrTrailingCells)
{
    // In "a,,b,\n" the inner empty cell stays and the last one goes; ",," leaves no row at all,
    // while ",a" keeps its empty first cell. A lone \xe9 is not valid UTF-8 and is taken as
    // Latin-1. The UTF-16 text states its length, 2 mark bytes and 4 characters of 2 bytes,
    // because a std::string built without it would end at the first zero byte.
    const SheetRow rows[] = {
        {"the Part's line", "a,,b,\n", {{"a", "", "b"}}},
        {"line ends", "1,x\r\n2,y\r3,z\n", {{"1", "x"}, {"2", "y"}, {"3", "z"}}},
        {"empty lines and commas only", "\n\r\n,,\n,a\n\n", {{"", "a"}}},
        {"no final line end", "title,colour\nHello,red", {{"title", "colour"}, {"Hello", "red"}}},
        {"Latin-1", "caf\xe9,1\n", {{"caf\xc3\xa9", "1"}}},
        {"UTF-16 with mark",
         std::string("\xff\xfe"
                     "x\0,\0y\0\n\0",
                     10),
         {{"x", "y"}}},
        {"empty file", "", {}},
    };
    zvotest::TempDir dir;
    for (const SheetRow& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("sheet.csv"));
        WriteSheetBytes(path, row.bytes);
        MacroSheetData sheet;
        // The sheet starts at a row other than 0, so the check below shows that loading resets the
        // position.
        sheet.m_current_row = 5;
        CMainFrame::LoadMacroSheet(path, sheet);
        EXPECT_EQ(RowsOf(sheet), row.rows);
        EXPECT_EQ(sheet.m_row_count, static_cast<int>(row.rows.size()));
        EXPECT_EQ(sheet.m_current_row, 0);
    }
    // A file that cannot be opened leaves the sheet as it was.
    MacroSheetData sheet;
    // Position 3 differs from the 0 that a successful load leaves, so a reset on the failing path
    // would be noticed.
    sheet.m_current_row = 3;
    sheet.m_rows.push_back({wxT("kept")});
    CMainFrame::LoadMacroSheet(dir.File(wxT("missing.csv")), sheet);
    EXPECT_EQ(RowsOf(sheet), (SheetRows{{"kept"}}));
    EXPECT_EQ(sheet.m_current_row, 3);
}

class MainFrameSheets : public ::testing::Test
{
protected:
    static CDataModule& module() { return wxGetApp().GetDocument()->DataModule(); }
    wxString SheetFolder() const { return module().GetMacroSheetFolder(); }
    // The name may hold a sub-folder, as "tools/convert" does; the folder is made on the way.
    wxString Write(const wxString& name, const std::string& bytes)
    {
        const wxString path = environment.Cwd() + wxT("/") + name;
        WriteSheetBytes(path, bytes);
        return path;
    }

    // The environment must stay the first member: the trace file and the document folder are built
    // from its paths, and the frame pointer is taken from the folder after that.
    AppEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    DialogRecord boxes;
    CMainFrame* frame = folder.frame;
};

// One sheet becomes current at every reload; with two none does; every reload starts each
// sheet at row 0 and forgets a sheet that is gone.
TEST_F(MainFrameSheets, TheFolderFillsTheStoreAndOneSheetAloneIsCurrent)
{
    // The first reload has to meet a missing folder, so one left from the set-up is removed with
    // its contents.
    wxFileName::Rmdir(SheetFolder(), wxPATH_RMDIR_RECURSIVE);
    frame->UpdateMacroSheets();
    EXPECT_TRUE(frame->GetMacroSheets().empty()) << "no folder, no sheets";

    // Only the first of these three entries counts as a sheet: the second has another extension,
    // and the third has the right name but is a folder.
    WriteSheetBytes(SheetFolder() + wxT("/stimuli.csv"), "Hello,24,bold\nBye,12,italic\n");
    WriteSheetBytes(SheetFolder() + wxT("/notes.txt"), "not a sheet\n");
    wxFileName::Mkdir(SheetFolder() + wxT("/folder.csv"), wxS_DIR_DEFAULT, 0);
    frame->UpdateMacroSheets();
    ASSERT_EQ(frame->GetMacroSheets().size(), 1u);
    EXPECT_EQ(frame->GetCurrentMacroSheet(), "stimuli.csv");
    const MacroSheetData& sheet = frame->GetMacroSheets().at(wxT("stimuli.csv"));
    EXPECT_EQ(sheet.m_name, "stimuli.csv");
    EXPECT_EQ(sheet.m_row_count, 2);

    // A sheet that cannot be read is in the store without rows.
    wxFileName::Mkdir(SheetFolder() + wxT("/x"), wxS_DIR_DEFAULT, 0);
    // The link's target is relative to the sheet folder and does not exist. The name is therefore
    // found in the folder but opening it fails, and the sheet keeps its count of 0.
    ASSERT_EQ(symlink("x/gone.csv", (SheetFolder() + wxT("/broken.csv")).fn_str()), 0);
    frame->UpdateMacroSheets();
    ASSERT_EQ(frame->GetMacroSheets().size(), 2u);
    EXPECT_EQ(frame->GetCurrentMacroSheet(), "") << "two sheets: none is current";
    EXPECT_EQ(frame->GetMacroSheets().at(wxT("broken.csv")).m_row_count, 0);

    // This removes the link itself. One sheet is left, so it becomes current again without being
    // chosen.
    wxRemoveFile(SheetFolder() + wxT("/broken.csv"));
    frame->UpdateMacroSheets();
    EXPECT_EQ(frame->GetMacroSheets().size(), 1u);
    EXPECT_EQ(frame->GetCurrentMacroSheet(), "stimuli.csv");
    EXPECT_EQ(frame->GetMacroSheets().at(wxT("stimuli.csv")).m_current_row, 0);
}

// The search folders first, then the data folder, then its "help" sub-folder; a name found
// nowhere comes back as it is.
TEST_F(MainFrameSheets, HelpDocumentsAreFoundInTheirThreePlaces)
{
    const wxString support = environment.Home() + wxT("/support");
    const wxString searched = environment.Home() + wxT("/searched");
    frame->SetAppSupportFolder(support);
    module().AddMediaSearchPath(searched);
    // Pm4Manual.pdf lies in two places, so its result proves the order; the other two names lie in
    // one place each and prove that the later places are reached.
    WriteSheetBytes(searched + wxT("/Pm4Manual.pdf"), "%PDF");
    WriteSheetBytes(support + wxT("/Pm4Manual.pdf"), "%PDF");
    WriteSheetBytes(support + wxT("/PmQuickStart.pdf"), "%PDF");
    WriteSheetBytes(support + wxT("/help/PmManual.pdf"), "%PDF");
    EXPECT_EQ(frame->FindValidFile(wxT("Pm4Manual.pdf")), searched + wxT("/Pm4Manual.pdf"));
    EXPECT_EQ(frame->FindValidFile(wxT("PmQuickStart.pdf")), support + wxT("/PmQuickStart.pdf"));
    EXPECT_EQ(frame->FindValidFile(wxT("PmManual.pdf")), support + wxT("/help/PmManual.pdf"));
    EXPECT_EQ(frame->FindValidFile(wxT("Nowhere.pdf")), "Nowhere.pdf");
    EXPECT_TRUE(trace.Holds("File not found.\n")) << trace.Text();
}

struct ConverterRow
{
    const char* what;
    const char* script; // empty: no converter
    bool converted;
    const char* message;
};

// Opening a first-generation file through stand-in converters: a normal one, one that
// stops in the middle of a line, one that makes nothing, and none at all.
TEST_F(MainFrameSheets, FirstGenerationFilesAndTheirConverters)
{
    // A converter gets the source path as $1 and the output folder as $2: "old run.zvd" gives the
    // base "old run" and the file "old run.zvodata". The template is found through $PWD, so the
    // script must run in the test's working folder. The stalling script sleeps 4 seconds, well
    // past the silence limit of 1 set below.
    const ConverterRow rows[] = {
        {"normal",
         "echo 'Creating blk 1'\nbase=$(basename \"$1\" .zvd)\n"
         "cp \"$PWD/template.zvodata\" \"$2/$base.zvodata\"\nprintf 'Creating blk 2\\r\\nDone\\n'\n",
         true, ""},
        {"stalls mid-line", "printf 'Creating blk 1'\nsleep 4\n", false, ""},
        {"writes nothing", "echo 'Creating blk 1'\necho Done\n", false, ""},
        {"absent", "", false, "Error: Unable to find ZvoFileConverter.exe to convert Plurimond1 files"},
    };
    // The template is a document saved by the application itself, so the copy that the normal
    // converter makes can really be opened.
    ASSERT_EQ(wxGetApp().GetDocument()->SaveFile(environment.Cwd() + wxT("/template.zvodata"), false, true), 0);
    frame->SetConverterSilenceLimit(1);
    for (const ConverterRow& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString source = Write(wxT("old run.zvd"), "first generation");
        const wxString made = environment.Cwd() + wxT("/old run.zvodata");
        // The output of an earlier round would pass for this round's result, so it goes first. The
        // converter goes too, which is all that the "absent" row needs.
        wxRemoveFile(made);
        const wxString converter = environment.Cwd() + wxT("/tools/convert");
        wxRemoveFile(converter);
        if (*row.script) {
            Write(wxT("tools/convert"), std::string("#!/bin/sh\n") + row.script);
            // A newly written file has no execute permission, and the script could not be started
            // without it.
            wxFileName(converter).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);
        }
        frame->SetConverterProgram(converter);
        const wxString name_before = frame->GetFileName();
        // Messages logged during the preparation are dropped, so that messages[0] is the first one
        // that OpenFile causes.
        environment.log->messages.clear();
        bool events_ran = false;
        // The queued call runs only when events are processed, so the flag shows whether OpenFile
        // lets them through while it waits.
        frame->CallAfter([&events_ran] { events_ran = true; });
        const auto start = std::chrono::steady_clock::now();
        frame->OpenFile(source);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wxLog::FlushActive();
        EXPECT_EQ(wxFileExists(made), row.converted);
        EXPECT_EQ(frame->GetFileName(), row.converted ? made : name_before);
        // Three outcomes are told apart: a fixed error message, a conversion that reports the new
        // file, and a failed conversion that logs nothing.
        if (*row.message) {
            ASSERT_FALSE(environment.log->messages.empty());
            EXPECT_EQ(environment.log->messages[0], row.message);
        } else if (row.converted) {
            ASSERT_FALSE(environment.log->messages.empty());
            EXPECT_EQ(environment.log->messages[0], wxT("Plurimond1 file has been converted to ") + made);
            EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Loaded File: old run.zvodata");
        } else {
            // The streamed messages[0] is evaluated only when the check fails, which is when the
            // list has an entry.
            EXPECT_TRUE(environment.log->messages.empty()) << environment.log->messages[0];
        }
        if (*row.script)
            EXPECT_TRUE(events_ran) << "the window goes on while the converter runs";
        if (std::string(row.what) == "stalls mid-line") {
            EXPECT_LT(seconds, 4.0) << "a converter that stays silent is no longer watched";
            EXPECT_TRUE(trace.Holds("the converter went silent"));
        }
    }
}

} // namespace
