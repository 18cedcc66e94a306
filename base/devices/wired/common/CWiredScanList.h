// The scan set-up of the older wired recorders: the scan list and the scan interval.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

class CDevice;

// The older units sample the inputs their scan list names, one converter control byte per
// position, every scan interval (in 10 µs ticks). The inputs in use fill the first positions
// in input order; the positions after them keep their own input's byte and are not sampled.
class CWiredScanList
{
public:
    CWiredScanList() = delete;

    // The hardware rate per input, (int)(oversampling × speed) with the product in single
    // precision. false, and rate 0, when it is below 1, not a number or beyond an int: the
    // interval cannot be computed and nothing may be sent for it.
    static bool ScanRate(const CDevice& device, int& rate);
    // list (count bytes) from the units' codes: the codes of the inputs set in used first,
    // in input order, the other positions with their own code. The number of inputs in use.
    static int Fill(const uint8_t* codes, size_t count, const std::bitset<64>& used, uint8_t* list);
    // Two bytes of the list as one request word, the first in the low byte.
    static uint16_t Word(const uint8_t* list, size_t first);
    // 100000 / rate - inputs + 1 ticks (integer division), in 16 bits; rate at least 1.
    static uint16_t Interval(int rate, int inputs);
};
