/*
 * Answers USB control requests for a simulated recorder and produces the byte stream those
 * requests set up. The constructor hangs Control and Pattern on the USB unit: Control changes the
 * core's state, ApplyStream turns that state into a byte rate and an end offset, and Pattern
 * computes the bytes for the offset being read. Both callbacks and the handle's setters share the
 * core under its one non-recursive mutex, so code that calls another locking method first leaves
 * its own locked block. The last part keeps a registry of makers by model and fills a simulated
 * bus from it, so models must be registered before a bus is built.
 */
#include "SimWiredUnit.h"

#include "CUsbModelTable.h"
#include "CWiredIdentification.h"
#include "SimUsbHost.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t SIM_VENDOR_IN_REQUEST = 0xC0;
constexpr uint8_t SIM_VENDOR_OUT_REQUEST = 0x40;
// The delay-word units count in 5 µs steps.
constexpr double UNIT_CLOCK_RATE = 200000.0;

struct RegisteredModel
{
    int sync_family = -1;
    SimWiredUnit::Maker maker;
};

// A function-local static is built on first use, so a registration made during static
// initialisation of another source file finds the mutex ready.
std::mutex& ModelsLock()
{
    static std::mutex lock;
    return lock;
}

std::map<int, RegisteredModel>& Models()
{
    static std::map<int, RegisteredModel> models;
    return models;
}

// Copies the entry out, so the maker can run after the registry lock is released. On false, found
// is left as it was.
bool FindModel(int model, RegisteredModel& found)
{
    std::lock_guard<std::mutex> guard(ModelsLock());
    const auto it = Models().find(model);
    if (it == Models().end())
        return false;
    found = it->second;
    return true;
}

} // namespace

// ---- The unit ---------------------------------------------------------------------------------

uint32_t SimWiredUnit::Core::StreamWord(const Slot& slot, uint64_t sub_sample) const
{
    if (slot.kind == Kind::None)
        return 0;
    const ChannelSource& source = sources[static_cast<int>(slot.kind)];
    return source ? source(slot.channel, sub_sample) : DefaultWord(slot, sub_sample);
}

// The order decides who answers: a refusal first, then a test's handler, then the common requests,
// then the family's dispatcher. A scripted reply is laid over the result at the end. Handler and
// reply are copied under the lock and used after it, because the dispatchers take the same mutex.
bool SimWiredUnit::Core::Control(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)
{
    RequestHandler custom;
    std::vector<uint8_t> reply;
    bool scripted = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto refused = refusals.find(setup.request);
        // A count of 2 goes to 1, then 0, and the third request passes. A negative count is not
        // decremented and so refuses without end.
        if (refused != refusals.end() && refused->second != 0) {
            if (refused->second > 0)
                --refused->second;
            return false;
        }
        // Handlers are looked up by request type and number, whereas refusals and replies go by
        // the number alone.
        const auto handler = handlers.find(Key(setup.request_type, setup.request));
        if (handler != handlers.end())
            custom = handler->second;
        const auto found = replies.find(setup.request);
        if (found != replies.end()) {
            reply = found->second;
            scripted = true;
        }
    }
    const bool in = setup.IsDeviceToHost() && data;
    // Bytes the answer does not write then read as 0, which WriteIdentification relies on for the
    // gaps between its characters.
    if (in)
        std::memset(data, 0, setup.length);
    transferred = setup.length;
    bool ok = false;
    if (custom)
        ok = custom(setup, data, transferred);
    else if (setup.request_type == SIM_VENDOR_IN_REQUEST ||
             (takes_out_requests && setup.request_type == SIM_VENDOR_OUT_REQUEST))
        ok = DispatchCommon(setup, data) || Dispatch(setup, data);
    // The request has already taken effect here, so a scripted reply changes only the data sent
    // back, and a stalled request stays stalled. A 2-byte reply to an 8-byte request replaces
    // bytes 0 and 1 and leaves the other six as answered.
    if (ok && scripted && in)
        std::memcpy(data, reply.data(), std::min<size_t>(reply.size(), setup.length));
    return ok;
}

// A common request the family lacks is numbered -1, which no request byte equals, so it falls
// through to the family's dispatcher.
bool SimWiredUnit::Core::DispatchCommon(const UsbSetupPacket& setup, uint8_t* data)
{
    const int request = setup.request;
    if (request == common.identify) {
        WriteIdentification(data, setup.length);
    } else if (request == common.inter_sample_delay) {
        SetDelayWord(setup.index);
    } else if (request == common.stop) {
        Halt();
    } else if (request == common.sync_status) {
        const bool set = ReadSyncIn();
        if (data && setup.length > 0)
            data[0] = set ? 1 : 0;
    } else if (request == common.sync_setup) {
        SetSyncOut(setup.value);
    } else {
        return false;
    }
    return true;
}

void SimWiredUnit::Core::Report(StreamState& state) const
{
    state.sampling = sampling;
    state.sub_samples_per_second = ReportedRate();
    state.starts = starts;
    state.sync_out_level = sync_out_level;
    state.sync_out_driven = sync_out_driven;
}

void SimWiredUnit::Core::Report(DelayState& state) const
{
    // The cast selects the StreamState overload; without it this function would call itself
    // endlessly.
    Report(static_cast<StreamState&>(state));
    // Replaces the rate from ReportedRate by the one the last input count and delay word give.
    state.sub_samples_per_second = RateOfDelayWord();
    state.analog_words = analog_words;
    state.output_words = output_words;
    state.digital_words = digital_words;
    state.delay_word = delay_word;
}

void SimWiredUnit::Core::WriteIdentification(uint8_t* data, uint32_t length)
{
    WriteIdentification(data, length, CWiredIdentification::FIRST_CHARACTER, CWiredIdentification::MAX_CHARACTERS);
}

// Characters go to every second byte: with first = 4, "SIM" lands in bytes 4, 6 and 8. Characters
// that would fall beyond length are dropped.
void SimWiredUnit::Core::WriteIdentification(uint8_t* data, uint32_t length, size_t first, size_t characters)
{
    std::string text;
    {
        std::lock_guard<std::mutex> guard(lock);
        text = identification;
    }
    if (!data)
        return;
    for (size_t k = 0; k < text.size() && k < characters; ++k) {
        const size_t at = first + 2 * k;
        if (at < length)
            data[at] = static_cast<uint8_t>(text[k]);
    }
}

// Fails, with the sampling state unchanged, once the USB unit is gone. The USB unit is called
// outside the lock, since its own call to Pattern takes that lock.
bool SimWiredUnit::Core::StartSampling(std::vector<Slot> new_slots, double rate)
{
    const std::shared_ptr<SimUsbUnit> unit = usb.lock();
    if (!unit)
        return false;
    const uint64_t streamed = unit->GetBytesStreamed();
    {
        std::lock_guard<std::mutex> guard(lock);
        slots = std::move(new_slots);
        sub_samples_per_second = rate;
        sampling = true;
        ++starts;
        // Sub-sample 0 begins at this byte, so the sub-sample count restarts with each start while
        // the USB stream's offset runs on.
        stream_base = streamed;
    }
    ApplyStream();
    return true;
}

// The stream base stays put, so a rate change does not restart the sub-sample count.
void SimWiredUnit::Core::SetRate(double rate)
{
    bool running = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        sub_samples_per_second = rate;
        running = sampling;
    }
    if (running)
        ApplyStream();
}

// Bytes 0x34, 0x12 give 0x1234. The caller keeps the field inside the block and at most 4 bytes
// long, the width of the result.
uint32_t SimWiredUnit::Core::BlockField(const uint8_t* data, size_t at, size_t bytes)
{
    uint32_t value = 0;
    for (size_t k = 0; k < bytes; ++k)
        value |= static_cast<uint32_t>(data[at + k]) << (8 * k);
    return value;
}

uint64_t SimWiredUnit::Core::CurrentSubSample(bool& sampling_now)
{
    const std::shared_ptr<SimUsbUnit> unit = usb.lock();
    const uint64_t streamed = unit ? unit->GetBytesStreamed() : 0;
    std::lock_guard<std::mutex> guard(lock);
    sampling_now = sampling;
    const uint64_t bytes = static_cast<uint64_t>(word_bytes) * slots.size();
    if (!sampling || bytes == 0 || streamed <= stream_base)
        return 0;
    // Rounds down to the sub-sample in progress: with 2-byte words, 3 slots and base 100, 118
    // streamed bytes give 18 / 6 = 3.
    return (streamed - stream_base) / bytes;
}

// With a frame length of 10 the pulse comes at sub-samples 0, 10, 20, and the digital word is 0
// for sub-samples 0 to 9, then 1. The counter wraps at 16 bits.
uint32_t SimWiredUnit::Core::PulseOrCounterWord(Kind kind, uint64_t sub_sample, uint16_t pulse, uint16_t idle) const
{
    switch (kind) {
    case Kind::Output:
        return sub_sample % static_cast<uint64_t>(frame_length) == 0 ? pulse : idle;
    case Kind::Digital:
        return FrameCounter(sub_sample) & 0xFFFF;
    default:
        return 0;
    }
}

// Only the low byte of wValue reaches the digital outputs. A fire is counted even when the
// stimulator is already on, and switching it off keeps the count.
bool SimWiredUnit::Core::TakeOutputRequest(const UsbSetupPacket& setup, uint8_t digital_outputs, uint8_t stimulator_off,
                                           uint8_t fire, OutputState& state)
{
    if (setup.request == digital_outputs) {
        state.digital_outputs = static_cast<uint8_t>(setup.value);
        return true;
    }
    if (setup.request == stimulator_off) {
        state.stimulator_on = false;
        return true;
    }
    if (setup.request == fire) {
        state.stimulator_on = true;
        ++state.fires;
        return true;
    }
    return false;
}

// Ends the stream at the bytes already delivered. ApplyStream would not do here, as it derives the
// limit from the rate and the sample limit and could let the stream run on.
void SimWiredUnit::Core::Halt()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        sampling = false;
    }
    if (const std::shared_ptr<SimUsbUnit> unit = usb.lock())
        unit->SetStreamLimit(static_cast<int64_t>(unit->GetBytesStreamed()));
}

// Limits are absolute stream offsets, with -1 for none. With 2-byte words, 3 slots, base 600 and a
// sample limit of 100, the stream ends at 600 + 100 × 6 = 1200; at 1000 sub-samples per second it
// is paced at 6000 bytes per second.
void SimWiredUnit::Core::ApplyStream()
{
    const std::shared_ptr<SimUsbUnit> unit = usb.lock();
    if (!unit)
        return;
    double bytes_per_second = 0;
    int64_t limit = -1;
    {
        std::lock_guard<std::mutex> guard(lock);
        const uint64_t bytes_per_sub_sample = static_cast<uint64_t>(word_bytes) * slots.size();
        const double rate = sub_samples_per_second;
        // Written as a negation so that a NaN rate also streams nothing.
        if (!(rate > 0) || bytes_per_sub_sample == 0)
            limit = static_cast<int64_t>(stream_base);
        else if (sample_limit >= 0)
            limit = static_cast<int64_t>(stream_base + static_cast<uint64_t>(sample_limit) * bytes_per_sub_sample);
        bytes_per_second = paced && rate > 0 ? rate * static_cast<double>(bytes_per_sub_sample) : 0.0;
    }
    unit->SetStreamRate(bytes_per_second);
    unit->SetStreamLimit(limit);
}

// The word is read as signed: 0xFF3B is -197, so 3 inputs give 3 + 197 = 200 steps and 1000
// sub-samples per second. Output and digital words do not count as steps. Zero or fewer steps give
// rate 0, which stops the stream.
double SimWiredUnit::Core::RateOfDelayWord() const
{
    const int steps = analog_words - static_cast<int16_t>(delay_word);
    return steps > 0 ? UNIT_CLOCK_RATE / steps : 0.0;
}

// The order in which words are pushed is their order in the stream: inputs, output, digital. A
// delay word received earlier still applies, now combined with the new input count.
bool SimWiredUnit::Core::StartDelayedChannels(int inputs, bool output, bool digital)
{
    std::vector<Slot> words;
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        analog_words = std::max(inputs, 0);
        output_words = output ? 1 : 0;
        digital_words = digital ? 1 : 0;
        for (int input = 0; input < analog_words; ++input)
            words.push_back({Kind::Analog, input});
        if (output)
            words.push_back({Kind::Output, 0});
        if (digital)
            words.push_back({Kind::Digital, 0});
        rate = RateOfDelayWord();
    }
    return StartSampling(std::move(words), rate);
}

void SimWiredUnit::Core::SetDelayWord(uint16_t word)
{
    double rate = 0;
    {
        std::lock_guard<std::mutex> guard(lock);
        delay_word = word;
        rate = RateOfDelayWord();
    }
    SetRate(rate);
}

// The two locks are taken one after the other, never together, so units wired to each other cannot
// deadlock. An undriven line, or an upstream unit that no longer exists, reads as not set.
bool SimWiredUnit::Core::ReadSyncIn()
{
    std::shared_ptr<Core> source;
    {
        std::lock_guard<std::mutex> guard(lock);
        source = upstream.lock();
    }
    if (!source)
        return false; // nothing wired to Sync In
    std::lock_guard<std::mutex> guard(source->lock);
    return source->sync_out_driven && !source->sync_out_level;
}

// Word 2 drives the line low, which a unit wired downstream reads as set; word 3 drives it high,
// and 0 or 1 leaves it undriven.
void SimWiredUnit::Core::SetSyncOut(uint16_t word)
{
    std::lock_guard<std::mutex> guard(lock);
    sync_out_level = (word & 1) != 0;
    sync_out_driven = (word & 2) != 0;
}

// The bytes depend on the offset and the unit's state, not on earlier calls, so a read may begin
// or end inside a word. Channel sources run under the lock here and must not call this unit's
// locking methods.
void SimWiredUnit::Core::Pattern(uint64_t offset, uint8_t* data, uint32_t n)
{
    std::lock_guard<std::mutex> guard(lock);
    const uint64_t words = slots.size();
    const uint64_t bytes = static_cast<uint64_t>(word_bytes);
    // Zeros before the stream begins (and from a unit without words).
    const uint64_t lead = words == 0 ? n : std::min<uint64_t>(n, offset < stream_base ? stream_base - offset : 0);
    std::fill_n(data, lead, uint8_t{0});
    uint32_t i = static_cast<uint32_t>(lead);
    if (i == n)
        return;
    // Word by word from the one the offset falls in: its slot, its sub-sample, its first byte.
    const uint64_t first = offset + i - stream_base;
    // With 2-byte words and 3 slots, byte 15 lies in word 7: slot 1 of sub-sample 2, second byte.
    size_t slot = static_cast<size_t>((first / bytes) % words);
    uint64_t sub_sample = (first / bytes) / words;
    uint64_t byte = first % bytes;
    while (i < n) {
        const uint32_t value = StreamWord(slots[slot], sub_sample);
        for (; byte < bytes && i < n; ++byte)
            data[i++] = static_cast<uint8_t>(value >> (8 * byte));
        // Only the first word can start part-way through; those after it start at their low byte.
        byte = 0;
        if (++slot == words) {
            slot = 0;
            ++sub_sample;
        }
    }
}

// ---- The handle -------------------------------------------------------------------------------

SimWiredUnit::SimWiredUnit(std::shared_ptr<Core> core, uint16_t vendor, uint16_t product)
    : m_usb(std::make_shared<SimUsbUnit>(vendor, product)), m_core(std::move(core))
{
    // A weak pointer, because the USB unit's handlers own the core; a shared one would form a
    // cycle and neither would be freed.
    m_core->usb = m_usb;
    const std::shared_ptr<Core> shared = m_core;
    // Captures the core and not the handle, so requests are still answered after the handle is
    // dropped.
    m_usb->SetControlHandler([shared](const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) {
        return shared->Control(setup, data, transferred);
    });
    m_usb->SetStreamPattern([shared](uint64_t offset, uint8_t* data, uint32_t n) { shared->Pattern(offset, data, n); });
    m_usb->SetStreamLimit(0); // nothing until the first set-up that starts sampling
}

int SimWiredUnit::GetModel() const
{
    return m_core->model;
}

void SimWiredUnit::SetIdentification(const wxString& text)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    // Converted to a single-byte encoding because WriteIdentification sends one byte per
    // character.
    m_core->identification = std::string(text.mb_str(wxConvISO8859_1));
}

// Replaces an earlier reply to the same request. An empty one copies no bytes, so the unit's own
// answer shows again.
void SimWiredUnit::SetReply(uint8_t request, std::vector<uint8_t> reply)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->replies[request] = std::move(reply);
}

void SimWiredUnit::Refuse(uint8_t request, int times)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->refusals[request] = times;
}

// An empty handler removes the entry and gives the request back to the dispatcher.
void SimWiredUnit::SetHandler(uint8_t request_type, uint8_t request, RequestHandler handler)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    if (handler)
        m_core->handlers[Core::Key(request_type, request)] = std::move(handler);
    else
        m_core->handlers.erase(Core::Key(request_type, request));
}

void SimWiredUnit::WireSyncInFrom(const SimWiredUnit& upstream)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->upstream = upstream.m_core;
}

void SimWiredUnit::SetSource(Kind kind, ChannelSource source)
{
    // None has the value 3, one past the end of the three sources.
    if (kind == Kind::None)
        return;
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->sources[static_cast<int>(kind)] = std::move(source);
}

SimWiredUnit::ChannelSource SimWiredUnit::Widened(WordSource source)
{
    // Wrapping an empty source would make a non-empty one that throws when called, and StreamWord
    // would no longer fall back to the default word.
    if (!source)
        return ChannelSource();
    return [source](int, uint64_t sub_sample) { return static_cast<uint32_t>(source(sub_sample)); };
}

void SimWiredUnit::SetFrameLength(int sub_samples)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    // The frame length is a divisor in FrameCounter and PulseOrCounterWord, so it must not be 0.
    m_core->frame_length = std::max(sub_samples, 1);
}

void SimWiredUnit::SetPaced(bool paced)
{
    {
        std::lock_guard<std::mutex> guard(m_core->lock);
        m_core->paced = paced;
        // While halted the setting is only stored, for the next start. Applying it now would
        // overwrite the limit set by Halt and could let the stopped stream run again.
        if (!m_core->sampling)
            return;
    }
    m_core->ApplyStream();
}

void SimWiredUnit::SetSampleLimit(int64_t sub_samples)
{
    {
        std::lock_guard<std::mutex> guard(m_core->lock);
        // Negative values become -1, no limit; 0 streams nothing. As in SetPaced, a halted unit
        // only stores the value.
        m_core->sample_limit = sub_samples < 0 ? -1 : sub_samples;
        if (!m_core->sampling)
            return;
    }
    m_core->ApplyStream();
}

// ---- The simulated bus ------------------------------------------------------------------------

void SimWiredUnit::RegisterModel(int model, int sync_family, Maker maker)
{
    // An empty maker removes the model, and registering a model again replaces its entry.
    std::lock_guard<std::mutex> guard(ModelsLock());
    if (maker)
        Models()[model] = RegisteredModel{sync_family, std::move(maker)};
    else
        Models().erase(model);
}

bool SimWiredUnit::HasModel(int model)
{
    RegisteredModel found;
    return FindModel(model, found);
}

bool SimWiredUnit::IdsOf(int model, uint16_t& vendor, uint16_t& product)
{
    // Works on its own table object and makes it current only after success, so a failure leaves
    // the current table and both outputs unchanged.
    CUsbModelTable table = CUsbModelTable::GetCurrent();
    for (const CUsbModelTable::Row& row : table.GetRows()) {
        if (row.model == model) {
            vendor = table.GetVendorId();
            product = row.product;
            return true;
        }
    }
    // A configured table keeps its vendor id, and the invented product is added under it.
    if (!table.IsConfigured())
        table.SetVendorId(SIM_VENDOR);
    const uint16_t invented = static_cast<uint16_t>(SIM_PRODUCT_BASE + model);
    // The range check discards a product number that the cast above has wrapped. The highest model
    // that fits is 0xFFFF - 0x1000 = 61439; model 17 gets 0x1011.
    if (model < 0 || model > 0xFFFF - SIM_PRODUCT_BASE || !table.SetProductId(model, invented))
        return false;
    CUsbModelTable::SetCurrent(table);
    vendor = table.GetVendorId();
    product = invented;
    return true;
}

// Makers and ids are checked for the whole list before the first unit is added, so a failure
// leaves the bus as it was. Ids entered for earlier entries stay in the table.
bool SimWiredUnit::BuildBus(SimUsbHost& bus, const std::vector<CUsbHostProvider::SimulatedUnits>& units, int& missing)
{
    std::vector<RegisteredModel> makers;
    for (const CUsbHostProvider::SimulatedUnits& entry : units) {
        RegisteredModel found;
        if (!FindModel(entry.model, found)) {
            missing = entry.model;
            return false;
        }
        // Kept in step with units, so index i below finds the maker of entry i.
        makers.push_back(found);
    }
    for (const CUsbHostProvider::SimulatedUnits& entry : units) {
        uint16_t vendor = 0;
        uint16_t product = 0;
        if (!IdsOf(entry.model, vendor, product)) {
            missing = entry.model;
            return false;
        }
    }
    std::shared_ptr<SimWiredUnit> previous;
    int previous_family = -1;
    int position = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        uint16_t vendor = 0;
        uint16_t product = 0;
        IdsOf(units[i].model, vendor, product);
        // The position advances even when a maker returns nothing, so that number is skipped in
        // the identification texts and the next unit may be wired to the last one made.
        for (int k = 0; k < units[i].count; ++k, ++position) {
            std::shared_ptr<SimWiredUnit> unit = makers[i].maker(units[i].model, vendor, product);
            if (!unit)
                continue;
            unit->SetIdentification(wxString::Format("SIMB50N%04dF5", position));
            unit->SetFrameLength(BUS_FRAME_LENGTH);
            unit->GetUsbUnit()->SetLogBulkIn(false); // a long recording would fill the log
            const int family = makers[i].sync_family;
            // Families 1, 1, 2 wire the second unit to the first and leave the third unwired. The
            // test for family >= 0 keeps two neighbours of family -1 from being chained.
            if (previous && family >= 0 && family == previous_family)
                unit->WireSyncInFrom(*previous);
            // The bus receives the USB unit, whose handlers hold the core, so the handle may go
            // once the next unit no longer needs it as previous.
            bus.AddUnit(unit->GetUsbUnit());
            previous = unit;
            previous_family = family;
        }
    }
    return true;
}

void SimWiredUnit::RegisterSimulatedBus()
{
    CUsbHostProvider::SetSimulatedBusBuilder([](SimUsbHost& bus,
                                                const std::vector<CUsbHostProvider::SimulatedUnits>& units,
                                                int& missing) { return BuildBus(bus, units, missing); });
}
