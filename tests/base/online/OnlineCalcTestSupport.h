// Frames for the online calculators in the tests: input series in, beat ends and rows out.
#pragma once

#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineGenericCalcFn.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace onlinecalctest {

using Series = std::vector<float>;

// What a calculator did over a run: the frames whose Eval gave true, and every row it
// published with the frame that published it.
struct CalcRun
{
    std::vector<int64_t> ends;
    std::vector<std::pair<int64_t, std::vector<double>>> rows;

    std::vector<double> Column(int output) const
    {
        std::vector<double> values;
        for (const auto& row : rows)
            values.push_back(row.second.at(static_cast<size_t>(output)));
        return values;
    }
    std::vector<int64_t> RowFrames() const
    {
        std::vector<int64_t> frames;
        for (const auto& row : rows)
            frames.push_back(row.first);
        return frames;
    }
};

// Feeds inputs[k] into frame slot slots[k] frame by frame; a row counts as new when the
// published row differs from the one before.
inline CalcRun FeedCalculator(CZvoOnlineGenericCalcFn& calculator, const CZvoOnlineCalcData& record,
                              const std::vector<Series>& inputs, const std::vector<int>& slots)
{
    CalcRun run;
    std::array<float, CZvoOnlineGenericCalcFn::NUM_FRAME_CHANNELS> frame{};
    size_t frames = inputs.empty() ? 0 : inputs[0].size();
    for (const Series& input : inputs)
        frames = std::min(frames, input.size());
    std::vector<double> last;
    double row[CZvoPublishedRow::CAPACITY];
    for (size_t t = 0; t < frames; ++t) {
        for (size_t k = 0; k < inputs.size(); ++k)
            frame[static_cast<size_t>(slots[k])] = inputs[k][t];
        if (calculator.Eval(frame.data()))
            run.ends.push_back(static_cast<int64_t>(t));
        const int count = record.ReadPublishedRow(row, CZvoPublishedRow::CAPACITY);
        std::vector<double> published(row, row + count);
        if (published != last) {
            run.rows.emplace_back(static_cast<int64_t>(t), published);
            last = published;
        }
    }
    return run;
}

// A pulse train: in each period of period frames, high for its first high_frames frames.
inline Series PulseTrain(size_t frames, size_t period, size_t high_frames, float low, float high, size_t phase = 0)
{
    Series s(frames);
    for (size_t t = 0; t < frames; ++t)
        s[t] = (t + phase) % period < high_frames ? high : low;
    return s;
}

inline Series SineWave(size_t frames, double mean, double amplitude, double hz, double rate)
{
    Series s(frames);
    for (size_t t = 0; t < frames; ++t)
        s[t] = static_cast<float>(mean + amplitude * std::sin(2 * M_PI * hz * static_cast<double>(t) / rate));
    return s;
}

inline CZvoOnlineCalcData ThresholdRecord(int type, std::vector<double> params, int average, double rate,
                                          std::vector<int32_t> channels)
{
    CZvoOnlineCalcData record;
    record.m_type = type;
    record.m_params = std::move(params);
    record.m_average = average;
    record.m_sampling_rate = rate;
    record.m_channels = std::move(channels);
    return record;
}

} // namespace onlinecalctest
