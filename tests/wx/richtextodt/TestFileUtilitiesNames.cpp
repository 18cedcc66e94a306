// File-name cleaning, encoding sniffing, C data, command lines and program location.
#include "FileUtilities.h"
#include "RichTextTestSupport.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Compares names as UTF-8 bytes, so the expected values can be plain literals and a mismatch
// prints as ordinary text.
std::string NameText(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Binary mode keeps the bytes exactly as given. Close() is part of the result because buffered
// data may reach the disk only then, and a failure there would leave a damaged fixture.
bool WriteNameFixture(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

TEST(FileUtilitiesNames, TextsBecomeSafeFileNames)
{
    // A slash is dropped rather than replaced, so "a/b.txt" gives "ab_txt", or "ab.txt" when dots
    // may stay. In "Rate (bpm), 5%" the ")" and "," leave one underscore between them. "." and
    // ".." name folders and become "_", while "../.." loses its slash and ends as "....", an
    // ordinary name. An empty text also gives "_", so the result can always be used as a name.
    const struct
    {
        const char* text;
        bool spaces, dots;
        const char* name;
    } cases[] = {
        {"a/b.txt", false, false, "ab_txt"},
        {"a/b.txt", false, true, "ab.txt"},
        {"Rate (bpm), 5%", false, false, "Rate__bpm__5_"},
        {"Rate (bpm), 5%", true, false, "Rate _bpm_ 5_"},
        {"caf\xc3\xa9", false, false, "caf_"},
        {"\xc2\x80", false, false, "\xc2\x80"},
        {"", false, false, "_"},
        {".", false, true, "_"},
        {"..", false, true, "_"},
        {"../..", false, true, "...."},
        {"a;b|c`d@e", false, false, "a_b_c_d_e"},
    };
    // The texts are decoded as UTF-8 explicitly, so the rows with bytes above 0x7f do not depend
    // on the locale of the test run.
    for (const auto& c : cases)
        EXPECT_EQ(NameText(FileUtilities::MakeValidFilename(wxString::FromUTF8(c.text), c.spaces, c.dots)), c.name)
            << c.text;
}

TEST(FileUtilitiesNames, TheDeclaredEncodingIsFound)
{
    zvotest::TempDir dir;
    // The name ends at a quote, ">" or "/", and keeps the letter case of the page. In the fifth
    // row the declaration starts after 1000 spaces, beyond the part of the file that is searched,
    // so nothing is found.
    const struct
    {
        std::string start;
        const char* encoding;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "UTF-8"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">", "iso-8859-1"},
        {"<meta charset=utf-8>", "utf-8"},
        {"<meta charset=utf-8/>", "utf-8"},
        {std::string(1000, ' ') + "charset=utf-8", ""},
        {"<html>", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteNameFixture(dir.File("page.html"), c.start));
        EXPECT_EQ(NameText(FileUtilities::FindHtmlEncoding(dir.File("page.html"))), c.encoding) << c.start;
    }
    // A file that is missing gives the same empty text as a page with no declaration; the result
    // does not tell them apart.
    EXPECT_EQ(NameText(FileUtilities::FindHtmlEncoding(dir.File("missing.html"))), "");
}

TEST(FileUtilitiesNames, AFileBecomesCData)
{
    zvotest::TempDir dir;
    const wxString out = dir.File("out.c");
    ASSERT_TRUE(WriteNameFixture(dir.File("ab.bin"), "AB"));
    // The third argument adds "const" and the fourth a closing zero byte. The array is named after
    // the source file, with characters that C does not allow in a name turned into underscores:
    // ab.bin becomes ab_bin.
    ASSERT_TRUE(FileUtilities::ConvertFileToCData(dir.File("ab.bin"), out, true, false));
    EXPECT_EQ(zvotest::FileBytes(out), "static const unsigned char ab_bin[] = {\n0x41, 0x42, \n};\n");
    // Thirteen bytes are one more than a full row, so the last one shows where the line breaks.
    // 0xff also has to be printed as an unsigned value; a sign-extended char would come out as
    // 0xffffffff.
    ASSERT_TRUE(WriteNameFixture(dir.File("logo-2.png"), std::string(12, '\xff') + "\x01"));
    ASSERT_TRUE(FileUtilities::ConvertFileToCData(dir.File("logo-2.png"), out, false, true));
    std::string twelve;
    for (int k = 0; k < 12; ++k)
        twelve += "0xff, ";
    EXPECT_EQ(zvotest::FileBytes(out), "static unsigned char logo_2_png[] = {\n" + twelve + "\n0x01, 0x00, \n};\n");
    // With no data the array has no elements at all, but the opening line, an empty row and the
    // closing brace are still written.
    ASSERT_TRUE(WriteNameFixture(dir.File("empty"), ""));
    ASSERT_TRUE(FileUtilities::ConvertFileToCData(dir.File("empty"), out, false, false));
    EXPECT_EQ(zvotest::FileBytes(out), "static unsigned char empty[] = {\n\n};\n");
    EXPECT_FALSE(FileUtilities::ConvertFileToCData(dir.File("missing"), out, false, false));
    EXPECT_FALSE(FileUtilities::ConvertFileToCData(dir.File("empty"), dir.File("no/such/out.c"), false, false));
    ASSERT_TRUE(wxMkdir(dir.File("folder")));
    EXPECT_FALSE(FileUtilities::ConvertFileToCData(dir.File("folder"), out, false, false))
        << "a source that opens but cannot be read";
    // /dev/full can be opened, but writing to it fails as on a full disk. Not every system has it,
    // hence the test for its presence.
    if (wxFileExists("/dev/full"))
        EXPECT_FALSE(FileUtilities::ConvertFileToCData(dir.File("logo-2.png"), "/dev/full", false, false))
            << "a write that fails";
}

TEST(FileUtilitiesNames, CommandLinesSplitIntoWords)
{
    using Words = std::vector<std::string>;
    const struct
    {
        const char* line;
        Words words;
    } cases[] = {
        {"prog \"a b\" c\\ d", {"prog", "a b", "c d"}},
        {"\"x\"y", {"x", "y"}},
        {"a  ", {"a"}},
        {"   ", {}},
        {"", {}},
        {"say \"\" now", {"say", "", "now"}},
        {"a b\\", {"a", "b\\"}},
        {"cd C:\\", {"cd", "C:\\"}},
        {"'it''s'", {"it", "s"}},
        {"\"open", {"open"}},
    };
    for (const auto& c : cases) {
        Words words;
        for (const wxString& word : FileUtilities::SplitCommand(c.line))
            words.push_back(NameText(word));
        EXPECT_EQ(words, c.words) << c.line;
    }
}

TEST(FileUtilitiesNames, ProgramsAreFoundOnThePathAndFoldersOpenWithoutAShell)
{
    zvotest::TempDir dir;
    ASSERT_TRUE(wxMkdir(dir.File("bin1")));
    ASSERT_TRUE(wxMkdir(dir.File("bin2")));
    ASSERT_TRUE(WriteNameFixture(dir.File("bin2/tool"), "#!/bin/sh\n"));
    // A newly written file has no execute permission, so the mode is set here for it to count as a
    // program.
    chmod(dir.File("bin2/tool").fn_str(), 0755);
    // bin1 comes first and holds no tool, so the search has to go on to the second entry. The same
    // order lets the xdg-open written to bin1 later hide an installed one.
    zvotest::ScopedEnv path("PATH", dir.File("bin1") + ":" + dir.File("bin2") + ":/usr/bin:/bin");
    EXPECT_EQ(FileUtilities::FindInPath("tool"), dir.File("bin2/tool"));
    EXPECT_EQ(FileUtilities::FindInPath("no-such-tool"), "");

    zvotest::ScopedEnv variable("ZVO_TEST_APP_HOME", "/from/variable");
    // A variable that is set wins over every other way of finding the folder. Its value is
    // returned as it stands, though tool is also on the path.
    EXPECT_EQ(FileUtilities::FindAppPath("tool", "/", "ZVO_TEST_APP_HOME", "Tool"), "/from/variable");
    // With no variable named, the form of the program name decides. An absolute name gives its own
    // folder, a relative one with a folder in it is joined to the working folder, and a bare name
    // is looked up in PATH. If that finds nothing, the result is empty.
    EXPECT_EQ(FileUtilities::FindAppPath("/opt/tool/bin/tool", dir.Path(), "", "Tool"), "/opt/tool/bin");
    EXPECT_EQ(FileUtilities::FindAppPath("bin2/tool", dir.Path(), "", "Tool"), dir.File("bin2"));
    EXPECT_EQ(FileUtilities::FindAppPath("tool", "/nowhere", "", "Tool"), dir.File("bin2"));
    EXPECT_EQ(FileUtilities::FindAppPath("no-such-tool", "/nowhere", "", "Tool"), "");

    // The folder reaches the browser as one argument, however it is named.
    const wxString record = dir.File("opened.txt");
    ASSERT_TRUE(WriteNameFixture(dir.File("bin1/xdg-open"), "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > '" +
                                                                std::string(record.utf8_str()) + "'\n"));
    chmod(dir.File("bin1/xdg-open").fn_str(), 0755);
    const wxString folder = dir.File("a folder; touch hacked");
    EXPECT_TRUE(FileUtilities::ExploreFolder(folder));
    // ExploreFolder may return before the script has written its record, so the test waits for it.
    // The limit turns a script that never ran into a failed comparison instead of an endless loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (zvotest::FileBytes(record).empty() && std::chrono::steady_clock::now() < end) {
        // Lets wxWidgets handle pending events between looks at the file, as a program that
        // returned to its event loop would.
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_EQ(zvotest::FileBytes(record), "1|" + NameText(folder) + "\n");
    EXPECT_FALSE(wxFileExists(dir.File("hacked")));
}

} // namespace
