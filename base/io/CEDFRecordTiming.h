// The data records of an EDF export at a block's sampling rate: whole rates keep one-second
// records; any other rate takes the shortest whole number of seconds, up to EDF's 60, that
// holds a whole number of samples (62.5/s: 2 s of 125; 0.5/s: 2 s of 1). A rate that no such
// duration fits cannot be written as EDF.
#pragma once

#include <cstdint>

class CEDFRecordTiming
{
public:
    explicit CEDFRecordTiming(double rate);

    bool IsValid() const { return m_samples > 0; }
    int Seconds() const { return m_seconds; }
    int SamplesPerRecord() const { return m_samples; }
    // The onset of sample p in EDFlib's units of 100 microseconds, from the true rate.
    long long Onset(int64_t p) const;

private:
    double m_rate = 0;
    int m_seconds = 0;
    int m_samples = 0;
};
