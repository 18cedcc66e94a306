// The program's grid tables of texts as a grid sees them: the labels, the cells and the row
// and column counts after each kind of change, for the results table, whose labels move with
// their rows and columns, and the journal table, whose labels keep the toolkit's rules.
#include "CJournalTable.h"
#include "CResultsGridTable.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/grid.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The labels expected after a change, joined by bars as LabelsInOrder writes them.
struct LabelsSeen
{
    std::string rows;
    std::string cols;
};

// One change, made to a fresh 3 by 3 table of either kind. An untouched table reads "1|2|3" for
// its rows and "A|B|C" for its columns.
struct TableChangeCase
{
    const char* what;
    std::function<void(wxGridTableBase&)> change;
    LabelsSeen results;
    LabelsSeen journal;
    // The cells that are not empty afterwards, as "row,col=text" in row order; the same
    // for both tables.
    std::string cells;
};

// The bar goes before each label but the first, so empty labels stay visible: two empty ones and
// then c2 give "||c2".
std::string LabelsInOrder(int count, const std::function<wxString(int)>& label)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "|" : "") + std::string(label(i).utf8_str());
    return text;
}

// Each filled cell ends with a space, the last one too, so the expected texts need that trailing
// space.
std::string FilledCells(wxGridTableBase& table)
{
    std::string text;
    for (int row = 0; row < table.GetNumberRows(); ++row)
        for (int col = 0; col < table.GetNumberCols(); ++col)
            if (!table.IsEmptyCell(row, col))
                text += std::to_string(row) + "," + std::to_string(col) + "=" +
                        std::string(table.GetValue(row, col).utf8_str()) + " ";
    return text;
}

TEST(TextGridTables, LabelsAndCellsFollowEachChangeAndTheGridIsToldOfIt)
{
    const std::vector<TableChangeCase> cases = {
        {"labels set inside the table",
         [](wxGridTableBase& t) {
             t.SetRowLabelValue(1, "r1");
             // Labelling column 2 leaves columns 0 and 1 blank in the results table, while the
             // journal still shows A and B. Row labels get no such blanks in either table.
             t.SetColLabelValue(2, "c2");
         },
         {"1|r1|3", "||c2"},
         {"1|r1|3", "A|B|c2"},
         ""},
        {"labels set empty",
         [](wxGridTableBase& t) {
             // An empty row label falls back to the row number in the results table but stays
             // empty in the journal; an empty column label stays empty in both.
             t.SetRowLabelValue(0, "");
             t.SetColLabelValue(0, "");
         },
         {"1|2|3", "|B|C"},
         {"|2|3", "|B|C"},
         ""},
        {"labels outside the table, then rows appended",
         [](wxGridTableBase& t) {
             // Row 5 does not exist yet. The journal remembers the label and shows it once three
             // more rows make row 5 real; the results table drops it. Index -1 has no effect in
             // either.
             t.SetRowLabelValue(5, "x");
             t.SetColLabelValue(-1, "y");
             t.SetRowLabelValue(-1, "z");
             EXPECT_TRUE(t.AppendRows(3));
         },
         {"1|2|3|4|5|6", "A|B|C"},
         {"1|2|3|4|5|x", "A|B|C"},
         ""},
        {"rows inserted before a labelled row",
         [](wxGridTableBase& t) {
             t.SetRowLabelValue(2, "r2");
             t.SetValue(2, 0, "v");
             t.SetValue(0, 1, "w");
             // Two rows go in before row 1, so the cell v moves from row 2 to row 4, and in the
             // results table r2 moves with it. The cell in row 0 stays put.
             EXPECT_TRUE(t.InsertRows(1, 2));
         },
         {"1|2|3|4|r2", "A|B|C"},
         {"1|2|3|4|5", "A|B|C"},
         "0,1=w 4,0=v "},
        {"rows inserted past the end",
         [](wxGridTableBase& t) {
             t.SetValue(2, 2, "v");
             // A position past the end is accepted and the row is added last, as row 3.
             EXPECT_TRUE(t.InsertRows(9, 1));
         },
         {"1|2|3|4", "A|B|C"},
         {"1|2|3|4", "A|B|C"},
         "2,2=v "},
        {"rows deleted, the count cut at the end",
         [](wxGridTableBase& t) {
             t.SetRowLabelValue(0, "a");
             t.SetRowLabelValue(1, "b");
             t.SetRowLabelValue(2, "c");
             t.SetValue(0, 0, "v");
             t.SetValue(1, 0, "gone");
             // Row 3 is one past the last row, so the deletion is refused and nothing changes.
             EXPECT_FALSE(t.DeleteRows(3, 1));
             // Five rows are asked for but only rows 1 and 2 remain from there, so the count is
             // cut to two and row a is left.
             EXPECT_TRUE(t.DeleteRows(1, 5));
         },
         {"a", "A|B|C"},
         {"a", "A|B|C"},
         "0,0=v "},
        {"a column inserted before a labelled column",
         [](wxGridTableBase& t) {
             t.SetColLabelValue(1, "c1");
             t.SetValue(0, 1, "v");
             // In the results table c1 moves from column 1 to 2 behind a blank new label, and
             // column 3, which has no label of its own, shows D.
             EXPECT_TRUE(t.InsertCols(0, 1));
         },
         {"1|2|3", "||c1|D"},
         {"1|2|3", "A|B|C|D"},
         "0,2=v "},
        {"a column deleted between labelled ones",
         [](wxGridTableBase& t) {
             t.SetColLabelValue(0, "x");
             t.SetColLabelValue(2, "z");
             t.SetValue(1, 2, "w");
             t.SetValue(1, 1, "gone");
             EXPECT_FALSE(t.DeleteCols(3, 1));
             // Column 2 closes up to column 1, bringing its label z and its cell w along in both
             // tables.
             EXPECT_TRUE(t.DeleteCols(1, 1));
         },
         {"1|2|3", "x|z"},
         {"1|2|3", "x|z"},
         "1,1=w "},
        {"columns appended after a labelled one",
         [](wxGridTableBase& t) {
             t.SetColLabelValue(2, "c2");
             t.SetValue(2, 2, "v");
             // The new columns take the letters of their positions, D and E, even where the
             // results table shows blanks before c2.
             EXPECT_TRUE(t.AppendCols(2));
             t.SetValue(0, 4, "new");
         },
         {"1|2|3", "||c2|D|E"},
         {"1|2|3", "A|B|c2|D|E"},
         "0,4=new 2,2=v "},
        {"cleared",
         [](wxGridTableBase& t) {
             t.SetValue(0, 0, "v");
             t.SetRowLabelValue(0, "kept");
             // Clear empties the cells but keeps the labels and the row and column counts.
             t.Clear();
         },
         {"kept|2|3", "A|B|C"},
         {"kept|2|3", "A|B|C"},
         ""},
    };
    auto frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "tables");
    for (const TableChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool journal : {false, true}) {
            SCOPED_TRACE(journal ? "journal" : "results");
            wxGrid* grid = new wxGrid(frame.get(), wxID_ANY);
            wxGridTableBase* table =
                journal ? static_cast<wxGridTableBase*>(new CJournalTable(3, 3)) : new CResultsGridTable(3, 3);
            // The table must be attached before the change, since it reports changes to the grid
            // it belongs to. Passing true makes the grid the table's owner.
            grid->SetTable(table, true);
            c.change(*table);
            const LabelsSeen& expected = journal ? c.journal : c.results;
            EXPECT_EQ(LabelsInOrder(table->GetNumberRows(), [table](int i) { return table->GetRowLabelValue(i); }),
                      expected.rows);
            EXPECT_EQ(LabelsInOrder(table->GetNumberCols(), [table](int i) { return table->GetColLabelValue(i); }),
                      expected.cols);
            EXPECT_EQ(FilledCells(*table), c.cells);
            // The grid was told of every change.
            EXPECT_EQ(grid->GetNumberRows(), table->GetNumberRows());
            // The grid keeps counts of its own, which follow the table only through the messages
            // it sends, so a missed message shows up here as a difference.
            EXPECT_EQ(grid->GetNumberCols(), table->GetNumberCols());
            // This deletes the table along with its grid, so table must not be used afterwards.
            grid->Destroy();
        }
    }
}

} // namespace
