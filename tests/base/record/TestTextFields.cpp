#include "CTextFields.h"

#include <cstdint>

TEST(TextFields, FieldsKeepTheirValueWithoutDigitsAndClampToTheirWidth)
{
    int i = 9;
    EXPECT_FALSE(CTextFields::ReadInteger("none", i));
    EXPECT_EQ(i, 9);
    EXPECT_TRUE(CTextFields::ReadInteger("3000000000", i));
    EXPECT_EQ(i, INT32_MAX);
    EXPECT_TRUE(CTextFields::ReadInteger("-3000000000", i));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_TRUE(CTextFields::ReadInteger(" 12abc", i));
    EXPECT_EQ(i, 12);
    int64_t wide = 0;
    EXPECT_TRUE(CTextFields::ReadInteger("3000000000", wide));
    EXPECT_EQ(wide, 3000000000LL);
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
