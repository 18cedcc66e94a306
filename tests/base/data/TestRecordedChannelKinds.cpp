/*
 * Pins the category number a recorded channel reports and what survives when one is copied. A
 * table of factories first builds channels of three classes and reads them through the base class
 * pointer. A second test then calibrates and fills a channel and compares its copies with it.
 */
#include "CChannelUnitsSettings.h"
#include "CDacDataChannel.h"
#include "CDataChannel.h"
#include "CDinDataChannel.h"

#include <functional>
#include <memory>

namespace {

TEST(RecordedChannelKinds, KindFollowsTheClassNotTheIndex)
{
    // For the two derived classes the index has no say: a digital input at 5 is still 2 and a
    // stimulator at 100 still 1. A plain channel goes by its index, 0 at 5 but 2 at 97.
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<CDataChannel>()> make;
        int index;
        int kind;
    } cases[] = {
        {"digital input, default", [] { return std::make_unique<CDinDataChannel>(); }, -1, 2},
        {"digital input at 5", [] { return std::make_unique<CDinDataChannel>(5); }, 5, 2},
        {"digital input at 97", [] { return std::make_unique<CDinDataChannel>(97); }, 97, 2},
        {"stimulator, default", [] { return std::make_unique<CDacDataChannel>(); }, -1, 1},
        {"stimulator at 100", [] { return std::make_unique<CDacDataChannel>(100); }, 100, 1},
        {"stimulator at 3", [] { return std::make_unique<CDacDataChannel>(3); }, 3, 1},
        {"plain at 5", [] { return std::make_unique<CDataChannel>(5); }, 5, 0},
        {"plain at 97", [] { return std::make_unique<CDataChannel>(97); }, 97, 2},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CDataChannel> channel = c.make();
        EXPECT_EQ(channel->GetChannelIndex(), c.index) << c.name;
        EXPECT_EQ(channel->GetChannelCategory(), c.kind) << c.name;
        EXPECT_EQ(channel->GetNumPointsInChannel(), 0u) << c.name;
        EXPECT_EQ(channel->GetSlope(), 1.0) << c.name;
    }
}

TEST(RecordedChannelKinds, CopiesKeepKindSamplesAndCalibration)
{
    CDacDataChannel source(2);
    CChannelUnitsSettings units;
    units.m_slope = 2.0;
    units.m_offset = -1.0;
    // The calibration call also renumbers the channel: it was built with 2 and the copies below
    // must report 67.
    ASSERT_EQ(source.SetCalibrationFunction(units, 67), 0);
    for (double raw : {1.0, 2.5, -3.0})
        source.AppendToOfflineDisplayData(raw);

    CDacDataChannel copy(source);
    // Starts with another index, so finding 67 later shows that the assignment replaced it.
    CDacDataChannel assigned(7);
    assigned = source;
    for (const CDacDataChannel* channel : {&copy, &assigned}) {
        EXPECT_EQ(channel->GetChannelCategory(), 1);
        EXPECT_EQ(channel->GetChannelIndex(), 67);
        EXPECT_EQ(channel->GetSlope(), 2.0);
        EXPECT_EQ(channel->GetOffset(), -1.0);
        // Stops the test here on a wrong count, since the reads below need samples 1 and 2 to
        // exist.
        ASSERT_EQ(channel->GetNumPointsInChannel(), 3u);
        // Slope 2 and offset -1 turn raw 2.5 into 2 * 2.5 - 1 = 4, and raw -3 into -7.
        EXPECT_EQ(channel->GetData(1), 4.0f);
        EXPECT_EQ(channel->GetData(2), -7.0f);
    }

    CDinDataChannel din(100);
    din.AppendToOfflineDisplayData(1.0);
    CDinDataChannel target;
    target.assign(din);
    EXPECT_EQ(target.GetChannelCategory(), 2);
    EXPECT_EQ(target.GetChannelIndex(), 100);
    EXPECT_EQ(target.GetNumPointsInChannel(), 1u);
    // A second name for the same object, so the assignment reads from what it overwrites; the one
    // sample must outlive it.
    CDinDataChannel& same = target;
    target = same;
    EXPECT_EQ(target.GetNumPointsInChannel(), 1u);
}

} // namespace
