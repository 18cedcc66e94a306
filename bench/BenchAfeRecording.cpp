// The analog-front-end recorders:
//   - the whole recording path from simulated units to the buffer files
//     (WiredRecordingBench.h): a chain of 2 EEG units, 24 inputs each at 500 samples per
//     second (48 values per frame, 24 000 values per second; a recording holds 64 analog
//     inputs at most, so a third unit does not fit), and a Nesbra unit at 1000
//     samples per second oversampled 4 times (4 values per frame). Unpaced, each unit is
//     held 1 s ahead of the reading; the frame counter in the last input of every EEG unit
//     and of the Nesbra unit must have no gap;
//   - the driver's read of buffered frames (ReadData: the transport's ring, the little-endian
//     words, every input's calibration, low-pass and mean) beside a plain loop that reads the
//     same words, converts them linearly and averages them, and beside a plain loop that
//     clocks them into the same inputs (the inputs' own low-pass is most of the read);
//   - a K7V unit of model 25 (eight inputs at 10000 samples per second, 16-bit words) and a
//     Kondel recorder with all eight channels (six inputs, the audio output, the digital
//     input) at 1000 samples per second, recorded and read the same ways.
#include "WiredRecordingBench.h"

#include "CKeyStateQuery.h"
#include "CZvoKondelDevice.h"
#include "CzvoEEGDevice.h"
#include "CzvoK7VDevice.h"
#include "CzvoNesbraDevice.h"
#include "SimAfeUnit.h"
#include "SimKondelUnit.h"
#include "WxBenchmarkMain.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace {

constexpr int EEG_UNITS = 2;
constexpr int EEG_INPUTS = 24;
constexpr int NESBRA_OVERSAMPLING = 4;
// The full scale of the EEG unit's accessory input, 2 V at the largest word.
constexpr double EEG_PER_COUNT = SimAfeUnit::COUNTER_STEP * 2.0 / 2147483392.0;
// The Nesbra unit's last input in its 200 mV range (over the 24-bit range).
constexpr double NESBRA_PER_COUNT = SimAfeUnit::COUNTER_STEP * 400.0 / 16777215.0;

// A bus of EEG units chained Sync Out to Sync In, with the model table that names them.
std::vector<std::shared_ptr<SimWiredUnit>> MakeEegChain(bool paced)
{
    CUsbModelTable table;
    table.SetVendorId(SimWiredUnit::SIM_VENDOR);
    const auto product = static_cast<uint16_t>(SimWiredUnit::SIM_PRODUCT_BASE + CzvoEEGDevice::MODEL);
    table.SetProductId(CzvoEEGDevice::MODEL, product);
    CUsbModelTable::SetCurrent(table);
    auto bus = std::make_shared<SimUsbHost>(EEG_UNITS);
    std::vector<std::shared_ptr<SimWiredUnit>> sims;
    for (int k = 0; k < EEG_UNITS; ++k) {
        auto sim = std::make_shared<SimAfeUnit>(CzvoEEGDevice::MODEL, SimWiredUnit::SIM_VENDOR, product);
        sim->GetUsbUnit()->SetLogBulkIn(false);
        sim->SetPaced(paced);
        if (!paced)
            sim->SetSampleLimit(500);
        if (!sims.empty())
            sim->WireSyncInFrom(*sims.back());
        bus->AddUnit(sim->GetUsbUnit());
        sims.push_back(sim);
    }
    CUsbHostProvider::Set(bus);
    return sims;
}

// Frames whose counter (on channel `index` of every `stride`) is not its frame's number.
int64_t EegCounterBreaks(zvotest::RecordingRun& run)
{
    const auto& channels = run.m_block.m_analog_channels;
    if (channels.size() != static_cast<size_t>(EEG_UNITS * EEG_INPUTS))
        return 1;
    int64_t breaks = 0;
    for (int unit = 0; unit < EEG_UNITS; ++unit) {
        const CDataChannel& counter = channels[static_cast<size_t>(unit * EEG_INPUTS + EEG_INPUTS - 1)];
        for (uint64_t i = 0; i < counter.GetNumPointsInChannel(); ++i) {
            const double count = counter.GetData(static_cast<long>(i)) / EEG_PER_COUNT;
            breaks += std::fabs(count - static_cast<double>(i)) > 0.25 ? 1 : 0;
        }
    }
    return breaks;
}

// The Nesbra counter passes the input's low-pass: a ramp comes out delayed, one count a
// frame once the filter has settled.
int64_t NesbraCounterBreaks(zvotest::RecordingRun& run)
{
    const auto& channels = run.m_block.m_analog_channels;
    if (channels.size() != 4)
        return 1;
    const CDataChannel& counter = channels[3];
    int64_t breaks = 0;
    for (uint64_t i = 100; i < counter.GetNumPointsInChannel(); ++i) {
        const double step =
            (counter.GetData(static_cast<long>(i)) - counter.GetData(static_cast<long>(i - 1))) / NESBRA_PER_COUNT;
        breaks += std::fabs(step - 1.0) > 0.05 ? 1 : 0;
    }
    return breaks;
}

wiredbench::Layout EegChain()
{
    wiredbench::Layout layout = {"afe_eeg", EEG_UNITS,    500.0,           false, false, EEG_UNITS * EEG_INPUTS,
                                 500,       MakeEegChain, EegCounterBreaks};
    layout.drained_bytes = SimAfeUnit::START_BLOCK_BYTES;
    return layout;
}

wiredbench::Layout Nesbra()
{
    wiredbench::Layout layout = {"afe_nesbra",
                                 1,
                                 1000.0,
                                 false,
                                 false,
                                 4,
                                 1000,
                                 [](bool paced) {
                                     auto sims = wiredbench::MakeBusOfOne<SimAfeUnit>(CzvoNesbraDevice::MODEL, paced,
                                                                                      1000 * NESBRA_OVERSAMPLING);
                                     sims.front()->SetFrameLength(NESBRA_OVERSAMPLING);
                                     return sims;
                                 },
                                 NesbraCounterBreaks};
    layout.drained_bytes = SimAfeUnit::START_BLOCK_BYTES;
    layout.sub_samples_per_frame = NESBRA_OVERSAMPLING;
    layout.analog_mode = 1; // 200 mV, linear: the counter passes no high-pass
    return layout;
}

// ---- The K7V line and the Kondel recorder ------------------------------------------------------

constexpr int K7V_MODEL = 25;
constexpr int K7V_INPUTS = 8;
// "DC-10kHz 2400mV": linear, no filter.
constexpr int K7V_MODE = 10;
constexpr double K7V_PER_COUNT = 4800.0 / 65535.0;
constexpr int KONDEL_INPUTS = 6;
// The Kondel's input 6 ("Event") reads 1 per 8388608 counts.
constexpr double KONDEL_PER_COUNT = 1.0 / 8388608.0;

// The frame counter of a channel: count = (value - at_zero) / per_count, modulo `wrap`.
int64_t CounterBreaks(const CDataChannel& counter, double at_zero, double per_count, int64_t wrap)
{
    int64_t breaks = 0;
    for (uint64_t i = 0; i < counter.GetNumPointsInChannel(); ++i) {
        const double count = (counter.GetData(static_cast<long>(i)) - at_zero) / per_count;
        const double expected = static_cast<double>(static_cast<int64_t>(i) % wrap);
        breaks += std::fabs(count - expected) > 0.25 ? 1 : 0;
    }
    return breaks;
}

wiredbench::Layout K7V()
{
    wiredbench::Layout layout = {
        "k7v_ecg12",
        1,
        10000.0,
        false,
        false,
        K7V_INPUTS,
        10000,
        [](bool paced) { return wiredbench::MakeBusOfOne<SimAfeUnit>(K7V_MODEL, paced, 10000); },
        [](zvotest::RecordingRun& run) -> int64_t {
            const auto& channels = run.m_block.m_analog_channels;
            if (channels.size() != static_cast<size_t>(K7V_INPUTS))
                return 1;
            return CounterBreaks(channels.back(), -2400.0, K7V_PER_COUNT, 65536);
        }};
    layout.drained_bytes = SimAfeUnit::START_BLOCK_BYTES;
    layout.analog_mode = K7V_MODE;
    return layout;
}

wiredbench::Layout Kondel()
{
    wiredbench::Layout layout = {"kondel",
                                 1,
                                 1000.0,
                                 true,
                                 true,
                                 KONDEL_INPUTS + 2,
                                 1000,
                                 [](bool paced) {
                                     // The finder offers the unit only while Shift and Control are held.
                                     CKeyStateQuery::Set(
                                         [](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
                                     return wiredbench::MakeBusOfOne<SimKondelUnit>(SimKondelUnit::MODEL, paced, 1000);
                                 },
                                 [](zvotest::RecordingRun& run) -> int64_t {
                                     const auto& channels = run.m_block.m_analog_channels;
                                     if (channels.size() != static_cast<size_t>(KONDEL_INPUTS))
                                         return 1;
                                     return CounterBreaks(channels.back(), 0.0, KONDEL_PER_COUNT, INT64_MAX);
                                 }};
    return layout;
}

const wiredbench::Layout EEG_CHAIN = EegChain();
const wiredbench::Layout NESBRA = Nesbra();
const wiredbench::Layout K7V_ECG12 = K7V();
const wiredbench::Layout KONDEL = Kondel();

void K7VUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, K7V_ECG12, false);
}
void K7VRealTime(benchmark::State& state)
{
    wiredbench::Record(state, K7V_ECG12, true);
}
void KondelUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, KONDEL, false);
}
void KondelRealTime(benchmark::State& state)
{
    wiredbench::Record(state, KONDEL, true);
}

void EegChainUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, EEG_CHAIN, false);
}
void EegChainRealTime(benchmark::State& state)
{
    wiredbench::Record(state, EEG_CHAIN, true);
}
void NesbraUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, NESBRA, false);
}
void NesbraRealTime(benchmark::State& state)
{
    wiredbench::Record(state, NESBRA, true);
}

// ---- The read of buffered frames --------------------------------------------------------------

constexpr int READ_FRAMES = 1000;
// 10 reads of 1000 frames fill 640 KiB of the transport's 1 MiB ring.
constexpr int READS = 10;

// A Nesbra unit on a bus of its own, its four inputs recording at 1000 samples per second
// (oversampled 4 times), streaming unpaced; nullptr when it cannot be started.
std::unique_ptr<CzvoNesbraDevice> StartedNesbra(std::shared_ptr<SimWiredUnit>& sim)
{
    sim = wiredbench::MakeBusOfOne<SimAfeUnit>(CzvoNesbraDevice::MODEL, false, 0).front();
    auto device = std::make_unique<CzvoNesbraDevice>(0);
    device->SetFirstDevice(true);
    device->SetLastDevice(true);
    CAcquisitionSettings settings;
    device->GetDeviceAcquisitionSettings(settings);
    settings.m_ain_used = std::bitset<64>(0xF);
    for (size_t k = 0; k < 4; ++k)
        settings.m_ain_calibration.at(k).m_mode_index = 1; // 200 mV, linear
    settings.m_speed = 1000;
    if (device->DeviceSetup(settings, READ_FRAMES, 1) != 0 || device->PreStartSetup(nullptr) != 0 ||
        device->StartAcquisition(0) != 0)
        return nullptr;
    return device;
}

// READS reads of READ_FRAMES frames of a started device timed, each batch of frames buffered
// before the timing resumes: frames of `values_per_frame` values, each `sub_samples` sub-samples
// of `frame_bytes` / `sub_samples` bytes.
void TimeReads(benchmark::State& state, CDevice& device, SimWiredUnit& sim, int values_per_frame, int64_t frame_bytes,
               int64_t sub_samples)
{
    std::vector<float> values(static_cast<size_t>(READ_FRAMES) * values_per_frame);
    std::atomic<int> run{1};
    long event_frame = -1;
    wxString event_text;
    int64_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim.SetSampleLimit((read + static_cast<int64_t>(READ_FRAMES) * READS) * sub_samples);
        while (device.m_usb.GetNumOfBytesAvailable() < frame_bytes * READ_FRAMES * READS)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        for (int r = 0; r < READS; ++r) {
            int frames = READ_FRAMES;
            device.ReadData(values.data(), static_cast<int>(values.size()), frames, event_frame, run, event_text);
            read += frames;
        }
        benchmark::DoNotOptimize(values.data());
    }
    device.Stop();
    CUsbHostProvider::Set(nullptr);
    state.counters["values_per_s"] =
        benchmark::Counter(static_cast<double>(read * values_per_frame), benchmark::Counter::kIsRate);
}

void NesbraReadData(benchmark::State& state)
{
    CDeviceSleep::SetScale(1.0);
    std::shared_ptr<SimWiredUnit> sim;
    auto device = StartedNesbra(sim);
    if (!device) {
        state.SkipWithError("the unit did not start");
        return;
    }
    TimeReads(state, *device, *sim, 4, 4 * 4 * NESBRA_OVERSAMPLING, NESBRA_OVERSAMPLING);
}

// The same words from a plain buffer: read little-endian, converted linearly, averaged.
void PlainLoopReadData(benchmark::State& state)
{
    const size_t words = static_cast<size_t>(READ_FRAMES) * 4 * NESBRA_OVERSAMPLING;
    std::vector<uint8_t> raw(words * 4);
    for (size_t k = 0; k < words; ++k) {
        const uint32_t word = SimAfeUnit::KNOWN_WORD + static_cast<uint32_t>(k % 4);
        std::memcpy(&raw[4 * k], &word, 4);
    }
    std::vector<float> values(static_cast<size_t>(READ_FRAMES) * 4);
    const float slope = 400.0f / 16777215.0f;
    const float offset = -200.0f;
    int64_t read = 0;
    for (auto _ : state) {
        for (int r = 0; r < READS; ++r) {
            const uint8_t* p = raw.data();
            float* out = values.data();
            for (int frame = 0; frame < READ_FRAMES; ++frame) {
                double sums[4] = {};
                for (int sub = 0; sub < NESBRA_OVERSAMPLING; ++sub) {
                    for (double& sum : sums) {
                        const uint32_t word = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
                        sum += static_cast<float>(word) * slope + offset;
                        p += 4;
                    }
                }
                for (double sum : sums)
                    *out++ = static_cast<float>(sum / NESBRA_OVERSAMPLING);
            }
            read += READ_FRAMES;
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.counters["values_per_s"] = benchmark::Counter(static_cast<double>(read * 4), benchmark::Counter::kIsRate);
}

// The same words clocked into the same inputs as ReadData clocks them (each input's
// calibration, low-pass and mean), from a plain buffer: what the read costs beyond its inputs.
void PlainLoopThroughInputs(benchmark::State& state)
{
    CzvoNesbraDevice device(-1, CzvoNesbraDevice::MODEL);
    device.SetFirstDevice(true);
    device.SetLastDevice(true);
    CAcquisitionSettings settings;
    device.GetDeviceAcquisitionSettings(settings);
    settings.m_ain_used = std::bitset<64>(0xF);
    for (size_t k = 0; k < 4; ++k)
        settings.m_ain_calibration.at(k).m_mode_index = 1;
    settings.m_speed = 1000;
    if (device.DeviceSetup(settings, READ_FRAMES, 1) != 0 || device.m_oversampling != NESBRA_OVERSAMPLING) {
        state.SkipWithError("the inputs were not set up");
        return;
    }
    const size_t words = static_cast<size_t>(READ_FRAMES) * 4 * NESBRA_OVERSAMPLING;
    std::vector<uint32_t> raw(words);
    for (size_t k = 0; k < words; ++k)
        raw[k] = SimAfeUnit::KNOWN_WORD + static_cast<uint32_t>(k % 4);
    std::vector<float> values(static_cast<size_t>(READ_FRAMES) * 4);
    int64_t read = 0;
    for (auto _ : state) {
        for (int r = 0; r < READS; ++r) {
            const uint32_t* p = raw.data();
            float* out = values.data();
            for (int frame = 0; frame < READ_FRAMES; ++frame) {
                for (int sub = 0; sub < NESBRA_OVERSAMPLING; ++sub) {
                    for (CAnalogInChannel* channel : device.m_used_analog_channels) {
                        unsigned word = *p++;
                        channel->ClockDataIn_int32(word);
                    }
                }
                for (CAnalogInChannel* channel : device.m_used_analog_channels)
                    *out++ = static_cast<float>(channel->GetCurrentValue());
            }
            read += READ_FRAMES;
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.counters["values_per_s"] = benchmark::Counter(static_cast<double>(read * 4), benchmark::Counter::kIsRate);
}

// ---- The read of buffered frames: K7V and Kondel -------------------------------------------------

// A started unit of the kind with every channel `values` values a frame, its ReadData timed
// over READS reads of READ_FRAMES frames beside a plain loop that decodes the same words
// (little-endian, linear) into as many values.
template <class Device, class Sim>
void ReadDataOf(benchmark::State& state, int model, int values_per_frame, int word_bytes, bool outputs, int mode)
{
    CDeviceSleep::SetScale(1.0);
    CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
    std::shared_ptr<SimWiredUnit> sim = wiredbench::MakeBusOfOne<Sim>(model, false, 0).front();
    auto device = std::make_unique<Device>(0);
    device->SetFirstDevice(true);
    device->SetLastDevice(true);
    CAcquisitionSettings settings;
    device->GetDeviceAcquisitionSettings(settings);
    settings.m_ain_used.reset();
    for (size_t k = 0; k < device->m_analog_channels.size(); ++k) {
        settings.m_ain_used.set(k);
        int modes = 0;
        device->m_analog_channels[k].GetNumGains(modes);
        settings.m_ain_calibration.at(k).m_mode_index = mode < modes ? mode : 0;
    }
    if (outputs) {
        settings.m_dac_used.set(0);
        settings.m_din_used.set(0);
    }
    settings.m_speed = model == K7V_MODEL ? 10000 : 1000;
    if (device->DeviceSetup(settings, READ_FRAMES, 1) != 0 || device->PreStartSetup(nullptr) != 0 ||
        device->StartAcquisition(0) != 0) {
        state.SkipWithError("the unit did not start");
        return;
    }
    TimeReads(state, *device, *sim, values_per_frame, static_cast<int64_t>(word_bytes) * values_per_frame, 1);
    CKeyStateQuery::Set(nullptr);
}

void PlainLoopOf(benchmark::State& state, int values_per_frame, int word_bytes)
{
    const size_t words = static_cast<size_t>(READ_FRAMES) * values_per_frame;
    std::vector<uint8_t> raw(words * word_bytes);
    for (size_t k = 0; k < words; ++k) {
        const uint32_t word = 0x8000 + static_cast<uint32_t>(k % values_per_frame);
        std::memcpy(&raw[word_bytes * k], &word, static_cast<size_t>(word_bytes));
    }
    std::vector<float> values(words);
    const float slope = 4800.0f / 65535.0f;
    const float offset = -2400.0f;
    int64_t read = 0;
    for (auto _ : state) {
        for (int r = 0; r < READS; ++r) {
            const uint8_t* p = raw.data();
            for (size_t k = 0; k < words; ++k) {
                uint32_t word = 0;
                for (int b = 0; b < word_bytes; ++b)
                    word |= static_cast<uint32_t>(p[b]) << (8 * b);
                values[k] = static_cast<float>(word) * slope + offset;
                p += word_bytes;
            }
            read += READ_FRAMES;
            benchmark::DoNotOptimize(values.data());
        }
    }
    state.counters["values_per_s"] =
        benchmark::Counter(static_cast<double>(read * values_per_frame), benchmark::Counter::kIsRate);
}

void K7VReadData(benchmark::State& state)
{
    ReadDataOf<CzvoK7VDevice, SimAfeUnit>(state, K7V_MODEL, K7V_INPUTS, 2, false, K7V_MODE);
}
void PlainLoopK7V(benchmark::State& state)
{
    PlainLoopOf(state, K7V_INPUTS, 2);
}
void KondelReadData(benchmark::State& state)
{
    // Input 1 and 2 in "ADC", linear like inputs 3 and 6.
    ReadDataOf<CZvoKondelDevice, SimKondelUnit>(state, SimKondelUnit::MODEL, KONDEL_INPUTS + 2, 4, true, 8);
}
void PlainLoopKondel(benchmark::State& state)
{
    PlainLoopOf(state, KONDEL_INPUTS + 2, 4);
}

} // namespace

BENCHMARK(K7VUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(KondelUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(K7VRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(KondelRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(K7VReadData)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(PlainLoopK7V)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(KondelReadData)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(PlainLoopKondel)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(EegChainUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(NesbraUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(EegChainRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(NesbraRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(NesbraReadData)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(PlainLoopReadData)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(PlainLoopThroughInputs)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
