// The whole recording path from a simulated ZV-RA host unit to the buffer files
// (WiredRecordingBench.h): 16 module channels (four modules of four inputs) at 10 000 samples
// per second each, 160 000 values per second in real time; unpaced the unit streams as fast
// as it is read, 20 000 scans ahead of the reading. The first module input counts the scans,
// which must have no gap. Compare with BenchZvo560Recording's one-unit figure.
#include "WiredRecordingBench.h"

#include "CModuleHostDevice.h"
#include "CTevraDev.h"
#include "CUsbModelTable.h"
#include "SimModuleHostUnit.h"
#include "SimUsbHost.h"
#include "WxBenchmarkMain.h"

namespace {

constexpr int HOST_MODEL = 28;
constexpr int MODULES = 4;
constexpr int INPUTS_PER_MODULE = 4;
// 640 kB of the transport's 1 MiB ring.
constexpr int64_t AHEAD_SCANS = 20000;

// A module of four inputs that read their counts unchanged.
class CountsModule : public CTevraDev
{
public:
    explicit CountsModule(int port) : CTevraDev(port, 'd', nullptr) {}

    int ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*) override
    {
        m_first_channel = static_cast<int>(analog_in->size());
        analog_in->resize(static_cast<size_t>(m_first_channel + INPUTS_PER_MODULE));
        for (int k = 0; k < INPUTS_PER_MODULE; ++k) {
            CAnalogInChannel& channel = (*analog_in)[static_cast<size_t>(m_first_channel + k)];
            channel.SetNumChModes(1, 0);
            const Channel_Mode counts = {65535.0f, 0.0f, 0.0f, 0.0f, 65535.0f, 65535.0f, 1, wxString(), wxString(), 0};
            channel.PushChannelModeSetting(counts, "counts", "Raw", -1, -1, 0, 0);
        }
        m_num_channels = INPUTS_PER_MODULE;
        m_name = wxString::Format("M%d", m_port);
        return 0;
    }
};

std::vector<std::shared_ptr<SimWiredUnit>> MakeHostBus(bool paced)
{
    CUsbModelTable table;
    table.SetVendorId(SimWiredUnit::SIM_VENDOR);
    const auto product = static_cast<uint16_t>(SimWiredUnit::SIM_PRODUCT_BASE + HOST_MODEL);
    table.SetProductId(HOST_MODEL, product);
    CUsbModelTable::SetCurrent(table);
    auto bus = std::make_shared<SimUsbHost>(1);
    auto sim = std::make_shared<SimModuleHostUnit>(HOST_MODEL, SimWiredUnit::SIM_VENDOR, product);
    sim->GetUsbUnit()->SetLogBulkIn(false);
    // The counting modules take the ports.
    sim->SetPortLetters({});
    sim->SetWordSource(
        [](int channel, uint64_t scan) { return static_cast<uint16_t>(channel == 0 ? scan % 65536 : 1000 + channel); });
    sim->SetPaced(paced);
    if (!paced)
        sim->SetSampleLimit(AHEAD_SCANS);
    bus->AddUnit(sim->GetUsbUnit());
    CUsbHostProvider::Set(bus);
    return {sim};
}

void AttachModules(CAcquisitionModule& module)
{
    auto* host = dynamic_cast<CModuleHostDevice*>(module.m_master_device);
    if (!host)
        return;
    for (int port = 0; port < MODULES; ++port)
        host->m_tevra_devices.push_back(new CountsModule(port));
    host->CommonInitialization(host->m_model);
}

// Breaks of the scan counter in the first module input, counting modulo 65536.
int64_t ScanCounterBreaks(zvotest::RecordingRun& run)
{
    if (run.m_block.m_all_channels.empty())
        return 1;
    const CDataChannel& first = *run.m_block.m_all_channels[0];
    int64_t breaks = 0;
    for (uint64_t i = 0; i < first.GetNumPointsInChannel(); ++i)
        breaks += first.GetData(static_cast<long>(i)) != static_cast<float>(i % 65536) ? 1 : 0;
    return breaks;
}

wiredbench::Layout HostLayout()
{
    wiredbench::Layout layout = {"tevrahost", 1,           10000.0,          false, false, MODULES * INPUTS_PER_MODULE,
                                 AHEAD_SCANS, MakeHostBus, ScanCounterBreaks};
    layout.after_discovery = AttachModules;
    return layout;
}

void SixteenModuleChannelsUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, HostLayout(), false);
}
void SixteenModuleChannelsUnpacedWorkerReads(benchmark::State& state)
{
    wiredbench::Record(state, HostLayout(), false, true);
}
void SixteenModuleChannelsRealTime(benchmark::State& state)
{
    wiredbench::Record(state, HostLayout(), true);
}

} // namespace

BENCHMARK(SixteenModuleChannelsUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixteenModuleChannelsUnpacedWorkerReads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixteenModuleChannelsRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
