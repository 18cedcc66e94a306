#include "SimZvo560Unit.h"
#include "Zvo560Requests.h"

#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

constexpr int MODEL = 17;
constexpr uint8_t VENDOR_IN = 0xC0;
constexpr size_t IDENTIFY_FIRST = 4;
constexpr size_t IDENTIFY_CHARACTERS = 13;

// The product id of model 17 in the table in use; the simulated ids go into the table when
// it names no such model.
uint16_t ProductOfModel17(bool& found)
{
    CUsbModelTable table = CUsbModelTable::GetCurrent();
    for (const CUsbModelTable::Row& row : table.GetRows()) {
        if (row.model == MODEL) {
            found = true;
            return row.product;
        }
    }
    found = false;
    if (!table.IsConfigured())
        table.SetVendorId(SimZvo560Unit::SIM_VENDOR);
    if (!table.SetProductId(MODEL, SimZvo560Unit::SIM_PRODUCT))
        return SimZvo560Unit::SIM_PRODUCT;
    CUsbModelTable::SetCurrent(table);
    found = true;
    return SimZvo560Unit::SIM_PRODUCT;
}

} // namespace

// The unit itself, shared by the handle and by the handlers of its USB unit.
struct SimZvo560Unit::Core
{
    using Key = std::pair<uint8_t, uint8_t>;

    bool Control(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred);
    void Pattern(uint64_t offset, uint8_t* data, uint32_t n);

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data);
    void WriteIdentification(uint8_t* data, uint32_t length);
    bool Start(uint16_t value, uint16_t index);
    void SetDelay(uint16_t word);
    void Halt();
    bool ReadSyncIn();
    // Rate and limit of the USB unit's stream from the set-up; called without the lock.
    void ApplyStream();
    uint16_t Word(int slot, uint64_t sub_sample) const;

    mutable std::mutex lock;
    std::weak_ptr<SimUsbUnit> usb;
    std::weak_ptr<Core> upstream;
    std::string identification = DEFAULT_IDENTIFICATION;
    std::map<uint8_t, std::vector<uint8_t>> replies;
    std::map<uint8_t, int> refusals;
    std::map<Key, RequestHandler> handlers;
    State state;
    uint64_t stream_base = 0; // byte of the USB stream where sub-sample 0 begins
    WordSource analog;
    WordSource output;
    WordSource digital;
    int frame_length = 1;
    bool paced = true;
    int64_t sample_limit = -1;
};

bool SimZvo560Unit::Core::Control(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred)
{
    RequestHandler custom;
    std::vector<uint8_t> reply;
    bool scripted = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto refused = refusals.find(setup.request);
        if (refused != refusals.end() && refused->second != 0) {
            if (refused->second > 0)
                --refused->second;
            return false;
        }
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
    if (in)
        std::memset(data, 0, setup.length);
    transferred = setup.length;
    const bool ok = custom ? custom(setup, data, transferred) : Dispatch(setup, data);
    if (ok && scripted && in)
        std::memcpy(data, reply.data(), std::min<size_t>(reply.size(), setup.length));
    return ok;
}

bool SimZvo560Unit::Core::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    if (setup.request_type != VENDOR_IN)
        return false;
    switch (setup.request) {
    case zvo560::REQ_IDENTIFY:
        WriteIdentification(data, setup.length);
        return true;
    case zvo560::REQ_CHANNEL_SETUP:
        return Start(setup.value, setup.index);
    case zvo560::REQ_INTER_SAMPLE_DELAY:
        SetDelay(setup.index);
        return true;
    case zvo560::REQ_STOP:
        Halt();
        return true;
    case zvo560::REQ_SYNC_STATUS: {
        const bool set = ReadSyncIn();
        if (data && setup.length > 0)
            data[0] = set ? 1 : 0;
        return true;
    }
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(lock);
    switch (setup.request) {
    case zvo560::REQ_SYNC_ROLE:
        state.role = setup.value;
        return true;
    case zvo560::REQ_DIGITAL_OUTPUTS:
        state.digital_outputs = static_cast<uint8_t>(setup.value);
        return true;
    case zvo560::REQ_STIMULATOR_OFF:
        state.stimulator_on = false;
        return true;
    case zvo560::REQ_FIRE:
        state.stimulator_on = true;
        ++state.fires;
        return true;
    case zvo560::REQ_WAVEFORM_HEADER:
        ++state.waveform_headers;
        return true;
    case zvo560::REQ_WAVEFORM_START:
        state.stimulator_on = true;
        ++state.waveform_starts;
        return true;
    case zvo560::REQ_GAIN_FILTER:
        state.gain_value = setup.value;
        state.gain_index = setup.index;
        return true;
    case zvo560::REQ_SYNC_SETUP:
        state.sync_out_level = (setup.value & 1) != 0;
        state.sync_out_driven = (setup.value & 2) != 0;
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

void SimZvo560Unit::Core::WriteIdentification(uint8_t* data, uint32_t length)
{
    std::string text;
    {
        std::lock_guard<std::mutex> guard(lock);
        text = identification;
    }
    if (!data)
        return;
    for (size_t k = 0; k < text.size() && k < IDENTIFY_CHARACTERS; ++k) {
        const size_t at = IDENTIFY_FIRST + 2 * k;
        if (at < length)
            data[at] = static_cast<uint8_t>(text[k]);
    }
}

bool SimZvo560Unit::Core::Start(uint16_t value, uint16_t index)
{
    const std::shared_ptr<SimUsbUnit> unit = usb.lock();
    if (!unit)
        return false;
    const uint64_t streamed = unit->GetBytesStreamed();
    {
        std::lock_guard<std::mutex> guard(lock);
        state.analog_words = index & 1;
        state.output_words = value & 1;
        state.digital_words = (value >> 1) & 1;
        state.sampling = true;
        ++state.starts;
        stream_base = streamed;
    }
    ApplyStream();
    return true;
}

void SimZvo560Unit::Core::SetDelay(uint16_t word)
{
    bool sampling = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        state.delay_word = word;
        sampling = state.sampling;
    }
    if (sampling)
        ApplyStream();
}

void SimZvo560Unit::Core::Halt()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        state.sampling = false;
    }
    if (const std::shared_ptr<SimUsbUnit> unit = usb.lock())
        unit->SetStreamLimit(static_cast<int64_t>(unit->GetBytesStreamed()));
}

void SimZvo560Unit::Core::ApplyStream()
{
    const std::shared_ptr<SimUsbUnit> unit = usb.lock();
    if (!unit)
        return;
    double bytes_per_second = 0;
    int64_t limit = -1;
    {
        std::lock_guard<std::mutex> guard(lock);
        // delay = inputs - 200000 / rate, so the unit's sub-sample rate follows from the word.
        const int steps = state.analog_words - static_cast<int16_t>(state.delay_word);
        const double rate = steps > 0 ? static_cast<double>(zvo560::UNIT_CLOCK) / steps : 0.0;
        state.sub_samples_per_second = rate;
        const int words = state.analog_words + state.output_words + state.digital_words;
        const uint64_t bytes_per_sub_sample = 2u * static_cast<uint64_t>(words);
        if (rate <= 0 || words == 0)
            limit = static_cast<int64_t>(stream_base);
        else if (sample_limit >= 0)
            limit = static_cast<int64_t>(stream_base + static_cast<uint64_t>(sample_limit) * bytes_per_sub_sample);
        bytes_per_second = paced ? rate * static_cast<double>(bytes_per_sub_sample) : 0.0;
    }
    unit->SetStreamRate(bytes_per_second);
    unit->SetStreamLimit(limit);
}

bool SimZvo560Unit::Core::ReadSyncIn()
{
    std::shared_ptr<Core> source;
    {
        std::lock_guard<std::mutex> guard(lock);
        source = upstream.lock();
    }
    if (!source)
        return false; // nothing wired to Sync In
    std::lock_guard<std::mutex> guard(source->lock);
    return source->state.sync_out_driven && !source->state.sync_out_level;
}

uint16_t SimZvo560Unit::Core::Word(int slot, uint64_t sub_sample) const
{
    if (slot < state.analog_words)
        return analog ? analog(sub_sample) : DEFAULT_ANALOG_WORD;
    const uint64_t held = static_cast<uint64_t>(frame_length);
    if (slot < state.analog_words + state.output_words) {
        if (output)
            return output(sub_sample);
        return sub_sample % held == 0 ? OUTPUT_PULSE_WORD : OUTPUT_IDLE_WORD;
    }
    if (digital)
        return digital(sub_sample);
    return static_cast<uint16_t>((sub_sample / held) & 0xFFFF);
}

void SimZvo560Unit::Core::Pattern(uint64_t offset, uint8_t* data, uint32_t n)
{
    std::lock_guard<std::mutex> guard(lock);
    const uint64_t words = static_cast<uint64_t>(state.analog_words + state.output_words + state.digital_words);
    uint32_t i = 0;
    while (i < n) {
        const uint64_t k = offset + i;
        if (words == 0 || k < stream_base) {
            data[i++] = 0;
            continue;
        }
        const uint64_t word = (k - stream_base) / 2;
        const uint16_t value = Word(static_cast<int>(word % words), word / words);
        if (((k - stream_base) & 1) == 0) {
            data[i++] = static_cast<uint8_t>(value & 0xFF);
            if (i < n)
                data[i++] = static_cast<uint8_t>(value >> 8);
        } else {
            data[i++] = static_cast<uint8_t>(value >> 8);
        }
    }
}

// ---- The handle -------------------------------------------------------------------------------

SimZvo560Unit::SimZvo560Unit(uint16_t vendor, uint16_t product)
    : m_usb(std::make_shared<SimUsbUnit>(vendor, product)), m_core(std::make_shared<Core>())
{
    m_core->usb = m_usb;
    const std::shared_ptr<Core> core = m_core;
    m_usb->SetControlHandler([core](const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) {
        return core->Control(setup, data, transferred);
    });
    m_usb->SetStreamPattern([core](uint64_t offset, uint8_t* data, uint32_t n) { core->Pattern(offset, data, n); });
    m_usb->SetStreamLimit(0); // nothing until the first channel set-up
}

void SimZvo560Unit::SetIdentification(const wxString& text)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->identification = std::string(text.mb_str(wxConvISO8859_1));
}

void SimZvo560Unit::SetReply(uint8_t request, std::vector<uint8_t> reply)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->replies[request] = std::move(reply);
}

void SimZvo560Unit::Refuse(uint8_t request, int times)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->refusals[request] = times;
}

void SimZvo560Unit::SetHandler(uint8_t request_type, uint8_t request, RequestHandler handler)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    if (handler)
        m_core->handlers[Core::Key(request_type, request)] = std::move(handler);
    else
        m_core->handlers.erase(Core::Key(request_type, request));
}

void SimZvo560Unit::WireSyncInFrom(const SimZvo560Unit& upstream)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->upstream = upstream.m_core;
}

void SimZvo560Unit::SetAnalogSource(WordSource source)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->analog = std::move(source);
}

void SimZvo560Unit::SetOutputSource(WordSource source)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->output = std::move(source);
}

void SimZvo560Unit::SetDigitalSource(WordSource source)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->digital = std::move(source);
}

void SimZvo560Unit::SetFrameLength(int sub_samples)
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    m_core->frame_length = std::max(sub_samples, 1);
}

void SimZvo560Unit::SetPaced(bool paced)
{
    {
        std::lock_guard<std::mutex> guard(m_core->lock);
        m_core->paced = paced;
        if (!m_core->state.sampling)
            return;
    }
    m_core->ApplyStream();
}

void SimZvo560Unit::SetSampleLimit(int64_t sub_samples)
{
    {
        std::lock_guard<std::mutex> guard(m_core->lock);
        m_core->sample_limit = sub_samples < 0 ? -1 : sub_samples;
        if (!m_core->state.sampling)
            return;
    }
    m_core->ApplyStream();
}

SimZvo560Unit::State SimZvo560Unit::GetState() const
{
    std::lock_guard<std::mutex> guard(m_core->lock);
    return m_core->state;
}

void SimZvo560Unit::BuildBus(SimUsbHost& bus, int units)
{
    if (units <= 0)
        return;
    bool known = false;
    const uint16_t product = ProductOfModel17(known);
    if (!known)
        return;
    const uint16_t vendor = CUsbModelTable::GetCurrent().GetVendorId();
    std::shared_ptr<SimZvo560Unit> previous;
    for (int k = 0; k < units; ++k) {
        auto unit = std::make_shared<SimZvo560Unit>(vendor, product);
        unit->SetIdentification(wxString::Format("SIMB50N%04dF5", k));
        unit->SetFrameLength(BUS_FRAME_LENGTH);
        unit->GetUsbUnit()->SetLogBulkIn(false); // a long recording would fill the log
        if (previous)
            unit->WireSyncInFrom(*previous);
        bus.AddUnit(unit->GetUsbUnit());
        previous = unit;
    }
}

void SimZvo560Unit::RegisterSimulatedBus()
{
    CUsbHostProvider::SetSimulatedBusBuilder(&SimZvo560Unit::BuildBus);
}
