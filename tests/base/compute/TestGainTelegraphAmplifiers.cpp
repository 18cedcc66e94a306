// The amplifier lists a user picks from and the evaluator's telegraph tables stay in step:
// every listed amplifier is rescaled, and a position one past a list is not.
#include "CGainTelegraphAmplifiers.h"
#include "CZvoOnlineGainTelegraph.h"

#include <gtest/gtest.h>

TEST(GainTelegraphAmplifiers, EveryListedAmplifierHasATableAndOnePastEachEndHasNone)
{
    const size_t expected_counts[CGainTelegraphAmplifiers::NUM_MAKERS] = {9, 16, 1};
    for (int maker = 0; maker < CGainTelegraphAmplifiers::NUM_MAKERS; ++maker) {
        size_t count = 0;
        const char* const* names = CGainTelegraphAmplifiers::Models(maker, count);
        ASSERT_EQ(count, expected_counts[maker]) << maker;
        for (size_t model = 0; model < count; ++model) {
            EXPECT_NE(names[model], nullptr);
            EXPECT_GT(CZvoOnlineGainTelegraph::TableFor(maker, static_cast<double>(model)).count, 0)
                << maker << "/" << model;
        }
        EXPECT_EQ(CZvoOnlineGainTelegraph::TableFor(maker, static_cast<double>(count)).count, 0) << maker;
        EXPECT_EQ(CZvoOnlineGainTelegraph::TableFor(maker, -1.0).count, 0) << maker;
    }
    // A maker outside the three shows the Misc list, but has no table.
    size_t count = 0;
    EXPECT_EQ(CGainTelegraphAmplifiers::Models(7, count), CGainTelegraphAmplifiers::GT_Misc_Amps);
    EXPECT_EQ(CZvoOnlineGainTelegraph::TableFor(7, 0.0).count, 0);
}
