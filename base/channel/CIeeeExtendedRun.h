// Runs of the channel files' stored values decoded and scaled at once.
#pragma once

#include <cstddef>

// A run of count stored values (CIeeeExtended, ten bytes each) into samples, each
// scaled as a channel scales what it reads: the value times slope plus offset, in double,
// rounded to float. The samples are bit for bit what CIeeeExtended::Decode and that sum give
// value by value; on processors with AVX2 four values are decoded at a time, and any four
// holding a value other than a normal double or a zero go value by value.
class CIeeeExtendedRun
{
public:
    CIeeeExtendedRun() = delete;

    static void DecodeScaled(const unsigned char* values, size_t count, double slope, double offset, float* out);
};
