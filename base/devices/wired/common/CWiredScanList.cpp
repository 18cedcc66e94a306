/*
 * Computes what the older units need before a scan: the rate, the order of the inputs and the
 * interval between scans. The functions keep no state and send nothing.
 */
#include "CWiredScanList.h"
#include "Zvo472Requests.h"

#include "CDevice.h"

#include <algorithm>

bool CWiredScanList::ScanRate(const CDevice& device, int& rate)
{
    rate = 0;
    const float product = static_cast<float>(device.m_oversampling) * device.m_speed;
    // 2^31 is the first float beyond an int.
    if (!(product >= 1.0f && product < 2147483648.0f))
        return false;
    rate = static_cast<int>(product);
    return true;
}

int CWiredScanList::Fill(const uint8_t* codes, size_t count, const std::bitset<64>& used, uint8_t* list)
{
    // Codes a, b, c, d with inputs 1 and 3 used give b, d, c, d. The list must not overlap codes,
    // which is read again below.
    std::copy(codes, codes + count, list);
    size_t filled = 0;
    for (size_t input = 0; input < count; ++input) {
        if (used.test(input))
            list[filled++] = codes[input];
    }
    return static_cast<int>(filled);
}

uint16_t CWiredScanList::Word(const uint8_t* list, size_t first)
{
    return static_cast<uint16_t>(list[first] | (list[first + 1] << 8));
}

uint16_t CWiredScanList::Interval(int rate, int inputs)
{
    // At 100000 ticks a second, rate 1000 with 8 inputs gives 100 - 8 + 1 = 93.
    return static_cast<uint16_t>(zvo472::TICKS_PER_SECOND / std::max(rate, 1) - inputs + 1);
}
