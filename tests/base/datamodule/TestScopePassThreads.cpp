// A scope pass of many points is copied into the display channels and averaged on a few
// threads: every channel holds its own sweeps and their mean, as the test works them out.
#include "TimelineFixture.h"

#include <vector>

namespace {

using timeline::BlockSpec;
using timeline::TimelineTest;

constexpr int SWEEP_CHANNELS = 4;
constexpr int SWEEP_COUNT = 5;
constexpr int64_t SWEEP_SAMPLES = 100000;
constexpr double SWEEP_SPEED = 1000;

// Whole numbers below 2^24, so that the sums of the sweeps are exact in single precision
// and every channel's and sweep's values are told apart.
double SweepPointValue(int block, int channel, int64_t i, double)
{
    return 700000.0 * channel + 1000.0 * block + static_cast<double>(i % 50000);
}

class ScopePassThreads : public TimelineTest
{
protected:
    void BuildSweeps()
    {
        std::vector<BlockSpec> blocks;
        for (int b = 0; b < SWEEP_COUNT; ++b)
            blocks.push_back({SWEEP_SPEED, SWEEP_SAMPLES, 200.0 * b});
        Build(blocks, SWEEP_CHANNELS, SweepPointValue);
        module->GetAcquisitionSettings().m_acquisition_mode = 1;
    }
    void Pass(bool average, double in_sweep)
    {
        int sweep = 0;
        double time = SWEEP_SAMPLES / SWEEP_SPEED / 2;
        double sweep_start = 0;
        double display_start = 0;
        float speed = 0;
        module->UpdateScopeDisplayGraph(average, sweep, sweep_start, in_sweep, display_start, time, speed,
                                        std::vector<int>(SWEEP_COUNT, 1));
    }
};

TEST_F(ScopePassThreads, EveryChannelHoldsItsOwnSweepsAndTheirMean)
{
    BuildSweeps();
    const int64_t points = SWEEP_SAMPLES / 2;
    // A fresh pass, then one scrolled (nothing kept), then the average in place of the sweeps.
    struct Step
    {
        bool average;
        double in_sweep;
    };
    for (const Step step : {Step{false, 0.0}, Step{false, 12.5}, Step{true, 12.5}}) {
        SCOPED_TRACE(testing::Message() << "average " << step.average << " from " << step.in_sweep);
        Pass(step.average, step.in_sweep);
        const int64_t first = static_cast<int64_t>(step.in_sweep * SWEEP_SPEED);
        ASSERT_EQ(Displays().size(), static_cast<size_t>(SWEEP_CHANNELS));
        for (int c = 0; c < SWEEP_CHANNELS; ++c) {
            SCOPED_TRACE(c);
            const CDisplayChannel& channel = Displays()[static_cast<size_t>(c)];
            const std::deque<float>& shown = channel.GetDisplayData();
            const std::deque<float>& mean = step.average ? shown : channel.m_average_data;
            ASSERT_EQ(shown.size(), static_cast<size_t>(step.average ? points : points * SWEEP_COUNT));
            ASSERT_EQ(mean.size(), static_cast<size_t>(points));
            int wrong = 0;
            for (int64_t i = 0; i < points; ++i) {
                double sum = 0;
                for (int b = 0; b < SWEEP_COUNT; ++b) {
                    const float value = static_cast<float>(SweepPointValue(b, c, first + i, SWEEP_SPEED));
                    sum += value;
                    if (!step.average && shown[static_cast<size_t>(b * points + i)] != value)
                        ++wrong;
                }
                if (mean[static_cast<size_t>(i)] != static_cast<float>(sum) / static_cast<float>(SWEEP_COUNT))
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
