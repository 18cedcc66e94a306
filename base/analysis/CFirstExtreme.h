// The first extreme of a walk over a series.
#pragma once

#include <cstdint>

// The largest (or smallest) value met so far and the first index holding it: a later value
// takes its place only when it is strictly larger (smaller), so ties keep the earlier index
// and a value that is not a number never takes it. The walk starts from a value and index
// of the caller's choice (the first sample, or 0 at the range's start).
class CFirstExtreme
{
public:
    CFirstExtreme(double value, int64_t index) : m_value(value), m_index(index) {}

    void TakeLarger(double value, int64_t index)
    {
        if (value > m_value) {
            m_value = value;
            m_index = index;
        }
    }
    void TakeSmaller(double value, int64_t index)
    {
        if (value < m_value) {
            m_value = value;
            m_index = index;
        }
    }

    double Value() const { return m_value; }
    int64_t Index() const { return m_index; }

private:
    double m_value;
    int64_t m_index;
};
