/*
 * Converts between a sampling set-up and the control word and timer reload that start it.
 * StartRequestFor goes from set-up to request, ScanRateOf from request back to scans per second;
 * each does its own timer arithmetic, so a change in one has to be matched in the other.
 */
#include "DlkRequests.h"

#include <bitset>
#include <cmath>

namespace dlk {

StartRequest StartRequestFor(unsigned analog_mask, bool digital, int oversampling, float speed)
{
    StartRequest start;
    const int inputs = static_cast<int>(std::bitset<4>(analog_mask & CONTROL_INPUTS).count());
    // The unit's own arithmetic: the per-input rate in single precision first.
    const float per_input = static_cast<float>(oversampling) * speed;
    const float total = static_cast<float>(inputs) * per_input;
    if (!(total >= 0.0f && total < 2147483647.0f))
        return start;
    start.total = static_cast<int>(total);
    start.control = static_cast<uint16_t>((analog_mask & CONTROL_INPUTS) | (digital ? CONTROL_DIGITAL : 0));
    float x = static_cast<float>(start.total);
    // Totals of 366 and less would need more than 16 bits without the factor. One input at 100 per
    // second becomes 1000 here, giving 24000 counts and a reload of 41536.
    if (start.total < SLOW_BELOW) {
        start.control = static_cast<uint16_t>(start.control | CONTROL_SLOW);
        x = static_cast<float>(start.total) * static_cast<float>(SLOW_FACTOR);
    }
    if (!(x > 0.0f))
        return start;
    const double counts = std::trunc(TIMER_CLOCK / static_cast<double>(x));
    // A count of 0 or of 65536 and more would wrap to another rate.
    if (counts < 1.0 || counts >= TIMER_SPAN)
        return start;
    start.reload = static_cast<uint16_t>(TIMER_SPAN - counts);
    start.fits = true;
    return start;
}

double ScanRateOf(uint16_t control, uint16_t reload)
{
    const int inputs = static_cast<int>(std::bitset<4>(control & CONTROL_INPUTS).count());
    const double counts = TIMER_SPAN - static_cast<double>(reload);
    // A request that fits has a reload of at least 1, because its counts stay below 65536.
    if (inputs == 0 || reload == 0)
        return 0.0;
    double samples = TIMER_CLOCK / counts;
    if ((control & CONTROL_SLOW) == CONTROL_SLOW)
        samples /= SLOW_FACTOR;
    return samples / inputs;
}

} // namespace dlk
