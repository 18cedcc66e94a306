#include "SimZvo560Unit.h"
#include "Zvo560Requests.h"

#include "SimUsbHost.h"

#include <memory>

// The model-17 unit: its dispatcher, its default words and what it was told.
struct SimZvo560Unit::Core560 : SimWiredUnit::Core
{
    explicit Core560(int model)
        : Core(model, 2,
               {zvo560::REQ_IDENTIFY, zvo560::REQ_INTER_SAMPLE_DELAY, zvo560::REQ_STOP, zvo560::REQ_SYNC_STATUS,
                zvo560::REQ_SYNC_SETUP})
    {
    }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    uint32_t StreamWord(const Slot& slot, uint64_t sub_sample) const override;

    State told; // the parts of State that only this family has
    FixtureSource fixture;
};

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
    if (setup.request == zvo560::REQ_CHANNEL_SETUP)
        return StartDelayedChannels(setup.index & 1, (setup.value & 1) != 0, (setup.value & 2) != 0);
    std::lock_guard<std::mutex> guard(lock);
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
    return PulseOrCounterWord(slot.kind, sub_sample, OUTPUT_PULSE_WORD, OUTPUT_IDLE_WORD);
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo560Unit::SimZvo560Unit(uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<Core560>(MODEL), vendor, product)
{
}

SimZvo560Unit::SimZvo560Unit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<Core560>(model), vendor, product)
{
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
