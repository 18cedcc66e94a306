// The online evaluator of the time-shifted copy of a channel.
#pragma once

#include "CCompChannelSettings.h"
#include "CZvoOnlineRawData.h"

#include <cstdint>

// While recording the channel follows ch1 unshifted, as the raw copy does: a delay would
// need samples not yet stored and an advance samples not yet acquired. The shift, param1
// seconds in samples, applies when the channel is recomputed over the stored samples.
class CZvoOnlineTimeShiftData final : public CZvoOnlineRawData
{
public:
    CZvoOnlineTimeShiftData(CCompChannelSettings* settings, int64_t shift) : CZvoOnlineRawData(settings), m_shift(shift)
    {
    }
    ~CZvoOnlineTimeShiftData() override;

    // (long)(param1 * fs), saturated at the 64-bit range; not a number gives 0.
    static int64_t ShiftInSamples(const CCompChannelSettings& settings);

    int64_t GetShift() const { return m_shift; }

private:
    int64_t m_shift;
};
