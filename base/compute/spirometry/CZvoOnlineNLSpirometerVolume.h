// The online volume of a calibrated flowhead, through its calibration table.
#pragma once

#include "CSpirometerTable.h"
#include "CZvoOnlineSpirometerFn.h"

// Flowhead type 3 with a table, every subtype but the mixing chamber's: after the baseline
// phase each frame adds the table step of the corrected signal d (r = d / S times the gain of
// its row, negative rows also times fT fW) divided by fs; the value is the volume times the
// table's scale (extra parameter 9 for curve type 2, else 1) and G. With extra parameter 11
// above 0 the pressure is the one measured at the start of this recording (760 when none
// was measured). Missing ch1 gives 0.
class CZvoOnlineNLSpirometerVolume final : public CZvoOnlineSpirometerFn
{
public:
    explicit CZvoOnlineNLSpirometerVolume(CCompChannelSettings* settings);
    ~CZvoOnlineNLSpirometerVolume() override;

    float Eval(const float* frame) override
    {
        TakeRecordingPressureOnce();
        float x;
        if (!ReadFirstSource(frame, x) || m_integration.InBaseline(x))
            return 0.0f;
        const double d = m_integration.Corrected(x);
        m_integration.m_volume += m_table.Increment(d, m_expired_factor) * m_step;
        return static_cast<float>(m_integration.m_volume * m_scale);
    }

    const CSpirometerTable& GetTable() const { return m_table; }

private:
    CSpirometerTable m_table;
};
