// The unit converter of a hardware channel's current mode: one raw sample in, the
// recorded value out.
#pragma once

#include <cstdint>

// The base converter applies the straight-line calibration of the mode. Slope and offset
// are copied from the channel when the converter is made; a later calibration change
// makes a new converter. Every stage works in 32-bit floats.
class CZvoHardwareChUnitsConverter
{
public:
    CZvoHardwareChUnitsConverter(float slope, float offset);
    CZvoHardwareChUnitsConverter(const CZvoHardwareChUnitsConverter&) = delete;
    CZvoHardwareChUnitsConverter& operator=(const CZvoHardwareChUnitsConverter&) = delete;

    // raw × slope + offset (the linear value), multiply then add in 32-bit floats.
    virtual float Eval(const float& raw);
    virtual ~CZvoHardwareChUnitsConverter();

    float GetSlope() const { return m_slope; }
    float GetOffset() const { return m_offset; }

protected:
    float Linear(const float& raw) const
    {
        const float scaled = raw * m_slope;
        return scaled + m_offset;
    }
    // The raw sample truncated toward zero to an integer word. Samples that no 64-bit
    // integer holds (not a number, infinite, beyond 2^63) give 0, so that converters
    // which decode bits never convert out of range.
    static int64_t RawWord(float raw);

    float m_slope;
    float m_offset;
};
