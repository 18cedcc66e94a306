#include "SimAfeUnit.h"
#include "AfeRequests.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

constexpr int EEG_MODEL = 29;
constexpr uint32_t K7V_KNOWN_WORD = 0x8000;

// The inputs of a model of the K7V line; 0 for another model.
int K7VInputs(int model)
{
    switch (model) {
    case 24:
    case 27:
        return 4;
    case 25:
    case 26:
        return 8;
    case 34:
        return 1;
    case 36:
        return 2;
    default:
        return 0;
    }
}
constexpr int ECG_TEST_WORDS = 8;
constexpr uint8_t TEST_SHORTED = 0x61;
constexpr uint8_t TEST_SIGNAL = 0x65;
constexpr int64_t ECG_MID_WORD = 32768;

using Phase = SimAfeUnit::TestPhase;
using Levels = SimAfeUnit::Levels;

// Levels that pass the test: about 0.01 mV of noise about 0, a 2 mV test signal on the
// 16-bit words; 1 µV of noise, a 3.75 mV test signal and 65 µV of lead-off on the EEG
// samples.
Levels DefaultLevels(bool eeg, Phase phase)
{
    switch (phase) {
    case Phase::Signal:
        return eeg ? Levels{-21474836, 21474836} : Levels{32604, 32932};
    case Phase::LeadOffDriven:
        return Levels{0, 744461};
    default:
        return eeg ? Levels{0, 11453} : Levels{32768, 32770};
    }
}

} // namespace

// The unit: its dispatcher, its default words and what it was told.
struct SimAfeUnit::CoreAfe : SimWiredUnit::Core
{
    explicit CoreAfe(int model) : Core(model, K7VInputs(model) > 0 ? 2 : 4) {}

    bool Eeg() const { return model == EEG_MODEL; }
    bool K7V() const { return K7VInputs(model) > 0; }
    int Inputs() const { return Eeg() ? afe::EEG_INPUTS : (K7V() ? K7VInputs(model) : 4); }
    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const override;
    bool Start(uint32_t mask);
    // The phase the last image sets, and the converter input it drives (lead-off), under
    // the lock; false outside a self-test.
    bool TestPhaseOf(Phase& phase, int& driven) const;
    void TakeImage(const uint8_t* data, uint32_t length);
    uint32_t TestWord(const Slot& slot, uint64_t sub_sample) const;
    int64_t Level(int input, uint64_t sub_sample) const;
    // The levels of input in the current start's phase and attempt, looked up in the tables
    // the test set; RefreshLevels keeps them per input for the words of the start.
    Levels LevelsOf(int input) const;
    void RefreshLevels();
    double Rate() const { return told.divider > 0 ? afe::CLOCK_RATE / static_cast<double>(told.divider) : 0.0; }

    State told;
    int last_input = -1;
    std::array<uint8_t, afe::IMAGE_BYTES> image{};
    int starts_since_image = 0;
    // The self-test of the current start: its phase, driven converter input and attempt.
    bool testing = false;
    Phase phase = Phase::Shorted;
    int driven = 0;
    int attempt = 0;
    std::map<std::pair<int, int>, std::vector<Levels>> levels; // (phase, input)
    std::map<int, std::vector<Levels>> phase_levels;           // phase, every input
    std::vector<Levels> current_levels;                        // by input, from LevelsOf
};

void SimAfeUnit::CoreAfe::TakeImage(const uint8_t* data, uint32_t length)
{
    std::lock_guard<std::mutex> guard(lock);
    std::copy_n(data, std::min<size_t>(length, image.size()), image.begin());
    starts_since_image = 0;
}

bool SimAfeUnit::CoreAfe::TestPhaseOf(Phase& found, int& drives) const
{
    drives = 0;
    const uint8_t inputs = image[afe::IMAGE_INPUT_SETUP];
    if (inputs == TEST_SHORTED || inputs == TEST_SIGNAL) {
        found = inputs == TEST_SHORTED ? Phase::Shorted : Phase::Signal;
        return true;
    }
    const uint8_t drive = image[afe::IMAGE_LEAD_OFF_POSITIVE];
    if (!Eeg() || image[afe::IMAGE_LEAD_OFF] != afe::LEAD_OFF_AC || drive == 0 || (drive & (drive - 1)) != 0)
        return false;
    found = Phase::LeadOffDriven;
    while ((drive >> drives) != 1)
        ++drives;
    ++drives;
    return true;
}

SimAfeUnit::Levels SimAfeUnit::CoreAfe::LevelsOf(int input) const
{
    Phase of = phase;
    if (of == Phase::LeadOffDriven && afe::EegConverterInput(input) != driven)
        of = Phase::LeadOffIdle;
    const std::vector<Levels>* attempts = nullptr;
    const auto own = levels.find({static_cast<int>(of), input});
    if (own != levels.end())
        attempts = &own->second;
    else if (const auto all = phase_levels.find(static_cast<int>(of)); all != phase_levels.end())
        attempts = &all->second;
    return attempts && !attempts->empty() ? (*attempts)[std::min(static_cast<size_t>(attempt), attempts->size() - 1)]
                                          : DefaultLevels(Eeg(), of);
}

void SimAfeUnit::CoreAfe::RefreshLevels()
{
    current_levels.clear();
    for (int input = 0; input < Inputs(); ++input)
        current_levels.push_back(LevelsOf(input));
}

int64_t SimAfeUnit::CoreAfe::Level(int input, uint64_t sub_sample) const
{
    const Levels at = input >= 0 && static_cast<size_t>(input) < current_levels.size()
                          ? current_levels[static_cast<size_t>(input)]
                          : LevelsOf(input);
    return sub_sample % 2 == 0 ? at.low : at.high;
}

uint32_t SimAfeUnit::CoreAfe::TestWord(const Slot& slot, uint64_t sub_sample) const
{
    if (Eeg())
        return static_cast<uint32_t>(Level(slot.channel, sub_sample));
    // Two 16-bit words in each 32-bit slot: inputs 2k and 2k + 1; inputs 5 to 8 at mid-scale.
    const auto word = [this, sub_sample](int input) {
        const int64_t level = input < 4 ? Level(input, sub_sample) : ECG_MID_WORD;
        return static_cast<uint32_t>(level) & 0xFFFFu;
    };
    return word(2 * slot.channel) | (word(2 * slot.channel + 1) << 16);
}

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
        if (!Eeg() && !K7V())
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
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        testing = !K7V() && TestPhaseOf(phase, driven);
        attempt = starts_since_image++;
        RefreshLevels();
        // The self-test of the four-input units reads eight 16-bit words a frame.
        const bool packed = testing && !Eeg();
        const int inputs = packed ? ECG_TEST_WORDS / 2 : Inputs();
        for (int input = 0; input < inputs; ++input) {
            if (packed || (mask & (1u << input)))
                words.push_back({Kind::Analog, input});
        }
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
    if (testing)
        return TestWord(slot, sub_sample);
    if (K7V())
        return slot.channel == last_input ? FrameCounter(sub_sample) & 0xFFFFu
                                          : K7V_KNOWN_WORD + static_cast<uint32_t>(slot.channel);
    if (slot.channel == last_input)
        return FrameCounter(sub_sample) * COUNTER_STEP;
    return KNOWN_WORD + static_cast<uint32_t>(slot.channel);
}

// ---- The handle -------------------------------------------------------------------------------

SimAfeUnit::SimAfeUnit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<CoreAfe>(model), vendor, ProductOr(model, product))
{
    const std::weak_ptr<Core> weak = m_core;
    m_usb->SetBulkOutHandler([weak](const uint8_t* data, uint32_t length) {
        if (const std::shared_ptr<Core> core = weak.lock())
            static_cast<CoreAfe&>(*core).TakeImage(data, length);
    });
}

void SimAfeUnit::SetTestLevels(TestPhase phase, int input, std::vector<Levels> attempts)
{
    CoreAfe& core = static_cast<CoreAfe&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.levels[{static_cast<int>(phase), input}] = std::move(attempts);
    core.RefreshLevels();
}

void SimAfeUnit::SetTestLevels(TestPhase phase, std::vector<Levels> attempts)
{
    CoreAfe& core = static_cast<CoreAfe&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    core.phase_levels[static_cast<int>(phase)] = std::move(attempts);
    core.RefreshLevels();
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
    // The K7V line shares the EEG unit's synchronising family.
    RegisterUnits<SimAfeUnit>({24, 25, 26, 27, 34, 36}, 2);
}
