// The journal table file's text: which cells are quoted, whatever their length and wherever
// the byte that needs the quotes stands, and the text handed on in pieces.
#include "CJournalTableFile.h"
#include "JournalTableCells.h"
#include "ZvoTestFiles.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = CJournalTableFile::Rows;
using zvotest::ExpectedField;

// Every length up to a few words, with one byte of interest at every place in a cell of
// digits: the bytes that need quotes, the plain bytes just above and below them, and bytes
// of UTF-8 sequences.
TEST(JournalTableFileText, ACellIsQuotedExactlyWhenItHoldsACommaAQuoteOrALineBreak)
{
    const std::string bytes[] = {",", "\"", "\n", "\r", "-", "+", " ", "\t", "!", "\x7f", "\xc3\xa9", "\xe2\x82\xac"};
    for (size_t length = 1; length <= 26; ++length)
        for (const std::string& byte : bytes)
            for (size_t at = 0; at + byte.size() <= length; ++at) {
                std::string cell(length, '7');
                cell.replace(at, byte.size(), byte);
                const Rows rows = {{"a", cell, "b"}};
                ASSERT_EQ(CJournalTableFile::Text(rows, 3), "a," + ExpectedField(cell) + ",b\n")
                    << "length " << length << ", byte " << int(static_cast<unsigned char>(byte[0])) << " at " << at;
                ASSERT_EQ(CJournalTableFile::Parse(CJournalTableFile::Text(rows, 3)), rows);
            }
}

TEST(JournalTableFileText, ShortRowsEndInEmptyFieldsAndLongRowsAreCut)
{
    const struct
    {
        Rows rows;
        size_t columns;
        std::string text;
    } cases[] = {
        {{}, 3, "\n"},
        {{{}}, 3, ",,\n"},
        {{{"x"}, {}, {"1", "2", "3", "4"}}, 3, "x,,\n,,\n1,2,3\n"},
        {{{"x", "y"}}, 0, "\n"},
        {{{"x", "y"}}, 1, "x\n"},
        {{{"", "", ""}}, 3, ",,\n"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CJournalTableFile::Text(test.rows, test.columns), test.text) << test.text;
}

std::vector<std::string> WrittenPieces(const Rows& rows)
{
    std::vector<std::string> pieces;
    EXPECT_TRUE(CJournalTableFile::Write(rows, 4, [&pieces](const char* bytes, size_t size) {
        pieces.emplace_back(bytes, size);
        return true;
    }));
    return pieces;
}

// A table goes to the file in one write, however it is quoted. One whose text is longer
// than the largest piece (16 MB), here through a cell whose quotes alone fill more than
// that, goes in pieces that joined are the text; a writer that refuses a piece stops the
// writing.
TEST(JournalTableFileText, TheTextIsHandedOnAtOnceOrInPiecesUntilTheWriterRefusesOne)
{
    Rows rows;
    for (int row = 0; row < 4000; ++row)
        rows.push_back({std::to_string(row), "say \"" + std::to_string(row) + "\"", "1,5", "\xc2\xb5V"});
    rows[1500][1] = std::string(300000, '"');
    EXPECT_EQ(WrittenPieces(rows), std::vector<std::string>{CJournalTableFile::Text(rows, 4)});

    rows[1500][1] = std::string(9 << 20, '"');
    const std::string text = CJournalTableFile::Text(rows, 4);
    ASSERT_EQ(CJournalTableFile::Parse(text), rows);
    const std::vector<std::string> pieces = WrittenPieces(rows);
    ASSERT_GT(pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_FALSE(piece.empty());
        joined += piece;
    }
    EXPECT_EQ(joined, text);

    size_t calls = 0;
    EXPECT_FALSE(CJournalTableFile::Write(rows, 4, [&calls](const char*, size_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2u);
}

// A file is read as UTF-8 exactly when all of it is well-formed UTF-8, wherever within a run
// of plain ASCII the one other byte stands; otherwise it is an older single-byte file.
TEST(JournalTableFileText, AFileIsUtf8OnlyWhenEveryByteOfItIs)
{
    zvotest::TempDir dir;
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    const struct
    {
        std::string bytes;
        std::string text;
    } inserts[] = {
        {"\xc3\xa9", "\xc3\xa9"}, // UTF-8, kept
        {"\xe9", "\xc3\xa9"},     // Latin-1, converted
        {"\xc3", "\xc3\x83"},     // a sequence cut short: Latin-1
    };
    for (const auto& insert : inserts)
        for (size_t at = 0; at <= 20; ++at) {
            const std::string plain(20, 'a');
            const std::string file = plain.substr(0, at) + insert.bytes + plain.substr(at) + "\n";
            ASSERT_TRUE(zvotest::WriteFileBytes(path, file));
            std::string text;
            ASSERT_TRUE(CJournalTableFile::ReadText(path, text));
            EXPECT_EQ(text, plain.substr(0, at) + insert.text + plain.substr(at) + "\n") << "at " << at;
        }
}

} // namespace
