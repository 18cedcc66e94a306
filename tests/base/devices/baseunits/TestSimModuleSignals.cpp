// Which module channel each word of a simulated host's stream is: known only when the
// stream holds every channel of the host and the modules in its ports; and what the ZV-TA's
// flow head reads.
#include "SimModuleSignals.h"

#include "CModuleHostDevice.h"
#include "CSpirometerVolumeRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SimModuleSignals, WordsAreKnownOnlyWhenEveryChannelIsStreamed)
{
    using Channels = std::vector<std::pair<uint8_t, int>>;
    const struct
    {
        const char* what;
        std::vector<uint8_t> letters;
        int words;
        Channels channels;
    } cases[] = {
        {"the gas analyser's pulse oximeter, both inputs", {'h', 0}, 2, {{'h', 0}, {'h', 1}}},
        {"only one of its inputs", {'h', 0}, 1, {}},
        {"a ZV-RA's modules, every input",
         {'d', 'i'},
         10,
         {{'d', 0}, {'d', 1}, {'d', 2}, {'d', 3}, {'i', 0}, {'i', 1}, {'i', 2}, {'i', 3}, {'i', 4}, {'i', 5}}},
        {"a ZV-RA with its gas module off", {'d', 'i'}, 4, {}},
        {"an unknown module", {'d', 'z'}, 4, {}},
        {"no modules", {}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimModuleSignals::WordChannels(c.letters, c.words), c.channels) << c.what;

    // A ZV-TA's own flow head comes first.
    const uint8_t A = SimModuleSignals::FLOW_HEAD;
    Channels with_flow_head{{A, 0}};
    with_flow_head.insert(with_flow_head.end(), cases[2].channels.begin(), cases[2].channels.end());
    EXPECT_EQ(SimModuleSignals::WordChannels({'d', 'i'}, 11, true), with_flow_head);
    EXPECT_EQ(SimModuleSignals::WordChannels({'d', 'i'}, 10, true), Channels{}) << "the flow head off";
    EXPECT_EQ(SimModuleSignals::WordChannels({}, 1, true), (Channels{{A, 0}}));
}

// The flow head's words, read as the ZV-TA driver's input A1 reads them and through the
// ZV-TA spirometer's curve: no flow while the gas module inhales room air, then one litre
// out over the expiration, and the flow the curve reads is the expired flow.
TEST(SimModuleSignals, TheFlowHeadCarriesTheTidalVolumeOfEachBreath)
{
    const double fs = 1000;
    const double volts_per_count =
        CModuleHostDevice::FLOW_HEAD_FULL_SCALE_VOLTS / (65536 - CModuleHostDevice::FLOW_HEAD_ZERO_WORD);
    EXPECT_DOUBLE_EQ(volts_per_count, SimModuleSignals::FLOW_HEAD_VOLTS_PER_COUNT);
    for (int breath = 0; breath < 3; ++breath) {
        SCOPED_TRACE(breath);
        double litres = 0;
        double exact = 0;
        for (int k = 0; k < static_cast<int>(SimModuleSignals::BREATH_SECONDS * fs); ++k) {
            const double t = breath * SimModuleSignals::BREATH_SECONDS + k / fs;
            uint16_t word = 0;
            ASSERT_TRUE(SimModuleSignals::Word(SimModuleSignals::FLOW_HEAD, 0, t, word));
            const double volts = (word - CModuleHostDevice::FLOW_HEAD_ZERO_WORD) * volts_per_count;
            const double flow = CSpirometerVolumeRules::ZV_TA_CURVE(volts);
            const double expired = SimModuleSignals::ExpiredFlow(t);
            ASSERT_NEAR(CSpirometerVolumeRules::ZV_TA_CURVE(SimModuleSignals::FlowHeadVolts(t)), expired, 1e-9) << t;
            // Half a count of the signal.
            ASSERT_NEAR(flow, expired, 2.2 * volts_per_count) << t;
            if (SimModuleSignals::CO2Percent(t) == SimModuleSignals::ROOM_CO2)
                ASSERT_EQ(word, CModuleHostDevice::FLOW_HEAD_ZERO_WORD) << t;
            litres += flow / fs;
            exact += expired / fs;
        }
        EXPECT_NEAR(exact, SimModuleSignals::TIDAL_VOLUME, 1e-6);
        EXPECT_NEAR(litres, SimModuleSignals::TIDAL_VOLUME, 1e-3);
    }
    uint16_t word = 0;
    EXPECT_FALSE(SimModuleSignals::Word(SimModuleSignals::FLOW_HEAD, 1, 0, word));
}

} // namespace
