// The ERP pass over one hour at 1000 samples per second with 3,600 stimuli (segments of
// 200 ms before and 800 ms after each), against a plain loop copying the same samples into
// deques; then the stimulus average over the 3,600 segments, against a plain loop summing
// them.
#include "CBlock.h"
#include "CERPStimulusData.h"
#include "COfflineCalcData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "../tests/base/analysis/passes/AnalysisPassFixtures.h"
#include "WxBenchmarkMain.h"

namespace {

// Times the search for stimulus segments and their averaging on one synthetic hour of signal, each
// beside a plain loop over the same samples. ErpBenchBlock builds the hour once and keeps it.
// ErpBenchStimulus runs the search once on that block and keeps the first stimulus, from which
// both averaging benchmarks read. ErpBenchSettings supplies the parameters for the search and for
// the average.
constexpr int64_t kErpHour = 3600 * 1000;
constexpr double kErpRate = 1000;
constexpr int64_t kErpPre = 200;
constexpr int64_t kErpPost = 800;

COfflineCalcData ErpBenchSettings()
{
    COfflineCalcData s;
    s.m_channels = {0};
    s.m_parameters.assign(19, 0.0);
    s.m_parameters[2] = 1;
    // At 1,000 samples per second one sample lasts one millisecond, so these counts serve as times
    // too. Another rate would need a conversion here.
    s.m_parameters[4] = static_cast<double>(kErpPre);
    s.m_parameters[5] = static_cast<double>(kErpPost);
    s.m_parameters[8] = 50;
    s.m_parameters[9] = 400;
    s.m_parameters[13] = 300;
    // The order of the texts matters. The first is the name that the block's marks carry; no marks
    // named Excl or Tone are added.
    for (const wxChar* text : {wxT("Stim"), wxT("Excl"), wxT("Tone"), wxT("Excl")})
        s.m_text_parameters.Add(text);
    return s;
}

// One channel with a slow wave and an evoked response after each stimulus, a stimulus mark
// every second from 0.5 s on.
CBlock& ErpBenchBlock()
{
    static std::unique_ptr<CBlock> block = [] {
        auto b = std::make_unique<CBlock>(0);
        b->m_acq_settings = passtest::AnalogSettings(1, kErpRate, kErpHour);
        b->SetupDataChannels();
        for (int64_t i = 0; i < kErpHour; ++i) {
            // Shifts the phase so that k is 0 at each mark: sample 500 gives k = 0, sample 799
            // gives 299, the last with a response, and sample 800 is back to the slow wave alone.
            const int64_t k = (i + 500) % 1000;
            const double evoked = k < 300 ? 5.0 * std::sin(static_cast<double>(k) * 0.02) : 0.0;
            b->m_analog_channels[0].AppendToOfflineDisplayData(10.0 * std::sin(static_cast<double>(i) * 1e-3) + evoked);
        }
        CAcquisitionSettings document = b->m_acq_settings;
        b->UpdateChannelData(document, nullptr);
        // Marks at 500, 1,500 and so on up to 3,599,500, which makes 3,600.
        for (long t = 500; t < kErpHour; t += 1000)
            b->AddMark(wxT("Stim"), t, -1);
        return b;
    }();
    return *block;
}

const std::deque<float>& ErpBenchSeries()
{
    float speed = 0;
    // The reference points into the static block, so it stays valid; the speed is filled in by the
    // call and not needed here.
    return *ErpBenchBlock().GetConstDataVector(0, speed);
}

void FindERPSegments(benchmark::State& state)
{
    CBlock& block = ErpBenchBlock();
    COfflineCalcData settings = ErpBenchSettings();
    wxDateTime reference;
    for (auto _ : state) {
        // Declared inside the loop so that each run starts with no stimuli; freeing the segments
        // is therefore timed too.
        std::vector<CERPStimulusData> stimuli;
        block.FindERPSegments(settings, stimuli, reference, nullptr);
        benchmark::DoNotOptimize(stimuli.data());
    }
}

void PlainSegmentCopy(benchmark::State& state)
{
    const std::deque<float>& x = ErpBenchSeries();
    for (auto _ : state) {
        std::vector<std::deque<float>> segments;
        for (int64_t t = 500; t < kErpHour; t += 1000) {
            segments.emplace_back();
            std::deque<float>& segment = segments.back();
            // The last mark would need samples up to 3,600,300, so its copy stops at 3,600,000.
            // The first begins at 500 - 200 = 300, so the front needs no limit.
            const int64_t end = std::min(t + kErpPost, kErpHour);
            for (auto it = x.begin() + (t - kErpPre), stop = x.begin() + end; it != stop; ++it)
                segment.push_back(*it);
            // Fills the cut segment by repeating its last sample: 700 are copied for the last mark
            // and 300 added, giving 1,000 like the others.
            for (int64_t i = end; i < t + kErpPost; ++i)
                segment.push_back(segment.back());
        }
        benchmark::DoNotOptimize(segments.data());
    }
}

CERPStimulusData& ErpBenchStimulus()
{
    static CERPStimulusData stimulus = [] {
        COfflineCalcData settings = ErpBenchSettings();
        std::vector<CERPStimulusData> stimuli;
        wxDateTime reference;
        ErpBenchBlock().FindERPSegments(settings, stimuli, reference, nullptr);
        return stimuli[0];
    }();
    return stimulus;
}

void CalculateAverageSegment(benchmark::State& state)
{
    CERPStimulusData& stimulus = ErpBenchStimulus();
    std::vector<double> numbers = ErpBenchSettings().m_parameters;
    std::vector<double> result;
    for (auto _ : state) {
        stimulus.CalculateAverageSegment(numbers, result, kErpRate);
        benchmark::DoNotOptimize(result.data());
    }
}

void PlainSegmentSum(benchmark::State& state)
{
    const CERPStimulusData& stimulus = ErpBenchStimulus();
    // The first segment's length is used for the rest, and the inner loop does not check it, so no
    // segment may be shorter.
    const size_t length = stimulus.m_segments.front().m_samples.size();
    for (auto _ : state) {
        std::vector<float> sum(length, 0.0f);
        for (const CERPSegmentData& segment : stimulus.m_segments) {
            auto it = segment.m_samples.begin();
            for (size_t j = 0; j < length; ++j, ++it)
                sum[j] += *it;
        }
        benchmark::DoNotOptimize(sum.data());
    }
}

} // namespace

// Each pass is registered just before its plain loop, so the two times stand together in the
// results.
BENCHMARK(FindERPSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSegmentCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateAverageSegment)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSegmentSum)->Unit(benchmark::kMillisecond);
