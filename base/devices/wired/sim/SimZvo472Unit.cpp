/*
 * Answers the requests of models 3 and 5 and works out the stimulator level at a given sub-sample.
 * A table start turns the last large enough captured block into stage levels and cumulative end
 * ticks. LevelAt then converts the sub-sample to ticks and searches those ends, so playback keeps
 * no running position. Both sides share the core's fields, which StartTable fills under the lock.
 */
#include "SimZvo472Unit.h"
#include "Zvo472Requests.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint16_t TABLE472_SIM_OFFSET = 257;
constexpr uint64_t TABLE472_SIM_FULL_TICKS = 65535;

uint64_t Ticks472(uint16_t code)
{
    if (code == 0)
        return TABLE472_SIM_FULL_TICKS;
    // Codes 1 to 257 last no time; 258 is one tick and 300 is 43.
    return code > TABLE472_SIM_OFFSET ? code - TABLE472_SIM_OFFSET : 0;
}

} // namespace

// The unit of models 3 and 5: its own requests and the table it plays.
struct SimZvo472Unit::Core472 : SimWiredScanUnit::ScanCore
{
    explicit Core472(int model) : ScanCore(model, zvo472::SCAN_CODES_472, zvo472::INPUTS_472) {}

    bool DispatchFamily(const UsbSetupPacket& setup, uint8_t* data, bool in) override;
    void AddExtraSlots(std::vector<Slot>& words) const override;
    uint16_t LevelAt(int output, uint64_t sub_sample) const override;
    bool StartTable(uint16_t value, uint16_t index);

    // Under the lock.
    void Report(State& state) const;

    State told; // the parts of State that only this family has
    // The table as played: stage levels and the tick at which each stage ends.
    bool playing = false;
    // Snapshot of the direct level counter; once the two differ, LevelAt treats the table as
    // ended.
    int level_requests_at_start = 0;
    uint64_t play_start = 0;
    uint16_t level_before = zvo472::MID_SCALE;
    std::vector<uint16_t> stage_levels;
    std::vector<uint64_t> stage_ends;
};

bool SimZvo472Unit::Core472::DispatchFamily(const UsbSetupPacket& setup, uint8_t*, bool in)
{
    switch (setup.request) {
    case zvo472::REQ_INPUT_MODES: {
        if (in)
            return false;
        std::lock_guard<std::mutex> guard(lock);
        told.input_modes = setup.index;
        return true;
    }
    case zvo472::REQ_TABLE_START:
        // The lock is not held here because StartTable takes it itself, and a std::mutex must not
        // be locked twice by one thread.
        return !in && StartTable(setup.value, setup.index);
    default:
        return false; // a request the unit does not know stalls
    }
}

bool SimZvo472Unit::Core472::StartTable(uint16_t value, uint16_t index)
{
    std::vector<uint8_t> block;
    if (const std::shared_ptr<SimUsbUnit> unit = usb.lock()) {
        for (const std::vector<uint8_t>& written : unit->GetOutCapture()) {
            if (written.size() >= zvo472::TABLE_BYTES)
                block = written;
        }
    }
    const uint64_t now = SubSamplesStreamed();
    std::lock_guard<std::mutex> guard(lock);
    told.table = block;
    told.table_value = value;
    told.table_delay = index;
    ++told.table_starts;
    stage_levels.clear();
    stage_ends.clear();
    // The low byte of value is the stage count, capped at the four-byte entries the block holds:
    // 32 for 128 bytes. Without a block there are no stages and the direct level stays in force.
    const size_t stages = std::min<size_t>(value & 0xFF, block.size() / 4);
    uint64_t end = 0;
    for (size_t k = 0; k < stages; ++k) {
        // Each entry is a little-endian level and time code: bytes 00 08 2B 01 give level 0x800
        // and code 299, which is 42 ticks.
        stage_levels.push_back(static_cast<uint16_t>((block[4 * k] | (block[4 * k + 1] << 8)) & 0xFFF));
        end += Ticks472(static_cast<uint16_t>(block[4 * k + 2] | (block[4 * k + 3] << 8)));
        stage_ends.push_back(end);
    }
    level_before = levels[0];
    play_start = sampling ? now : 0;
    playing = true;
    level_requests_at_start = level_requests;
    return true;
}

uint16_t SimZvo472Unit::Core472::LevelAt(int output, uint64_t sub_sample) const
{
    // The empty check protects the back() calls below, and the rate check the division.
    if (output != 0 || !playing || level_requests != level_requests_at_start || stage_levels.empty() ||
        sub_sample < play_start || !(sub_samples_per_second > 0))
        return levels[0];
    const double since = static_cast<double>(sub_sample - play_start) * zvo472::TICKS_PER_SECOND;
    const uint64_t tick = static_cast<uint64_t>(since / sub_samples_per_second);
    const uint64_t delay = Ticks472(told.table_delay);
    if (tick < delay)
        return level_before;
    const uint64_t period = stage_ends.back();
    const uint64_t repeats = told.table_value >> 8;
    const uint64_t played = tick - delay;
    // The test for a zero period must come before the modulo below. A repeat count of 0 goes
    // straight to the last level once the delay is over.
    if (period == 0 || played >= period * repeats)
        return stage_levels.back();
    const uint64_t within = played % period;
    // Finds the first stage ending after this tick. With stages of 10 and 20 ticks the ends are 10
    // and 30; tick 40 of a repeated table is 10 within the period, which selects the second stage.
    // Stages of no length are skipped.
    const size_t stage =
        static_cast<size_t>(std::upper_bound(stage_ends.begin(), stage_ends.end(), within) - stage_ends.begin());
    return stage_levels[std::min(stage, stage_levels.size() - 1)];
}

void SimZvo472Unit::Core472::AddExtraSlots(std::vector<Slot>& words) const
{
    words.push_back(Slot{Kind::Output, 0}); // the stimulator's read-back
}

void SimZvo472Unit::Core472::Report(State& state) const
{
    ScanCore::Report(state);
    // This is the direct level; a playing table does not change it.
    state.level = levels[0];
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo472Unit::SimZvo472Unit(int model, uint16_t vendor, uint16_t product)
    : SimWiredScanUnit(std::make_shared<Core472>(model), vendor, ProductOr(model, product))
{
}

SimZvo472Unit::State SimZvo472Unit::GetState() const
{
    return ReportedState<Core472>();
}

void SimZvo472Unit::RegisterSimulatedModels()
{
    // The family takes no part in synchronisation: its units are never chained.
    RegisterUnits<SimZvo472Unit>({3, 5}, -1);
}
