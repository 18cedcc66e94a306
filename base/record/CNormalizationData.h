// The vessel-normalization record of a channel.
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

// The wire-myograph normalization points and settings of a channel, kept with its units
// record and stored in its text. Point i pairs micrometer reading i with force i.
struct CNormalizationData
{
    uint32_t m_reserved = 0; // carried and copied only
    std::vector<float> m_micrometer;
    std::vector<float> m_force;
    // Empty, or exactly NUM_PARAMETERS values.
    std::vector<float> m_parameters;

    static constexpr size_t NUM_PARAMETERS = 5;
};
