// The one-mode motion channels of the PPG and inertial modules.
#pragma once

#include "CAnalogInChannel.h"

#include <vector>

namespace CTevraMotionChannels {

// The groups of three channels, in the order they are appended.
enum Group
{
    ACCELERATION, // Ax, Ay, Az: raw / 2048 - 16 g
    ORIENTATION,  // R, P, Y: raw × 360 / 65536 - 180 deg
    MAGNETIC,     // Hx, Hy, Hz: raw × 200 / 65536 - 100 "g"
};

// Appends `groups` groups (1 to 3, acceleration first) of three channels after those in
// analog_in, each with one mode (range ±10, no filter) and its label; returns the number
// appended.
int Append(std::vector<CAnalogInChannel>& analog_in, int groups);

} // namespace CTevraMotionChannels
