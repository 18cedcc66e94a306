// One digital-input port of a recording unit.
#pragma once

#include "CHardwareChannel.h"

// Collects the bit patterns of the port clocked in between two reads and hands them over
// as one word, so that a bit set in any sample of a frame is seen. No converter, filter
// or mean is involved.
class CDigInputChannel : public CHardwareChannel
{
public:
    CDigInputChannel();
    CDigInputChannel(const CDigInputChannel& other);
    CDigInputChannel& operator=(const CDigInputChannel& other);
    void assign(const CDigInputChannel& other);
    ~CDigInputChannel() override;

    // The 16-bit form sets only the low 16 bits of the word.
    int ClockDataIn_int16(unsigned short& bits) override;
    int ClockDataIn_int32(unsigned& bits) override;

    // The bits collected since the last call; the word starts again from 0.
    unsigned GetCurrentDigInValue();

private:
    unsigned m_din_bits = 0;
};
