// Which module channel each word of a simulated host's stream is: known only when the
// stream holds every channel of the modules in its ports.
#include "SimModuleSignals.h"

#include <gtest/gtest.h>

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
        {"a ZV-TA, every input",
         {'d', 'i'},
         10,
         {{'d', 0}, {'d', 1}, {'d', 2}, {'d', 3}, {'i', 0}, {'i', 1}, {'i', 2}, {'i', 3}, {'i', 4}, {'i', 5}}},
        {"a ZV-TA with its gas module off", {'d', 'i'}, 4, {}},
        {"an unknown module", {'d', 'z'}, 4, {}},
        {"no modules", {}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimModuleSignals::WordChannels(c.letters, c.words), c.channels) << c.what;
}

} // namespace
