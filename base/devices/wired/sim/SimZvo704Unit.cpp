#include "SimZvo704Unit.h"
#include "Zvo704Requests.h"

#include <array>
#include <memory>
#include <set>

// The 700-series unit: its dispatcher, its stream layout from the blocks, its default words.
struct SimZvo704Unit::Core704 : SimWiredUnit::Core
{
    explicit Core704(int model)
        : Core(model, 4, Common()), available(static_cast<uint16_t>((1u << InputsOf(model)) - 1u))
    {
    }

    // The identification, the stop and Sync Out are the families' common requests; the status
    // request answers the option or Sync In.
    static CommonRequests Common()
    {
        CommonRequests common;
        common.identify = zvo704::REQ_IDENTIFY;
        common.stop = zvo704::REQ_STOP_SAMPLING;
        common.sync_setup = zvo704::REQ_SYNC_SETUP;
        return common;
    }

    static int InputsOf(int model) { return zvo704::InputsOfModel(model); }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    uint32_t StreamWord(const Slot& slot, uint64_t sub_sample) const override;
    bool StartTimer(uint16_t reload, uint16_t off_mask);
    // The last block of each output in the OUT capture.
    std::array<std::vector<uint8_t>, zvo704::MAX_OUTPUTS> LastBlocks() const;
    // The words of a sub-sample as the slot bytes of the blocks place them.
    std::vector<Slot> SlotsOfBlocks(int words) const;

    uint16_t available;
    bool option_status = false;
    std::set<uint64_t> triggers;
    State told;
};

bool SimZvo704Unit::Core704::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    const bool reply = data && setup.length > 0;
    switch (setup.request) {
    case zvo704::REQ_SAMPLE_TIMER:
        return StartTimer(setup.value, setup.index);
    case zvo704::REQ_STATUS:
        if (setup.value != zvo704::QUERY_VALUE) {
            const bool set = ReadSyncIn();
            if (reply)
                data[0] = set ? 1 : 0;
            return true;
        }
        break;
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(lock);
    switch (setup.request) {
    case zvo704::REQ_AVAILABILITY:
        if (reply)
            data[0] = static_cast<uint8_t>(~available & 0xFF);
        if (reply && setup.length > 1)
            data[1] = static_cast<uint8_t>(~available >> 8);
        return true;
    case zvo704::REQ_STATUS: // the option
        if (reply)
            data[0] = option_status ? 1 : 0;
        return true;
    case zvo704::REQ_STOP_OUTPUTS:
        told.running_outputs &= setup.value;
        ++told.output_stops;
        return true;
    case zvo704::REQ_START_OUTPUTS:
        told.running_outputs |= static_cast<uint16_t>(~setup.index);
        ++told.output_starts;
        return true;
    case zvo704::REQ_DIGITAL_OUTPUTS:
        told.digital_outputs = static_cast<uint8_t>(setup.value);
        return true;
    case zvo704::REQ_CHANNEL_SETUP:
        told.option_value = setup.value;
        told.words = setup.index;
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

std::array<std::vector<uint8_t>, zvo704::MAX_OUTPUTS> SimZvo704Unit::Core704::LastBlocks() const
{
    std::array<std::vector<uint8_t>, zvo704::MAX_OUTPUTS> last;
    if (const std::shared_ptr<SimUsbUnit> unit = usb.lock()) {
        for (const std::vector<uint8_t>& block : unit->GetOutCapture()) {
            if (block.size() >= static_cast<size_t>(zvo704::BLOCK_PROTOCOL_BYTES))
                last[block[zvo704::BLOCK_OUTPUT_BYTE] % zvo704::BLOCK_FIRE_FLAG] = block;
        }
    }
    return last;
}

std::vector<SimWiredUnit::Slot> SimZvo704Unit::Core704::SlotsOfBlocks(int words) const
{
    std::vector<Slot> layout(static_cast<size_t>(std::max(words, 0)));
    const auto blocks = LastBlocks();
    auto place = [&layout](uint8_t slot_byte, Kind kind, int channel) {
        const int position = 255 - slot_byte;
        if (slot_byte != 0 && position < static_cast<int>(layout.size()))
            layout[static_cast<size_t>(position)] = Slot{kind, channel};
    };
    for (int output = 0; output < zvo704::MAX_OUTPUTS; ++output) {
        const std::vector<uint8_t>& block = blocks[static_cast<size_t>(output)];
        if (block.empty())
            continue;
        place(block[zvo704::BLOCK_ANALOG_SLOT_BYTE], Kind::Analog, output);
        place(block[zvo704::BLOCK_READBACK_SLOT_BYTE], Kind::Output, output);
    }
    return layout;
}

bool SimZvo704Unit::Core704::StartTimer(uint16_t reload, uint16_t off_mask)
{
    int words = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        told.timer_reload = reload;
        told.channel_off_mask = off_mask;
        words = told.words;
    }
    const double rate = static_cast<double>(zvo704::TIMER_CLOCK) / (static_cast<double>(reload) + 1.0);
    return StartSampling(SlotsOfBlocks(words), rate);
}

uint32_t SimZvo704Unit::Core704::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    switch (slot.kind) {
    case Kind::Analog:
        return ANALOG_ZERO_WORD + static_cast<uint32_t>(slot.channel + 1) * ANALOG_INPUT_STEP;
    case Kind::Output:
        return READBACK_ZERO_WORD + FrameCounter(sub_sample);
    default:
        return 0;
    }
}

uint32_t SimZvo704Unit::Core704::StreamWord(const Slot& slot, uint64_t sub_sample) const
{
    const uint32_t word = Core::StreamWord(slot, sub_sample);
    if (slot.kind == Kind::Analog && !triggers.empty() && triggers.count(sub_sample) != 0)
        return word | 1u;
    return word;
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo704Unit::SimZvo704Unit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<Core704>(model), vendor, ProductOr(model, product))
{
}

void SimZvo704Unit::SetAvailability(uint16_t channels)
{
    Core704& core = static_cast<Core704&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.available = channels;
}

void SimZvo704Unit::SetOptionStatus(bool set)
{
    Core704& core = static_cast<Core704&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.option_status = set;
}

void SimZvo704Unit::TriggerAt(uint64_t sub_sample)
{
    Core704& core = static_cast<Core704&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.triggers.insert(sub_sample);
}

std::vector<uint8_t> SimZvo704Unit::GetBlock(int output) const
{
    if (output < 0 || output >= zvo704::MAX_OUTPUTS)
        return {};
    return static_cast<const Core704&>(*m_core).LastBlocks()[static_cast<size_t>(output)];
}

int SimZvo704Unit::GetBlockCount(int output) const
{
    int count = 0;
    for (const std::vector<uint8_t>& block : m_usb->GetOutCapture()) {
        if (block.size() >= static_cast<size_t>(zvo704::BLOCK_PROTOCOL_BYTES) &&
            block[zvo704::BLOCK_OUTPUT_BYTE] % zvo704::BLOCK_FIRE_FLAG == output)
            ++count;
    }
    return count;
}

SimZvo704Unit::State SimZvo704Unit::GetState() const
{
    return ReportedState<Core704>();
}

void SimZvo704Unit::RegisterSimulatedModels()
{
    RegisterUnits<SimZvo704Unit>({7, 8, 9, 202, 203, 204}, zvo704::SYNC_FAMILY);
}
