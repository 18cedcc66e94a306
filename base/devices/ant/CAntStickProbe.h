// Which ANT sticks can be used at the moment.
#pragma once

#include <vector>

// Tries the USB device numbers 0 to 3 in order: each stick that opens is closed again at
// once and listed. A stick that an ANT+ device holds open is listed as it is, untouched;
// while one is held no other can be opened (one stick per process), so it is the only
// one listed.
class CAntStickProbe
{
public:
    CAntStickProbe() = delete;

    static std::vector<int> Probe();
};
