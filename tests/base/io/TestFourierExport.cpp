// The FFT window's spectrum files: which format an extension names, the text and series
// text lines, the MAT-file's row counts, numbers in a comma-decimal locale, and files that
// cannot be written.
#include "CFourierExport.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using zvotest::FileBytes;
using zvotest::TempDir;

// The text is cut at '\n', and a final line feed adds no empty string. Line counts below are
// therefore the header lines plus the data lines. A carriage return would stay at the end of its
// line and fail the comparison.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(FourierExport, TheExtensionNamesTheFormatAnywhereInItInAFixedOrder)
{
    // An extension can hold two known names, and these cases pin which one wins. "datxt" contains
    // both "dat" and "txt" and must give TEXT, while "matxls" contains "mat" and "xls" and must
    // give MAT_FILE. The path "/tmp/txt.dir/a" shows that a folder's name does not count.
    const struct
    {
        const char* path;
        CFourierExport::Format format;
    } cases[] = {
        {"/tmp/a.txt", CFourierExport::TEXT},        {"/tmp/a.xls", CFourierExport::TAB_TEXT},
        {"/tmp/a.mat", CFourierExport::MAT_FILE},    {"/tmp/a.dat", CFourierExport::SERIES_TEXT},
        {"/tmp/a.datxt", CFourierExport::TEXT},      {"/tmp/a.xdat", CFourierExport::SERIES_TEXT},
        {"/tmp/a.csv", CFourierExport::NO_FORMAT},   {"/tmp/txt.dir/a", CFourierExport::NO_FORMAT},
        {"/tmp/a.matxls", CFourierExport::MAT_FILE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFourierExport::FormatOfPath(c.path), c.format) << c.path;
}

TEST(FourierExport, TextLinesCountFrequenciesOnTheDisplaySpeedsScale)
{
    TempDir dir;
    // "10 Hz" at 1000 points per second: 50 values, 10 Hz apart.
    std::vector<double> spectrum(50);
    for (size_t i = 0; i < spectrum.size(); ++i)
        spectrum[i] = 0.25 * static_cast<double>(i);
    const wxString path = dir.File("s.txt");
    // The frequency step is speed / (2 * number of values), here 1000 / (2 * 50) = 10 Hz.
    ASSERT_EQ(CFourierExport::WriteTextFile(path, spectrum, 1000.0f, wxT(", ")), 0);
    const std::vector<std::string> lines = Lines(FileBytes(path));
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0], "Frequency (Hz), FFT");
    EXPECT_EQ(lines[1], "0.000000, 0");
    EXPECT_EQ(lines[2], "10.000000, 0.25");
    // The last of the 50 values has index 49: 49 * 10 Hz = 490 and 49 * 0.25 = 12.25. Half the
    // speed, 500 Hz, is not reached.
    EXPECT_EQ(lines[50], "490.000000, 12.25");
}

// With no values there is no frequency step to compute, yet both writers must still report success
// and leave a readable file.
TEST(FourierExport, AnEmptySpectrumGivesTheHeadersOnly)
{
    TempDir dir;
    const std::vector<double> none;
    ASSERT_EQ(CFourierExport::WriteTextFile(dir.File("e.xls"), none, 1000.0f, wxT("\t")), 0);
    // The separator passed in also stands between the two column titles, so no blank follows the
    // tab.
    EXPECT_EQ(FileBytes(dir.File("e.xls")), "Frequency (Hz)\tFFT\n");
    ASSERT_EQ(CFourierExport::WriteSeriesTextFile(dir.File("e.dat"), none, 1000.0f), 0);
    const std::vector<std::string> lines = Lines(FileBytes(dir.File("e.dat")));
    // Nine header lines and the line "DATA" make ten.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], "NUM_SAMPS \t 0 ");
    EXPECT_EQ(lines[9], "DATA");
}

TEST(FourierExport, SeriesTextHasItsNineHeaderLinesThenTheData)
{
    TempDir dir;
    const std::vector<double> spectrum = {4.0, 0.5, 1e-7};
    // The step is 12 / (2 * 3) = 2 Hz. Frequencies keep six decimals, while the values use the
    // short form, so 1e-7 appears as "1e-07".
    ASSERT_EQ(CFourierExport::WriteSeriesTextFile(dir.File("s.dat"), spectrum, 12.0f), 0);
    // Tabs and the blanks at the line ends are part of the comparison. NUM_SERIES counts the
    // frequency column too, so it is 2 for one spectrum.
    const std::vector<std::string> expected = {
        "VERSION \t NEXT ",
        " SERIES \tFrequency,\tFFT",
        "FILE_TYPE \t ASCII ",
        " STORAGE_MODE \t INTERLACED ",
        " NUM_SERIES \t 2 ",
        "NUM_COLUMNS \t 2",
        "NUM_SAMPS \t 3 ",
        " VERT_UNITS \tPower",
        "COMMENT \tExported from Plurimond",
        "DATA",
        "0.000000\t4",
        "2.000000\t0.5",
        "4.000000\t1e-07",
    };
    EXPECT_EQ(Lines(FileBytes(dir.File("s.dat"))), expected);
}

TEST(FourierExport, SelectionRowsNeedBothCursors)
{
    const struct
    {
        // The count is second - first, without the end row. A cursor at -1 is unset: {-1, 40} must
        // give 0, not 41. Position 0 is a valid cursor, and reversed cursors give 0 rather than a
        // negative count.
        long first, second, rows;
    } cases[] = {{10, 110, 100}, {-1, -1, 0}, {-1, 40, 0}, {40, -1, 0}, {50, 50, 0}, {60, 50, 0}, {0, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CFourierExport::SelectionRows(c.first, c.second), c.rows) << c.first << " " << c.second;
}

TEST(FourierExport, ACommaDecimalLocaleWritesPointsWhereTheCommaSeparates)
{
    zvotest::ScopedNumericLocale locale("de_DE.utf8");
    // Without the locale the numbers would keep their decimal points, and the last expectation
    // would fail for a reason unrelated to the export.
    if (!locale.IsOk())
        GTEST_SKIP() << "de_DE.utf8 is not installed";
    TempDir dir;
    const std::vector<double> spectrum = {1.5, 2.25};
    ASSERT_EQ(CFourierExport::WriteTextFile(dir.File("c.txt"), spectrum, 3.0f, wxT(", ")), 0);
    // Index 2 is the second value, at 3 / (2 * 2) = 0.75 Hz. With a decimal comma this line would
    // split into four fields instead of two.
    EXPECT_EQ(Lines(FileBytes(dir.File("c.txt")))[2], "0.750000, 2.25");
    // A separator without the locale's decimal character keeps the locale's numbers.
    ASSERT_EQ(CFourierExport::WriteTextFile(dir.File("t.xls"), spectrum, 3.0f, wxT("\t")), 0);
    EXPECT_EQ(Lines(FileBytes(dir.File("t.xls")))[2], "0,750000\t2,25");
}

TEST(FourierExport, AFileThatCannotBeWrittenGivesTheWriteErrorAndNoFile)
{
    TempDir dir;
    // At eleven bytes or more a line, 5000 values make over 55000 bytes of text, too much to wait
    // unnoticed in a usual output buffer.
    const std::vector<double> spectrum(5000, 1.0);
    const std::vector<float> selection(100, 1.0f);
    const wxString gone = dir.File("no/such/folder/x");
    // A failed open and a failed write share one code, so a caller cannot tell them apart by the
    // result.
    EXPECT_EQ(CFourierExport::WriteTextFile(gone + ".txt", spectrum, 1000.0f, wxT(",")), ERROR_OPENING_FOR_WRITING);
    EXPECT_EQ(CFourierExport::WriteSeriesTextFile(gone + ".dat", spectrum, 1000.0f), ERROR_OPENING_FOR_WRITING);
    EXPECT_EQ(CFourierExport::WriteMatFile(gone + ".mat", spectrum, wxT("A"), selection), ERROR_OPENING_FOR_WRITING);
    // The writers must not create the missing folders on the way to failing.
    EXPECT_FALSE(wxFileName::DirExists(dir.File("no")));
    // A full device: the open works, the writes do not.
    EXPECT_EQ(CFourierExport::WriteTextFile("/dev/full", spectrum, 1000.0f, wxT(",")), ERROR_OPENING_FOR_WRITING);
    EXPECT_EQ(CFourierExport::WriteSeriesTextFile("/dev/full", spectrum, 1000.0f), ERROR_OPENING_FOR_WRITING);
    EXPECT_EQ(CFourierExport::WriteMatFile("/dev/full", spectrum, wxT("A"), selection), ERROR_OPENING_FOR_WRITING);
}

} // namespace
