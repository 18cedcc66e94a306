// The filter and range choices of each mode type, and the range table that follows the DC
// choice of the 648 recorder's bio-amplifier inputs.
#include "CInputModeTables.h"
#include "Zvo560Filters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The table is a start and a count; as a vector, a comparison covers length and order as well as
// values, and a count of 0 gives an empty vector.
template <class T> std::vector<T> Entries(const CInputModeChoices<T>& table)
{
    return std::vector<T>(table.values, table.values + table.count);
}

// Labels are read through the tables object because the same corner can read differently: 0 is DC
// for type 2 but 0 for type 6, and CornerLabel alone gives 0.
std::vector<wxString> HighPassLabels(const CInputModeTables& tables)
{
    std::vector<wxString> labels;
    for (int k = 0; k < tables.high_pass.count; ++k)
        labels.push_back(tables.HighPassLabel(k));
    return labels;
}

const std::vector<int> COMMON_LOW_PASS = {10,   20,   30,   40,   50,   60,   70,   80,   90,    100,
                                          150,  200,  300,  400,  500,  600,  700,  800,  900,   1000,
                                          2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000};

// The list comes in by value, so the insert leaves COMMON_LOW_PASS as it is for the other cases.
std::vector<int> WithFiveHz(std::vector<int> values)
{
    values.insert(values.begin(), 5);
    return values;
}

} // namespace

// Each row lists mode type, number of fixed modes, high-pass labels, the same corners in
// thousandths of a hertz, low-pass choices, ranges and units. Labels and corners go by position,
// so 30 pairs with 0.03.
TEST(InputModeTables, EachModeTypeOffersItsOwnChoices)
{
    const struct
    {
        int mode_type;
        int fixed;
        std::vector<wxString> high_pass_labels;
        std::vector<int> high_pass;
        std::vector<int> low_pass;
        std::vector<float> ranges;
        const char* units;
    } cases[] = {
        {2,
         4,
         {"DC", "0.03", "0.3", "3"},
         {0, 30, 300, 3000},
         COMMON_LOW_PASS,
         {1000, 250, 125, 50, 25, 12.5f, 5, 2.5f},
         "mV"},
        {3,
         5,
         {"0.05", "0.5", "5", "30", "100"},
         {50, 500, 5000, 30000, 100000},
         WithFiveHz(COMMON_LOW_PASS),
         {250, 125, 50, 25, 12.5f, 5, 2.5f},
         "mV"},
        {5,
         3,
         {"0.5", "5", "10", "100"},
         {500, 5000, 10000, 100000},
         {5, 25, 150, 2000, 10000},
         {100, 200, 500, 1000},
         ""},
        {6, 0, {"0"}, {0}, {5, 25, 150, 2000, 10000}, {1, 2, 5, 10}, "Volts"},
        {7,
         1,
         {"0.05", "0.5", "5", "30", "100"},
         {50, 500, 5000, 30000, 100000},
         {2000},
         {50000, 25000, 10000, 5000, 2500, 1000, 500},
         "uV"},
        // Every other type, the unknown ones included, has the bio-amplifier tables.
        {0,
         4,
         {"DC", "0.03", "0.3", "3"},
         {0, 30, 300, 3000},
         COMMON_LOW_PASS,
         {1000, 250, 125, 50, 25, 12.5f, 5, 2.5f},
         "mV"},
        {99,
         4,
         {"DC", "0.03", "0.3", "3"},
         {0, 30, 300, 3000},
         COMMON_LOW_PASS,
         {1000, 250, 125, 50, 25, 12.5f, 5, 2.5f},
         "mV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode_type);
        const CInputModeTables tables = CInputModeTables::ForModeType(c.mode_type);
        EXPECT_EQ(tables.num_fixed, c.fixed);
        EXPECT_EQ(HighPassLabels(tables), c.high_pass_labels);
        EXPECT_EQ(Entries(tables.high_pass), c.high_pass);
        EXPECT_EQ(Entries(tables.low_pass), c.low_pass);
        EXPECT_EQ(Entries(tables.range), c.ranges);
        EXPECT_EQ(tables.Units(), c.units);
        // Only the 648 recorder's inputs switch to a DC table.
        const std::vector<float> dc_ranges = {1000, 500, 200, 100, 50, 20, 10};
        // The position is an index into the high-pass choices; -1 lies outside them and gets the
        // normal ranges. Types 0 and 99 also have DC at position 0 yet keep their normal ranges,
        // so the switch depends on the mode type and not on the label.
        for (int position : {-1, 0, 1}) {
            const bool dc = c.mode_type == 2 && position == 0;
            EXPECT_EQ(Entries(tables.RangesFor(position)), dc ? dc_ranges : c.ranges) << position;
        }
    }
}

// The generic manager: the bio-amplifier choices, no fixed modes.
TEST(InputModeTables, GenericTablesHaveNoFixedModes)
{
    const CInputModeTables tables = CInputModeTables::Generic();
    // The lists match those of type 0; what differs is the fixed count, 0 in place of 4.
    EXPECT_EQ(tables.num_fixed, 0);
    EXPECT_EQ(HighPassLabels(tables), (std::vector<wxString>{"DC", "0.03", "0.3", "3"}));
    EXPECT_EQ(Entries(tables.low_pass), COMMON_LOW_PASS);
    EXPECT_EQ(Entries(tables.range), (std::vector<float>{1000, 250, 125, 50, 25, 12.5f, 5, 2.5f}));
    EXPECT_EQ(tables.range_dc.count, 0);
}

// The model-17 driver records each gain at the full scale the manager offers for it.
TEST(InputModeTables, ModelSeventeenRangesAreTheDriversFullScales)
{
    const CInputModeTables tables = CInputModeTables::ForModeType(3);
    for (int gain = 0; gain < tables.range.count; ++gain)
        EXPECT_EQ(zvo560::FullScaleOf(zvo560::input_range_values, gain), tables.range[gain]) << gain;
    // An index outside the seven entries falls back to the first range, 250: -1 lies before the
    // table and 7 is one past its last index, 6.
    EXPECT_EQ(zvo560::FullScaleOf(zvo560::input_range_values, -1), 250.0f);
    EXPECT_EQ(zvo560::FullScaleOf(zvo560::input_range_values, 7), 250.0f);
    EXPECT_EQ(zvo560::FullScaleOf(zvo560::input_range_Z_values, 6), 500.0f);
}

// The label is the value divided by 1000 without trailing zeros, so 2000 gives 2. It has no
// special case: 0 stays 0 and does not turn into DC, and a negative value keeps its sign.
TEST(InputModeTables, CornerLabelsAreHertz)
{
    EXPECT_EQ(CInputModeTables::CornerLabel(30), "0.03");
    EXPECT_EQ(CInputModeTables::CornerLabel(2000), "2");
    EXPECT_EQ(CInputModeTables::CornerLabel(0), "0");
    EXPECT_EQ(CInputModeTables::CornerLabel(-1), "-0.001");
}
