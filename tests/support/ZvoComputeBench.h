// The block's side of computed channels, for the tests and the compute probe.
#pragma once

#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CComputedDataChannel.h"
#include "CGazePointData.h"
#include "CMark.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace zvotest {

// Computed channels of one block over source series, driven the way the block drives
// them. Raw sources sit at their mapped indices, each with its calibrated values and a
// units record; computed channel k sits at mapped index 128 + k with a units record of
// its own. A definition added gets the units records of its sources attached, as the data
// module attaches them (null where the source has none).
//
// Online, every computed channel is set up for recording, then for each frame the sources'
// values go into the online frame and each computed channel, in order, writes its value
// back into its own slot before the next one is evaluated. Offline, each computed channel
// in order is brought up to date through the source table, the changed set and the edge
// counts, and enters its store into the table for the channels after it.
//
// Nothing here locks: one thread runs the frames, and another may change a units record's
// display range meanwhile, as the GUI does.
class ComputeBench
{
public:
    static constexpr int FIRST_COMPUTED = 128;
    static constexpr int NUM_MAPPED = 256;
    using Series = std::vector<float>;

    explicit ComputeBench(double rate = 1000) : sources(NUM_MAPPED, nullptr), edges(NUM_MAPPED, 0)
    {
        settings.m_speed = rate;
    }
    ComputeBench(const ComputeBench&) = delete;
    ComputeBench& operator=(const ComputeBench&) = delete;
    ~ComputeBench() { EndOnline(); }

    // ---- The channels.

    // A raw source at mapped_index with its calibrated values; its units record shows -5 to
    // 5 until the caller changes it.
    CChannelUnitsSettings& AddSource(int mapped_index, const Series& values)
    {
        m_raw[mapped_index] = std::deque<float>(values.begin(), values.end());
        sources[static_cast<size_t>(mapped_index)] = &m_raw[mapped_index];
        return m_units[mapped_index];
    }
    std::deque<float>& Source(int mapped_index) { return m_raw.at(mapped_index); }

    // The next computed channel, calibrated with slope and offset; returns its definition.
    CCompChannelSettings& AddComputed(const CCompChannelSettings& definition, double slope = 1, double offset = 0)
    {
        const int index = FIRST_COMPUTED + static_cast<int>(m_channels.size());
        CChannelUnitsSettings& units = m_units[index];
        units.m_slope = slope;
        units.m_offset = offset;
        m_channels.emplace_back(index);
        m_channels.back().SetCalibrationFunction(units, index);
        m_definitions.push_back(definition);
        AttachUnits(m_definitions.back());
        return m_definitions.back();
    }
    size_t ComputedCount() const { return m_channels.size(); }
    // The block's definition of computed channel k, which the offline pass may adjust.
    CCompChannelSettings& Definition(size_t k) { return m_definitions.at(k); }
    CComputedDataChannel& Channel(size_t k) { return m_channels.at(k); }
    // The units record of a source or computed channel; null for a channel that has none.
    CChannelUnitsSettings* Units(int mapped_index)
    {
        const auto it = m_units.find(mapped_index);
        return it == m_units.end() ? nullptr : &it->second;
    }
    // Attaches the records of the definition's sources again, as after a change of the
    // acquisition settings.
    void AttachUnits(CCompChannelSettings& definition)
    {
        for (int k = 0; k < CCompChannelSettings::NUM_SOURCES; ++k)
            definition.m_source_units[k] = Units(definition.m_source_channels[k]);
    }

    // ---- Online.

    // Sets every computed channel up for recording with a ring of ring frames; returns the
    // first result that is not 0.
    int SetupOnline(int ring = 64)
    {
        EndOnline();
        m_ring = std::max(ring, 1);
        m_position = 0;
        m_frame.fill(0.0f);
        int result = 0;
        for (size_t k = 0; k < m_channels.size(); ++k) {
            m_channels[k].CreateOnlineCircularBuffer(m_ring, 1);
            const int code = m_channels[k].SetOnlineCompChannelSettings(m_definitions[k], settings.m_speed, &marks,
                                                                        &marks_mutex, &settings);
            if (result == 0)
                result = code;
        }
        m_online = true;
        return result;
    }

    // Frames first to last - 1 of the sources; a source that has ended keeps its last
    // value in the frame.
    void RunFrames(size_t first, size_t last)
    {
        for (size_t t = first; t < last; ++t) {
            for (const auto& [index, values] : m_raw) {
                if (t < values.size())
                    m_frame[static_cast<size_t>(index)] = values[t];
            }
            const int position = static_cast<int>(m_position);
            for (CComputedDataChannel& channel : m_channels)
                m_frame[static_cast<size_t>(channel.GetChannelIndex())] =
                    channel.WriteCompDataToOnlineBuffer(m_frame.data(), position);
            m_position = (m_position + 1) % static_cast<size_t>(m_ring);
        }
    }

    // Ends the recording: the channels keep the values they stored.
    void EndOnline()
    {
        if (!m_online)
            return;
        for (CComputedDataChannel& channel : m_channels)
            channel.DeleteOnlineCircularBuffer();
        m_online = false;
    }

    // A whole recording over the shortest source (or frames, when given): the values each
    // computed channel stored, by channel.
    std::vector<Series> RunOnline(size_t frames = SIZE_MAX)
    {
        SetupOnline();
        RunFrames(0, std::min(frames, ShortestSource()));
        EndOnline();
        return AllStored();
    }

    const float* Frame() const { return m_frame.data(); }

    // ---- Offline.

    // One call of the offline path for any channel and definition, with the bench's source
    // table, changed set and edge counts; points -1 stands for the longest source.
    int Offline(CComputedDataChannel& channel, CCompChannelSettings& definition, bool force = false,
                int64_t points = -1)
    {
        return channel.GetCompDisplayDataVector(definition, &settings, sources, changed,
                                                points < 0 ? static_cast<int64_t>(LongestSource()) : points,
                                                edges.data(), force, &marks, &gaze, progress);
    }

    // Brings every computed channel up to date in order, as the block does; the result of
    // each channel, by channel.
    std::vector<int> RunOffline(bool force = true, int64_t points = -1)
    {
        std::vector<int> results;
        for (size_t k = 0; k < m_channels.size(); ++k)
            results.push_back(Offline(m_channels[k], m_definitions[k], force, points));
        return results;
    }

    // The values computed channel k holds.
    Series Stored(size_t k) const
    {
        const CComputedDataChannel& channel = m_channels.at(k);
        Series values;
        for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
            values.push_back(channel.GetData(static_cast<long>(i)));
        return values;
    }
    std::vector<Series> AllStored() const
    {
        std::vector<Series> all;
        for (size_t k = 0; k < m_channels.size(); ++k)
            all.push_back(Stored(k));
        return all;
    }

    size_t ShortestSource() const
    {
        size_t n = m_raw.empty() ? 0 : SIZE_MAX;
        for (const auto& entry : m_raw)
            n = std::min(n, entry.second.size());
        return n;
    }
    size_t LongestSource() const
    {
        size_t n = 0;
        for (const auto& entry : m_raw)
            n = std::max(n, entry.second.size());
        return n;
    }

    CAcquisitionSettings settings;
    CComputedDataChannel::SourceTable sources;
    std::bitset<NUM_MAPPED> changed;
    std::vector<int> edges;
    std::vector<CMark> marks;
    std::mutex marks_mutex; // taken by the evaluators that read the marks, and by tests changing them
    CGazePointData gaze;
    // The recomputation's gauge, handed to every offline call; null for none.
    CProgressSink* progress = nullptr;

private:
    // Node-based and deque storage: evaluators and the source table keep pointers into them.
    std::map<int, std::deque<float>> m_raw;
    std::map<int, CChannelUnitsSettings> m_units;
    std::deque<CComputedDataChannel> m_channels;
    std::deque<CCompChannelSettings> m_definitions;
    std::array<float, NUM_MAPPED> m_frame{};
    int m_ring = 64;
    size_t m_position = 0;
    bool m_online = false;
};

// A definition of type and subtype over the sources ch1 and ch2 (-1: none).
inline CCompChannelSettings ComputedDefinition(int type, int subtype, int ch1 = 0, int ch2 = -1)
{
    CCompChannelSettings d;
    d.m_function_type = type;
    d.m_subtype = subtype;
    d.m_source_channels[0] = ch1;
    d.m_source_channels[1] = ch2;
    return d;
}

} // namespace zvotest
