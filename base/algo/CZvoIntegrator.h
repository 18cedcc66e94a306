// The integral of a series with a choice of rule and reset mode.
#pragma once

#include <cmath>
#include <deque>

class CCompChannelSettings;

// The trapezoid integral of the differences d = sample - baseline. Each sample first runs
// the reset mode, which also sets the output, then adds the pair of the previous and the
// current difference by the rule; the value given for sample k is therefore the integral up
// to sample k - 1.
//
// Reset modes: 0 and 5 none; 1 back to 0 at every reset period; 2 back to 0 where the
// difference turns from negative to positive; 3 a time constant, the integral decaying by
// e^(-1/P) per sample with P the reset period in samples (0 for P <= 0); 4 the output holds
// the integral of the last whole reset period; any other mode keeps the output at 0. A
// reset period of 0 or less never resets in modes 1 and 4.
// Rules: 0 standard, 1 absolute (|p| + |d|), 2 positive (only pairs both above 0), 3
// negative (only pairs both below 0), any other adds nothing.
//
// A plain value: the caller fills the fields (FromDefinition does it from a computed
// channel's definition) and calls CalculateInt; the online integrator runs Advance frame by
// frame with a baseline it learns itself.
class CZvoIntegrator
{
public:
    enum ResetMode
    {
        NO_RESET = 0,
        RESET_AFTER = 1,
        RESET_EVERY_CYCLE = 2,
        TIME_CONSTANT = 3,
        HOLD_PERIOD = 4,
        NO_RESET_TOO = 5,
    };
    enum Rule
    {
        STANDARD = 0,
        ABSOLUTE = 1,
        POSITIVE = 2,
        NEGATIVE = 3,
    };

    // Reset time param1 and baseline time param3 in seconds, reset mode param2, the rule
    // from the subtype, all at the definition's sampling speed.
    static CZvoIntegrator FromDefinition(const CCompChannelSettings& definition);
    // The decay per sample of the time-constant mode over period samples.
    static double DecayPerSample(int period) { return period > 0 ? std::exp(-1.0 / period) : 0.0; }

    // Writes out[0] to out[n-1] (n beyond either series counts as the shorter length). The
    // baseline is the mean of the first baseline samples when there are fewer of them than
    // n, else it stays as it is. Returns 0.
    int CalculateInt(const std::deque<float>& in, std::deque<float>& out, int n);

    // One difference d: the reset mode, then the rule; returns the output.
    double Advance(double d)
    {
        Reset(d);
        Integrate(d);
        m_previous_difference = d;
        return m_output;
    }

    double m_integral = 0;
    double m_previous_difference = 0;
    int m_reset_period = 0;
    int m_counter = 0;
    int m_reset_mode = NO_RESET;
    double m_half_step = 0;
    int m_rule = STANDARD;
    int m_baseline_samples = 0;
    double m_baseline = 0;
    double m_fs = 0;
    double m_output = 0;
    // e^(-1/reset period), for the time-constant mode; CalculateInt sets it from the period.
    double m_decay = 0;

private:
    void Reset(double d)
    {
        switch (m_reset_mode) {
        case NO_RESET:
        case NO_RESET_TOO:
            m_output = m_integral;
            break;
        case RESET_AFTER:
            // Without a period nothing is counted, so a long recording never overflows it.
            if (m_reset_period > 0 && ++m_counter == m_reset_period) {
                m_integral = 0;
                m_counter = 0;
                m_output = 0;
            } else {
                m_output = m_integral;
            }
            break;
        case RESET_EVERY_CYCLE:
            if (m_previous_difference < 0 && d > 0)
                m_integral = 0;
            m_output = m_integral;
            break;
        case TIME_CONSTANT:
            m_integral *= m_decay;
            m_output = m_integral;
            break;
        case HOLD_PERIOD:
            if (m_reset_period > 0 && ++m_counter == m_reset_period) {
                m_output = m_integral;
                m_counter = 0;
                m_integral = 0;
            }
            break;
        default:
            break;
        }
    }

    void Integrate(double d)
    {
        const double p = m_previous_difference;
        switch (m_rule) {
        case STANDARD:
            m_integral += (p + d) * m_half_step;
            break;
        case ABSOLUTE:
            m_integral += (std::fabs(p) + std::fabs(d)) * m_half_step;
            break;
        case POSITIVE:
            if (d > 0 && p > 0)
                m_integral += (p + d) * m_half_step;
            break;
        case NEGATIVE:
            if (d < 0 && p < 0)
                m_integral += (p + d) * m_half_step;
            break;
        default:
            break;
        }
    }
};
