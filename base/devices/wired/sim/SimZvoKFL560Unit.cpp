/*
 * Turns the vendor requests of the simulated flow recorder into recorded state, and that state
 * into the rate and words of its stream. A rate request stores its divider, and a channel set-up
 * builds the word layout from its bits and starts sampling at the stored rate. A fire takes the
 * first level of the last captured table, which the read-back words then show. Calls that start
 * sampling or change the rate are made after the core's lock is released.
 */
#include "SimZvoKFL560Unit.h"
#include "ZvoKFL560Requests.h"

#include "SimUsbUnit.h"

#include <memory>
#include <vector>

// The model-23 unit: its dispatcher, its default words and what it was told.
struct SimZvoKFL560Unit::CoreKFL560 : SimWiredUnit::Core
{
    CoreKFL560() : Core(MODEL, 2, Common()) {}

    // The identification and the stop are the families' common ones.
    static CommonRequests Common()
    {
        CommonRequests common;
        common.identify = zvokfl560::REQ_IDENTIFY;
        common.stop = zvokfl560::REQ_STOP;
        return common;
    }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    uint32_t StreamWord(const Slot& slot, uint64_t sub_sample) const override;
    // Under the lock.
    double RateOfRateValue() const;
    double ReportedRate() const override { return RateOfRateValue(); }
    bool StartFlowChannels(uint16_t setup_index);
    // The level of the first entry of the last table the unit took.
    uint16_t FirstTableLevel() const;

    State told; // the parts of State that only this family has
    uint16_t read_back_top_bits = 0;
};

double SimZvoKFL560Unit::CoreKFL560::RateOfRateValue() const
{
    // Only the low byte divides the clock: with a clock of 200000, a rate value of 0x0114 has the
    // divider 20 and gives 10000 sub-samples per second. A low byte of 0 gives the rate 0 instead
    // of a division by zero.
    const int divider = told.rate_value & 0xFF;
    return divider > 0 ? static_cast<double>(zvokfl560::UNIT_CLOCK) / divider : 0.0;
}

bool SimZvoKFL560Unit::CoreKFL560::StartFlowChannels(uint16_t setup_index)
{
    std::vector<Slot> words;
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        told.setup_index = setup_index;
        // The order of these pushes is the order of the words within a sub-sample. A setup_index
        // of 0x25 gives input 0, input 2 and the digital word, three words in all.
        for (int input = 0; input < zvokfl560::ANALOG_INPUTS; ++input) {
            if (setup_index & (1u << input))
                words.push_back({Kind::Analog, input});
        }
        if (setup_index & zvokfl560::SETUP_OUTPUT_BIT)
            words.push_back({Kind::Output, 0});
        if (setup_index & zvokfl560::SETUP_DIGITAL_BIT)
            words.push_back({Kind::Digital, 0});
        // The rate comes from the last rate request, so a set-up that arrives before one starts
        // with a rate of 0.
        rate = RateOfRateValue();
    }
    return StartSampling(std::move(words), rate);
}

uint16_t SimZvoKFL560Unit::CoreKFL560::FirstTableLevel() const
{
    // The core holds the USB unit weakly; once the unit is gone there is no capture to read and
    // the level counts as idle.
    const std::shared_ptr<SimUsbUnit> unit = usb.lock();
    if (!unit)
        return IDLE_LEVEL;
    const std::vector<std::vector<uint8_t>> blocks = unit->GetOutCapture();
    if (blocks.empty() || blocks.back().size() < 2)
        return IDLE_LEVEL;
    const std::vector<uint8_t>& table = blocks.back();
    // The entry is stored low byte first, and the mask drops the bits above the 12-bit level: the
    // bytes 0x34 0xA2 give 0xA234, then 0x234.
    return static_cast<uint16_t>((table[0] | (table[1] << 8)) & zvokfl560::LEVEL_MASK);
}

bool SimZvoKFL560Unit::CoreKFL560::Dispatch(const UsbSetupPacket& setup, uint8_t*)
{
    // These requests call functions that take the lock themselves or reach outside the core, so
    // each one locks only around its own changes to told. The simple ones share the lock taken
    // after this switch.
    switch (setup.request) {
    case zvokfl560::REQ_CHANNEL_SETUP:
        return StartFlowChannels(setup.index);
    case zvokfl560::REQ_RATE: {
        double rate = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            told.rate_value = setup.value;
            told.rate_index = setup.index;
            rate = RateOfRateValue();
        }
        SetRate(rate);
        return true;
    }
    case zvokfl560::REQ_FIRE: {
        // Read before locking, so the call into the USB unit is not made with the core's lock
        // held.
        const uint16_t level = FirstTableLevel();
        std::lock_guard<std::mutex> guard(lock);
        ++told.fires;
        told.fire_value = setup.value;
        told.level = level;
        return true;
    }
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(lock);
    switch (setup.request) {
    case zvokfl560::REQ_START:
        ++told.start_requests;
        return true;
    case zvokfl560::REQ_DIGITAL_OUTPUTS:
        told.digital_outputs = static_cast<uint8_t>(setup.value);
        return true;
    case zvokfl560::REQ_STIMULATOR_OFF:
        ++told.offs;
        // Switching off leaves the output at the level the request carries, which need not be
        // IDLE_LEVEL.
        told.level = static_cast<uint16_t>(setup.value & zvokfl560::LEVEL_MASK);
        return true;
    case zvokfl560::REQ_TABLE_HEADER:
        told.delay_level_word = setup.value;
        told.delay_count = setup.index;
        return true;
    case zvokfl560::REQ_TABLE_END:
        told.holding_level_word = setup.value;
        told.end_index = setup.index;
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

uint32_t SimZvoKFL560Unit::CoreKFL560::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    switch (slot.kind) {
    case Kind::Analog:
        return 32768u + 256u * static_cast<uint32_t>(slot.channel + 1);
    case Kind::Output:
        return told.level;
    case Kind::Digital:
        // The counter is cut to 16 bits, so it returns to 0 after 65535.
        return FrameCounter(sub_sample) & 0xFFFF;
    default:
        return 0;
    }
}

uint32_t SimZvoKFL560Unit::CoreKFL560::StreamWord(const Slot& slot, uint64_t sub_sample) const
{
    const uint32_t word = Core::StreamWord(slot, sub_sample);
    // The top bits go on after the base has chosen the word: level 0x800 with top bits 0xF000
    // streams as 0xF800. Other kinds of word pass unchanged.
    return slot.kind == Kind::Output ? (word | read_back_top_bits) & 0xFFFF : word;
}

// ---- The handle -------------------------------------------------------------------------------

SimZvoKFL560Unit::SimZvoKFL560Unit(uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<CoreKFL560>(), vendor, product)
{
}

void SimZvoKFL560Unit::SetAnalogSource(WordSource source)
{
    SetSource(Kind::Analog, Widened(std::move(source)));
}

void SimZvoKFL560Unit::SetDigitalSource(WordSource source)
{
    SetSource(Kind::Digital, Widened(std::move(source)));
}

void SimZvoKFL560Unit::SetReadBackTopBits(uint16_t bits)
{
    CoreKFL560& core = static_cast<CoreKFL560&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.read_back_top_bits = bits;
}

SimZvoKFL560Unit::State SimZvoKFL560Unit::GetState() const
{
    return ReportedState<CoreKFL560>();
}

void SimZvoKFL560Unit::RegisterSimulatedModel()
{
    RegisterUnits<SimZvoKFL560Unit>({MODEL}, -1);
}
