#include "SimDLKUnit.h"
#include "DlkRequests.h"
#include "SimPO2Unit.h"

#include <memory>

// The unit: its dispatcher, its default words and what it was told.
struct SimDLKUnit::CoreDlk : SimWiredUnit::Core
{
    explicit CoreDlk(int model) : Core(model, 2, Identification()) {}

    static CommonRequests Identification()
    {
        CommonRequests common;
        common.identify = dlk::REQ_INFORMATION;
        return common;
    }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    bool StartScans(uint16_t control, uint16_t reload);

    std::array<uint16_t, 4> offset_words{ANALOG_ZERO_WORD, ANALOG_ZERO_WORD, ANALOG_ZERO_WORD, ANALOG_ZERO_WORD};
    State told;
};

bool SimDLKUnit::CoreDlk::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    switch (setup.request) {
    case dlk::REQ_START:
        return StartScans(setup.value, setup.index);
    case dlk::REQ_STOP: {
        {
            std::lock_guard<std::mutex> guard(lock);
            ++told.stops;
        }
        Halt();
        return true;
    }
    case dlk::REQ_INPUT_MUX: {
        std::lock_guard<std::mutex> guard(lock);
        told.offset_source = setup.value == dlk::INPUT_MUX_OFFSETS;
        ++told.mux_requests;
        if (data && setup.length > 0)
            data[0] = dlk::INPUT_MUX_ACCEPTED;
        return true;
    }
    case dlk::REQ_DIGITAL_OUTPUTS: {
        std::lock_guard<std::mutex> guard(lock);
        told.digital_outputs = static_cast<uint8_t>(setup.value);
        ++told.output_requests;
        return true;
    }
    default:
        return false; // a request the unit does not know stalls
    }
}

bool SimDLKUnit::CoreDlk::StartScans(uint16_t control, uint16_t reload)
{
    std::vector<Slot> words;
    for (int input = 0; input < 4; ++input) {
        if (control & (1u << input))
            words.push_back({Kind::Analog, input});
    }
    if (control & dlk::CONTROL_DIGITAL)
        words.push_back({Kind::Digital, 0});
    {
        std::lock_guard<std::mutex> guard(lock);
        told.control = control;
        told.reload = reload;
    }
    return StartSampling(std::move(words), dlk::ScanRateOf(control, reload));
}

uint32_t SimDLKUnit::CoreDlk::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    if (slot.kind != Kind::Analog)
        return PulseOrCounterWord(slot.kind, sub_sample, 0, 0);
    if (told.offset_source)
        return offset_words[static_cast<size_t>(slot.channel) % offset_words.size()];
    if (model == SimPO2Unit::MODEL)
        return slot.channel == 0 ? FrameCounter(sub_sample) & 0xFFFF : SimPO2Unit::SPO2_WORD;
    return ANALOG_ZERO_WORD + static_cast<uint32_t>(slot.channel + 1) * ANALOG_INPUT_STEP;
}

// ---- The handle -------------------------------------------------------------------------------

SimDLKUnit::SimDLKUnit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<CoreDlk>(model), vendor, ProductOr(model, product))
{
}

void SimDLKUnit::SetOffsetWords(const std::array<uint16_t, 4>& words)
{
    CoreDlk& core = static_cast<CoreDlk&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.offset_words = words;
}

SimDLKUnit::State SimDLKUnit::GetState() const
{
    return ReportedState<CoreDlk>();
}

void SimDLKUnit::RegisterSimulatedModels()
{
    // The family takes no part in synchronisation: its units are never chained.
    RegisterUnits<SimDLKUnit>({10, 11, 201}, -1);
}
