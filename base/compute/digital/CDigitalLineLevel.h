// The on/off level that a digital-input channel's chosen lines make.
#pragma once

#include "CCompChannelSettings.h"
#include "CSampleIndex.h"

#include <cstdint>

// A digital-input channel's sample holds its input lines as an integer, line k in bit k.
// The selection mask (param1) takes lines as they are, the complement mask (param2)
// inverted; the level is active when the combined lines reach the activity threshold: 1
// ("Any Bit is Set", param3 0), else every taken line ("All Bits are Set").
struct CDigitalLineLevel
{
    explicit CDigitalLineLevel(const CCompChannelSettings& definition)
        : selection(static_cast<uint32_t>(CSampleIndex::Truncated32(definition.m_parameters[1]))),
          complement(static_cast<uint32_t>(CSampleIndex::Truncated32(definition.m_parameters[2]))),
          threshold(definition.m_parameters[3] == 0 ? 1u : (selection | complement))
    {
    }

    // The line word of a sample: the low 32 bits of the value truncated toward zero.
    static uint32_t LineWord(float v) { return static_cast<uint32_t>(CSampleIndex::Truncated(v)); }
    uint32_t Combined(float v) const
    {
        const uint32_t w = LineWord(v);
        return (selection & w) | (complement & ~w);
    }
    bool IsActive(float v) const { return Combined(v) >= threshold; }

    uint32_t selection;
    uint32_t complement;
    uint32_t threshold;
};
