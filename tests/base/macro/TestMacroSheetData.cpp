// A macro sheet in memory: the readers of its current row and the shuffled order of rows
// without repeats.
#include "MacroSheetData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// The row count is set together with the rows because the readers go by the count, not by the size
// of the vector; a sheet with rows but a count of 0 would read as empty.
MacroSheetData Sheet(std::vector<std::vector<wxString>> rows)
{
    MacroSheetData sheet;
    sheet.m_rows = std::move(rows);
    sheet.m_row_count = static_cast<int>(sheet.m_rows.size());
    return sheet;
}

TEST(MacroSheetData, ReadersOfTheCurrentRow)
{
    // On a sheet without rows the readers fall back to an empty text, white and an empty row.
    // Asking for a random row leaves the current row at 0 and makes no order.
    MacroSheetData sheet;
    EXPECT_EQ(sheet.GetColValueforCurrentRow(0), wxString());
    EXPECT_EQ(sheet.GetColorFromSheet(0), wxT("#FFFFFF"));
    EXPECT_TRUE(sheet.GetCurrentRow().empty());
    sheet.GetRandomRowWithoutDuplicates();
    EXPECT_EQ(sheet.m_current_row, 0);
    EXPECT_TRUE(sheet.m_random_order.empty());

    // The rows have different lengths, 3 and 2 cells, so a column has to be checked against the
    // current row and not against the sheet.
    sheet = Sheet({{wxT("a"), wxT(""), wxT("c")}, {wxT("blue"), wxT("not a colour")}});
    struct Case
    {
        int row;
        int column;
        const char* value;
        const char* colour;
    };
    // White stands in only for a cell that does not exist. A cell that exists is returned as it
    // is, even when it is empty or names no colour, so column 1 of row 0 gives "" and column 3
    // gives "#FFFFFF". Negative rows and columns count as not existing.
    const Case cases[] = {
        {0, 0, "a", "a"},
        {0, 1, "", ""},
        {0, 2, "c", "c"},
        {0, 3, "", "#FFFFFF"},
        {0, -1, "", "#FFFFFF"},
        {1, 0, "blue", "blue"},
        {1, 1, "not a colour", "not a colour"},
        {2, 0, "", "#FFFFFF"},
        {-1, 0, "", "#FFFFFF"},
    };
    for (const Case& c : cases) {
        sheet.m_current_row = c.row;
        EXPECT_EQ(sheet.GetColValueforCurrentRow(c.column), c.value) << c.row << "," << c.column;
        EXPECT_EQ(sheet.GetColorFromSheet(c.column), c.colour) << c.row << "," << c.column;
    }
    sheet.m_current_row = 0;
    EXPECT_EQ(sheet.GetCurrentRow(), (std::vector<wxString>{wxT("a"), wxT(""), wxT("c")}));
    sheet.m_current_row = 2;
    EXPECT_TRUE(sheet.GetCurrentRow().empty());
    // A row count below the rows held: the rows past it are not there.
    sheet.m_row_count = 1;
    sheet.m_current_row = 1;
    EXPECT_EQ(sheet.GetColValueforCurrentRow(0), wxString());
}

// The cells are, in order, the text, size, style, angle, text colour and background colour. Cells
// past the sixth are ignored, and a row with fewer than six sets none of the fields except the
// text, which it empties.
TEST(MacroSheetData, TextSettingsFromTheFirstSixCells)
{
    struct Case
    {
        const char* what;
        std::vector<wxString> row;
        const char* text;
        double point_size;
        int weight;
        int flags;
        double angle;
        const char* colour;
        const char* background;
    };
    // The fields the row leaves alone start as: size 9, normal, angle 7, "kept" colours.
    const Case cases[] = {
        {"the Part's row",
         {wxT("Hello"), wxT("24"), wxT("Bold Italic"), wxT("45"), wxT("red"), wxT("white")},
         "Hello",
         24,
         700,
         1,
         45,
         "red",
         "white"},
        {"italic alone, a size with a unit",
         {wxT("Hi"), wxT("12pt"), wxT("ITALIC"), wxT("-30.5"), wxT("#00FF00"), wxT("rgb(1, 2, 3)")},
         "Hi",
         12,
         400,
         1,
         -30.5,
         "#00FF00",
         "rgb(1, 2, 3)"},
        {"bold alone, no size, no angle",
         {wxT("x"), wxT("big"), wxT("bold"), wxT("steep"), wxT(""), wxT("")},
         "x",
         0,
         700,
         0,
         7,
         "",
         ""},
        {"normal, seven cells",
         {wxT("y"), wxT("8"), wxT("Normal"), wxT("0"), wxT("blue"), wxT("black"), wxT("extra")},
         "y",
         8,
         400,
         0,
         0,
         "blue",
         "black"},
        {"five cells", {wxT("z"), wxT("8"), wxT("Bold"), wxT("0"), wxT("blue")}, "", 9, 400, 0, 7, "kept", "kept"},
    };
    // The style words are found without regard to case and can be combined: "Bold Italic" gives
    // weight 700 and flag 1. The number cells differ in how they fail: a size of "big" gives 0,
    // while an angle of "steep" leaves the old 7. The size "12pt" is read as 12.
    for (const Case& c : cases) {
        MacroSheetData sheet = Sheet({c.row});
        TextDisplayInfo info;
        // Each field starts with a value that no full row in the cases contains, so a field left
        // alone can be told from one that was written.
        info.m_text = wxT("old");
        info.m_point_size = 9;
        info.m_angle = 7;
        info.m_text_colour = wxT("kept");
        info.m_background_colour = wxT("kept");
        // The face name and pixel width have no cell in the row and must keep their values in
        // every case.
        info.m_face_name = wxT("Face");
        info.m_pixel_width = 3;
        sheet.GetTextDisplayInfo(info);
        EXPECT_EQ(info.m_text, c.text) << c.what;
        EXPECT_EQ(info.m_point_size, c.point_size) << c.what;
        EXPECT_EQ(info.m_weight, c.weight) << c.what;
        EXPECT_EQ(info.m_flags, c.flags) << c.what;
        EXPECT_EQ(info.m_angle, c.angle) << c.what;
        EXPECT_EQ(info.m_text_colour, c.colour) << c.what;
        EXPECT_EQ(info.m_background_colour, c.background) << c.what;
        EXPECT_EQ(info.m_face_name, wxT("Face")) << c.what;
        EXPECT_EQ(info.m_pixel_width, 3) << c.what;
    }
}

// The minimal-standard generator and the standard library's uniform integers on it,
// written out: x' = 48271 x mod (2^31 - 1), and a draw from 0 to n by rejecting values
// past the largest multiple of n + 1 and dividing.
class ReferenceShuffle
{
public:
    // A state of 0 would stay 0 for ever, since each step only multiplies, so a seed that is a
    // multiple of the modulus becomes 1.
    explicit ReferenceShuffle(unsigned long value)
    {
        m_state = value % MODULUS;
        if (m_state == 0)
            m_state = 1;
    }
    uint64_t Next()
    {
        // The state is below 2^31 and the factor below 2^16, so the product stays under 2^47 and
        // cannot overflow 64 bits. The modulus is prime, so a state that is not 0 never becomes 0.
        m_state = (m_state * 48271) % MODULUS;
        return m_state;
    }
    // Gives a number from 0 to n, both included. With n = 9 the scaling is 2147483645 / 10 =
    // 214748364 and the limit is 2147483640, so the six values from 2147483640 to 2147483645 are
    // drawn again. Without that, some results would be more likely than others. n + 1 must not
    // exceed the range, or the scaling would be 0.
    uint64_t Draw(uint64_t n)
    {
        const uint64_t range = MODULUS - 1 - 1; // largest minus smallest output
        const uint64_t scaling = range / (n + 1);
        const uint64_t past = (n + 1) * scaling;
        uint64_t value = 0;
        // The outputs begin at 1, so 1 is taken off to make the values begin at 0. A rejected
        // value still advances the generator, which shifts all later draws.
        do
            value = Next() - 1;
        while (value >= past);
        return value / scaling;
    }
    std::vector<int> Order(int count)
    {
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        // Position i receives one of the entries from i to the end, so five rows take four draws:
        // from 0 to 4, 0 to 3, 0 to 2 and 0 to 1. Writing the test as i + 1 < size avoids size -
        // 1, which would wrap round for an empty order.
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            // The draw is made even when it turns out to be 0 and nothing is swapped; skipping it
            // would change every later position.
            const uint64_t j = Draw(order.size() - 1 - i);
            if (j != 0)
                std::swap(order[i], order[i + j]);
        }
        return order;
    }

private:
    static constexpr uint64_t MODULUS = 2147483647;
    uint64_t m_state;
};

TEST(MacroSheetData, TheShuffleFollowsTheMinimalStandardGenerator)
{
    // The generator as written out: its 10000th value from the seed 1.
    ReferenceShuffle reference(1);
    uint64_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = reference.Next();
    // This checks the reference itself against the known value for this generator before the
    // sheet's shuffle is compared with it.
    EXPECT_EQ(value, 399268537u);

    // The seeds surround the modulus: 2147483646 is the largest state, 2147483647 reduces to 0 and
    // then becomes 1, and 2147483648 reduces to 1.
    for (unsigned long seed : {0ul, 1ul, 2ul, 17ul, 2147483646ul, 2147483647ul, 2147483648ul, 1804289383ul}) {
        // Orders of 0 and 1 rows need no draw and must come back unchanged.
        for (int count : {0, 1, 2, 5, 10, 100}) {
            std::vector<int> order(static_cast<size_t>(count));
            std::iota(order.begin(), order.end(), 0);
            MacroSheetData::Shuffle(order, seed);
            EXPECT_EQ(order, ReferenceShuffle(seed).Order(count)) << seed << " " << count;
        }
    }
    // 2^31 - 1 seeds as 0 does, and 0 as 1 does.
    std::vector<int> a(10), b(10);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    MacroSheetData::Shuffle(a, 0);
    MacroSheetData::Shuffle(b, 2147483647ul);
    EXPECT_EQ(a, b);
}

TEST(MacroSheetData, RandomRowsVisitEveryRowOncePerPass)
{
    MacroSheetData sheet = Sheet(std::vector<std::vector<wxString>>(5, {wxT("x")}));
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<int> seen(5, 0);
        for (int i = 0; i < 5; ++i) {
            sheet.GetRandomRowWithoutDuplicates();
            // The bounds are asserted because the row is used as an index into the counts just
            // below.
            ASSERT_GE(sheet.m_current_row, 0);
            ASSERT_LT(sheet.m_current_row, 5);
            ++seen[static_cast<size_t>(sheet.m_current_row)];
        }
        EXPECT_EQ(seen, std::vector<int>(5, 1)) << pass;
        // After five calls the position is at the last index, 4, so the first call of the next
        // pass has to begin again at 0. The second and third passes check that step.
        EXPECT_EQ(sheet.m_random_position, 4) << pass;
    }
}

// An order already made is followed as it stands, and kept when rows are added.
TEST(MacroSheetData, AnOrderOnceMadeIsFollowedAndKept)
{
    MacroSheetData sheet = Sheet(std::vector<std::vector<wxString>>(3, {wxT("x")}));
    sheet.m_random_order = {2, 0, 1};
    // The position is moved on before the row is read, so -1 makes the next call use index 0,
    // which holds row 2.
    sheet.m_random_position = -1;
    std::vector<int> rows;
    for (int i = 0; i < 3; ++i) {
        sheet.GetRandomRowWithoutDuplicates();
        rows.push_back(sheet.m_current_row);
    }
    EXPECT_EQ(rows, (std::vector<int>{2, 0, 1}));
    sheet.m_rows.resize(6, {wxT("y")});
    sheet.m_row_count = 6;
    // This is the fourth call on an order of three, so it wraps to position 0. The order still
    // covers only rows 0 to 2, although the sheet now has six.
    sheet.GetRandomRowWithoutDuplicates();
    EXPECT_EQ(sheet.m_random_position, 0);
    std::vector<int> order = sheet.m_random_order;
    // A sorted copy is compared, so the check holds for any arrangement of the three rows.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

} // namespace
