#include "SimKondelUnit.h"
#include "KondelRequests.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int KONDEL_INPUTS = 6;
constexpr uint8_t FIRMWARE_LEVEL = 5;

} // namespace

struct SimKondelUnit::CoreKondel : SimWiredUnit::Core
{
    CoreKondel() : Core(MODEL, 4) { takes_out_requests = true; }

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    bool Start(uint16_t word, double rate);
    Sent Took(const UsbSetupPacket& setup, const uint8_t* data) const;

    State told;
    int last_input = -1;
};

SimKondelUnit::Sent SimKondelUnit::CoreKondel::Took(const UsbSetupPacket& setup, const uint8_t* data) const
{
    Sent sent;
    sent.request = setup.request;
    sent.value = setup.value;
    sent.index = setup.index;
    if (data)
        std::copy_n(data, std::min<size_t>(setup.length, sent.block.size()), sent.block.begin());
    return sent;
}

bool SimKondelUnit::CoreKondel::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    using namespace kondel;
    switch (setup.request) {
    case REQ_IDENTIFY:
        WriteIdentification(data, setup.length, TEXT_FIRST, TEXT_CHARACTERS);
        return true;
    case REQ_FIRMWARE:
        if (data && setup.length > 0)
            data[0] = FIRMWARE_LEVEL;
        return true;
    case REQ_START: {
        uint16_t word = 0;
        double rate = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (setup.value == 0 && setup.index == RESTART_INDEX) {
                ++told.restarts;
                word = told.channel_word;
            } else {
                told.starts_sent.push_back(Took(setup, data));
                told.rate = setup.value;
                told.channel_word = setup.index;
                word = setup.index;
            }
            rate = told.rate;
        }
        return Start(word, rate);
    }
    case REQ_REGISTERS: {
        std::lock_guard<std::mutex> guard(lock);
        told.registers_sent.push_back(Took(setup, data));
        return true;
    }
    case REQ_HALT: {
        {
            std::lock_guard<std::mutex> guard(lock);
            ++told.halts;
        }
        Halt();
        return true;
    }
    case REQ_RATE: {
        std::lock_guard<std::mutex> guard(lock);
        told.second_rate = setup.value;
        return true;
    }
    case REQ_DOUT: {
        std::lock_guard<std::mutex> guard(lock);
        told.digital_outputs = static_cast<uint8_t>(setup.value & 0xFF);
        return true;
    }
    case REQ_TONE:
    case REQ_TIMING:
    case REQ_AUDIO_OFF:
    case REQ_AUDIO_ON: {
        std::lock_guard<std::mutex> guard(lock);
        told.audio_sent.push_back(Took(setup, data));
        return true;
    }
    default:
        return false;
    }
}

bool SimKondelUnit::CoreKondel::Start(uint16_t word, double rate)
{
    std::vector<Slot> words;
    for (int input = 0; input < KONDEL_INPUTS; ++input) {
        if (word & (1u << input))
            words.push_back({Kind::Analog, input});
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        last_input = words.empty() ? -1 : words.back().channel;
    }
    if (word & kondel::WORD_DIGITAL_INPUT)
        words.push_back({Kind::Digital, 0});
    if (word & kondel::WORD_AUDIO)
        words.push_back({Kind::Output, 0});
    return StartSampling(std::move(words), rate);
}

uint32_t SimKondelUnit::CoreKondel::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    switch (slot.kind) {
    case Kind::Analog:
        return slot.channel == last_input ? FrameCounter(sub_sample) : KNOWN_WORD + static_cast<uint32_t>(slot.channel);
    case Kind::Digital:
        return DIGITAL_WORD;
    case Kind::Output:
        return AUDIO_WORD;
    default:
        return 0;
    }
}

SimKondelUnit::SimKondelUnit(uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<CoreKondel>(), vendor, ProductOr(MODEL, product))
{
}

SimKondelUnit::State SimKondelUnit::GetState() const
{
    return ReportedState<CoreKondel>();
}

void SimKondelUnit::RegisterSimulatedModel()
{
    RegisterUnits<SimKondelUnit>({MODEL}, -1);
}
