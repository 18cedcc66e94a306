// The flow calibration file: written and read back, damaged files, and a python3 reading.
#include "CFlowCalFile.h"

#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoTestPaths.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/mstream.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// The 1001 conductances have more decimals than the file stores, so the 16-place rounding is
// really exercised. The measured table differs from them at index 3 alone, which keeps the two
// tables distinguishable.
CFlowCalData Calibration()
{
    CFlowCalData data;
    data.step = 0.005;
    for (int k = 0; k <= 1000; ++k)
        data.conductance.push_back(0.0396 + k * 1.234567890123e-6);
    data.measured = data.conductance;
    data.measured[3] = 0.05;
    data.coefficients = {0.0396, -1.5e-4, 2e-6, -3e-8, 1e-10};
    return data;
}

// The lines the python3 checker prints for a file, and its exit code (popen: the engine
// tests have no toolkit event loop for wxExecute).
wxArrayString FlowCalCheck(const wxString& path, long& code)
{
    // Both paths are quoted for the shell, so spaces in them do no harm. Error output is merged
    // into the pipe, so a Python traceback shows up in the failure message.
    const std::string command = "/usr/bin/python3 \"" + std::string(ZVO_TEST_SOURCE_DIR) +
                                "/tools/flowcal_file_check.py\" \"" + path.ToStdString() + "\" 2>&1";
    wxArrayString lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        code = -1;
        return lines;
    }
    // fgets stops after 511 characters, so a longer line would arrive as several entries. Trim
    // removes the newline from the end.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        lines.Add(wxString::FromUTF8(buffer).Trim());
    // pclose gives a wait status, not the exit code. A checker ended by a signal has no exit code
    // and is reported as -1, like a pipe that never opened.
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return lines;
}

// The stream reads straight from the string's memory, so the text has to outlive it, as it does
// within this call. Read's return value is dropped; the callers judge the data alone.
CFlowCalData FromText(const std::string& text)
{
    wxMemoryInputStream in(text.data(), text.size());
    CFlowCalData data;
    CFlowCalFile::Read(in, data);
    return data;
}

} // namespace

TEST(FlowCalFile, WrittenAndReadBackTo16Places)
{
    zvotest::TempDir folder;
    const wxString path = folder.File("head.zvofcd");
    const CFlowCalData written = Calibration();
    ASSERT_EQ(CFlowCalFile::Write(path, written), 0);
    CFlowCalData read;
    ASSERT_EQ(CFlowCalFile::Read(path, read), 0);
    EXPECT_EQ(read.version, 2);
    EXPECT_EQ(read.step, 0.005);
    ASSERT_EQ(read.conductance.size(), 1001u);
    // Rounding to 16 decimals moves a value by up to 0.5e-16, so the tolerance is 1e-16 and not
    // equality. The step, 0.005, has few enough decimals to come back exactly.
    for (size_t k = 0; k < read.conductance.size(); ++k)
        ASSERT_NEAR(read.conductance[k], written.conductance[k], 1e-16) << k;
    EXPECT_TRUE(read.measured.empty()) << "the measured table and coefficients are not read";
    EXPECT_TRUE(read.coefficients.empty());

    // rfind with position 0 can match at the start alone, so a result of 0 means that the file
    // begins with this text.
    const std::string bytes = zvotest::FileBytes(path);
    EXPECT_EQ(bytes.rfind("FLOW_CAL_VERSION:2\nFLOW_CAL_STEP_VOLTAGE, 0.0050000000000000\n"
                          "FLOW_CAL_CONDUCTANCE_VCTR, 0.0396000000000000, ",
                          0),
              0u);
    EXPECT_NE(bytes.find("\nFLOW_CAL_COEFF_VCTR, 0.0396000000000000, -0.0001500000000000, "), std::string::npos);
    // The end line is 17 characters and a newline, hence 18. Nothing may follow it.
    EXPECT_EQ(bytes.substr(bytes.size() - 18), "END_FLOW_CAL_FILE\n");

    long code = -1;
    const wxArrayString lines = FlowCalCheck(path, code);
    EXPECT_EQ(code, 0) << wxJoin(lines, '\n');
    // Six lines in the file give seven printed ones: the line count, the version, the step, three
    // tables with their lengths, and the end.
    const wxString expected[] = {"lines 6",
                                 "version 2",
                                 "step 0.005",
                                 "FLOW_CAL_CONDUCTANCE_VCTR 1001",
                                 "RAW_CONDUCTANCE_VCTR 1001",
                                 "FLOW_CAL_COEFF_VCTR 5",
                                 "end"};
    // The size is asserted first, because the loop below indexes the expected array by the number
    // of printed lines.
    ASSERT_EQ(lines.size(), WXSIZEOF(expected)) << wxJoin(lines, '\n');
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k], expected[k]);

    // Before a first fit: no tables, the coefficient keyword alone.
    CFlowCalData empty;
    // This goes over the long file at the same path. The exact comparison of bytes therefore also
    // shows that nothing of the earlier content stays behind.
    empty.step = 0.01;
    ASSERT_EQ(CFlowCalFile::Write(path, empty), 0);
    EXPECT_EQ(
        zvotest::FileBytes(path),
        "FLOW_CAL_VERSION:2\nFLOW_CAL_STEP_VOLTAGE, 0.0100000000000000\nFLOW_CAL_COEFF_VCTR, \nEND_FLOW_CAL_FILE\n");
    const wxArrayString short_lines = FlowCalCheck(path, code);
    EXPECT_EQ(code, 0) << wxJoin(short_lines, '\n');
}

TEST(FlowCalFile, DamagedAndOddFiles)
{
    struct Case
    {
        const char* name;
        const char* text;
        double step;
        size_t values;
        int version;
    };
    // A missing or unreadable step leaves -1, and a missing version line means 1. Entries that are
    // no number are skipped, so "1, x, 2e-3, -4.5E+1" counts three values. A second conductance
    // line adds to the first instead of replacing it: 1 and then 2 make two values.
    const Case cases[] = {
        {"no version line: version 1", "FLOW_CAL_STEP_VOLTAGE, 0.01\nFLOW_CAL_CONDUCTANCE_VCTR, 1, 2, 3, \n", 0.01, 3,
         1},
        {"an empty conductance line", "FLOW_CAL_VERSION:2\nFLOW_CAL_STEP_VOLTAGE, 0.01\nFLOW_CAL_CONDUCTANCE_VCTR, \n",
         0.01, 0, 2},
        {"lines after the end are not read",
         "FLOW_CAL_VERSION:2\nFLOW_CAL_CONDUCTANCE_VCTR, 1, 2, \nEND_FLOW_CAL_FILE\nFLOW_CAL_CONDUCTANCE_VCTR, 3, \n",
         -1, 2, 2},
        {"a step that is no number", "FLOW_CAL_STEP_VOLTAGE, abc\nFLOW_CAL_CONDUCTANCE_VCTR, 1, x, 2e-3, -4.5E+1, \n",
         -1, 3, 1},
        {"carriage returns and a second conductance line",
         "FLOW_CAL_VERSION:2\r\nFLOW_CAL_STEP_VOLTAGE, 1.5e-2\r\nFLOW_CAL_CONDUCTANCE_VCTR, 1, \r\n"
         "FLOW_CAL_CONDUCTANCE_VCTR, 2, \r\n",
         0.015, 2, 2},
        {"no end line: read to the end", "FLOW_CAL_STEP_VOLTAGE, 0.02\n\nFLOW_CAL_CONDUCTANCE_VCTR, 7", 0.02, 1, 1},
        {"nothing", "", -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFlowCalData data = FromText(c.text);
        EXPECT_DOUBLE_EQ(data.step, c.step);
        EXPECT_EQ(data.conductance.size(), c.values);
        EXPECT_EQ(data.version, c.version);
    }
    // The table above checks the count alone; this checks that the values on either side of the
    // skipped x keep their order.
    EXPECT_EQ(FromText("FLOW_CAL_CONDUCTANCE_VCTR, 1, x, 2e-3, -4.5E+1, \n").conductance,
              (std::vector<double>{1, 2e-3, -45}));
}

TEST(FlowCalFile, ADecimalCommaLocaleReadsAndWritesPoints)
{
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // A parser that followed the locale would stop at the point and read 0 for 0.005. A writer
    // that followed it would put a comma inside the number, where the comma already separates
    // values.
    const CFlowCalData data = FromText("FLOW_CAL_STEP_VOLTAGE, 0.0050000000000000\n"
                                       "FLOW_CAL_CONDUCTANCE_VCTR, 0.0396302465000000, 1.2500000000000000, \n");
    EXPECT_EQ(data.step, 0.005);
    EXPECT_EQ(data.conductance, (std::vector<double>{0.0396302465, 1.25}));
    zvotest::TempDir folder;
    ASSERT_EQ(CFlowCalFile::Write(folder.File("c.zvofcd"), data), 0);
    EXPECT_NE(zvotest::FileBytes(folder.File("c.zvofcd")).find("0.0050000000000000"), std::string::npos);
}

TEST(FlowCalFile, FilesThatCannotBeOpenedOrWritten)
{
    CFlowCalData data;
    // The data is filled beforehand to show that Read resets it even when the file cannot be
    // opened: the step returns to -1, the table is emptied and the version is 1.
    data.step = 7;
    data.conductance = {1};
    EXPECT_EQ(CFlowCalFile::Read(wxT("/nonexistent/head.zvofcd"), data), ERROR_OPENING_FOR_READING);
    EXPECT_EQ(data.step, -1);
    EXPECT_TRUE(data.conductance.empty());
    EXPECT_EQ(data.version, 1);
    EXPECT_EQ(CFlowCalFile::Write(wxT("/nonexistent/head.zvofcd"), Calibration()), ERROR_OPENING_FOR_WRITING);
    // A full disk: the writes fail though the file opened.
    if (wxFileExists(wxT("/dev/full")))
        EXPECT_EQ(CFlowCalFile::Write(wxT("/dev/full"), Calibration()), ERROR_OPENING_FOR_WRITING);
    // An existing extension is replaced, and a missing one is added.
    EXPECT_EQ(CFlowCalFile::WithExtension(wxT("/tmp/cal.txt")), "/tmp/cal.zvofcd");
    EXPECT_EQ(CFlowCalFile::WithExtension(wxT("/tmp/cal")), "/tmp/cal.zvofcd");
}
