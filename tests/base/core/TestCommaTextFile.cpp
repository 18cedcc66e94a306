// Comma-separated text as the journal table and the macro sheets read it: encodings by
// byte-order mark with Latin-1 for bytes that are no UTF-8, line ends, and cells.
#include "CCommaTextFile.h"

#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <string>
#include <vector>

namespace {

// Each cell is copied out as UTF-8 bytes inside the callback, so the expected values compare byte
// for byte and nothing refers to the cells once it returns.
std::vector<std::vector<std::string>> CommaLines(const wxString& text)
{
    std::vector<std::vector<std::string>> lines;
    CCommaTextFile::ForEachLine(text, [&lines](std::vector<wxString>& cells) {
        lines.emplace_back();
        for (const wxString& cell : cells)
            lines.back().push_back(std::string(cell.utf8_str()));
    });
    return lines;
}

struct CommaEncodingRow
{
    const char* what;
    std::string bytes;
    const char* text; // UTF-8
};

TEST(CommaTextFile, TheEncodingComesFromTheMarkOrTheBytes)
{
    // The literals are split after \x9f because a hex escape would take the following e as another
    // digit. The UTF-16 rows pass their length, 8, since a string built from the pointer alone
    // would end at the first zero byte.
    const CommaEncodingRow rows[] = {
        {"plain UTF-8",
         "Gr\xc3\xbc\xc3\x9f"
         "e,1\n",
         "Gr\xc3\xbc\xc3\x9f"
         "e,1\n"},
        {"UTF-8 with mark",
         "\xef\xbb\xbf"
         "\xc3\xa9t\xc3\xa9,2",
         "\xc3\xa9t\xc3\xa9,2"},
        {"UTF-16 LE with mark",
         std::string("\xff\xfe"
                     "a\0,\0\xe9\0",
                     8),
         "a,\xc3\xa9"},
        {"UTF-16 BE with mark", std::string("\xfe\xff\0a\0,\0\xe9", 8), "a,\xc3\xa9"},
        {"Latin-1", "caf\xe9,\xb5V", "caf\xc3\xa9,\xc2\xb5V"},
        {"empty", "", ""},
    };
    zvotest::TempDir dir;
    for (const CommaEncodingRow& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString path = dir.File(wxT("sheet.csv"));
        // The temporary file object closes at the end of this statement, so the bytes are on disk
        // before ReadText opens the path; "wb" replaces the previous row's content and keeps line
        // ends as given.
        wxFFile(path, "wb").Write(row.bytes.data(), row.bytes.size());
        // The preset text shows, in the empty row above all, that a successful read replaces what
        // was there.
        wxString text = wxT("old");
        ASSERT_TRUE(CCommaTextFile::ReadText(path, text));
        EXPECT_EQ(std::string(text.utf8_str()), row.text);
    }
    wxString text = wxT("old");
    EXPECT_FALSE(CCommaTextFile::ReadText(dir.File(wxT("missing.csv")), text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(CCommaTextFile::ReadText(dir.Path(), text)) << "a folder is no text file";
}

TEST(CommaTextFile, LinesEndAtEveryKindOfLineEndAndSplitAtEveryComma)
{
    using Lines = std::vector<std::vector<std::string>>;
    EXPECT_EQ(CommaLines(wxT("a,,b,\n")), (Lines{{"a", "", "b", ""}}));
    // "\r\n" ends one line, not two, while "\n\n" after z leaves a line with one empty cell;
    // "last" counts without a line end.
    EXPECT_EQ(CommaLines(wxT(",x\r\ny\rz\n\nlast")), (Lines{{"", "x"}, {"y"}, {"z"}, {""}, {"last"}}));
    EXPECT_EQ(CommaLines(wxT("\n")), (Lines{{""}}));
    EXPECT_EQ(CommaLines(wxT("")), Lines{});
    EXPECT_EQ(CommaLines(wxT("\r\n\r\n")), (Lines{{""}, {""}}));
    EXPECT_EQ(CommaLines(wxT(" a , b ")), (Lines{{" a ", " b "}})) << "no trimming";
    EXPECT_EQ(CommaLines(wxT("\"a,b\"")), (Lines{{"\"a", "b\""}})) << "no quoting";
}

} // namespace
