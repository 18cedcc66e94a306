// A journal table row kept as its file line: after any run of edits it holds the cells a
// plain list of cells would, its text is their join, and it counts as plain exactly when
// no cell needs quotes.
#include "CJournalRow.h"
#include "CJournalTableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using RowCells = std::vector<std::string>;

std::string JoinedCells(const RowCells& cells)
{
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i)
        text += (i > 0 ? "," : "") + cells[i];
    return text;
}

void ExpectRowHolds(const CJournalRow& row, const RowCells& cells, const std::string& step)
{
    ASSERT_EQ(row.Cells(), cells) << step;
    EXPECT_EQ(row.Text(), JoinedCells(cells)) << step;
    const bool plain = std::none_of(cells.begin(), cells.end(), [](const std::string& cell) {
        return cell.find_first_of(",\"\n\r") != std::string::npos;
    });
    EXPECT_EQ(row.IsPlain(), plain) << step;
    for (size_t i = 0; i <= cells.size() + 1; ++i)
        EXPECT_EQ(std::string(row.Cell(i)), i < cells.size() ? cells[i] : std::string()) << step << ", cell " << i;
}

TEST(JournalRow, EditsKeepTheCellsTheirJoinAndWhetherTheRowIsPlain)
{
    // Cells with and without the bytes that need quotes, empty ones, and ones a comma alone
    // makes, so that a row's count of commas can match its cells by chance.
    const std::string texts[] = {
        "", "1.5", ",", "a,b", "\"q\"", "two\nlines", "cr\r", "\xc2\xb5V", "long cell of words"};
    std::mt19937 random(20260101);
    for (int run = 0; run < 200; ++run) {
        RowCells cells;
        CJournalRow row;
        for (int step = 0; step < 12; ++step) {
            const size_t size = cells.size();
            const size_t pos = random() % (size + 2);
            const size_t count = 1 + random() % 3;
            const std::string& text = texts[random() % std::size(texts)];
            const std::string name = "run " + std::to_string(run) + " step " + std::to_string(step);
            switch (random() % 4) {
            case 0:
                row.SetCell(pos, text);
                if (pos >= cells.size())
                    cells.resize(pos + 1);
                cells[pos] = text;
                ExpectRowHolds(row, cells, name + ": set " + std::to_string(pos));
                break;
            case 1:
                row.InsertEmpty(pos, count);
                if (pos < cells.size())
                    cells.insert(cells.begin() + long(pos), count, std::string());
                ExpectRowHolds(row, cells, name + ": insert at " + std::to_string(pos));
                break;
            case 2:
                row.Erase(pos, count);
                if (pos < cells.size())
                    cells.erase(cells.begin() + long(pos), cells.begin() + long(std::min(pos + count, cells.size())));
                ExpectRowHolds(row, cells, name + ": erase at " + std::to_string(pos));
                break;
            default:
                row = CJournalRow(cells);
                ExpectRowHolds(row, cells, name + ": joined anew");
                break;
            }
            if (HasFatalFailure())
                return;
        }
    }
}

// A line without quotes is taken as it is; one with quotes is read cell by cell. Written
// back, the rows give the file's bytes again.
TEST(JournalRow, ParsedRowsWriteTheirFileBack)
{
    const std::string text = "1,2,3\n"
                             ",,\n"
                             "\"a,b\",\"say \"\"hi\"\"\",c\n"
                             "\xc3\xa9t\xc3\xa9,\t,\n"
                             "x,\"two\nlines\",\"cr\rend\"\n";
    const std::vector<CJournalRow> rows = CJournalTableFile::ParseJoined(text);
    ASSERT_EQ(rows.size(), 5u);
    const bool plain[] = {true, true, false, true, false};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].IsPlain(), plain[i]) << "row " << i;
    EXPECT_EQ(rows[2].Cells(), (RowCells{"a,b", "say \"hi\"", "c"}));
    EXPECT_EQ(CJournalTableFile::Text(rows, 3), text);
    EXPECT_EQ(CJournalTableFile::Text(rows, 4), "1,2,3,\n,,,\n\"a,b\",\"say \"\"hi\"\"\",c,\n\xc3\xa9t\xc3\xa9,\t,,\n"
                                                "x,\"two\nlines\",\"cr\rend\",\n");
    EXPECT_EQ(CJournalTableFile::Text(rows, 2),
              "1,2\n,\n\"a,b\",\"say \"\"hi\"\"\"\n\xc3\xa9t\xc3\xa9,\t\nx,\"two\nlines\"\n");
}

} // namespace
