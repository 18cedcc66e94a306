/*
 * Answers the vendor requests sent to the simulated unit and supplies the default words it
 * streams. A channel set-up starts the stream; the other requests only leave their trace in told,
 * which GetState reports. The handle and the dispatcher share told and input_count, so both take
 * the core's lock to touch them.
 */
#include "SimZvo8xxUnit.h"
#include "Zvo8xxRequests.h"

#include <bitset>
#include <memory>

// The 800- and 900-series unit: its dispatcher, its default words and what it was told.
struct SimZvo8xxUnit::Core8xx : SimWiredUnit::Core
{
    explicit Core8xx(int model)
        : Core(model, 2, {zvo8xx::REQ_IDENTIFY, zvo8xx::REQ_INTER_SAMPLE_DELAY, zvo8xx::REQ_STOP})
    {
    }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    bool StartChannels(uint16_t value, uint16_t index);

    int input_count = 0;
    State told;
};

bool SimZvo8xxUnit::Core8xx::Dispatch(const UsbSetupPacket& setup, uint8_t*)
{
    // The set-up is handled before the lock is taken, because StartChannels locks the same
    // non-recursive mutex itself.
    if (setup.request == zvo8xx::REQ_CHANNEL_SETUP)
        return StartChannels(setup.value, setup.index);
    std::lock_guard<std::mutex> guard(lock);
    if (TakeOutputRequest(setup, zvo8xx::REQ_DIGITAL_OUTPUTS, zvo8xx::REQ_STIMULATOR_OFF, zvo8xx::REQ_FIRE, told))
        return true;
    if (setup.request != zvo8xx::REQ_START)
        return false; // a request the unit does not know stalls
    ++told.start_requests;
    return true;
}

bool SimZvo8xxUnit::Core8xx::StartChannels(uint16_t value, uint16_t index)
{
    int inputs = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Without a count from SetInputCount the set bits of the mask decide: index 0x00FF gives 8
        // inputs. The 16-bit mask cannot express more than 16.
        inputs = input_count > 0 ? input_count : static_cast<int>(std::bitset<16>(index).count());
    }
    return StartDelayedChannels(inputs, (value & 1) != 0, (value & 2) != 0);
}

uint32_t SimZvo8xxUnit::Core8xx::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    // Input 0 gives 33024 and input 63 gives 49152, so even the highest of 64 inputs fits a 16-bit
    // word.
    if (slot.kind == Kind::Analog)
        return ANALOG_ZERO_WORD + static_cast<uint32_t>(slot.channel + 1) * ANALOG_INPUT_STEP;
    return PulseOrCounterWord(slot.kind, sub_sample, OUTPUT_PULSE_WORD, OUTPUT_IDLE_WORD);
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo8xxUnit::SimZvo8xxUnit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<Core8xx>(model), vendor, ProductOr(model, product))
{
}

void SimZvo8xxUnit::SetInputCount(int inputs)
{
    Core8xx& core = static_cast<Core8xx&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    // A negative count is stored as 0, which makes StartChannels count the mask's bits again.
    core.input_count = std::max(inputs, 0);
}

SimZvo8xxUnit::State SimZvo8xxUnit::GetState() const
{
    return ReportedState<Core8xx>();
}

void SimZvo8xxUnit::RegisterSimulatedModels()
{
    // The family takes no part in synchronisation: its units are never chained.
    RegisterUnits<SimZvo8xxUnit>({12, 13, 14, 15, 48, 49}, -1);
}
