// The relaxation time constants of a falling pressure or signal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Collects the samples of a relaxation from its start while the signal stays above a floor,
// and fits them three ways:
//   Weiss:    -1/b of the least-squares fit value = A exp(b t), through ln value;
//   Logistic: -1/b of the least-squares fit value = A exp(b t) + C, from the estimate that
//             takes C from the samples first;
//   Glantz:   -1/slope of the line derivative = c0 + slope value.
// t counts the collected samples from 1 in milliseconds and the derivative is taken per
// millisecond. A negative minimum of the cycle shifts every value up by twice its size, so
// that the logarithms of the exponential fits exist. A time constant that cannot be fitted
// (too few samples, a value outside the model's domain, no finite result) is -1.
class CRelaxationFit
{
public:
    struct Taus
    {
        double weiss = -1;
        double logistic = -1;
        double glantz = -1;
    };

    CRelaxationFit(float rate, double minimum);

    // Collects signal[s] and derivative[s - origin] (per second) for s = first, first + 1, ...
    // while s < end and signal[s] > floor, never past either series. Returns the last index
    // collected, or -1 when none was.
    template <class Derivative>
    int64_t Collect(const std::deque<float>& signal, const Derivative& derivative, int64_t origin, int64_t first,
                    int64_t end, double floor)
    {
        int64_t last = -1;
        const int64_t from = first < origin ? origin : first;
        const int64_t to =
            std::min({end, static_cast<int64_t>(signal.size()), origin + static_cast<int64_t>(derivative.size())});
        if (from < to)
            Reserve(static_cast<size_t>(to - from));
        for (int64_t s = from; s < to; ++s) {
            const float value = signal[static_cast<size_t>(s)];
            if (!(value > floor))
                break;
            Add(value, static_cast<double>(derivative[static_cast<size_t>(s - origin)]));
            last = s;
        }
        return last;
    }

    size_t Count() const { return m_times.size(); }
    Taus Fit() const;

private:
    void Reserve(size_t count);
    void Add(double value, double derivative_per_second);

    double m_rate;
    double m_shift;
    std::vector<double> m_times;
    std::vector<double> m_values;
    std::vector<double> m_slopes;
};
