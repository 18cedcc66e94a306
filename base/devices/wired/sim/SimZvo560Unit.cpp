#include "SimZvo560Unit.h"
#include "Zvo560Requests.h"

#include "SimUsbHost.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The unit's parameter block: 64 bytes, little-endian fields from byte 1 on.
constexpr uint32_t PARAMETER_BLOCK_BYTES_560 = 64;
constexpr double CLOCK_RATE_560 = 200000.0;

} // namespace

// The model-17 unit: its dispatcher, its default words and what it was told.
struct SimZvo560Unit::Core560 : SimWiredUnit::Core
{
    explicit Core560(int model)
        : Core(model, 2,
               {zvo560::REQ_IDENTIFY, zvo560::REQ_INTER_SAMPLE_DELAY, zvo560::REQ_STOP, zvo560::REQ_SYNC_STATUS,
                zvo560::REQ_SYNC_SETUP})
    {
    }

    // The output's protocol as its parameter block describes it, in update steps.
    struct Protocol : Playback
    {
        bool held = false; // a block was taken: the read-back is the output's level
        uint32_t on = 1;
        uint32_t off = 0;
        uint32_t intertrain = 0;
        uint32_t pulses = 1; // a train's
        uint32_t trains = 1;
        uint32_t delay = 0;
        uint32_t clock_periods = 1; // per update step
        uint16_t first_level = OUTPUT_IDLE_WORD;
        uint16_t off_level = OUTPUT_IDLE_WORD;
        uint16_t holding_level = OUTPUT_IDLE_WORD;
        uint16_t delay_level = OUTPUT_IDLE_WORD;
        double increment = 0; // codes per pulse
    };

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    uint32_t StreamWord(const Slot& slot, uint64_t sub_sample) const override;

    void TakeBlock(const uint8_t* data, uint32_t length);
    // Plays the protocol held from the sub-sample reached (from the next start when the
    // unit does not sample), or stops it.
    void Play(bool fire);
    // Under the lock.
    uint32_t OutputLevel(uint64_t sub_sample) const;

    State told; // the parts of State that only this family has
    FixtureSource fixture;
    Protocol protocol;
};

void SimZvo560Unit::Core560::TakeBlock(const uint8_t* data, uint32_t length)
{
    if (!data || length != PARAMETER_BLOCK_BYTES_560)
        return; // a waveform block
    {
        std::lock_guard<std::mutex> guard(lock);
        Protocol& p = protocol;
        p.held = true;
        p.on = std::max<uint32_t>(BlockField(data, 1, 2), 1);
        p.off = BlockField(data, 3, 2);
        p.intertrain = BlockField(data, 9, 2);
        p.first_level = static_cast<uint16_t>(BlockField(data, 12, 2));
        p.off_level = static_cast<uint16_t>(BlockField(data, 15, 2));
        // 24 bits with their sign, in 256ths of a code.
        const uint32_t step = BlockField(data, 17, 3);
        p.increment = static_cast<double>(static_cast<int32_t>(step << 8) >> 8) / 256.0;
        p.holding_level = static_cast<uint16_t>(BlockField(data, 23, 2));
        p.pulses = BlockField(data, 27, 2);
        p.trains = BlockField(data, 29, 2);
        p.delay = BlockField(data, 31, 2);
        p.delay_level = static_cast<uint16_t>(BlockField(data, 33, 2));
        p.clock_periods = std::max<uint32_t>(BlockField(data, 35, 2), 1);
    }
    Play(data[38] != 0);
}

void SimZvo560Unit::Core560::Play(bool fire)
{
    bool sampling_now = false;
    const uint64_t now = CurrentSubSample(sampling_now);
    std::lock_guard<std::mutex> guard(lock);
    protocol.Begin(fire && protocol.held, now, sampling_now);
}

// Delay, then trains of pulses (each pulse on at its level, then off at the off level) with
// the intertrain time after each, the holding level outside them; a delayed protocol adds
// the step increment once before its first pulse.
uint32_t SimZvo560Unit::Core560::OutputLevel(uint64_t sub_sample) const
{
    const Protocol& p = protocol;
    if (!p.playing)
        return OUTPUT_IDLE_WORD;
    if (p.Before(sub_sample) || !(sub_samples_per_second > 0))
        return p.holding_level;
    const double steps_per_sub_sample = CLOCK_RATE_560 / (p.clock_periods * sub_samples_per_second);
    const double t = std::floor(static_cast<double>(sub_sample - p.start) * steps_per_sub_sample + 1e-9);
    if (t < p.delay)
        return p.delay_level;
    const double s = t - p.delay;
    const double period = static_cast<double>(p.on) + p.off;
    const double train_length = p.pulses * period + p.intertrain;
    const double j = train_length > 0 ? std::floor(s / train_length) : 0;
    if (p.pulses == 0 || j >= p.trains)
        return p.holding_level;
    const double r = s - j * train_length;
    const double k = std::floor(r / period);
    if (k >= p.pulses)
        return p.holding_level;
    if (r - k * period >= p.on)
        return p.off_level;
    const double level = p.first_level + (k + (p.delay > 0 ? 1 : 0)) * p.increment;
    return static_cast<uint32_t>(std::clamp(std::lround(level), 0L, 65535L));
}

uint32_t SimZvo560Unit::Core560::StreamWord(const Slot& slot, uint64_t sub_sample) const
{
    if (fixture && slot.kind == Kind::Analog) {
        State now = told;
        now.starts = starts;
        return fixture(now, sub_sample);
    }
    return Core::StreamWord(slot, sub_sample);
}

bool SimZvo560Unit::Core560::Dispatch(const UsbSetupPacket& setup, uint8_t*)
{
    if (setup.request == zvo560::REQ_CHANNEL_SETUP) {
        if (!StartDelayedChannels(setup.index & 1, (setup.value & 1) != 0, (setup.value & 2) != 0))
            return false;
        std::lock_guard<std::mutex> guard(lock);
        protocol.OnStart();
        return true;
    }
    if (setup.request == zvo560::REQ_FIRE)
        Play(setup.value != 0);
    std::lock_guard<std::mutex> guard(lock);
    if (setup.request == zvo560::REQ_STIMULATOR_OFF)
        protocol.playing = false;
    if (TakeOutputRequest(setup, zvo560::REQ_DIGITAL_OUTPUTS, zvo560::REQ_STIMULATOR_OFF, zvo560::REQ_FIRE, told))
        return true;
    switch (setup.request) {
    case zvo560::REQ_SYNC_ROLE:
        told.role = setup.value;
        return true;
    case zvo560::REQ_WAVEFORM_HEADER:
        ++told.waveform_headers;
        return true;
    case zvo560::REQ_WAVEFORM_START:
        told.stimulator_on = true;
        ++told.waveform_starts;
        return true;
    case zvo560::REQ_GAIN_FILTER:
        told.gain_value = setup.value;
        told.gain_index = setup.index;
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

uint32_t SimZvo560Unit::Core560::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    if (slot.kind == Kind::Analog)
        return DEFAULT_ANALOG_WORD;
    if (slot.kind == Kind::Output && protocol.held)
        return OutputLevel(sub_sample);
    return PulseOrCounterWord(slot.kind, sub_sample, OUTPUT_PULSE_WORD, OUTPUT_IDLE_WORD);
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo560Unit::SimZvo560Unit(uint16_t vendor, uint16_t product) : SimZvo560Unit(MODEL, vendor, product) {}

SimZvo560Unit::SimZvo560Unit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<Core560>(model), vendor, product)
{
    const std::weak_ptr<Core> weak = m_core;
    m_usb->SetBulkOutHandler([weak](const uint8_t* data, uint32_t length) {
        if (const std::shared_ptr<Core> core = weak.lock())
            static_cast<Core560&>(*core).TakeBlock(data, length);
    });
}

void SimZvo560Unit::SetAnalogSource(WordSource source)
{
    SetSource(Kind::Analog, Widened(std::move(source)));
}

void SimZvo560Unit::SetOutputSource(WordSource source)
{
    SetSource(Kind::Output, Widened(std::move(source)));
}

void SimZvo560Unit::SetDigitalSource(WordSource source)
{
    SetSource(Kind::Digital, Widened(std::move(source)));
}

void SimZvo560Unit::SetFixtureSource(FixtureSource source)
{
    Core560& core = static_cast<Core560&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.fixture = std::move(source);
}

SimZvo560Unit::State SimZvo560Unit::GetState() const
{
    return ReportedState<Core560>();
}

void SimZvo560Unit::BuildBus(SimUsbHost& bus, int units)
{
    if (units <= 0)
        return;
    RegisterSimulatedModel();
    int missing = -1;
    SimWiredUnit::BuildBus(bus, {{MODEL, units}}, missing);
}

void SimZvo560Unit::RegisterSimulatedModel()
{
    RegisterUnits<SimZvo560Unit>({MODEL}, zvo560::SYNC_FAMILY);
}
