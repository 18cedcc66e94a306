/*
 * Finds the usable sticks by opening each number in turn.
 */
#include "CAntStickProbe.h"

#include "CAntLibrary.h"
#include "ZvoAntSdk.h"

std::vector<int> CAntStickProbe::Probe()
{
    const int held = CAntLibrary::Instance().HeldStick();
    if (held >= 0)
        return {held};
    std::vector<int> sticks;
    for (int number = 0; number <= ANT_MAX_USB_DEVICE_NUMBER; ++number) {
        if (!ANT_Init(static_cast<uint8_t>(number), ANT_BAUD_RATE))
            continue;
        // Closed before the next number is tried, since only one stick can be open per process.
        ANT_Close();
        sticks.push_back(number);
    }
    return sticks;
}
