#include "CChannelUnitsSettings.h"
#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZvoOnlineCalcData, NewRecord)
{
    const CZvoOnlineCalcData r;
    EXPECT_TRUE(r.m_channels.empty());
    EXPECT_TRUE(r.m_params.empty());
    EXPECT_TRUE(r.m_values.empty());
    EXPECT_TRUE(r.m_widths.empty());
    EXPECT_TRUE(r.m_values_used.empty());
    EXPECT_EQ(r.m_units1, nullptr);
    EXPECT_EQ(r.m_units2, nullptr);
    EXPECT_EQ(r.m_sampling_rate, 200.0);
    EXPECT_EQ(r.m_type, 0);
    EXPECT_EQ(r.m_export_mode, 0);
    EXPECT_EQ(r.m_enabled, 0);
    EXPECT_EQ(r.m_average, 1);
    EXPECT_TRUE(r.m_export_file.empty());
}

TEST(ZvoOnlineCalcData, ResetKeepsWidthsShownOutputsSecondUnitsAndEnabled)
{
    CChannelUnitsSettings pressure, co2;
    CZvoOnlineCalcData r;
    r.m_channels = {1, 2};
    r.m_params = {1, 80, 20};
    r.m_values = {3, 4};
    r.m_widths = {40, 60};
    r.m_values_used = {1, 0};
    r.m_units1 = &pressure;
    r.m_units2 = &co2;
    r.m_sampling_rate = 1000;
    r.m_type = 7;
    r.m_export_mode = 2;
    r.m_enabled = 2;
    r.m_average = -3;
    r.m_export_file = "bp.csv";
    r.Reset();
    EXPECT_TRUE(r.m_channels.empty());
    EXPECT_TRUE(r.m_params.empty());
    EXPECT_TRUE(r.m_values.empty());
    EXPECT_EQ(r.m_units1, nullptr);
    EXPECT_EQ(r.m_sampling_rate, 200.0);
    EXPECT_EQ(r.m_type, 0);
    EXPECT_EQ(r.m_export_mode, 0);
    EXPECT_EQ(r.m_average, 1);
    EXPECT_TRUE(r.m_export_file.empty());
    EXPECT_EQ(r.m_widths, (std::vector<int32_t>{40, 60}));
    EXPECT_EQ(r.m_values_used, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(r.m_units2, &co2);
    EXPECT_EQ(r.m_enabled, 2);
}

TEST(ZvoOnlineCalcData, PresetDataSizesTheOutputs)
{
    struct Case
    {
        size_t widths_before;
        int n;
    };
    const Case cases[] = {{20, 17}, {5, 17}, {0, 20}, {3, 0}, {3, -4}};
    for (const Case& c : cases) {
        CZvoOnlineCalcData r;
        for (size_t i = 0; i < c.widths_before; ++i)
            r.m_widths.push_back(static_cast<int32_t>(i + 1));
        r.m_values = {9, 9, 9};
        r.m_values_used = {5, 3};
        r.PresetData(c.n);
        const size_t n = c.n > 0 ? static_cast<size_t>(c.n) : 0;
        EXPECT_EQ(r.m_values, std::vector<double>(n, 0.0));
        ASSERT_EQ(r.m_widths.size(), n);
        ASSERT_EQ(r.m_values_used.size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(r.m_widths[i], i < c.widths_before ? static_cast<int32_t>(i + 1) : 50);
            EXPECT_EQ(r.m_values_used[i], static_cast<int32_t>(i));
        }
    }
}

TEST(ZvoOnlineCalcData, CopiesShareUnitsRecordsAndOwnTheirLists)
{
    CChannelUnitsSettings pressure;
    CZvoOnlineCalcData r;
    r.m_channels = {4};
    r.m_units1 = &pressure;
    r.m_export_file = "a.csv";
    CZvoOnlineCalcData copy(r);
    r.m_channels.push_back(5);
    r.m_export_file = "b.csv";
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{4}));
    EXPECT_EQ(copy.m_units1, &pressure);
    EXPECT_EQ(copy.m_export_file, "a.csv");
    copy = copy;
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{4}));
}

} // namespace
