// CBlock: calibration changes that rewrite a channel's stored values.
#include "CBlock.h"
#include "ZvoErrorCodes.h"
#include "CChannelUnitsSettings.h"
#include "CPlurimondConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Changes the calibration records held in the acquisition settings and passes each new record to
// the channel it belongs to, if the block has one. The three public paths set a record outright,
// shift it so that a span's mean lands on a baseline, or invert it. Records are numbered from 0
// within a category while channels carry a block-wide mapped index, and CategoryStart converts
// between the two. The category has to pass the range check before any table is indexed with it.
bool ValidCategory(int category)
{
    return category >= CBlock::ANALOG && category <= CBlock::COMPUTED;
}

bool UsableCalibration(const CChannelUnitsSettings& units)
{
    return units.m_slope != 0 && std::isfinite(units.m_slope) && std::isfinite(units.m_offset);
}

} // namespace

int CBlock::CategoryStart(int category)
{
    // There is no bounds check here, so callers run ValidCategory first.
    return CPlurimondConstants::CHANNEL_START_INDEX[category];
}

std::vector<CChannelUnitsSettings>* CBlock::RecordsOf(int category)
{
    return m_acq_settings.UnitsOfKind(category);
}

// Returns a pointer to the block's own channel object, or null when the category has no channel
// with this index. Callers then change the record alone.
CDataChannel* CBlock::FindChannel(int category, int mapped_index)
{
    auto find = [mapped_index](auto& channels) -> CDataChannel* {
        for (auto& channel : channels) {
            if (channel.GetChannelIndex() == mapped_index)
                return &channel;
        }
        return nullptr;
    };
    switch (category) {
    case ANALOG:
        return find(m_analog_channels);
    case STIMULATOR:
        return find(m_dac_channels);
    case DIGITAL:
        return find(m_din_channels);
    case COMPUTED:
        return find(m_comp_channels);
    default:
        return nullptr;
    }
}

// A slope of 0 or a value that is not finite would turn every stored value into the
// offset or into not-a-number: refused like a channel without a record.
int CBlock::SetCalibrationFunction(const CChannelUnitsSettings& units, int category, int channel, bool force)
{
    if (!ValidCategory(category))
        return 0;
    std::vector<CChannelUnitsSettings>& records = *RecordsOf(category);
    // The cast turns a negative channel into a huge number, so this one comparison refuses both
    // ends of the range.
    if (static_cast<unsigned>(channel) >= records.size() || !UsableCalibration(units))
        return ERROR_CHANNEL_INFORMATION;
    records[static_cast<size_t>(channel)] = units;
    if (CDataChannel* target = FindChannel(category, channel + CategoryStart(category)))
        target->ChangeCalibration(units, target->GetChannelIndex(), force);
    return 0;
}

// The mean of the stored samples from t1 to t2 seconds, over the samples the store holds.
double CBlock::SpanMean(const std::deque<float>& store, double t1, double t2, bool& any) const
{
    const double speed = m_acq_settings.m_speed;
    const int64_t held = static_cast<int64_t>(store.size());
    // Times are truncated to sample indexes and t2 is exclusive: at 1000 samples per second, 0.25
    // to 0.5 s averages samples 250 to 499. Clamping to the stored count keeps the iterators
    // valid, and an empty or reversed span leaves any false, which avoids a division by zero.
    const int64_t i1 = std::clamp<int64_t>(static_cast<int64_t>(t1 * speed), 0, held);
    const int64_t i2 = std::clamp<int64_t>(static_cast<int64_t>(t2 * speed), 0, held);
    any = i2 > i1;
    if (!any)
        return 0;
    double sum = 0;
    for (auto v = store.begin() + static_cast<long>(i1); v != store.begin() + static_cast<long>(i2); ++v)
        sum += *v;
    return sum / static_cast<double>(i2 - i1);
}

int CBlock::SetBaselineForAllSweeps(int mapped_index, double t1, double t2, double baseline, int category)
{
    // The mean is read from the live sample store, so a recording must be paused for reading
    // first.
    if (IsBeingRecorded() && !IsPausedForReading())
        return ERROR_RECORDING_NOT_STOPPED;
    if (static_cast<unsigned>(mapped_index) >= NUM_MAPPED_CHANNELS ||
        static_cast<size_t>(mapped_index) >= m_display_data.size() || m_display_data[mapped_index] == nullptr)
        return 0;
    bool any = false;
    const double mean = SpanMean(*m_display_data[mapped_index], t1, t2, any);
    if (!any || !ValidCategory(category))
        return 0;
    std::vector<CChannelUnitsSettings>& records = *RecordsOf(category);
    const int n = mapped_index - CategoryStart(category);
    if (static_cast<unsigned>(n) >= records.size())
        return ERROR_CHANNEL_INFORMATION;
    CChannelUnitsSettings record = records[static_cast<size_t>(n)];
    // The display limits move with the offset so the trace keeps its place in the window. With
    // mean 3, baseline 0, offset 1 and limits -5 to 5, the shift is -3, giving offset -2 and
    // limits -8 to 2.
    const double shift = baseline - mean;
    record.m_offset = record.m_offset - mean + baseline;
    record.m_display_max += shift;
    record.m_display_min += shift;
    records[static_cast<size_t>(n)] = record;
    if (CDataChannel* target = FindChannel(category, mapped_index))
        target->ChangeCalibration(record, mapped_index, true);
    return 0;
}

void CBlock::InvertChannel(int category, int mapped_index, bool force)
{
    if (!ValidCategory(category))
        return;
    std::vector<CChannelUnitsSettings>& records = *RecordsOf(category);
    const int n = mapped_index - CategoryStart(category);
    if (n < 0 || static_cast<size_t>(n) >= records.size())
        return;
    CChannelUnitsSettings& record = records[static_cast<size_t>(n)];
    // The reference changes the stored record in place, so the channel below receives the inverted
    // version.
    record.Invert();
    if (CDataChannel* target = FindChannel(category, mapped_index))
        target->ChangeCalibration(record, mapped_index, force);
}
