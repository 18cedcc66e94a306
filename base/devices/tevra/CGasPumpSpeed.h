// The rule by which a gas analyser's pump takes a new speed.
#pragma once

// Shared by the gas module and the gas analysers, whose pumps take the same commands: a
// request of 29 or less is a step from the speed in force, and only a result between 81 and
// 4999 is taken; anything else keeps the speed in force.
class CGasPumpSpeed
{
public:
    static constexpr int DEFAULT_SPEED = 720;
    static constexpr int LARGEST_STEP = 29;
    static constexpr int MIN_SPEED = 81;
    static constexpr int MAX_SPEED = 4999;

    CGasPumpSpeed() = delete;

    // The speed in force after asking for `requested` while `current` is in force.
    static int Next(int current, int requested);
};
