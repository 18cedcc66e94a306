// Cost of a recomputation pass over a block whose data did not change: it should not
// depend on the length of the recording.
#include "CAcquisitionSettings.h"
#include "CBlock.h"

#include <benchmark/benchmark.h>

namespace {

// Fills a block with raw samples and computed channels, lets it compute once, then times
// UpdateChannelData with the same settings and data. One settings object is copied into the block
// and passed to every call, so nothing differs between passes. The benchmark argument is the
// number of samples per analog channel.
constexpr int RAW_CHANNELS = 16;
constexpr int COMPUTED_CHANNELS = 8;

CAcquisitionSettings Settings()
{
    CAcquisitionSettings settings;
    settings.m_speed = 1000;
    settings.m_ain_calibration.resize(RAW_CHANNELS);
    settings.m_ain_used.reset();
    settings.m_dac_used.reset();
    settings.m_din_used.reset();
    for (int j = 0; j < RAW_CHANNELS; ++j)
        settings.m_ain_used.set(static_cast<size_t>(j));
    for (int i = 0; i < COMPUTED_CHANNELS; ++i) {
        CCompChannelSettings copy;
        copy.m_function_type = 0;
        // Channel i has source i, so the sources run from 0 to 7, all below RAW_CHANNELS.
        copy.m_source_channels[0] = i;
        settings.m_comp_settings.push_back(copy);
        settings.m_comp_calibration.emplace_back();
    }
    return settings;
}

void UnchangedPass(benchmark::State& state)
{
    CAcquisitionSettings document = Settings();
    CBlock block(0);
    block.m_acq_settings = document;
    block.SetupDataChannels();
    for (CDataChannel& channel : block.m_analog_channels) {
        for (int64_t i = 0; i < state.range(0); ++i)
            channel.AppendToOfflineDisplayData(static_cast<double>(i));
    }
    // Left out of the timing, so that the first computation is not charged to the unchanged
    // passes.
    block.UpdateChannelData(document, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(block.UpdateChannelData(document, nullptr));
}
BENCHMARK(UnchangedPass)->Arg(10000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMicrosecond);

} // namespace

#include "WxBenchmarkMain.h"
