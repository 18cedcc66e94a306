// The online calculator base and the calculators built on it.
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineGenericCalcFn.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlineOSBCalc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(OnlineCalculators, RowsComeByCyclesOrByTimeFromTheAveragingSetting)
{
    const struct
    {
        int average;
        double rate;
        bool by_cycles;
        int cycles_per_row;
        int samples_per_row;
    } cases[] = {
        {1, 200, true, 1, -1},
        {5, 200, true, 5, -1},
        {0, 200, false, -1, 0}, // neither cycle nor time rows
        {-2, 200, false, -1, 400},
        {-3, 333.3, false, -1, 999}, // truncated toward zero
        {-2000000000, 1e6, false, -1, 0},
    };
    for (const auto& c : cases) {
        CZvoOnlineCalcData record;
        record.m_average = c.average;
        record.m_sampling_rate = c.rate;
        CZvoOnlineGenericCalcFn calculator(&record);
        EXPECT_EQ(calculator.m_data, &record);
        EXPECT_EQ(calculator.m_by_cycles, c.by_cycles) << c.average;
        EXPECT_EQ(calculator.m_cycles_per_row, c.cycles_per_row) << c.average;
        EXPECT_EQ(calculator.m_samples_per_row, c.samples_per_row) << c.average;
        EXPECT_TRUE(calculator.m_sums.empty());
        EXPECT_EQ(calculator.m_cycles_in_sum, 0);
        EXPECT_EQ(calculator.m_samples_since_row, 0);
    }
}

// The generic calculator, and calculators made from a record without the channels and
// settings of their set-up, stay inert: no cycle completes and the record keeps its values.
TEST(OnlineCalculators, CalculatorsWithoutTheirSetUpKeepTheirRecordAndCompleteNoCycle)
{
    using Make = std::function<std::unique_ptr<CZvoOnlineGenericCalcFn>(CZvoOnlineCalcData*)>;
    const Make makers[] = {
        [](CZvoOnlineCalcData* r) { return std::make_unique<CZvoOnlineGenericCalcFn>(r); },
        [](CZvoOnlineCalcData* r) { return std::make_unique<CZvoOnlineMixingChamberCalc>(r); },
        [](CZvoOnlineCalcData* r) { return std::make_unique<CZvoOnlineOSBCalc>(r); },
    };
    float frame[256] = {};
    for (int i = 0; i < 256; ++i)
        frame[i] = static_cast<float>(i % 7) * 10.0f;
    for (const Make& make : makers) {
        CZvoOnlineCalcData record;
        record.PresetData(20);
        record.m_values[3] = 1.5;
        const std::vector<double> before = record.m_values;
        std::unique_ptr<CZvoOnlineGenericCalcFn> calculator = make(&record);
        EXPECT_EQ(calculator->m_data, &record);
        for (int t = 0; t < 1000; ++t)
            EXPECT_FALSE(calculator->Eval(frame));
        EXPECT_EQ(record.m_values, before);
    }
}
