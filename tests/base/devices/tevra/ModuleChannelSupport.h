// Reading a module's channels in the tests: mode names and the value of a raw count.
#pragma once

#include "CAnalogInChannel.h"
#include "CChannelMode.h"

#include <string>
#include <vector>

namespace moduletest {

inline std::vector<std::string> ModeNames(CAnalogInChannel& channel)
{
    std::vector<std::string> names;
    for (int i = 0; CChannelMode* mode = channel.GetChannelInfoPointer(i); ++i)
        names.push_back(mode->m_name.ToStdString());
    return names;
}

// The current mode's linear reading of a raw count.
inline double ValueOf(CAnalogInChannel& channel, double raw)
{
    return channel.GetSlope() * raw + channel.GetOffset();
}

} // namespace moduletest
