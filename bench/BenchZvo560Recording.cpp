// The whole recording path from simulated model-17 units to the buffer files
// (WiredRecordingBench.h):
//   - one unit at its top speed, 200 000 samples per second, with its stimulator output and
//     digital input recorded (3 words per frame, 600 000 values per second);
//   - 16 chained units at 100 000 samples per second each, one analog input each
//     (1.6 million values per second).
// Each held 100 000 samples ahead of the reading when unpaced; the one unit's frame counter
// must have no gap.
#include "WiredRecordingBench.h"

#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "WxBenchmarkMain.h"

namespace {

constexpr int64_t AHEAD_560 = 100000;

// The simulated units in a chain on a bus of their own, with the model table that names them.
std::vector<std::shared_ptr<SimWiredUnit>> MakeBus560(int units, bool paced)
{
    CUsbModelTable table;
    table.SetVendorId(SimZvo560Unit::SIM_VENDOR);
    table.SetProductId(17, SimZvo560Unit::SIM_PRODUCT);
    CUsbModelTable::SetCurrent(table);
    auto bus = std::make_shared<SimUsbHost>(units);
    std::vector<std::shared_ptr<SimWiredUnit>> sims;
    for (int k = 0; k < units; ++k) {
        auto sim = std::make_shared<SimZvo560Unit>();
        sim->SetIdentification(wxString::Format("SIMB50N%04dF5", k));
        sim->GetUsbUnit()->SetLogBulkIn(false);
        sim->SetPaced(paced);
        if (!paced)
            sim->SetSampleLimit(AHEAD_560);
        if (k > 0)
            sim->WireSyncInFrom(*sims.back());
        bus->AddUnit(sim->GetUsbUnit());
        sims.push_back(sim);
    }
    CUsbHostProvider::Set(bus);
    return sims;
}

const wiredbench::Layout ONE_UNIT = {"560",
                                     1,
                                     200000.0,
                                     true,
                                     true,
                                     3,
                                     AHEAD_560,
                                     [](bool paced) { return MakeBus560(1, paced); },
                                     wiredbench::DigitalCounterBreaks};
const wiredbench::Layout SIXTEEN_UNITS = {
    "560", 16, 100000.0, false, false, 16, AHEAD_560, [](bool paced) { return MakeBus560(16, paced); }, nullptr};

void OneUnitTopSpeedUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, ONE_UNIT, false);
}
void OneUnitTopSpeedUnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, ONE_UNIT, false, true);
}
void OneUnitTopSpeedRealTime(benchmark::State& state)
{
    wiredbench::Record(state, ONE_UNIT, true);
}
void SixteenUnitsUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, SIXTEEN_UNITS, false);
}
void SixteenUnitsRealTime(benchmark::State& state)
{
    wiredbench::Record(state, SIXTEEN_UNITS, true);
}

} // namespace

BENCHMARK(OneUnitTopSpeedUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(OneUnitTopSpeedUnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixteenUnitsUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(OneUnitTopSpeedRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixteenUnitsRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
