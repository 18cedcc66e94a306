// The gain telegraph evaluator of computed channels.
#pragma once

#include "CZvoOnlineGenericFn.h"

#include <algorithm>

// Some amplifiers report their gain setting as a voltage on a telegraph output. With the
// amplifier's signal as ch1 and the telegraph voltage as ch2, this evaluator gives the
// signal in the amplifier's input units: signal x reference gain / gain, where the gain is
// that of the first row of the amplifier's table whose threshold is strictly greater than
// the telegraph voltage. No such row (a voltage at or above the last threshold, NaN, or an
// amplifier without a table) passes the signal through unchanged. The subtype names the
// maker, the second parameter (truncated toward zero) the model within the maker's list.
//
// No state is kept between samples. Eval runs on the recording worker, Calculate on the
// caller's thread; both only read the fixed tables and the definition.
class CZvoOnlineGainTelegraph final : public CZvoOnlineGenericFn
{
public:
    static constexpr int MAX_GAIN_ROWS = 22;

    // One amplifier's read-only table: rows 0 to count - 1 are used; thresholds in volts,
    // increasing.
    struct GainTable
    {
        int count;
        double reference_gain;
        double gains[MAX_GAIN_ROWS];
        double thresholds[MAX_GAIN_ROWS];
    };

    explicit CZvoOnlineGainTelegraph(CCompChannelSettings* settings);
    ~CZvoOnlineGainTelegraph() override;

    // ch1 rescaled by the gain that ch2 reports; 0 without a first source; ch1 unchanged
    // without a telegraph source.
    float Eval(const float* frame) override
    {
        float signal;
        if (!ReadFirstSource(frame, signal))
            return 0.0f;
        const int telegraph = m_settings->m_source_channels[1];
        if (telegraph < 0)
            return signal;
        return static_cast<float>(Rescale(signal, frame[telegraph], m_last_row));
    }

    double Calculate(double signal, double telegraph) const
    {
        int row = 0;
        return Rescale(signal, telegraph, row);
    }

    // The same rescaling, starting the row search at `row` (the row of the previous
    // sample, since a gain is seldom changed) and leaving the row found there.
    double Rescale(double signal, double telegraph, int& row) const
    {
        const double* t = m_table->thresholds;
        const int count = m_table->count;
        // The row applies while its threshold is strictly greater than the voltage and the
        // one before it is not.
        if (!(row < count && telegraph < t[row] && (row == 0 || !(telegraph < t[row - 1])))) {
            // The first threshold strictly greater than the voltage; NaN finds none.
            row = static_cast<int>(std::upper_bound(t, t + count, telegraph) - t);
            if (row == count)
                return signal;
        }
        return signal * m_ratios[row];
    }

    // The table of a maker and model index; the empty table for any other pair.
    static const GainTable& TableFor(int maker, double model);
    const GainTable& Table() const { return *m_table; }

private:
    const GainTable* m_table;
    // Reference gain / gain of each row.
    double m_ratios[MAX_GAIN_ROWS];
    // The row of the previous frame (a search hint only).
    int m_last_row = 0;
};
