// The text-import settings: defaults and copies.
#include "CTextImportParameters.h"

#include <gtest/gtest.h>

namespace {

void ExpectDefaults(const CTextImportParameters& p)
{
    EXPECT_EQ(p.m_import_mode, 2);
    EXPECT_TRUE(p.m_file_name.empty());
    EXPECT_EQ(p.m_block_speed, 100.0f);
    EXPECT_EQ(p.m_num_import_channels, 1);
    EXPECT_EQ(p.m_first_channel, 0);
    EXPECT_EQ(p.m_start_row, 1);
    EXPECT_EQ(p.m_start_column, 1);
    EXPECT_TRUE(p.m_delimiters.empty());
    EXPECT_EQ(p.m_num_preview_lines, 0);
    EXPECT_TRUE(p.m_titles.empty());
    EXPECT_TRUE(p.m_units.empty());
    EXPECT_TRUE(p.m_needs_preset);
    EXPECT_EQ(p.m_file_speed, 100.0f);
    EXPECT_EQ(p.m_decimal_char, L'.');
    EXPECT_EQ(p.m_discontinuous, 0);
}

TEST(TextImportParameters, ResetRestoresTheDefaultsAndCopiesAreIndependent)
{
    CTextImportParameters p;
    ExpectDefaults(p);
    p.m_import_mode = 3;
    p.m_file_name = "/data/run.txt";
    p.m_titles = {"ECG", "BP"};
    p.m_units = {"mV", "mmHg"};
    p.m_needs_preset = false;
    p.m_decimal_char = L',';
    CTextImportParameters copy(p);
    p.m_titles[0] = "changed";
    EXPECT_EQ(copy.m_titles[0], "ECG");
    EXPECT_EQ(copy.m_units[1], "mmHg");
    EXPECT_FALSE(copy.m_needs_preset);
    EXPECT_EQ(copy.m_decimal_char, L',');
    copy = copy;
    EXPECT_EQ(copy.m_file_name, "/data/run.txt");
    copy.Reset();
    ExpectDefaults(copy);
}

} // namespace
