#include "SimZvo570ZUnit.h"
#include "Zvo570ZRequests.h"

#include <memory>

// The model-31 unit: its dispatcher, its default word and what it was told.
struct SimZvo570ZUnit::Core570Z : SimWiredUnit::Core
{
    Core570Z() : Core(MODEL, 2, Common()) {}

    // Only the stop is the families' common one.
    static CommonRequests Common()
    {
        CommonRequests common;
        common.stop = zvo570z::REQ_STOP;
        return common;
    }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    // Under the lock.
    double RateOfImpedanceDelay() const;
    double ReportedRate() const override { return RateOfImpedanceDelay(); }
    void Report(State& state) const;

    State told; // the parts of State that only this family has
};

double SimZvo570ZUnit::Core570Z::RateOfImpedanceDelay() const
{
    const int steps = static_cast<int>(delay_word) + analog_words - 1;
    return steps > 0 ? static_cast<double>(zvo570z::UNIT_CLOCK) / steps : 0.0;
}

bool SimZvo570ZUnit::Core570Z::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    switch (setup.request) {
    case zvo570z::REQ_IDENTIFY:
        WriteIdentification(data, setup.length, zvo570z::FIRST_CHARACTER, zvo570z::MAX_CHARACTERS);
        return true;
    case zvo570z::REQ_CHANNEL_SETUP: {
        std::vector<Slot> words;
        double rate = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            analog_words = setup.index & 1;
            if (analog_words)
                words.push_back({Kind::Analog, 0});
            rate = RateOfImpedanceDelay();
        }
        return StartSampling(std::move(words), rate);
    }
    case zvo570z::REQ_INTER_SAMPLE_DELAY: {
        double rate = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            delay_word = setup.value;
            rate = RateOfImpedanceDelay();
        }
        SetRate(rate);
        return true;
    }
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(lock);
    switch (setup.request) {
    case zvo570z::REQ_SYNC_ROLE:
        told.role = setup.value;
        return true;
    case zvo570z::REQ_INPUT_MODE:
        told.excitation = setup.value;
        told.mode_code = setup.index;
        return true;
    case zvo570z::REQ_DIGITAL_OUTPUTS:
        told.digital_outputs = static_cast<uint8_t>(setup.value);
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

void SimZvo570ZUnit::Core570Z::Report(State& state) const
{
    Core::Report(state);
    state.analog_words = analog_words;
    state.delay_word = delay_word;
}

uint32_t SimZvo570ZUnit::Core570Z::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    return slot.kind == Kind::Analog ? FrameCounter(sub_sample) & 0xFFFF : 0;
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo570ZUnit::SimZvo570ZUnit(uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<Core570Z>(), vendor, product)
{
}

void SimZvo570ZUnit::SetAnalogSource(WordSource source)
{
    SetSource(Kind::Analog, Widened(std::move(source)));
}

SimZvo570ZUnit::State SimZvo570ZUnit::GetState() const
{
    return ReportedState<Core570Z>();
}

void SimZvo570ZUnit::RegisterSimulatedModel()
{
    RegisterUnits<SimZvo570ZUnit>({MODEL}, -1);
}
