#include "SimWiredScanUnit.h"
#include "Zvo472Requests.h"

#include <algorithm>

namespace {

constexpr uint16_t SCAN_SIM_COUNT_MASK = 0xFF;

} // namespace

SimWiredScanUnit::ScanCore::ScanCore(int model, const uint8_t* codes, size_t inputs)
    : Core(model, 2), codes(codes), inputs(std::min(inputs, scan_list.size()))
{
    takes_out_requests = true;
    std::copy(codes, codes + this->inputs, scan_list.begin());
    identification[4] = 5;
    identification[5] = 8; // 2008-3-21
    identification[6] = 3;
    identification[7] = 21;
}

bool SimWiredScanUnit::ScanCore::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    const bool in = setup.IsDeviceToHost();
    switch (setup.request) {
    case zvo472::REQ_IDENTIFY: {
        if (!in)
            return false;
        std::lock_guard<std::mutex> guard(lock);
        if (data)
            std::copy_n(identification.begin(), std::min<size_t>(setup.length, identification.size()), data);
        return true;
    }
    case zvo472::REQ_SCAN_LIST: {
        if (!in)
            return false;
        std::lock_guard<std::mutex> guard(lock);
        scan_list[0] = static_cast<uint8_t>(setup.value & 0xFF);
        scan_list[1] = static_cast<uint8_t>(setup.value >> 8);
        scan_list[2] = static_cast<uint8_t>(setup.index & 0xFF);
        scan_list[3] = static_cast<uint8_t>(setup.index >> 8);
        return true;
    }
    case zvo472::REQ_SCAN_INTERVAL: {
        if (!in)
            return false;
        {
            std::lock_guard<std::mutex> guard(lock);
            interval_word = setup.value;
            count_word = setup.index;
            ++parks;
        }
        Halt();
        return true;
    }
    case zvo472::REQ_START_SCAN:
        return !in && StartScan();
    case zvo472::REQ_LEVEL: {
        if (in)
            return false;
        std::lock_guard<std::mutex> guard(lock);
        levels[0] = static_cast<uint16_t>(setup.value & 0xFFF);
        ++level_requests;
        return true;
    }
    default:
        return DispatchFamily(setup, data, in);
    }
}

bool SimWiredScanUnit::ScanCore::StartScan()
{
    std::vector<Slot> words;
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        ++scan_starts;
        if (no_data)
            return true;
        const size_t count = std::min<size_t>(count_word & SCAN_SIM_COUNT_MASK, inputs);
        for (size_t position = 0; position < count; ++position) {
            const uint8_t* found = std::find(codes, codes + inputs, scan_list[position]);
            words.push_back(found == codes + inputs ? Slot{} : Slot{Kind::Analog, static_cast<int>(found - codes)});
        }
        if (count_word & zvo472::EXTRA_WORDS)
            AddExtraSlots(words);
        const int ticks = static_cast<int>(interval_word) + static_cast<int>(count_word & SCAN_SIM_COUNT_MASK) - 1;
        rate = ticks > 0 ? static_cast<double>(zvo472::TICKS_PER_SECOND) / ticks : 0.0;
    }
    return StartSampling(std::move(words), rate);
}

uint64_t SimWiredScanUnit::ScanCore::SubSamplesStreamed() const
{
    const std::shared_ptr<SimUsbUnit> unit = usb.lock();
    if (!unit)
        return 0;
    const uint64_t streamed = unit->GetBytesStreamed();
    std::lock_guard<std::mutex> guard(lock);
    const uint64_t bytes = static_cast<uint64_t>(word_bytes) * slots.size();
    if (!sampling || bytes == 0 || streamed < stream_base)
        return 0;
    return (streamed - stream_base) / bytes;
}

void SimWiredScanUnit::ScanCore::Report(ScanState& state) const
{
    Core::Report(state);
    state.scan_list.assign(scan_list.begin(), scan_list.begin() + static_cast<std::ptrdiff_t>(inputs));
    state.interval_word = interval_word;
    state.count_word = count_word;
    state.words = static_cast<int>(slots.size());
    state.scan_starts = scan_starts;
    state.parks = parks;
}

uint16_t SimWiredScanUnit::ScanCore::LevelAt(int output, uint64_t) const
{
    return levels[static_cast<size_t>(output) % levels.size()];
}

uint32_t SimWiredScanUnit::ScanCore::DefaultWord(const Slot& slot, uint64_t sub_sample) const
{
    switch (slot.kind) {
    case Kind::Analog:
        return ANALOG_ZERO_WORD + static_cast<uint32_t>(slot.channel + 1) * ANALOG_INPUT_STEP;
    case Kind::Output:
        return (LevelAt(slot.channel, sub_sample) + FrameCounter(sub_sample)) & 0x7FFFu;
    case Kind::Digital:
        return FrameCounter(sub_sample) & 0xFFFFu;
    default:
        return 0;
    }
}

uint32_t SimWiredScanUnit::ScanCore::StreamWord(const Slot& slot, uint64_t sub_sample) const
{
    const uint32_t word = Core::StreamWord(slot, sub_sample);
    if (slot.kind == Kind::Output && !markers.empty() && markers.count(sub_sample) != 0)
        return word | READBACK_MARKER;
    return word;
}

// ---- The handle -------------------------------------------------------------------------------

SimWiredScanUnit::SimWiredScanUnit(std::shared_ptr<ScanCore> core, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::move(core), vendor, product)
{
}

void SimWiredScanUnit::SetFirmwareDate(int firmware, int year, int month, int day)
{
    ScanCore& core = Scan();
    std::lock_guard<std::mutex> guard(core.lock);
    core.identification[4] = static_cast<uint8_t>(firmware);
    core.identification[5] = static_cast<uint8_t>(year - 2000);
    core.identification[6] = static_cast<uint8_t>(month);
    core.identification[7] = static_cast<uint8_t>(day);
}

void SimWiredScanUnit::MarkAt(uint64_t sub_sample)
{
    ScanCore& core = Scan();
    std::lock_guard<std::mutex> guard(core.lock);
    core.markers.insert(sub_sample);
}

void SimWiredScanUnit::SetNoData(bool no_data)
{
    ScanCore& core = Scan();
    std::lock_guard<std::mutex> guard(core.lock);
    core.no_data = no_data;
}
