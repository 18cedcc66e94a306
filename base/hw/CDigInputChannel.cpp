/*
 * Gathers digital input samples by OR into one word until it is read.
 */
#include "CDigInputChannel.h"

CDigInputChannel::CDigInputChannel() = default;

CDigInputChannel::CDigInputChannel(const CDigInputChannel& other) = default;

CDigInputChannel& CDigInputChannel::operator=(const CDigInputChannel& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

void CDigInputChannel::assign(const CDigInputChannel& other)
{
    CHardwareChannel::assign(other);
    m_din_bits = other.m_din_bits;
}

CDigInputChannel::~CDigInputChannel() = default;

int CDigInputChannel::ClockDataIn_int16(unsigned short& bits)
{
    // Samples 0x01 and 0x04 between two reads give 0x05, so a short pulse survives until the next
    // read.
    m_din_bits |= static_cast<unsigned>(bits);
    return 0;
}

int CDigInputChannel::ClockDataIn_int32(unsigned& bits)
{
    m_din_bits |= bits;
    return 0;
}

unsigned CDigInputChannel::GetCurrentDigInValue()
{
    // The word is saved before it is cleared, because reading also starts the next collection.
    const unsigned bits = m_din_bits;
    m_din_bits = 0;
    return bits;
}
