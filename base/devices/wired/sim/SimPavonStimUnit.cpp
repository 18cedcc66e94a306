#include "SimPavonStimUnit.h"

#include "CPavonStimEncoder.h"
#include "PavonStimRequests.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

using namespace pavonstim;

namespace {

// The unit's time step: 50 µs.
constexpr double TICKS_PER_SECOND = 20000.0;
// The monitors' 12-bit samples are offset by 2048; a monitor reads ±20 V or ±111 mA over
// the 4096 counts.
constexpr double MONITOR_ZERO = 2048.0;
constexpr double MONITOR_COUNTS_PER_VOLT = 2048.0 / 20.0;
constexpr double MONITOR_COUNTS_PER_MILLIAMPERE = 2048.0 / 111.0;

} // namespace

// The unit: its dispatcher, its default words and what it was told.
struct SimPavonStimUnit::CorePavon : SimWiredUnit::Core
{
    CorePavon() : Core(MODEL, 2, Common()) { takes_out_requests = true; }

    static CommonRequests Common()
    {
        CommonRequests common;
        common.sync_status = REQ_SYNC_STATUS;
        common.sync_setup = REQ_SYNC_SETUP;
        return common;
    }

    // An output's train as its record and pulse list describe it, from the sub-sample it was
    // started at.
    struct Train : Playback
    {
        bool loaded = false; // a record and a pulse list
        CPavonStimEncoder::Record record{};
        CPavonStimEncoder::PulseList list{};
        uint32_t entries = 0;
    };

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    bool Answer(const UsbSetupPacket& setup, uint8_t* data);
    bool Take(const UsbSetupPacket& setup, const uint8_t* data);
    bool StartMonitors(uint16_t value);
    // Starts (or stops) the outputs of a mask from the sub-sample reached.
    void SwitchOutputs(uint16_t outputs, bool start);
    // Under the lock: the signed amplitude code an output delivers at a sub-sample (the
    // positive code in a pulse's first phase, the negative one in its second, 0 in a pause
    // and outside the train), and the monitor's word of it.
    int32_t OutputCode(const Train& train, uint64_t sub_sample) const;
    uint32_t MonitorWord(const Train& train, uint64_t sub_sample) const;

    std::array<Train, NUM_OUTPUTS> trains;
    std::array<uint16_t, NUM_OUTPUTS> impedance{};
    std::array<uint8_t, SELF_CHECK_BYTES> self_check{};
    State told;
};

bool SimPavonStimUnit::CorePavon::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    if (setup.IsDeviceToHost())
        return Answer(setup, data);
    if (setup.request == REQ_START_OUTPUTS || setup.request == REQ_STOP_OUTPUTS)
        SwitchOutputs(setup.index, setup.request == REQ_START_OUTPUTS);
    switch (setup.request) {
    case REQ_START:
        return StartMonitors(setup.value);
    case REQ_HALT: {
        {
            std::lock_guard<std::mutex> guard(lock);
            ++told.halts;
        }
        Halt();
        return true;
    }
    default: {
        std::lock_guard<std::mutex> guard(lock);
        return Take(setup, data);
    }
    }
}

bool SimPavonStimUnit::CorePavon::Answer(const UsbSetupPacket& setup, uint8_t* data)
{
    if (!data)
        return false;
    switch (setup.request) {
    case REQ_IDENTIFY:
        WriteIdentification(data, setup.length, FIRST_CHARACTER, MAX_CHARACTERS);
        return true;
    case REQ_SELF_CHECK_RESULT: {
        std::lock_guard<std::mutex> guard(lock);
        std::memcpy(data, self_check.data(), std::min<size_t>(setup.length, self_check.size()));
        return true;
    }
    case REQ_IMPEDANCE: {
        if (setup.index >= NUM_OUTPUTS || setup.length < 2)
            return false;
        std::lock_guard<std::mutex> guard(lock);
        data[0] = static_cast<uint8_t>(impedance[setup.index]);
        data[1] = static_cast<uint8_t>(impedance[setup.index] >> 8);
        return true;
    }
    case REQ_CHANNEL_INFO:
        for (uint32_t k = 0; k < setup.length; ++k)
            data[k] = static_cast<uint8_t>(setup.index / 2 * CHANNEL_INFO_STEP + k);
        return true;
    default:
        return false;
    }
}

// An OUT request other than the start and the halt; under the lock.
bool SimPavonStimUnit::CorePavon::Take(const UsbSetupPacket& setup, const uint8_t* data)
{
    const uint16_t index = setup.index;
    const bool output_block = index < NUM_OUTPUTS && data && setup.length >= BLOCK_LENGTH;
    switch (setup.request) {
    case REQ_SETUP:
        if (!data || setup.length < SETUP_SAMPLE_COUNT + 4)
            return false;
        ++told.setups;
        told.divider = CPavonStimEncoder::ReadWord(data + SETUP_DIVIDER);
        told.input_mask = CPavonStimEncoder::ReadWord(data + SETUP_INPUT_MASK);
        told.sample_count = CPavonStimEncoder::ReadWord(data + SETUP_SAMPLE_COUNT);
        return true;
    case REQ_RUN_SELF_CHECK:
        ++told.self_checks;
        return true;
    case REQ_SUPPLY_ON:
        told.supply_on = true;
        ++told.supply_on_requests;
        return true;
    case REQ_SUPPLY_OFF:
        told.supply_on = false;
        ++told.supply_off_requests;
        return true;
    case REQ_STOP_OUTPUTS:
        told.running_outputs = static_cast<uint8_t>(told.running_outputs & ~index & 0x3F);
        return true;
    case REQ_START_OUTPUTS:
        told.running_outputs = static_cast<uint8_t>((told.running_outputs | index) & 0x3F);
        return true;
    case REQ_LOAD_RECORD:
        if (!output_block)
            return false;
        std::copy(data, data + BLOCK_LENGTH, told.records[index].begin());
        for (size_t k = 0; k < RECORD_WORDS; ++k)
            trains[index].record[k] = CPavonStimEncoder::ReadWord(data + 4 * k);
        return true;
    case REQ_LOAD_PULSES:
        if (!output_block)
            return false;
        std::copy(data, data + BLOCK_LENGTH, told.pulse_lists[index].begin());
        told.pulse_bytes[index] = setup.value;
        for (size_t k = 0; k < PULSE_ENTRIES; ++k)
            trains[index].list[k] = CPavonStimEncoder::ReadWord(data + 4 * k);
        trains[index].entries = std::min<uint32_t>(setup.value / 4u, PULSE_ENTRIES);
        trains[index].loaded = true;
        return true;
    case REQ_AMPLITUDE:
        if (index >= NUM_OUTPUTS || !data || setup.length < 4)
            return false;
        told.positive_codes[index] = static_cast<uint16_t>(data[0] | (data[1] << 8));
        told.negative_codes[index] = static_cast<uint16_t>(data[2] | (data[3] << 8));
        trains[index].record[CPavonStimEncoder::WORD_POSITIVE] = told.positive_codes[index];
        trains[index].record[CPavonStimEncoder::WORD_NEGATIVE] = told.negative_codes[index];
        return true;
    case REQ_MEASURE_IMPEDANCE:
        ++told.impedance_measurements;
        return true;
    case REQ_COLLECT_INFO:
        ++told.info_collections;
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

bool SimPavonStimUnit::CorePavon::StartMonitors(uint16_t value)
{
    std::vector<Slot> words;
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        told.start_value = value;
        for (int input = 0; input < NUM_MONITORS; ++input) {
            if (told.input_mask & (1u << input))
                words.push_back({Kind::Analog, input});
        }
        rate = told.divider > 0 ? static_cast<double>(UNIT_CLOCK) / told.divider : 0.0;
    }
    if (!StartSampling(std::move(words), rate))
        return false;
    std::lock_guard<std::mutex> guard(lock);
    for (Train& train : trains)
        train.OnStart();
    return true;
}

void SimPavonStimUnit::CorePavon::SwitchOutputs(uint16_t outputs, bool start)
{
    bool sampling_now = false;
    const uint64_t now = CurrentSubSample(sampling_now);
    std::lock_guard<std::mutex> guard(lock);
    for (int output = 0; output < NUM_OUTPUTS; ++output) {
        if (outputs & (1u << output))
            trains[static_cast<size_t>(output)].Begin(start, now, sampling_now);
    }
}

// The delay, then the pulse list's entries in turn, the list played once per train.
int32_t SimPavonStimUnit::CorePavon::OutputCode(const Train& train, uint64_t sub_sample) const
{
    if (!train.loaded || !train.playing || train.Before(sub_sample) || !(sub_samples_per_second > 0))
        return 0;
    const double ticks = static_cast<double>(sub_sample - train.start) * TICKS_PER_SECOND / sub_samples_per_second;
    double t = std::floor(ticks + 1e-9) - train.record[CPavonStimEncoder::WORD_DELAY];
    if (t < 0)
        return 0;
    double list_ticks = 0;
    for (uint32_t k = 0; k < train.entries; ++k)
        list_ticks += train.list[k] & CPavonStimEncoder::TICK_MASK;
    if (!(list_ticks > 0) || std::floor(t / list_ticks) >= train.record[CPavonStimEncoder::WORD_TRAINS])
        return 0;
    t = std::fmod(t, list_ticks);
    const int32_t amplitude = static_cast<int32_t>(train.record[CPavonStimEncoder::WORD_POSITIVE]) -
                              static_cast<int32_t>(train.record[CPavonStimEncoder::WORD_NEGATIVE]);
    for (uint32_t k = 0; k < train.entries; ++k) {
        const uint32_t entry = train.list[k];
        const double length = entry & CPavonStimEncoder::TICK_MASK;
        if (t < length) {
            if ((entry & CPavonStimEncoder::FIRST_PHASE) == CPavonStimEncoder::FIRST_PHASE)
                return amplitude;
            return (entry & CPavonStimEncoder::SECOND_PHASE) ? -amplitude : 0;
        }
        t -= length;
    }
    return 0;
}

// The monitor of a running output reads what it delivers: a train's codes are volts × 102 or
// milliamperes × 37.
uint32_t SimPavonStimUnit::CorePavon::MonitorWord(const Train& train, uint64_t sub_sample) const
{
    const bool current = train.record[CPavonStimEncoder::WORD_MODE] == CPavonStimEncoder::MODE_CURRENT_TRAIN;
    const double value = OutputCode(train, sub_sample) / (current ? CPavonStimEncoder::CODES_PER_MILLIAMPERE
                                                                  : CPavonStimEncoder::CODES_PER_VOLT);
    const double counts = MONITOR_ZERO + value * (current ? MONITOR_COUNTS_PER_MILLIAMPERE : MONITOR_COUNTS_PER_VOLT);
    return static_cast<uint32_t>(std::clamp(std::lround(counts), 0L, 4095L));
}

uint32_t SimPavonStimUnit::CorePavon::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    if (slot.kind != Kind::Analog)
        return 0;
    const Train* train = slot.channel >= 0 && slot.channel < NUM_OUTPUTS ? &trains[static_cast<size_t>(slot.channel)]
                                                                       : nullptr;
    if (train && train->loaded && train->playing)
        return MonitorWord(*train, sub_sample);
    if (slot.channel == 0)
        return FrameCounter(sub_sample) & 0xFFFF;
    return MONITOR_BASE_WORD + static_cast<uint32_t>(slot.channel) * MONITOR_STEP;
}

// ---- The handle -------------------------------------------------------------------------------

SimPavonStimUnit::SimPavonStimUnit(uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<CorePavon>(), vendor, ProductOr(MODEL, product))
{
}

void SimPavonStimUnit::SetImpedanceReading(int output, uint16_t raw)
{
    CorePavon& core = static_cast<CorePavon&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    if (output >= 0 && output < NUM_OUTPUTS)
        core.impedance[static_cast<size_t>(output)] = raw;
}

void SimPavonStimUnit::SetSelfCheckResult(const std::array<uint8_t, 8>& bytes)
{
    CorePavon& core = static_cast<CorePavon&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.self_check = bytes;
}

SimPavonStimUnit::State SimPavonStimUnit::GetState() const
{
    return ReportedState<CorePavon>();
}

void SimPavonStimUnit::RegisterSimulatedModel()
{
    RegisterUnits<SimPavonStimUnit>({MODEL}, SYNC_FAMILY);
}
