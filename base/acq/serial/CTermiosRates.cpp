/*
 * Maps baud rates to termios codes and back by scanning one shared table, so both directions agree
 * on what is supported.
 */
#include "CTermiosRates.h"

namespace {

struct Rate
{
    int baud;
    speed_t speed;
};

constexpr Rate RATES[] = {
    {50, B50},     {75, B75},       {110, B110},     {134, B134},     {150, B150},       {200, B200},
    {300, B300},   {600, B600},     {1200, B1200},   {1800, B1800},   {2400, B2400},     {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
};

} // namespace

bool CTermiosRates::SpeedOf(int baud, speed_t& speed)
{
    for (const Rate& rate : RATES) {
        if (rate.baud == baud) {
            speed = rate.speed;
            return true;
        }
    }
    // speed keeps its old value here, so callers must test the result first.
    return false;
}

int CTermiosRates::BaudOf(speed_t speed)
{
    for (const Rate& rate : RATES) {
        if (rate.speed == speed)
            return rate.baud;
    }
    return 0;
}
