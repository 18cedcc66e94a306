// The values that marks carry into the blood-pressure rows.
#include "BPMarkValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BPMarkValues, ANumberAfterItsKeyUpToItsUnit)
{
    struct Case
    {
        const char* text;
        const char* key;
        const char* end;
        bool found;
        double value;
    };
    // A key without a readable number still counts as found and gives 0. A missing unit lets the
    // number run to the end of the text, and of two equal keys the first is read. Temp1= does not
    // match the key Temp.=, as the point is taken literally.
    const Case cases[] = {
        {"Baro.P.=745mmHg", "Baro.P.=", "mmHg", true, 745.0},
        {"Baro.P.= 745 mmHg", "Baro.P.=", "mmHg", true, 745.0},
        {"Baro.P.=745", "Baro.P.=", "mmHg", true, 745.0},
        {"Baro.P.=   745", "Baro.P.=", "mmHg", true, 745.0},
        {"note; Temp.=36.5degC: more", "Temp.=", "degC:", true, 36.5},
        {"Baro.P.=mmHg", "Baro.P.=", "mmHg", true, 0.0},
        {"Baro.P.=high mmHg", "Baro.P.=", "mmHg", true, 0.0},
        {"Baro.P.=-3.25e1mmHg", "Baro.P.=", "mmHg", true, -32.5},
        {"Baro.P.=1mmHg Baro.P.=2mmHg", "Baro.P.=", "mmHg", true, 1.0},
        {"Temp1=37degC", "Temp.=", "degC:", false, 99.0},
        {"", "Act1=", "#", false, 99.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The preset 99 must survive when the key is absent, so callers keep what they had.
        double value = 99.0;
        EXPECT_EQ(ReadMarkValue(c.text, c.key, c.end, value), c.found);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(BPMarkValues, TheKeysInReadingOrderWithTheirColumns)
{
    const std::vector<BPMarkKey> keys = BPMarkKeys();
    // Two general keys and twelve pairs make 26. The test stops here on another count, because the
    // loop below reads up to index 25.
    ASSERT_EQ(keys.size(), 26u);
    EXPECT_EQ(keys[0].key, "Baro.P.=");
    EXPECT_EQ(keys[0].end, "mmHg");
    EXPECT_EQ(keys[0].column, 112u);
    EXPECT_EQ(keys[1].key, "Temp.=");
    EXPECT_EQ(keys[1].column, 113u);
    // The pairs alternate, activity first. For n = 12 they are entries 24 and 25, with columns 136
    // and 124. Temp1= shares column 113 with Temp.=.
    for (size_t n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const BPMarkKey& act = keys[2 * n];
        const BPMarkKey& temp = keys[2 * n + 1];
        EXPECT_EQ(act.key, wxString::Format("Act%d=", int(n)));
        EXPECT_EQ(act.end, "#");
        EXPECT_EQ(act.column, 124 + n);
        EXPECT_EQ(temp.key, wxString::Format("Temp%d=", int(n)));
        EXPECT_EQ(temp.end, "degC");
        EXPECT_EQ(temp.column, 112 + n);
    }
}

TEST(BPMarkValues, EachKeyFoundWritesItsColumnAndALaterKeyWinsItsColumn)
{
    struct Case
    {
        const char* text;
        std::vector<std::pair<size_t, double>> written;
    };
    // Which key wins column 113 depends on the order of the keys, not of the text: Temp1= comes
    // later in the list, so 37.25 stays in both orders.
    const Case cases[] = {
        {"Baro.P.=750mmHg", {{112, 750.0}}},
        {"Temp.=36.5degC:", {{113, 36.5}}},
        {"Temp.=36.5degC: Temp1=37.25degC", {{113, 37.25}}},
        {"Temp1=37.25degC Temp.=36.5degC:", {{113, 37.25}}},
        {"Act3=5# Temp12=20degC; Act12=7#", {{127, 5.0}, {124, 20.0}, {136, 7.0}}},
        {"Temp10=55degC", {{122, 55.0}}},
        {"Temp1=degC", {{113, 0.0}}},
        {"nothing to read", {}},
        {"", {}},
    };
    const std::vector<BPMarkKey> keys = BPMarkKeys();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case writes -7, so comparing the whole row also shows that no other column was
        // touched.
        std::vector<double> row(148, -7.0);
        ApplyBPMarkValues(c.text, keys, row);
        std::vector<double> expected(148, -7.0);
        for (const auto& [column, value] : c.written)
            expected[column] = value;
        EXPECT_EQ(row, expected);
    }
}

TEST(BPMarkValues, AShortRowKeepsWhatItHas)
{
    // With 120 columns only column 112 exists. The values for columns 125 and 124 are dropped and
    // the row does not grow.
    std::vector<double> row(120, 1.0);
    ApplyBPMarkValues("Baro.P.=745mmHg Act1=3# Temp12=20degC", BPMarkKeys(), row);
    std::vector<double> expected(120, 1.0);
    expected[112] = 745.0;
    EXPECT_EQ(row, expected);
}

} // namespace
