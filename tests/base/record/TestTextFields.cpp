#include "CTextFields.h"

#include <cstdint>

namespace {

struct IntegerCase
{
    const char* text;
    bool found;
    int64_t value;
};

const IntegerCase INTEGER_CASES[] = {
    {"12", true, 12},
    {"  -5", true, -5},
    {"+7x", true, 7},
    {"12abc", true, 12},
    {"3000000000", true, 3000000000LL},
    {"99999999999999999999", true, INT64_MAX},
    {"-99999999999999999999", true, INT64_MIN},
    {"-9223372036854775808", true, INT64_MIN},
    {"abc", false, 0},
    {"", false, 0},
    {"-", false, 0},
    {" - 5", false, 0},
    {"1.5", true, 1},
};

} // namespace

TEST(TextFields, LeadingIntegerTable)
{
    for (const IntegerCase& c : INTEGER_CASES) {
        int64_t value = 42;
        EXPECT_EQ(CTextFields::LeadingInteger(c.text, value), c.found) << c.text;
        EXPECT_EQ(value, c.found ? c.value : 42) << c.text;
    }
}

TEST(TextFields, FieldsKeepTheirValueWithoutDigitsAndClampToTheirWidth)
{
    int i = 9;
    EXPECT_FALSE(CTextFields::ReadInteger("none", i));
    EXPECT_EQ(i, 9);
    EXPECT_TRUE(CTextFields::ReadInteger("3000000000", i));
    EXPECT_EQ(i, INT32_MAX);
    unsigned int u = 1;
    EXPECT_TRUE(CTextFields::ReadInteger("-4", u));
    EXPECT_EQ(u, 0u);
    EXPECT_TRUE(CTextFields::ReadInteger("4294967295", u));
    EXPECT_EQ(u, 4294967295u);
    double d = 2.5;
    EXPECT_FALSE(CTextFields::ReadDecimal("", d));
    EXPECT_FALSE(CTextFields::ReadDecimal("abc", d));
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(CTextFields::ReadDecimal(" 7.25 ", d));
    EXPECT_EQ(d, 7.25);
    float f = 1;
    EXPECT_TRUE(CTextFields::ReadDecimal("4.343", f));
    EXPECT_EQ(f, 4.343f);
    EXPECT_EQ(CTextFields::Blanked(wxT("a\tb\nc\rd"), wxT("\t\r\n")), "a b c d");
}
