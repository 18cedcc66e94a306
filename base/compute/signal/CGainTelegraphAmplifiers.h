// The amplifiers a gain-telegraph channel can name: makers and their models in list order.
#pragma once

#include <cstddef>

// The position of a maker is the channel's subtype, the position of a model within its
// maker's list the channel's second parameter. Every pair listed here has a telegraph table
// in the gain-telegraph evaluator. The names are designations and are shown untranslated.
class CGainTelegraphAmplifiers
{
public:
    CGainTelegraphAmplifiers() = delete;

    static constexpr int NUM_MAKERS = 3;

    static const char* const MAKER_NAMES[NUM_MAKERS];
    static const char* const GT_Warner_Amps[9];
    static const char* const GT_Dagan_Amps[16];
    static const char* const GT_Misc_Amps[1];

    // The model list of a maker (the Misc list for any value but 0 and 1) and its length.
    static const char* const* Models(int maker, size_t& count);
};
