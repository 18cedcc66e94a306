// Recorded blocks written as delimited text: the span's blocks, the file names, the
// columns, the reduction of N samples and the failures a user sees.
#include "RecordedExportTest.h"

#include "CExportParameters.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ExportLines = std::vector<wxString>;

// Gives the lines of a text file without their line feeds. A file that cannot be opened or read as
// UTF-8 gives an empty list, just as an empty file does, so a test that must tell the two apart
// also asks wxFileExists.
ExportLines ExportedLines(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return {};
    ExportLines lines;
    // Empty tokens inside the text are kept, so a blank line between two rows would still count
    // and upset the expected number of lines.
    wxStringTokenizer tokens(text, wxT("\n"), wxTOKEN_RET_EMPTY);
    while (tokens.HasMoreTokens())
        lines.push_back(tokens.GetNextToken());
    // An empty last entry is dropped, so the line end of the last row never counts as a further
    // line.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

class TextExport : public RecordedExportTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the choices below have the last word.
        RecordedExportTest::SetUp();
        // With 1 the columns are separated by tabs, as the expected lines below are written. The
        // extension test sets 2 and gets a comma and a space in .txt files.
        module->GetDisplaySettings().m_data_separator = 1;
        params.m_include_titles = true;
        params.m_include_time = true;
    }
    // The expected text of one sample. The index i counts from the start of the block, not of the
    // exported span: at 100 samples per second, a span from 5 s begins with Value(0, 0, 500).
    static wxString Value(int block, int channel, int64_t i)
    {
        return wxString::Format("%g", zvotest::RecordedRaw(block, static_cast<size_t>(channel), i));
    }
};

TEST_F(TextExport, WholeRecordingGoesIntoOneFileWithATitleLinePerBlock)
{
    ASSERT_EQ(channels.size(), 2u);
    ASSERT_NE(channels[0], nullptr);
    // A duration of -1 stands for everything up to the end of the recording, so both blocks are
    // written.
    ASSERT_EQ(Export(wxT("run.txt"), 0, -1), 0);
    EXPECT_EQ(count, 2);
    const ExportLines lines = ExportedLines(path);
    ASSERT_EQ(lines.size(), 1u + 1000u + 1u + 400u);
    const wxString title = wxT("Time\t") + channels[0]->GetTitle() + wxT("\t") + channels[1]->GetTitle();
    EXPECT_EQ(lines[0], title);
    // The mark's text is a further column only on rows that have a mark. Other rows end after the
    // last channel, with no separator behind it, as the first row of the second block shows.
    EXPECT_EQ(lines[1], wxT("0\t") + Value(0, 0, 0) + wxT("\t") + Value(0, 1, 0) + wxT("\tm0"));
    EXPECT_EQ(lines[5], wxT("0.04\t") + Value(0, 0, 4) + wxT("\t") + Value(0, 1, 4) + wxT("\tm4"));
    EXPECT_EQ(lines[1001], title);
    // The time column starts again at every block.
    EXPECT_EQ(lines[1002], wxT("0\t") + Value(1, 0, 0) + wxT("\t") + Value(1, 1, 0));
    // The second block runs at 200 samples per second, so its sample 399 is at 1.995 s.
    EXPECT_EQ(lines.back(), wxT("1.995\t") + Value(1, 0, 399) + wxT("\t") + Value(1, 1, 399));
}

TEST_F(TextExport, OneFilePerBlockNumbersTheFilesFromTheFirstBlockWritten)
{
    params.m_separate_files = true;
    params.m_include_titles = false;
    // From 5 s in block 0 for 6 s: ends 1 s into block 1.
    ASSERT_EQ(Export(wxT("run.txt"), 5.0, 6.0), 0);
    EXPECT_EQ(count, 2);
    // The number goes in before the extension, and the name as typed is not used for a file.
    EXPECT_FALSE(wxFileExists(path));
    const ExportLines first = ExportedLines(dir.File(wxT("run1.txt")));
    const ExportLines second = ExportedLines(dir.File(wxT("run2.txt")));
    // Block 0 gives its last 5 s, 500 rows at 100 per second; the second left of the span gives
    // 200 rows at 200 per second.
    ASSERT_EQ(first.size(), 500u);
    ASSERT_EQ(second.size(), 200u);
    EXPECT_EQ(first[0], wxT("5\t") + Value(0, 0, 500) + wxT("\t") + Value(0, 1, 500));
    EXPECT_EQ(second[0], wxT("0\t") + Value(1, 0, 0) + wxT("\t") + Value(1, 1, 0));
}

TEST_F(TextExport, OneBlockWithOneFilePerBlockKeepsTheNameAsTyped)
{
    // The same option as in the test above, but the span from 1 s to 3 s stays inside block 0.
    // With a single block no number is added, and the file has 200 rows and a title.
    params.m_separate_files = true;
    ASSERT_EQ(Export(wxT("single.txt"), 1.0, 2.0), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ExportedLines(path).size(), 201u);
}

TEST_F(TextExport, TheExtensionChoosesTheWriterAndTheSeparator)
{
    struct Case
    {
        const char* name;
        int result;
        bool written;
        const char* separator;
    };
    // The setting decides the separator for .txt only: the two spreadsheet extensions below get
    // tabs although 2 is chosen.
    module->GetDisplaySettings().m_data_separator = 2;
    const Case cases[] = {
        {"a.txt", 0, true, ", "},
        {"b.xlsx", 0, true, "\t"},
        {"c.xls", 0, true, "\t"},
        {"d.TXT", 0, true, ", "},
        {"e.csv", CODE_UNKNOWN_EXPORT_TYPE, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Export(c.name, 0, 0.05), c.result);
        // An unknown extension must be refused before a file is created, so the check holds for
        // the refused case too.
        EXPECT_EQ(wxFileExists(path), c.written);
        if (c.written) {
            const ExportLines lines = ExportedLines(path);
            // A title and the five samples that 0.05 s holds at 100 per second.
            ASSERT_EQ(lines.size(), 6u);
            EXPECT_EQ(lines[1], wxT("0") + wxString(c.separator) + Value(0, 0, 0) + wxString(c.separator) +
                                    Value(0, 1, 0) + wxString(c.separator) + wxT("m0"));
        }
    }
}

TEST_F(TextExport, NSamplesBecomeOneValueByEachReduction)
{
    params.m_include_titles = false;
    // Ten samples in groups of three give the groups 0-2, 3-5, 6-8 and a last one with sample 9
    // alone.
    params.m_points_per_value = 3;
    struct Case
    {
        int32_t mode;
        double first_group; // samples 0, 1, 2 of channel 0: -30, -29.5, -29
        double last_group;  // sample 9 alone: -25.5
    };
    const Case cases[] = {{CExportParameters::VALUE_AT, -30, -25.5},
                          {CExportParameters::MEAN_VALUE, -29.5, -25.5},
                          {CExportParameters::MAX_VALUE, -29, -25.5},
                          {CExportParameters::MIN_VALUE, -30, -25.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        params.m_value_type = c.mode;
        ASSERT_EQ(Export(wxT("reduced.txt"), 0, 0.1), 0);
        const ExportLines lines = ExportedLines(path);
        // The incomplete last group gets a line of its own, 10 / 3 rounded up. The MAT-file writer
        // leaves such a group out.
        ASSERT_EQ(lines.size(), 4u);
        // The marks at 0 and 4 fall into the windows of the first two groups.
        EXPECT_TRUE(lines[0].StartsWith(wxT("0\t") + wxString::Format("%g", c.first_group) + wxT("\t")));
        EXPECT_TRUE(lines[0].EndsWith(wxT("\tm0")));
        EXPECT_TRUE(lines[1].StartsWith(wxT("0.03\t")));
        EXPECT_TRUE(lines[1].EndsWith(wxT("\tm4")));
        EXPECT_TRUE(lines[3].StartsWith(wxT("0.09\t") + wxString::Format("%g", c.last_group) + wxT("\t")));
    }
}

TEST_F(TextExport, ColumnsFollowTheTimeChoices)
{
    params.m_include_time = false;
    params.m_include_time_of_day = true;
    // 0.01 s is a single sample at 100 per second: sample 50, half a second after the block's
    // start at 10:00:00.
    ASSERT_EQ(Export(wxT("clock.txt"), 0.5, 0.01), 0);
    const ExportLines lines = ExportedLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], wxT("TimeOfDay\t") + channels[0]->GetTitle() + wxT("\t") + channels[1]->GetTitle());
    EXPECT_EQ(lines[1], wxT("10:00:00.500\t") + Value(0, 0, 50) + wxT("\t") + Value(0, 1, 50));
}

TEST_F(TextExport, EmptyAndMisplacedSpansAndAnUnwritableFile)
{
    // A duration of 0 is an empty span, not the whole recording as -1 is. It succeeds and leaves a
    // file without even a title line.
    EXPECT_EQ(Export(wxT("none.txt"), 0, 0), 0);
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_TRUE(ExportedLines(path).empty());
    // A start past the recording's end covers no block and writes nothing.
    EXPECT_EQ(Export(wxT("late.txt"), 50, 5), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ExportedLines(path).empty());
    // The folder is never created, so the file cannot be opened.
    path = dir.File(wxT("missing")) + wxFILE_SEP_PATH + wxT("x.txt");
    double start = 0;
    double duration = -1;
    EXPECT_EQ(module->Export(path, count, channels, start, duration, params), ERROR_OPENING_FOR_WRITING);
    params.m_separate_files = true;
    // The span is set again so that the second call gets the same one, whatever the first did to
    // its arguments.
    start = 0;
    duration = -1;
    EXPECT_EQ(module->Export(path, count, channels, start, duration, params), ERROR_OPENING_FOR_WRITING);
}

} // namespace

namespace {

// The scope's export of selected sweeps: the same window from each sweep's own start, files
// numbered by the sweeps exported, the writer by the extension.
TEST_F(TextExport, ScopeSweepsGoToNumberedFilesOfTheSameWindow)
{
    params.m_include_titles = false;
    struct Case
    {
        const char* name;
        // One entry per sweep in recording order; a non-zero entry selects the sweep.
        std::vector<int> selected;
        int result;
        int files;
    };
    const Case cases[] = {
        {"scope.txt", {0, 1}, 0, 1},
        {"both.xls", {1, 1}, 0, 2},
        // A shorter vector leaves the later sweeps unselected.
        {"short.txt", {1}, 0, 1},
        {"none.txt", {0, 0}, 0, 0},
        {"sweeps.mat", {1, 1}, 0, 2},
        {"sweeps.edf", {1, 1}, CODE_UNKNOWN_EXPORT_TYPE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path = dir.File(c.name);
        // Declared inside the loop so that every case begins with the same window. The -1 in files
        // shows that the call sets the count itself, even to 0.
        double start = 0.5;
        double duration = 1.0;
        int files = -1;
        EXPECT_EQ(module->ExportScopeData(path, files, channels, start, duration, c.selected, params), c.result);
        EXPECT_EQ(files, c.files);
    }
    // Sweep 2 alone is file 1: 200 samples from 0.5 s of its own start.
    const ExportLines scope = ExportedLines(dir.File(wxT("scope1.txt")));
    ASSERT_EQ(scope.size(), 200u);
    EXPECT_EQ(scope[0], wxT("0.5\t") + Value(1, 0, 100) + wxT("\t") + Value(1, 1, 100));
    // Both sweeps, tab-separated, each from 0.5 s for 1 s at its own rate.
    EXPECT_EQ(ExportedLines(dir.File(wxT("both1.xls"))).size(), 100u);
    // The window is a time, not a number of samples: 1 s gives 100 rows in the first sweep and 200
    // in the second.
    const ExportLines second = ExportedLines(dir.File(wxT("both2.xls")));
    ASSERT_EQ(second.size(), 200u);
    EXPECT_EQ(second[0], wxT("0.5\t") + Value(1, 0, 100) + wxT("\t") + Value(1, 1, 100));
    EXPECT_FALSE(wxFileExists(dir.File(wxT("none1.txt"))));

    // A folder that is not there: 15 at the first sweep.
    path = dir.File(wxT("missing/scope.txt"));
    double start = 0;
    double duration = 1;
    int files = 0;
    EXPECT_EQ(module->ExportScopeData(path, files, channels, start, duration, {1, 1}, params),
              ERROR_OPENING_FOR_WRITING);
    // The sweep whose file could not be opened is already counted.
    EXPECT_EQ(files, 1);
}

TEST_F(TextExport, TimesOfTheTimelineAsSecondsIntoTheirBlock)
{
    EXPECT_DOUBLE_EQ(module->TimeInBlock(0.0), 0.0);
    EXPECT_DOUBLE_EQ(module->TimeInBlock(9.5), 9.5);
    // The instant at which block 0 ends belongs to block 1, so it gives 0 and not 10.
    EXPECT_DOUBLE_EQ(module->TimeInBlock(10.0), 0.0);
    EXPECT_DOUBLE_EQ(module->TimeInBlock(11.25), 1.25);
    // The blocks last 10 s and 2 s; a time behind them counts from the recording's end, 13 - 12 =
    // 1.
    EXPECT_DOUBLE_EQ(module->TimeInBlock(13.0), 1.0);
}

} // namespace
