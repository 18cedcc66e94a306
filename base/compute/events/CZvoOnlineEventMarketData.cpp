/*
 * Decodes the voltage of a marker channel into a four-bit number, picks the bit of one event line
 * and reports it once it has stayed on for the debounce length.
 */
#include "CZvoOnlineEventMarketData.h"

#include "CSampleIndex.h"

#include <climits>

// m_debounce_length copies m_countdown, which relies on m_countdown being declared first in the
// class.
CZvoOnlineEventMarketData::CZvoOnlineEventMarketData(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_countdown(DebounceLength(settings->m_parameters[0])),
      m_debounce_length(m_countdown)
{
}

CZvoOnlineEventMarketData::~CZvoOnlineEventMarketData() = default;

int CZvoOnlineEventMarketData::DebounceLength(double fs)
{
    return CSampleIndex::Truncated32(fs / 20);
}

int CZvoOnlineEventMarketData::EventBit(int subtype)
{
    // Subtypes 0 to 3 give 8, 4, 2 and 1. The range check also keeps the shift count valid; a mask
    // of 0 never matches, so the channel stays 0.
    return subtype >= 0 && subtype <= 3 ? 8 >> subtype : 0;
}

// The steps are compared in double precision, except the bounds at 0.5, 2.0, 4.5 and 5.0,
// which the encoding compares in single precision.
int CZvoOnlineEventMarketData::GetDigitalNumber(float value)
{
    const double v = value;
    // 1.0 V gives 3, so E3 and E4 are on. Voltages from 0.4 to 0.5 fall in a gap and give 0.
    if (v > 0.2 && v < 0.4)
        return 1;
    if (value > 0.5f && v <= 0.8)
        return 2;
    if (v > 0.8 && v <= 1.1)
        return 3;
    if (v > 1.1 && v <= 1.4)
        return 4;
    if (v > 1.4 && v <= 1.7)
        return 5;
    if (value <= 2.0f && v > 1.7)
        return 6;
    if (value > 2.0f && v <= 2.3)
        return 7;
    if (v > 2.3 && v <= 2.7)
        return 8;
    if (v > 2.7 && v <= 2.9)
        return 9;
    if (v > 2.9 && v <= 3.3)
        return 10;
    if (v > 3.3 && v <= 3.6)
        return 11;
    if (v > 3.6 && v <= 3.9)
        return 12;
    if (v > 3.9 && v <= 4.2)
        return 13;
    if (value <= 4.5f && v > 4.2)
        return 14;
    if (value > 4.5f && value <= 5.0f)
        return 15;
    return 0;
}

// The countdown saturates, so a line held on for ever never wraps it.
float CZvoOnlineEventMarketData::Eval(const float* frame)
{
    float x = 0;
    const int bit = EventBit(m_settings->m_subtype);
    if (!ReadFirstSource(frame, x) || (GetDigitalNumber(x) & bit) == 0) {
        // A single frame with the line off, or without a source, restarts the full debounce.
        m_countdown = m_debounce_length;
        return 0.0f;
    }
    const int old = m_countdown;
    if (old > INT_MIN)
        m_countdown = old - 1;
    // At fs = 200 the length is 10: old runs from 10 down to 1, and the tenth frame in a row is
    // the first to return 1.
    return old < 2 ? 1.0f : 0.0f;
}
