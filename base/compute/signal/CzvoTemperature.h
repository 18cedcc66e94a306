// The temperature-probe converter of the "Linearize Sensor" function.
#pragma once

#include <cmath>
#include <deque>
#include <limits>

class CCompChannelSettings;

// Turns probe values into temperatures through one of the probe tables of
// CTempResistanceData: each value is first scaled (value * scale + offset, in single
// precision), then bracketed between two table points by a search that starts where the
// previous value's ended, and interpolated linearly, truncated to hundredths of a degree
// Celsius; values beyond the table extend its first (0 to 1 degree) or last (49 to 50
// degrees) interval. With the Fahrenheit flag the result is then converted.
//
// Sensors: 1 the TM-570 voltage table, 2 the 10 kOhm thermistor table, any other value the
// TM-560 voltage table. The online evaluator of the same function converts frame by frame
// with Convert, the offline routine a whole series with CalculateTemperature.
class CzvoTemperature
{
public:
    // The search of a new series starts at 25 degrees.
    static constexpr int START_INDEX = 25;

    // Sensor from the subtype, Fahrenheit from param1 (truncated), scale from param2 and
    // offset from param3 (both in single precision).
    explicit CzvoTemperature(const CCompChannelSettings& definition);
    virtual ~CzvoTemperature();

    // Converts in[0] to in[n-1] into out[0] to out[n-1], carrying the search position from
    // value to value; n beyond either series counts as the shorter length. Returns 0, also
    // when nothing is written.
    int CalculateTemperature(const std::deque<float>& in, std::deque<float>& out, int n);

    // One value, with the search position carried in index (0 to 49). A value that is not
    // a number gives not a number and leaves the position as it was.
    float Convert(float sample, int& index) const
    {
        const double v = static_cast<double>(sample * m_scale + m_offset);
        if (std::isnan(v))
            return std::numeric_limits<float>::quiet_NaN();
        int f = m_decreasing ? BracketDecreasing(v, index) : BracketIncreasing(v, index);
        f = f < 0 ? 0 : (f > LAST_INTERVAL ? LAST_INTERVAL : f);
        index = f;
        const double t0 = m_table[f];
        const double fraction = (v - t0) * 100 / (m_table[f + 1] - t0);
        // Whole hundredths; beyond the table they grow with the distance, without bound.
        const double hundredths = std::trunc(fraction) + f * 100;
        float temperature = static_cast<float>(hundredths) / 100.0f;
        if (m_fahrenheit != 0)
            temperature = static_cast<float>(temperature * 1.8 + 32);
        return temperature;
    }

    // The table of the sensor: 51 points and the end mark.
    const double* Table() const { return m_table; }

    int m_sensor_type;
    int m_fahrenheit;
    float m_scale;
    float m_offset;

private:
    static constexpr int LAST_POINT = 50;
    static constexpr int LAST_INTERVAL = LAST_POINT - 1;

    // Rising tables: the interval f with t[f] < v <= t[f+1] when v is above t[p], t[f] <= v
    // < t[f+1] when it is below, p - 1 when it is t[p]; -1 or 50 beyond the ends.
    int BracketIncreasing(double v, int p) const
    {
        const double* t = m_table;
        if (v == t[p])
            return p - 1;
        if (v > t[p]) {
            int k = p + 1;
            while (k <= LAST_POINT && !(v <= t[k]))
                ++k;
            return k - 1;
        }
        int m = p - 1;
        while (m >= 0 && !(t[m] <= v))
            --m;
        return m;
    }
    // The falling table: t[f] > v >= t[f+1] when v is below t[p] (warmer), t[f] >= v >
    // t[f+1] when it is above (colder), p when it is t[p].
    int BracketDecreasing(double v, int p) const
    {
        const double* t = m_table;
        if (v == t[p])
            return p;
        if (v < t[p]) {
            int k = p + 1;
            while (k <= LAST_POINT && !(t[k] <= v))
                ++k;
            return k - 1;
        }
        int m = p - 1;
        while (m >= 0 && !(v <= t[m]))
            --m;
        return m;
    }

    const double* m_table;
    bool m_decreasing;
};
