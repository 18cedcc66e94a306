// How an EDF export turns one signal's physical values into its 16-bit samples. The header
// keeps each end of the physical range as at most eight characters, and readers take the
// scale from those characters: the ends are therefore moved outward to values that eight
// characters hold exactly, and a sample is the nearest digital value of the scale a reader
// computes, physical = step x (digital + offset), within -32767 ... 32767.
#pragma once

class CEDFSignalScale
{
public:
    static constexpr int DIGITAL_MIN = -32767;
    static constexpr int DIGITAL_MAX = 32767;

    // The scale of a range that holds lo ... hi; invalid when no eight characters hold an
    // end (beyond 99999999 or below -9999999) or a value is not finite.
    CEDFSignalScale(double lo, double hi);

    bool IsValid() const { return m_valid; }
    double PhysicalMin() const { return m_physical_min; }
    double PhysicalMax() const { return m_physical_max; }
    // The physical value of one digital step.
    double Step() const { return m_step; }
    // round(physical / step - offset), clamped to the digital range; a value that is not a
    // number is the digital minimum (a gap).
    int Digital(double physical) const;

private:
    bool m_valid = false;
    double m_physical_min = 0;
    double m_physical_max = 0;
    double m_step = 1;
    double m_offset = 0;
};
