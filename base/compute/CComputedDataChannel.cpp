/*
 * Recomputes a channel's samples from other channels and publishes them in a table shared by all
 * channels. A call first settles the definition, compares it with the one used last, and runs the
 * routine only if something differs or force is set. Recompute sets m_data_changed, and
 * PublishStore turns it into the channel's bit in the changed set. That bit lets channels computed
 * from this one notice, so sources have to be processed before the channels that use them.
 */
#include "CComputedDataChannel.h"

#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CZvoOnlinePeriodicFn.h"
#include "CProgressSink.h"

#include <algorithm>

namespace {

constexpr int NUM_MAPPED_CHANNELS = 256;
constexpr int EYE_TRACKING_TYPE = 23;
constexpr int PERIODIC_TYPE = 1;

// The value -1, which stands for no channel, fails here like any other index outside the tables.
bool InTables(int mapped_index)
{
    return mapped_index >= 0 && mapped_index < NUM_MAPPED_CHANNELS;
}

} // namespace

CComputedDataChannel::CComputedDataChannel() : CComputedDataChannel(-1) {}

CComputedDataChannel::CComputedDataChannel(int mapped_index) : CDataChannel(mapped_index)
{
    SetChannelCategory(COMPUTED_CATEGORY);
}

CComputedDataChannel::CComputedDataChannel(const CComputedDataChannel& other) : CDataChannel(other)
{
    // Only the base class part is copied; members that this class adds get their default
    // initialisation. The category is set again whatever the base copy did.
    SetChannelCategory(COMPUTED_CATEGORY);
}

CComputedDataChannel& CComputedDataChannel::operator=(const CComputedDataChannel& other)
{
    if (this != &other) {
        CDataChannel::operator=(other);
        // The evaluator was built for the state before the assignment, so it is dropped rather
        // than kept.
        m_online_fn.reset();
        SetChannelCategory(COMPUTED_CATEGORY);
    }
    return *this;
}

// The evaluator goes before the definition it points at.
CComputedDataChannel::~CComputedDataChannel()
{
    m_online_fn.reset();
}

// ---- Offline recomputation.

int CComputedDataChannel::GetCompDisplayDataVector(CCompChannelSettings& definition,
                                                   const CAcquisitionSettings* settings, SourceTable& sources,
                                                   std::bitset<256>& changed, int64_t points, int* edges, bool force,
                                                   const std::vector<CMark>* marks, const CGazePointData* gaze,
                                                   CProgressSink* progress)
{
    // Changes the caller's definition and has to come before the copy, so that the comparison
    // below sees the absolute thresholds.
    ApplyPercentThresholds(definition);
    CCompChannelSettings wanted(definition);
    // Applied to the copy alone: the caller's definition keeps its source numbers.
    KeepSourcesInTables(wanted);
    int result = 0;
    if (force || m_comp_settings.NeedsUpdate(wanted, changed)) {
        m_comp_settings = wanted;
        // The acquisition speed replaces parameter 0 in the kept copy only; without settings the
        // definition's own value stands.
        if (settings)
            m_comp_settings.m_parameters[0] = settings->m_speed;
        m_recompute_progress = progress;
        result = Recompute(sources, points, edges, marks, gaze, settings);
        // The sink is borrowed for this one run, and clearing the pointer keeps it from outliving
        // the caller's object.
        m_recompute_progress = nullptr;
        NoteSamplesChanged();
    }
    // Also needed without a recomputation: it enters the store in the table of this call and
    // clears the channel's changed bit.
    PublishStore(sources, changed);
    CProgressSink::Or(progress).Step(100);
    return result;
}

int CComputedDataChannel::Recompute(const SourceTable& sources, int64_t points, int* edges,
                                    const std::vector<CMark>* marks, const CGazePointData* gaze,
                                    const CAcquisitionSettings* settings)
{
    const int first = m_comp_settings.m_source_channels[0];
    int64_t n = std::max<int64_t>(points, 0);
    // Eye tracking takes its length from points alone. Any other type needs a first source with
    // samples and gets no more than that source holds: 1000 points from 800 samples give 800.
    if (m_comp_settings.m_function_type != EYE_TRACKING_TYPE) {
        const std::deque<float>* source =
            InTables(first) && static_cast<size_t>(first) < sources.size() ? sources[first] : nullptr;
        if (source == nullptr || source->empty()) {
            // Channels computed from this one must learn that its old samples are gone.
            if (!m_samples.empty())
                m_data_changed.store(true);
            EmptyStore();
            return 0;
        }
        n = std::min<int64_t>(n, static_cast<int64_t>(source->size()));
    }
    // Done before the routine runs, so the routine finds the source's count in the channel's own
    // entry and may replace it.
    TakeEdgeCount(edges, first);
    // Every sample starts at 0, so a routine that leaves some alone never shows old data.
    m_samples.assign(static_cast<size_t>(n), 0.0f);
    int result = RunOfflineRoutine(sources, static_cast<size_t>(n), edges, marks, gaze, settings);
    // A positive result discards the samples. The scaling below then has nothing to do, and the
    // empty store is still counted and reported as a change.
    if (result > 0)
        std::deque<float>().swap(m_samples);
    // Scales the routine's raw output once, in double precision: with slope 2 and offset 1 a
    // sample of 3 becomes 7.
    for (float& v : m_samples)
        v = static_cast<float>(static_cast<double>(v) * m_slope + m_offset);
    PublishCount();
    m_data_changed.store(true);
    return result;
}

void CComputedDataChannel::TakeEdgeCount(int* edges, int source) const
{
    if (edges && InTables(m_channel_index))
        edges[m_channel_index] = InTables(source) ? edges[source] : 0;
}

void CComputedDataChannel::EmptyStore()
{
    // Swapping with a temporary gives the old memory back, which clear() need not do.
    std::deque<float>().swap(m_samples);
    PublishCount();
}

void CComputedDataChannel::PublishStore(SourceTable& sources, std::bitset<256>& changed)
{
    // Reads and clears the flag in one step, so each change is reported once. A channel outside
    // the tables clears it too.
    const bool data_changed = m_data_changed.exchange(false);
    if (!InTables(m_channel_index))
        return;
    changed[static_cast<size_t>(m_channel_index)] = data_changed;
    // The table gets the address of the store, not a copy, so the entry is valid only while this
    // channel lives. An empty store is entered as null, the same as no source.
    if (static_cast<size_t>(m_channel_index) < sources.size())
        sources[static_cast<size_t>(m_channel_index)] = m_samples.empty() ? nullptr : &m_samples;
}

// A level and a hysteresis width in percent of the timing channel's display range become
// the absolute thresholds; -1 in either means the thresholds are given as they are. As
// online, the measured channel's record serves when the timing channel has none.
void CComputedDataChannel::ApplyPercentThresholds(CCompChannelSettings& definition)
{
    const CChannelUnitsSettings* timing =
        definition.m_source_units[1] ? definition.m_source_units[1] : definition.m_source_units[0];
    double* p = definition.m_parameters;
    // The negated comparisons also turn away NaN, leaving the given thresholds alone.
    if (definition.m_function_type != PERIODIC_TYPE || timing == nullptr || !(p[3] > -1) || !(p[4] > -1))
        return;
    const double display_max = timing->m_display_max;
    const double display_min = timing->m_display_min;
    CZvoOnlinePeriodicFn::PercentThresholds(p[3], p[4], display_min, display_max, p[1], p[2]);
}

size_t CComputedDataChannel::SmallestSourceCount(const SourceTable& sources, size_t n,
                                                 std::initializer_list<int> channels)
{
    for (const int channel : channels) {
        const std::deque<float>* store =
            InTables(channel) && static_cast<size_t>(channel) < sources.size() ? sources[channel] : nullptr;
        // A source that is missing or outside the tables counts as 0 and makes the whole result 0,
        // so the list may name only channels the routine really reads.
        n = std::min(n, store ? store->size() : 0);
    }
    return n;
}

// Sources index the 256-entry tables and the online frame: one outside them names none.
void CComputedDataChannel::KeepSourcesInTables(CCompChannelSettings& definition)
{
    for (int& source : definition.m_source_channels) {
        // A source of -1 is already valid and stays; 256 or -5 becomes -1.
        if (source < -1 || source >= NUM_MAPPED_CHANNELS)
            source = -1;
    }
}
