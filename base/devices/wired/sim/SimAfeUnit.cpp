#include "SimAfeUnit.h"
#include "AfeRequests.h"

#include <memory>

namespace {

constexpr int EEG_MODEL = 29;

} // namespace

// The unit: its dispatcher, its default words and what it was told.
struct SimAfeUnit::CoreAfe : SimWiredUnit::Core
{
    explicit CoreAfe(int model) : Core(model, 4) {}

    bool Eeg() const { return model == EEG_MODEL; }
    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    bool Start(uint32_t mask);
    double Rate() const { return told.divider > 0 ? afe::CLOCK_RATE / static_cast<double>(told.divider) : 0.0; }

    State told;
    int last_input = -1;
};

bool SimAfeUnit::CoreAfe::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    switch (setup.request) {
    case afe::REQ_IDENTIFY:
        if (Eeg())
            WriteIdentification(data, setup.length, 2, 14);
        else
            WriteIdentification(data, setup.length, 4, 13);
        return true;
    case afe::REQ_START:
        if (Eeg())
            return Start(static_cast<uint32_t>(setup.value) << 16 | setup.index);
        {
            std::lock_guard<std::mutex> guard(lock);
            told.divider = setup.value;
        }
        return Start(setup.index);
    case afe::REQ_SAMPLE_CLOCK: {
        double rate = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            told.divider = setup.value;
            rate = Rate();
        }
        SetRate(rate);
        return true;
    }
    case afe::REQ_HALT: {
        {
            std::lock_guard<std::mutex> guard(lock);
            ++told.halts;
        }
        Halt();
        return true;
    }
    case afe::REQ_SYNC_ROLE: {
        std::lock_guard<std::mutex> guard(lock);
        told.chain_role = setup.value;
        return true;
    }
    case afe::REQ_SYNC_LINE: {
        if (!Eeg())
            return false;
        if (setup.value != 0)
            SetSyncOut(setup.value);
        const bool active = ReadSyncIn();
        if (data && setup.length > 0)
            data[0] = active ? 1 : 0;
        return true;
    }
    case afe::REQ_AFTER_IDENTIFY:
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

bool SimAfeUnit::CoreAfe::Start(uint32_t mask)
{
    std::vector<Slot> words;
    const int inputs = Eeg() ? 24 : 4;
    for (int input = 0; input < inputs; ++input) {
        if (mask & (1u << input))
            words.push_back({Kind::Analog, input});
    }
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        told.input_mask = mask;
        last_input = words.empty() ? -1 : words.back().channel;
        rate = Rate();
    }
    if (!StartSampling(std::move(words), rate))
        return false;
    {
        // The block the unit sends ahead of its frames.
        std::lock_guard<std::mutex> guard(lock);
        stream_base += START_BLOCK_BYTES;
    }
    ApplyStream();
    return true;
}

uint32_t SimAfeUnit::CoreAfe::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    if (slot.kind != Kind::Analog)
        return 0;
    if (slot.channel == last_input)
        return FrameCounter(sub_sample) * COUNTER_STEP;
    return KNOWN_WORD + static_cast<uint32_t>(slot.channel);
}

// ---- The handle -------------------------------------------------------------------------------

SimAfeUnit::SimAfeUnit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<CoreAfe>(model), vendor, ProductOr(model, product))
{
}

SimAfeUnit::State SimAfeUnit::GetState() const
{
    return ReportedState<CoreAfe>();
}

std::vector<std::vector<uint8_t>> SimAfeUnit::Images() const
{
    return m_usb->GetOutCapture();
}

void SimAfeUnit::RegisterSimulatedModels()
{
    // The Nesbra and Tamrel units have no synchronisation line; EEG units chain.
    RegisterUnits<SimAfeUnit>({35, 500}, -1);
    RegisterUnits<SimAfeUnit>({EEG_MODEL}, EEG_MODEL);
}
