// The online event lines E1 to E4 of an event-marker channel.
#pragma once

#include "CZvoOnlineGenericFn.h"

// An event-marker channel encodes four on/off event lines as a number 0 to 15 in voltage
// steps of about 0.31 V; E1 is bit 8, E2 bit 4, E3 bit 2, E4 bit 1. The channel of one
// line shows 1 once the line has been on for the debounce length of 1/20 s, and 0 otherwise.
class CZvoOnlineEventMarketData final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineEventMarketData(CCompChannelSettings* settings);
    ~CZvoOnlineEventMarketData() override;

    float Eval(const float* frame) override;

    // The event number 0 to 15 that a voltage encodes; 0 for a voltage between the steps.
    static int GetDigitalNumber(float value);
    // The bit of the subtype's event line; 0 for a subtype that names none.
    static int EventBit(int subtype);
    // The debounce length in samples: (int)(fs / 20).
    static int DebounceLength(double fs);

private:
    int m_countdown;
    int m_debounce_length;
};
