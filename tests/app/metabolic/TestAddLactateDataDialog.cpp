// The lactate table dialog: its controls and how its rows become times and values, in the C
// locale and in a German one.
#include "CAddLactateDataDialog.h"

#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/grid.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// Cell texts of one row, written with '.' as the decimal separator; an empty string is a blank
// cell.
struct LactateRow
{
    const char* minutes;
    const char* seconds;
    const char* lactate;
};

// The expected map goes from time in seconds to lactate value. As a map it holds one value per
// time, in ascending order.
struct LactateTableCase
{
    const char* what;
    std::vector<LactateRow> rows;
    std::map<float, float> result;
};

// Cells written with a '.' are typed with the locale's separator.
wxString TypedInLocale(const char* text, char separator)
{
    wxString typed = wxString::FromUTF8(text);
    // With '.' as the separator this changes nothing; with ',' "4.2" is typed as "4,2".
    typed.Replace(wxT("."), wxString(separator));
    return typed;
}

// The separator has to match the numeric locale in force, since the dialog reads the cells under
// that locale.
void CheckLactateTables(char separator)
{
    // Time is minutes times 60 plus seconds, and a row counts only when time and lactate are both
    // above 0. So -1 min 90 s is 30 s and counts, while 1.5 min meets 1 min 30 s at 90 s and the
    // later row wins. 100.000001 and 100.000002 are the same float, so they also share one entry.
    const LactateTableCase cases[] = {
        {"untouched", {}, {}},
        {"minutes and seconds", {{"1", "30", "4.2"}}, {{90.0f, 4.2f}}},
        {"no time", {{"", "", "3"}}, {}},
        {"no lactate", {{"1", "0", ""}}, {}},
        {"lactate 0 or below", {{"1", "0", "0"}, {"2", "0", "-1"}}, {}},
        {"seconds only", {{"0", "45", "2"}, {"", "50", "2.5"}}, {{45.0f, 2.0f}, {50.0f, 2.5f}}},
        {"minutes only", {{"2", "", "3"}}, {{120.0f, 3.0f}}},
        {"later row of the same time wins", {{"1", "30", "4"}, {"1.5", "0", "5"}}, {{90.0f, 5.0f}}},
        {"ordered by time, negative minutes count",
         {{"3", "0", "6"}, {"-1", "90", "1"}},
         {{30.0f, 1.0f}, {180.0f, 6.0f}}},
        {"times within float resolution", {{"0", "100.000001", "1"}, {"0", "100.000002", "7"}}, {{100.0f, 7.0f}}},
        {"leading number with a unit", {{"1", "0", "4 mmol"}}, {{60.0f, 4.0f}}},
        {"letters only", {{"1", "0", "abc"}}, {}},
    };
    for (const LactateTableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so no cell of the case before can leak into this one.
        CAddLactateDataDialog dialog(wxTheApp->GetTopWindow(), 10000, wxT("Add Lactate Data Dialog"));
        for (size_t r = 0; r < c.rows.size(); ++r) {
            dialog.m_grid->SetCellValue(int(r), 0, TypedInLocale(c.rows[r].minutes, separator));
            dialog.m_grid->SetCellValue(int(r), 1, TypedInLocale(c.rows[r].seconds, separator));
            dialog.m_grid->SetCellValue(int(r), 2, TypedInLocale(c.rows[r].lactate, separator));
        }
        EXPECT_EQ(dialog.GetDialogParameters(), c.result);
    }
}

TEST(AddLactateDataDialog, ControlsAsBuilt)
{
    CAddLactateDataDialog dialog(wxTheApp->GetTopWindow(), 10000, wxT("Add Lactate Data Dialog"));
    EXPECT_EQ(dialog.GetTitle(), wxT("Add Lactate Data Dialog"));
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    wxGrid& grid = *dialog.m_grid;
    EXPECT_EQ(grid.GetNumberRows(), 10);
    ASSERT_EQ(grid.GetNumberCols(), 3);
    EXPECT_EQ(grid.GetColLabelValue(0), wxT("Time(min"));
    EXPECT_EQ(grid.GetColLabelValue(1), wxT("Time(sec"));
    EXPECT_EQ(grid.GetColLabelValue(2), wxT("Lactate (mmol/L)"));
    EXPECT_EQ(grid.GetColSize(0), 75);
    EXPECT_EQ(grid.GetRowSize(0), 25);
    EXPECT_EQ(grid.GetColLabelSize(), 25);
    EXPECT_EQ(grid.GetRowLabelSize(), 25);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    // The ten blank rows give no entries at all.
    EXPECT_TRUE(dialog.GetDialogParameters().empty());
}

TEST(AddLactateDataDialog, RowsBecomeTimesAndValuesInEachLocale)
{
    CheckLactateTables('.');
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    // The table has been checked with the point by now; only the German half is skipped where that
    // locale is absent.
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CheckLactateTables(',');
    // Under German the point is read as well as the comma.
    EXPECT_DOUBLE_EQ(CAddLactateDataDialog::LeadingNumber(wxT("4.5")), 4.5);
    // Read as 20.93, so under German the point is not taken for a thousands separator, nor does
    // the number end there.
    EXPECT_DOUBLE_EQ(CAddLactateDataDialog::LeadingNumber(wxT("20.93")), 20.93);
    EXPECT_DOUBLE_EQ(CAddLactateDataDialog::LeadingNumber(wxT("20,93")), 20.93);
}

TEST(AddLactateDataDialog, LeadingNumbers)
{
    // Leading blanks and a sign are accepted, and reading stops at the first character that does
    // not fit. An exponent without digits is ignored, so "2e" is 2, and a text that does not start
    // with a number gives 0.
    const struct
    {
        const char* text;
        double value;
    } rows[] = {
        {"", 0}, {"  12", 12}, {"+3", 3}, {"-2.5", -2.5}, {".5", 0.5}, {"1e2", 100}, {"2e", 2}, {"x1", 0}, {"-", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(CAddLactateDataDialog::LeadingNumber(wxString::FromUTF8(row.text)), row.value);
    }
}

} // namespace
