/*
 * Builds a block's channels from its acquisition settings, carries them between blocks, and
 * answers how many points can be read. Raw channels live by value in three vectors, and
 * m_all_channels holds pointers into them, so code that replaces or moves those vectors has to
 * rebuild that list afterwards. The copy constructor and assignment carry settings only;
 * CopyBlockData and MoveBlockData carry channels and marks too. The queries at the end walk the
 * vectors directly, and include the computed channels, which the pointer list leaves out.
 */
#include "CBlock.h"

#include <algorithm>


namespace {

constexpr int FIRST_STIM_INDEX = CAcquisitionSettings::FIRST_STIM_INDEX;
constexpr int FIRST_DIGITAL_INDEX = CAcquisitionSettings::FIRST_DIGITAL_INDEX;
constexpr int FIRST_COMPUTED_INDEX = CAcquisitionSettings::FIRST_COMPUTED_INDEX;
// These limits bound both the boundary search and the loops that create channels.
constexpr size_t ANALOG_LIMIT = 64;
constexpr size_t STIM_LIMIT = 32;
constexpr size_t DIGITAL_LIMIT = 4;

// The end of one unit's range that starts at start: the lowest boundary bit above start
// up to limit; none found, or a start beyond the last channel, gives an empty range.
template <size_t N> size_t RangeEnd(const std::bitset<N>& boundaries, size_t start, size_t limit)
{
    // With boundaries 16 and 32, start 0 gives 16, start 16 gives 32, and start 32 finds no higher
    // bit and gives 32 again, an empty range. The k < N test keeps bitset::test from throwing when
    // limit lies beyond the set.
    if (start >= limit)
        return start;
    for (size_t k = start + 1; k <= limit && k < N; ++k) {
        if (boundaries.test(k))
            return k;
    }
    return start;
}

} // namespace

// With -1 as its number, a block without title or group is named "0".
CBlock::CBlock() : CBlock(-1) {}

CBlock::CBlock(int block_number) : m_block_number(block_number), m_file_time_offset(0), m_last_calc_result(0)
{
    m_samples_per_value.fill(1);
}

// A copy has the other block's identity and settings (its document's eye-tracker viewing
// settings among them), and no channels, marks or records of its own yet.
CBlock::CBlock(const CBlock& other) : CBlock()
{
    assign(other);
}

CBlock& CBlock::operator=(const CBlock& other)
{
    // Assigning to itself must do nothing: assign would still reset the last calculation result
    // and the changed-channel set.
    if (this != &other)
        assign(other);
    return *this;
}

CBlock::~CBlock() = default;

// Leaves this block's own channel vectors and marks as they are; only the pointer list is rebuilt,
// from the channels already here. Always returns 0.
int CBlock::assign(const CBlock& other)
{
    m_block_number = other.m_block_number;
    m_last_calc_result = 0;
    if (this != &other) {
        m_block_folder = other.m_block_folder;
        m_acq_settings = other.m_acq_settings;
        m_unit_channel_count = other.m_unit_channel_count;
        m_channel_delays = other.m_channel_delays;
        // The document's viewing settings of eye-tracker records, which its records share.
        m_gaze_data.ShareUserSettings(other.m_gaze_data.SharedUserSettings());
    }
    RebuildPointerList();
    m_samples_per_value = other.m_samples_per_value;
    m_changed_channels.reset();
    return 0;
}

// The channels are copied by value, so the old pointer list no longer fits and ResetPointers must
// come last. Computed channels are not copied: ResetPointers empties them here.
void CBlock::CopyBlockData(CBlock& other)
{
    m_block_number = other.m_block_number;
    if (this != &other) {
        m_acq_settings = other.m_acq_settings;
        m_analog_channels = other.m_analog_channels;
        m_dac_channels = other.m_dac_channels;
        m_din_channels = other.m_din_channels;
        {
            // Taking both mutexes in one scoped_lock avoids a deadlock when two threads copy
            // between the same blocks in opposite directions. The self check above matters here
            // too, as one mutex must not be locked twice.
            std::scoped_lock lock(m_marks_mutex, other.m_marks_mutex);
            m_marks = other.m_marks;
        }
        m_unit_channel_count = other.m_unit_channel_count;
        m_channel_delays = other.m_channel_delays;
        m_block_folder = other.m_block_folder;
    }
    ResetPointers();
}

// The other block's pointer list is rebuilt as well: after the swap it would point at
// the channels this block now owns.
void CBlock::MoveBlockData(CBlock& other)
{
    m_block_number = other.m_block_number;
    if (this != &other) {
        m_acq_settings = other.m_acq_settings;
        // Swapping avoids copying samples, and hands this block's former channels to the other
        // block. The settings, by contrast, are copied, so the other block keeps its own.
        m_analog_channels.swap(other.m_analog_channels);
        m_dac_channels.swap(other.m_dac_channels);
        m_din_channels.swap(other.m_din_channels);
        {
            std::scoped_lock lock(m_marks_mutex, other.m_marks_mutex);
            m_marks.swap(other.m_marks);
        }
        m_unit_channel_count = other.m_unit_channel_count;
        m_channel_delays = other.m_channel_delays;
        m_block_folder = other.m_block_folder;
        other.RebuildPointerList();
        other.m_display_data.clear();
    }
    ResetPointers();
}

// Lists analog channels first, then stimulator, then digital. Needed again whenever one of the
// three vectors is reassigned, swapped or reallocated.
void CBlock::RebuildPointerList()
{
    m_all_channels.clear();
    m_all_channels.reserve(m_analog_channels.size() + m_dac_channels.size() + m_din_channels.size());
    for (std::vector<CDataChannel>* channels : {&m_analog_channels, &m_dac_channels, &m_din_channels}) {
        for (CDataChannel& channel : *channels)
            m_all_channels.push_back(&channel);
    }
}

// The store table would point at channels that are gone or moved: it waits empty for the
// next recomputation.
void CBlock::ResetPointers()
{
    m_last_calc_result = 0;
    RebuildPointerList();
    m_comp_channels.clear();
    m_display_data.clear();
    m_changed_channels.reset();
    // The point count is only ever lowered here: with 1000 in the settings and channels of 1000
    // and 950 points it becomes 950, while longer channels, or none at all, leave it alone.
    for (const CDataChannel* channel : m_all_channels) {
        const int64_t count = static_cast<int64_t>(channel->GetNumPointsInChannel());
        if (count < m_acq_settings.m_num_points)
            m_acq_settings.m_num_points = count;
    }
}

// ---- Channels from the settings.

int CBlock::SetupDataChannels()
{
    m_analog_channels.clear();
    m_dac_channels.clear();
    m_din_channels.clear();
    m_comp_channels.clear();
    // Cleared together with the vectors, whose elements these pointers referred to.
    m_all_channels.clear();
    m_display_data.clear();
    // Channels are only created for members of the used sets, so no vector outgrows its
    // reservation and the pointers into them stay valid.
    m_analog_channels.reserve(m_acq_settings.m_ain_used.count());
    m_dac_channels.reserve(m_acq_settings.m_dac_used.count());
    m_din_channels.reserve(m_acq_settings.m_din_used.count());
    m_comp_channels.reserve(m_acq_settings.m_comp_settings.size());
    // Each set boundary bit ends one unit's analog range, so their number is the number of units:
    // bits 16 and 32 mean two.
    const size_t units = m_acq_settings.m_ain_boundaries.count();
    if (units > 0)
        SetupUnitChannels(units);
    else
        SetupChannelsWithoutUnits();
    SetupComputedChannels();
    return 0;
}

// Without units the channel keeps the calibration its constructor gave it. The caller must have
// reserved room in channels, since a reallocation would leave the pointers stored earlier
// dangling.
void CBlock::CreateRawChannel(std::vector<CDataChannel>& channels, int mapped_index, const CChannelUnitsSettings* units)
{
    channels.emplace_back(mapped_index);
    if (units)
        channels.back().SetCalibrationFunction(*units, mapped_index);
    m_all_channels.push_back(&channels.back());
}

// Each recording unit supplies the channels of its own analog, stimulator and digital
// ranges; the boundary sets mark where one unit's range ends.
void CBlock::SetupUnitChannels(size_t units)
{
    const CAcquisitionSettings& s = m_acq_settings;
    m_unit_channel_count.assign(units, 0);
    // Each kind has its own running start, which moves to the end of the range just handled, so
    // that the next unit continues there.
    size_t analog = 0, stim = 0, digital = 0;
    for (size_t u = 0; u < units; ++u) {
        const size_t before = m_all_channels.size();
        const size_t analog_end = RangeEnd(s.m_ain_boundaries, analog, ANALOG_LIMIT);
        // The size test comes before the calibration entry is used; a used input without an entry
        // gets no channel.
        for (size_t j = analog; j < analog_end && j < s.m_ain_calibration.size(); ++j) {
            if (s.m_ain_used.test(j))
                CreateRawChannel(m_analog_channels, static_cast<int>(j), &s.m_ain_calibration[j]);
        }
        const size_t stim_end = RangeEnd(s.m_dac_boundaries, stim, STIM_LIMIT);
        for (size_t n = stim; n < stim_end && n < s.m_dac_calibration.size(); ++n) {
            // The mapped index is shifted into the stimulator range, while the calibration is
            // looked up by the unshifted n.
            if (s.m_dac_used.test(n))
                CreateRawChannel(m_dac_channels, FIRST_STIM_INDEX + static_cast<int>(n), &s.m_dac_calibration[n]);
        }
        const size_t digital_end = RangeEnd(s.m_din_boundaries, digital, DIGITAL_LIMIT);
        for (size_t n = digital; n < digital_end && n < s.m_din_calibration.size(); ++n) {
            if (s.m_din_used.test(n))
                CreateRawChannel(m_din_channels, FIRST_DIGITAL_INDEX + static_cast<int>(n), &s.m_din_calibration[n]);
        }
        // Counts the channels really created for this unit, all three kinds together. If inputs 0,
        // 1 and 16 are used with boundaries 16 and 32, and nothing else is, the counts are 2 and
        // 1.
        m_unit_channel_count[u] = static_cast<int32_t>(m_all_channels.size() - before);
        analog = analog_end;
        stim = stim_end;
        digital = digital_end;
    }
}

// One unit supplies everything; its digital inputs keep the default calibration.
void CBlock::SetupChannelsWithoutUnits()
{
    const CAcquisitionSettings& s = m_acq_settings;
    m_unit_channel_count.assign(
        1, static_cast<int32_t>(s.m_ain_used.count() + s.m_dac_used.count() + s.m_din_used.count()));
    for (size_t j = 0; j < ANALOG_LIMIT && j < s.m_ain_calibration.size(); ++j) {
        if (s.m_ain_used.test(j))
            CreateRawChannel(m_analog_channels, static_cast<int>(j), &s.m_ain_calibration[j]);
    }
    for (size_t n = 0; n < STIM_LIMIT && n < s.m_dac_calibration.size(); ++n) {
        if (s.m_dac_used.test(n))
            CreateRawChannel(m_dac_channels, FIRST_STIM_INDEX + static_cast<int>(n), &s.m_dac_calibration[n]);
    }
    for (size_t n = 0; n < DIGITAL_LIMIT && n < s.m_din_calibration.size(); ++n) {
        if (s.m_din_used.test(n))
            CreateRawChannel(m_din_channels, FIRST_DIGITAL_INDEX + static_cast<int>(n), nullptr);
    }
}

void CBlock::SetupComputedChannels()
{
    const CAcquisitionSettings& s = m_acq_settings;
    // Each computed setting gets a channel even without a calibration entry, so position i in
    // m_comp_channels matches position i in m_comp_settings.
    for (size_t i = 0; i < s.m_comp_settings.size(); ++i) {
        const int mapped_index = FIRST_COMPUTED_INDEX + static_cast<int>(i);
        m_comp_channels.emplace_back(mapped_index);
        if (i < s.m_comp_calibration.size())
            m_comp_channels.back().SetCalibrationFunction(s.m_comp_calibration[i], mapped_index);
    }
}

void CBlock::CalculateNumPointsInBlock()
{
    // Without channels the stored count stays, and front() below needs at least one element.
    if (m_all_channels.empty())
        return;
    uint64_t shortest = m_all_channels.front()->GetNumPointsInChannel();
    for (const CDataChannel* channel : m_all_channels)
        shortest = std::min(shortest, channel->GetNumPointsInChannel());
    // Channels of 1000, 998 and 1000 points give 998, so an index below the count exists in every
    // raw channel. Unlike ResetPointers, this can also raise the count.
    m_acq_settings.m_num_points = static_cast<int64_t>(shortest);
}

wxString CBlock::GetBlockName() const
{
    if (!m_acq_settings.m_sweep_title.empty())
        return m_acq_settings.m_sweep_title;
    // The group packs two 16-bit numbers: 0x00020003 gives "2:3". Zero means no group, and the
    // name falls back to the block number counted from one.
    const uint32_t group = m_acq_settings.m_recording_group;
    if (group != 0)
        return wxString::Format(wxT("%u:%u"), group >> 16, group & 0xFFFFu);
    return wxString::Format(wxT("%d"), m_block_number + 1);
}

// ---- Threads.

namespace {

// Calls f on every raw and computed channel of the block until it returns false.
template <typename F> bool EveryChannel(const CBlock& block, F f)
{
    // True also when there are no channels at all, so callers that need at least one match must
    // track that themselves.
    for (const std::vector<CDataChannel>* channels :
         {&block.m_analog_channels, &block.m_dac_channels, &block.m_din_channels}) {
        for (const CDataChannel& channel : *channels) {
            if (!f(channel))
                return false;
        }
    }
    for (const CComputedDataChannel& channel : block.m_comp_channels) {
        if (!f(channel))
            return false;
    }
    return true;
}

} // namespace

bool CBlock::IsBeingRecorded() const
{
    // The walk stops at the first channel with a live ring; that one is enough to count as
    // recording.
    return !EveryChannel(*this, [](const CDataChannel& channel) { return !channel.HasLiveRing(); });
}

bool CBlock::IsPausedForReading() const
{
    bool live = false;
    const bool paused = EveryChannel(*this, [&live](const CDataChannel& channel) {
        // Channels without a live ring do not stand in the way, but they do not set live either;
        // without that flag a block that is not recording would count as paused.
        if (!channel.HasLiveRing())
            return true;
        live = true;
        return channel.IsHeldForReading();
    });
    return live && paused;
}

int64_t CBlock::GetReadablePointCount() const
{
    if (!IsBeingRecorded())
        return m_acq_settings.m_num_points;
    // -1 marks that no live channel has been seen yet, which a real count of 0 could not.
    int64_t fewest = -1;
    EveryChannel(*this, [&fewest](const CDataChannel& channel) {
        if (channel.HasLiveRing()) {
            const auto count = static_cast<int64_t>(channel.GetNumPointsInChannel());
            if (fewest < 0 || count < fewest)
                fewest = count;
        }
        return true;
    });
    // The walk may find no live ring although the check above did, if the rings went away in
    // between; the answer is then 0, not -1.
    return fewest < 0 ? 0 : fewest;
}
