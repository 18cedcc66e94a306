// The percent thresholds of a recording follow a display range that the GUI changes while
// the frames run.
#include "CChannelUnitsSettings.h"
#include "CZvoOnlinePeriodicFn.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// frames of a square wave from 0 to 10: 50 frames low, 50 high.
std::vector<float> Square(size_t frames)
{
    std::vector<float> values(frames);
    for (size_t i = 0; i < frames; ++i)
        values[i] = (i / 50) % 2 ? 10.0f : 0.0f;
    return values;
}

} // namespace

TEST(PeriodicEvaluatorsThreads, DisplayRangeChangesWhileFramesRun)
{
    const size_t frames = 100000;
    zvotest::ComputeBench bench(1000);
    bench.AddSource(0, Square(frames));
    CChannelUnitsSettings& timing = *bench.Units(0);
    timing.m_display_min = 0;
    timing.m_display_max = 10;
    // Rate and duty cycle at a level of 50 % with 20 % hysteresis: 6 and 4 over 0 to 10,
    // 4.8 and 3.2 over 0 to 8; the square wave crosses both.
    for (int subtype : {0, 15}) {
        CCompChannelSettings d = zvotest::ComputedDefinition(1, subtype, 0, 0);
        d.m_parameters[3] = 50;
        d.m_parameters[4] = 20;
        bench.AddComputed(d);
    }
    ASSERT_EQ(bench.SetupOnline(), 0);

    // The recording worker runs the frames while the GUI rescales the timing channel.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        bench.RunFrames(0, frames);
        done.store(true);
    });
    long changes = 0;
    while (!done.load()) {
        timing.m_display_max = changes % 2 ? 10.0 : 8.0;
        ++changes;
    }
    worker.join();
    timing.m_display_max = 10;
    const std::vector<float> rate = bench.Stored(0);
    const std::vector<float> duty = bench.Stored(1);
    ASSERT_EQ(rate.size(), frames);
    for (size_t i = 150; i < frames; ++i) {
        ASSERT_EQ(rate[i], 600.0f) << i;
        ASSERT_EQ(duty[i], 50.0f) << i;
    }

    // A range the square wave does not reach holds the values; the thresholds move with the
    // first frame after the change.
    timing.m_display_max = 20;
    const auto* fn = dynamic_cast<const CZvoOnlinePeriodicFn*>(bench.Channel(0).GetOnlineFunction());
    ASSERT_NE(fn, nullptr);
    std::thread next([&] { bench.RunFrames(frames - 1, frames); });
    next.join();
    EXPECT_DOUBLE_EQ(fn->GetUpperThreshold(), 12);
    EXPECT_DOUBLE_EQ(fn->GetLowerThreshold(), 8);
    bench.EndOnline();
}
