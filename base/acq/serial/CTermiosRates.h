// The standard baud rates and their termios speed codes.
#pragma once

#include <termios.h>

class CTermiosRates
{
public:
    CTermiosRates() = delete;

    // The code of a standard rate from 50 to 230400 baud; false for any other rate.
    static bool SpeedOf(int baud, speed_t& speed);
    // The rate of a code, or 0 for a code outside the list.
    static int BaudOf(speed_t speed);
};
