#include "SimZvo648Unit.h"
#include "Zvo560Requests.h"
#include "Zvo648Requests.h"

#include "CWiredFrameDecoder.h"
#include "CWiredIdentification.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <memory>

namespace {

// The current output counts its times in 20 µs steps.
constexpr double TRAIN_STEPS_PER_SECOND_648 = 50000.0;
constexpr size_t TRAIN_BLOCK_BYTES_648 = 19;

} // namespace

// The model-16 unit: its dispatcher, its default and status words, its trims and its train.
struct SimZvo648Unit::Core648 : SimWiredUnit::Core
{
    // The current output's train as its block describes it, in 20 µs steps.
    struct Train : Playback
    {
        uint32_t pulses = 0;
        uint32_t trains = 0;
        uint32_t delay = 0;
        uint32_t gap = 0; // after a train's last pulse
        uint32_t on = 1;
        uint32_t off = 1;
    };

    Core648() : Core(MODEL, 2, Common()) { told.trims.fill(START_TRIM); }

    // The delay and the synchronisation lines are the families' common requests; the
    // identification and the stop do more here.
    static CommonRequests Common()
    {
        CommonRequests common;
        common.inter_sample_delay = zvo648::REQ_INTER_SAMPLE_DELAY;
        common.sync_status = zvo648::REQ_SYNC_STATUS;
        common.sync_setup = zvo648::REQ_SYNC_SETUP;
        return common;
    }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    uint32_t StreamWord(const Slot& slot, uint64_t sub_sample) const override;
    double ReportedRate() const override { return RateOfDelayWord(); }
    void Report(State& state) const;

    bool SetUpChannels(uint16_t value, uint16_t index);
    bool StartStreaming(uint16_t role);
    bool Told(const UsbSetupPacket& setup, uint8_t* data);
    void TakeBlock(const uint8_t* data, uint32_t length);
    void RestartTrain();
    // Under the lock.
    uint32_t StatusWord(uint64_t sub_sample) const;
    bool PulseAt(uint64_t sub_sample) const;
    uint32_t FixtureWord(Kind kind, int channel, uint64_t sub_sample) const;
    int ActiveTrim(int input) const;
    void UpdateShortedInputs();

    int firmware = 5;
    std::array<int, 2> balance{{START_TRIM, START_TRIM}};
    std::array<uint32_t, 2> shorted_counts{{MID_SCALE, MID_SCALE}};
    std::vector<Slot> pending_slots;
    bool armed = false; // streams from a channel set-up again after a halt
    Train train;
    uint64_t lost_first = 0;
    uint64_t lost_count = 0;
    ChannelSource status_source;
    FixtureSource fixture;
    State told;
};

bool SimZvo648Unit::Core648::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    switch (setup.request) {
    case zvo648::REQ_IDENTIFY: {
        WriteIdentification(data, setup.length);
        std::lock_guard<std::mutex> guard(lock);
        firmware = CWiredIdentification::FirmwareNumber(wxString(identification.c_str(), wxConvISO8859_1));
        armed = false;
        UpdateShortedInputs();
        return true;
    }
    case zvo648::REQ_CHANNEL_SETUP:
        return SetUpChannels(setup.value, setup.index);
    case zvo648::REQ_STOP: {
        Halt();
        std::lock_guard<std::mutex> guard(lock);
        if (setup.value == zvo648::BURST_END_VALUE && setup.index == zvo648::BURST_END_INDEX) {
            ++told.burst_ends;
            armed = false;
        }
        return true;
    }
    case zvo648::REQ_SYNC_ROLE:
        return StartStreaming(setup.value);
    case zvo648::REQ_FIRE:
        if (setup.index == 1 && setup.value == 0) {
            RestartTrain();
            return true;
        }
        break;
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(lock);
    return Told(setup, data);
}

// The requests that only change what the unit was told; under the lock.
bool SimZvo648Unit::Core648::Told(const UsbSetupPacket& setup, uint8_t* data)
{
    const size_t input = setup.index >> 8;
    switch (setup.request) {
    case zvo648::REQ_DIGITAL_OUTPUTS:
        told.digital_outputs = static_cast<uint8_t>(((setup.value & 0x0F) << 4) | ((setup.value >> 4) & 0x0F));
        return true;
    case zvo648::REQ_OUTPUT_LEVEL:
        if (setup.index == 0)
            told.output1_level = setup.value;
        else if (setup.value == zvo648::OUTPUT2_OFF)
            train.playing = false;
        return true;
    case zvo648::REQ_FIRE:
        ++told.fires;
        return true;
    case zvo648::REQ_WAVEFORM_HEADER:
        ++told.waveform_headers;
        return true;
    case zvo648::REQ_WAVEFORM_START:
        ++told.waveform_starts;
        return true;
    case zvo648::REQ_READ_TRIMS:
        for (size_t k = 0; data && k < setup.length && k < told.trims.size(); ++k)
            data[k] = told.trims[k];
        return true;
    case zvo648::REQ_FILTER_CLOCK:
        if (input > 1)
            return false;
        told.filter_clock[input] = setup.value;
        told.filter_range[input] = setup.index & 0xFF;
        return true;
    case zvo648::REQ_COUPLING_GAIN:
        if (input > 1)
            return false;
        told.coupling[input] = setup.value;
        UpdateShortedInputs();
        return true;
    case zvo648::REQ_SET_TRIM:
        if (firmware <= 1) {
            // One word sets the pair: input 1 in the low byte.
            told.trims[0] = static_cast<uint8_t>(setup.value & 0xFF);
            told.trims[1] = static_cast<uint8_t>(setup.value >> 8);
        } else if (setup.index < TRIM_SLOTS) {
            told.trims[setup.index] = static_cast<uint8_t>(setup.value & 0xFF);
        } else {
            return false;
        }
        UpdateShortedInputs();
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

bool SimZvo648Unit::Core648::SetUpChannels(uint16_t value, uint16_t index)
{
    std::vector<Slot> words;
    const std::bitset<16> inputs(index);
    for (int input = 0; input < 16; ++input) {
        if (inputs.test(static_cast<size_t>(input)))
            words.push_back({Kind::Analog, input});
    }
    if (value & 1)
        words.push_back({Kind::Output, 0});
    if (value & 2)
        words.push_back({Kind::Output, 1}); // the status word
    bool restart = false;
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        analog_words = static_cast<int>(inputs.count());
        output_words = (value & 1) ? 1 : 0;
        digital_words = (value & 2) ? 1 : 0;
        pending_slots = words;
        restart = armed;
        rate = RateOfDelayWord();
    }
    // After a halt of a streaming unit, a new set-up goes on streaming.
    return restart ? StartSampling(std::move(words), rate) : true;
}

bool SimZvo648Unit::Core648::StartStreaming(uint16_t role)
{
    std::vector<Slot> words;
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        told.role = role;
        armed = true;
        words = pending_slots;
        rate = RateOfDelayWord();
        train.OnStart();
    }
    if (!StartSampling(std::move(words), rate))
        return false;
    {
        // The first sub-sample after the start carries no measurement.
        std::lock_guard<std::mutex> guard(lock);
        stream_base += static_cast<uint64_t>(word_bytes) * slots.size();
    }
    ApplyStream();
    return true;
}

void SimZvo648Unit::Core648::TakeBlock(const uint8_t* data, uint32_t length)
{
    if (!data || length < TRAIN_BLOCK_BYTES_648 || data[0] != 1)
        return; // a block of output 1
    bool sampling_now = false;
    const uint64_t now = CurrentSubSample(sampling_now);
    std::lock_guard<std::mutex> guard(lock);
    told.train_amplitude = static_cast<uint16_t>(BlockField(data, 5, 2));
    train.pulses = BlockField(data, 1, 2);
    train.trains = BlockField(data, 3, 2);
    train.delay = BlockField(data, 7, 3);
    train.gap = BlockField(data, 10, 3);
    train.on = std::max<uint32_t>(BlockField(data, 13, 3), 1);
    train.off = std::max<uint32_t>(BlockField(data, 16, 3), 1);
    train.Begin(told.train_amplitude > 0, now, sampling_now);
}

void SimZvo648Unit::Core648::RestartTrain()
{
    bool sampling_now = false;
    const uint64_t now = CurrentSubSample(sampling_now);
    std::lock_guard<std::mutex> guard(lock);
    ++told.train_fires;
    train.Begin(told.train_amplitude > 0, now, sampling_now);
}

bool SimZvo648Unit::Core648::PulseAt(uint64_t sub_sample) const
{
    if (!train.playing || train.Before(sub_sample) || !(sub_samples_per_second > 0) ||
        train.pulses == 0)
        return false;
    const double steps =
        static_cast<double>(sub_sample - train.start) * TRAIN_STEPS_PER_SECOND_648 / sub_samples_per_second;
    if (steps < train.delay)
        return false;
    const double s = steps - train.delay;
    const double period = static_cast<double>(train.on) + train.off;
    const double train_length = (train.pulses - 1.0) * period + train.on + train.gap;
    const double j = std::floor(s / train_length);
    if (j >= train.trains)
        return false;
    const double r = s - j * train_length;
    const double p = std::floor(r / period);
    return p < train.pulses && r - p * period < train.on;
}

uint32_t SimZvo648Unit::Core648::StatusWord(uint64_t sub_sample) const
{
    if (status_source)
        return status_source(1, sub_sample);
    const ChannelSource& lines = sources[static_cast<int>(Kind::Digital)];
    uint32_t word = fixture ? FixtureWord(Kind::Digital, 0, sub_sample)
                    : lines ? lines(0, sub_sample)
                            : FrameCounter(sub_sample);
    word &= CWiredFrameDecoder::STATUS_DIGITAL_BITS;
    const bool pulse = PulseAt(sub_sample);
    const bool lost = pulse && sub_sample >= lost_first && sub_sample - lost_first < lost_count;
    if (pulse)
        word |= CWiredFrameDecoder::STATUS_PULSE;
    if (!lost)
        word |= CWiredFrameDecoder::STATUS_COMPLIANCE;
    return word;
}

uint32_t SimZvo648Unit::Core648::FixtureWord(Kind kind, int channel, uint64_t sub_sample) const
{
    State now = told;
    now.starts = starts;
    return fixture(kind, channel, now, sub_sample);
}

uint32_t SimZvo648Unit::Core648::StreamWord(const Slot& slot, uint64_t sub_sample) const
{
    if (slot.kind == Kind::Output && slot.channel == 1)
        return StatusWord(sub_sample);
    if (fixture && slot.kind == Kind::Analog)
        return FixtureWord(Kind::Analog, slot.channel, sub_sample);
    return Core::StreamWord(slot, sub_sample);
}

int SimZvo648Unit::Core648::ActiveTrim(int input) const
{
    if (firmware <= 1)
        return told.trims[static_cast<size_t>(input)];
    // The coupling bits of request 12 choose the slot: with the ×4 stage (bit 5) slots 4 to
    // 7, else 0 to 3, by bits 6 and 7.
    const unsigned coupling = told.coupling[static_cast<size_t>(input)] & 0xE0u;
    const int slot = ((coupling & 0x20u) ? 4 : 0) + static_cast<int>(coupling >> 6);
    return told.trims[static_cast<size_t>(slot + zvo648::TRIM_SLOTS_PER_INPUT * input)];
}

void SimZvo648Unit::Core648::UpdateShortedInputs()
{
    for (int input = 0; input < 2; ++input) {
        const int counts = MID_SCALE + COUNTS_PER_TRIM * (ActiveTrim(input) - balance[static_cast<size_t>(input)]);
        shorted_counts[static_cast<size_t>(input)] = static_cast<uint32_t>(std::clamp(counts, 0, 65535));
    }
}

uint32_t SimZvo648Unit::Core648::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    switch (slot.kind) {
    case Kind::Analog:
        if (slot.channel < 2)
            return shorted_counts[static_cast<size_t>(slot.channel)];
        return MID_SCALE + static_cast<uint32_t>(slot.channel + 1) * PLAIN_INPUT_STEP;
    case Kind::Output:
        return MID_SCALE + (FrameCounter(sub_sample) & 0x7FFF);
    case Kind::Digital:
        return FrameCounter(sub_sample) & 0xFFFF;
    default:
        return 0;
    }
}

void SimZvo648Unit::Core648::Report(State& state) const
{
    Core::Report(state);
    state.analog_words = analog_words;
    state.output_word = output_words != 0;
    state.status_word = digital_words != 0;
    state.delay_word = delay_word;
    state.train_playing = train.playing;
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo648Unit::SimZvo648Unit(uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<Core648>(), vendor, product)
{
    const std::weak_ptr<Core> weak = m_core;
    m_usb->SetBulkOutHandler([weak](const uint8_t* data, uint32_t length) {
        if (const std::shared_ptr<Core> core = weak.lock())
            static_cast<Core648&>(*core).TakeBlock(data, length);
    });
}

void SimZvo648Unit::SetStatusSource(ChannelSource source)
{
    Core648& core = static_cast<Core648&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.status_source = std::move(source);
}

void SimZvo648Unit::SetTrimBalance(int input, int trim)
{
    Core648& core = static_cast<Core648&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    if (input < 0 || input > 1)
        return;
    core.balance[static_cast<size_t>(input)] = trim;
    core.UpdateShortedInputs();
}

void SimZvo648Unit::SetTrims(const std::array<uint8_t, TRIM_SLOTS>& trims)
{
    Core648& core = static_cast<Core648&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.told.trims = trims;
    core.UpdateShortedInputs();
}

void SimZvo648Unit::LoseCompliance(uint64_t first, uint64_t count)
{
    Core648& core = static_cast<Core648&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.lost_first = first;
    core.lost_count = count;
}

void SimZvo648Unit::SetFixtureSource(FixtureSource source)
{
    Core648& core = static_cast<Core648&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.fixture = std::move(source);
}

SimZvo648Unit::State SimZvo648Unit::GetState() const
{
    return ReportedState<Core648>();
}

void SimZvo648Unit::RegisterSimulatedModel()
{
    RegisterUnits<SimZvo648Unit>({MODEL}, zvo560::SYNC_FAMILY);
}
