// The whole recording path from a simulated bio-amplifier recorder (model 16) to the buffer
// files (WiredRecordingBench.h): all ten inputs, output 1's read-back and the current
// output's status word at 20 000 samples per second each (12 words per frame, 240 000 values
// per second). Unpaced, the unit is held 20 000 samples ahead of the reading; output 1's
// read-back counts the unit's sub-samples and must have no gap.
#include "WiredRecordingBench.h"

#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "SimZvo648Unit.h"
#include "WxBenchmarkMain.h"

#include <cmath>

namespace {

// One second of the stream (480 000 bytes), well within the transport's ring of 1 MiB.
constexpr int64_t AHEAD_648 = 20000;
constexpr double SPEED_648 = 20000.0;

std::vector<std::shared_ptr<SimWiredUnit>> MakeBus648(bool paced)
{
    CUsbModelTable table;
    table.SetVendorId(SimWiredUnit::SIM_VENDOR);
    table.SetProductId(SimZvo648Unit::MODEL, SimZvo648Unit::SIM_PRODUCT);
    CUsbModelTable::SetCurrent(table);
    auto bus = std::make_shared<SimUsbHost>(1);
    auto sim = std::make_shared<SimZvo648Unit>();
    sim->GetUsbUnit()->SetLogBulkIn(false);
    sim->SetPaced(paced);
    if (!paced)
        sim->SetSampleLimit(AHEAD_648 + 1); // the first sub-sample is dropped
    bus->AddUnit(sim->GetUsbUnit());
    CUsbHostProvider::Set(bus);
    return {sim};
}

// Frames whose output-1 read-back is not mid-scale plus the frame's number (15 bits).
int64_t ReadbackCounterBreaks648(zvotest::RecordingRun& run)
{
    if (run.m_block.m_dac_channels.empty())
        return 1;
    const CDataChannel& output1 = run.m_block.m_dac_channels[0];
    int64_t breaks = 0;
    for (uint64_t i = 0; i < output1.GetNumPointsInChannel(); ++i) {
        const double code = SimZvo648Unit::MID_SCALE + static_cast<double>(i & 0x7FFF);
        const double volts = code * 20.0 / 65535.0 - 10.0;
        breaks += std::fabs(output1.GetData(static_cast<long>(i)) - volts) > 1e-4 ? 1 : 0;
    }
    return breaks;
}

const wiredbench::Layout ONE_648 = {"648",
                                    1,
                                    SPEED_648,
                                    true,
                                    false,
                                    12,
                                    AHEAD_648,
                                    [](bool paced) { return MakeBus648(paced); },
                                    ReadbackCounterBreaks648,
                                    1};

void TenInputsAndOutputsUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, ONE_648, false);
}
void TenInputsAndOutputsUnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, ONE_648, false, true);
}
void TenInputsAndOutputsRealTime(benchmark::State& state)
{
    wiredbench::Record(state, ONE_648, true);
}

} // namespace

BENCHMARK(TenInputsAndOutputsUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(TenInputsAndOutputsUnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(TenInputsAndOutputsRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
