/*
 * Answers the control requests of model 4 and decides which extra words its stream carries. Each
 * request is decoded under the core's lock, either into the scan list and levels of the base core
 * or into told, whose record flags then steer AddExtraSlots. GetState reads the settings back
 * through Report. Stimulator blocks do not pass through this core: they are looked up in the OUT
 * capture of the bus unit when asked for.
 */
#include "SimZvo376Unit.h"
#include "Zvo472Requests.h"

#include <memory>

// The unit of model 4: its own requests.
struct SimZvo376Unit::Core376 : SimWiredScanUnit::ScanCore
{
    explicit Core376(int model) : ScanCore(model, zvo472::SCAN_CODES_376, zvo472::INPUTS_376) {}

    bool DispatchFamily(const UsbSetupPacket& setup, uint8_t* data, bool in) override;
    void AddExtraSlots(std::vector<Slot>& words) const override;

    // Under the lock.
    void Report(State& state) const;

    State told; // the parts of State that only this family has
};

bool SimZvo376Unit::Core376::DispatchFamily(const UsbSetupPacket& setup, uint8_t*, bool in)
{
    std::lock_guard<std::mutex> guard(lock);
    switch (setup.request) {
    case zvo472::REQ_SCAN_LIST_HIGH:
        // A request in the wrong direction is refused before anything is stored.
        if (!in)
            return false;
        // Value and index carry four entries, low byte first: value 0x0504 puts 4 in entry 4 and 5
        // in entry 5.
        scan_list[4] = static_cast<uint8_t>(setup.value & 0xFF);
        scan_list[5] = static_cast<uint8_t>(setup.value >> 8);
        scan_list[6] = static_cast<uint8_t>(setup.index & 0xFF);
        scan_list[7] = static_cast<uint8_t>(setup.index >> 8);
        return true;
    case zvo472::REQ_RECORD_FLAGS:
        if (!in)
            return false;
        told.record_flags = setup.value;
        return true;
    case zvo472::REQ_LEVEL_2:
        if (in)
            return false;
        // The level is a 12-bit code, so higher bits are dropped: 0x1800 is kept as 0x800.
        levels[1] = static_cast<uint16_t>(setup.value & 0xFFF);
        return true;
    case zvo472::REQ_DIGITAL_OUTPUTS:
        if (in)
            return false;
        told.digital_outputs = static_cast<uint8_t>(setup.value);
        ++told.digital_output_requests;
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

void SimZvo376Unit::Core376::AddExtraSlots(std::vector<Slot>& words) const
{
    if (told.record_flags & zvo472::RECORD_READBACK_1)
        words.push_back(Slot{Kind::Output, 0});
    if (told.record_flags & zvo472::RECORD_READBACK_2)
        words.push_back(Slot{Kind::Output, 1});
    if (told.record_flags & zvo472::RECORD_DIGITAL)
        words.push_back(Slot{Kind::Digital, 0});
}

void SimZvo376Unit::Core376::Report(State& state) const
{
    ScanCore::Report(state);
    // DispatchFamily stores the second level in the core's own array and not in told.levels, so
    // both are taken from there.
    state.levels[0] = levels[0];
    state.levels[1] = levels[1];
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo376Unit::SimZvo376Unit(int model, uint16_t vendor, uint16_t product)
    : SimWiredScanUnit(std::make_shared<Core376>(model), vendor, ProductOr(model, product))
{
}

SimZvo376Unit::State SimZvo376Unit::GetState() const
{
    return ReportedState<Core376>();
}

std::vector<uint8_t> SimZvo376Unit::GetBlock() const
{
    std::vector<uint8_t> last;
    for (const std::vector<uint8_t>& block : m_usb->GetOutCapture()) {
        // The exact size picks out the stimulator's blocks; a later match replaces an earlier one.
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
    RegisterUnits<SimZvo376Unit>({4}, -1);
}
