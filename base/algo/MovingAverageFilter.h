// Running average over the last n values, with the span of those values.
#pragma once

#include <vector>

// A ring of n values with a running sum. The average is always taken over all n slots,
// so while the ring is filling the unwritten slots count as 0.
class MovingAverageFilter
{
public:
    MovingAverageFilter() = default;
    explicit MovingAverageFilter(int n);
    virtual ~MovingAverageFilter() = default;

    // Restarts with a ring of n zeros.
    void SetSize(int n);
    // Adds x and returns the average of the ring. Allocates nothing.
    double AddData(double x);
    // Maximum minus minimum over all n slots (negative infinity for an empty ring).
    double GetMaxMin() const;

private:
    std::vector<double> m_values;
    int m_position = 0;
    double m_sum = 0.0;
    int m_size = 0;
};
