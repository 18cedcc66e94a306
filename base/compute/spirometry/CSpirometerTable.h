// The calibration table of a calibrated flowhead, online and recomputed.
#pragma once

#include <cstdint>
#include <vector>

class CCompChannelSettings;

// The calibration table of a calibrated flowhead: gains per flow step S. Curve type 2 uses
// the whole table (h rows) for both directions; curve type 1 its first half (h = length / 2)
// for positive and its second half for negative flow.
class CSpirometerTable
{
public:
    CSpirometerTable() = default;
    explicit CSpirometerTable(const CCompChannelSettings& definition);

    // The row for i whole flow steps: min(|i|, h - 1), plus h for negative steps of curve
    // type 1; row 0 for i = 0. -1 for a table of fewer than two rows (h < 1), which adds
    // nothing.
    int Row(int64_t i) const
    {
        if (m_half < 1)
            return -1;
        const int64_t last = m_half - 1;
        if (i >= 0)
            return static_cast<int>(i < last ? i : last);
        const int64_t magnitude = -i < last ? -i : last;
        return static_cast<int>(magnitude) + (m_curve_type == 1 ? m_half : 0);
    }
    // r = y / S and its whole part i; false when i is no 32-bit integer (out of range,
    // infinite, not a number, as with S = 0).
    bool Steps(double y, double& r, int64_t& i) const
    {
        r = y / m_step;
        if (!(r > -2147483649.0 && r < 2147483648.0))
            return false;
        i = static_cast<int64_t>(r);
        return true;
    }
    // The volume step of the corrected signal y before the division by fs: r times the gain
    // of its row, negative rows also times negative_factor; 0 when the table adds nothing.
    double Increment(double y, double negative_factor) const
    {
        double r;
        int64_t i;
        if (!Steps(y, r, i))
            return 0;
        const int row = Row(i);
        if (row < 0)
            return 0;
        return r * (i < 0 ? negative_factor : 1.0) * m_gains[static_cast<size_t>(row)];
    }

    double Gain(int row) const { return m_gains[static_cast<size_t>(row)]; }
    int GetCurveType() const { return m_curve_type; }
    // The output scale of the table: extra parameter 9 for curve type 2, else 1.
    double GetScale() const { return m_scale; }
    int GetHalf() const { return m_half; }
    double GetStep() const { return m_step; }

private:
    std::vector<double> m_gains;
    double m_step = 0; // S
    int m_half = 0;    // h
    int m_curve_type = 1;
    double m_scale = 1;
};
