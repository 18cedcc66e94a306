#include "SimZvo376Unit.h"
#include "Zvo472Requests.h"

#include <memory>

// The unit of model 4: its own requests.
struct SimZvo376Unit::Core376 : SimWiredScanUnit::ScanCore
{
    explicit Core376(int model) : ScanCore(model, zvo472::SCAN_CODES_376, zvo472::INPUTS_376) {}

    bool DispatchFamily(const UsbSetupPacket& setup, uint8_t* data, bool in) override;
    void AddExtraSlots(std::vector<Slot>& words) const override;

    uint16_t record_flags = 0;
    uint8_t digital_outputs = 0;
    int digital_output_requests = 0;
};

bool SimZvo376Unit::Core376::DispatchFamily(const UsbSetupPacket& setup, uint8_t*, bool in)
{
    std::lock_guard<std::mutex> guard(lock);
    switch (setup.request) {
    case zvo472::REQ_SCAN_LIST_HIGH:
        if (!in)
            return false;
        scan_list[4] = static_cast<uint8_t>(setup.value & 0xFF);
        scan_list[5] = static_cast<uint8_t>(setup.value >> 8);
        scan_list[6] = static_cast<uint8_t>(setup.index & 0xFF);
        scan_list[7] = static_cast<uint8_t>(setup.index >> 8);
        return true;
    case zvo472::REQ_RECORD_FLAGS:
        if (!in)
            return false;
        record_flags = setup.value;
        return true;
    case zvo472::REQ_LEVEL_2:
        if (in)
            return false;
        levels[1] = static_cast<uint16_t>(setup.value & 0xFFF);
        return true;
    case zvo472::REQ_DIGITAL_OUTPUTS:
        if (in)
            return false;
        digital_outputs = static_cast<uint8_t>(setup.value);
        ++digital_output_requests;
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

void SimZvo376Unit::Core376::AddExtraSlots(std::vector<Slot>& words) const
{
    if (record_flags & zvo472::RECORD_READBACK_1)
        words.push_back(Slot{Kind::Output, 0});
    if (record_flags & zvo472::RECORD_READBACK_2)
        words.push_back(Slot{Kind::Output, 1});
    if (record_flags & zvo472::RECORD_DIGITAL)
        words.push_back(Slot{Kind::Digital, 0});
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo376Unit::SimZvo376Unit(int model, uint16_t vendor, uint16_t product)
    : SimWiredScanUnit(std::make_shared<Core376>(model), vendor,
                       product != 0 ? product : static_cast<uint16_t>(SIM_PRODUCT_BASE + model))
{
}

SimZvo376Unit::State SimZvo376Unit::GetState() const
{
    const Core376& core = static_cast<const Core376&>(*m_core);
    std::lock_guard<std::mutex> guard(core.lock);
    State state;
    state.sampling = core.sampling;
    state.scan_list.assign(core.scan_list.begin(), core.scan_list.end());
    state.interval_word = core.interval_word;
    state.count_word = core.count_word;
    state.record_flags = core.record_flags;
    state.sub_samples_per_second = core.sampling ? core.sub_samples_per_second : 0.0;
    state.words = static_cast<int>(core.slots.size());
    state.scan_starts = core.scan_starts;
    state.parks = core.parks;
    state.levels[0] = core.levels[0];
    state.levels[1] = core.levels[1];
    state.digital_outputs = core.digital_outputs;
    state.digital_output_requests = core.digital_output_requests;
    return state;
}

std::vector<uint8_t> SimZvo376Unit::GetBlock() const
{
    std::vector<uint8_t> last;
    for (const std::vector<uint8_t>& block : m_usb->GetOutCapture()) {
        if (block.size() == zvo472::BLOCK_376_BYTES)
            last = block;
    }
    return last;
}

int SimZvo376Unit::GetBlockCount() const
{
    int count = 0;
    for (const std::vector<uint8_t>& block : m_usb->GetOutCapture())
        count += block.size() == zvo472::BLOCK_376_BYTES ? 1 : 0;
    return count;
}

void SimZvo376Unit::RegisterSimulatedModels()
{
    // The family takes no part in synchronisation: its units are never chained.
    RegisterModel(4, -1, [](int which, uint16_t vendor, uint16_t product) {
        return std::make_shared<SimZvo376Unit>(which, vendor, product);
    });
}
