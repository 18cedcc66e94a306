/*
 * Simulates a host unit at the level of its USB requests: the core answers them, and the outer
 * class is the handle through which a caller scripts answers and reads back what the unit
 * received. A gas command for a module arrives in three steps, an open request, a bulk block and a
 * close request; the close checks the frame and passes the block to the port's sensor, whose
 * answer a later request fetches. A stream start fixes which module channel each word stands for,
 * and the words are then computed from the scan number. Handle and core share their state under
 * the core's lock.
 */
#include "SimModuleHostUnit.h"
#include "ModuleHostRequests.h"
#include "SimModuleSignals.h"

#include "CTevraHelper.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr uint8_t REQ_IDENTIFY = 0;
constexpr uint8_t CLOSE_HIGH_BYTE = 6;
const int HOST_MODELS[] = {22, 28, 205, 32, 33};
// What a Drevo transmitter is asked through request 100, and its answers when a test sets none.
constexpr uint16_t DREVO_BATTERY = 7;
constexpr uint16_t DREVO_VERSION = 9;
const uint8_t DEFAULT_DREVO_VERSION[] = {3, 1, 0};
const uint8_t DEFAULT_BATTERY[] = {200, 87};

} // namespace

// The host unit: its dispatcher, the frames it took and what it was told.
struct SimModuleHostUnit::HostCore : SimWiredUnit::Core
{
    explicit HostCore(int model) : Core(model, 2), letters(DefaultLetters(model)) {}

    bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) override;
    uint32_t DefaultWord(const Slot& slot, uint64_t scan) const override;
    uint32_t StreamWord(const Slot& slot, uint64_t scan) const override;
    // Under the lock.
    void OpenFrame(const UsbSetupPacket& setup);
    void CloseFrame(const UsbSetupPacket& setup);
    void TakeBlock(const uint8_t* data, uint32_t length);
    bool StartStream(const UsbSetupPacket& setup);
    bool HasGasModule(int port) const;
    bool HasDrevoModule(int port) const;
    // Request 100 to a port: a Drevo port answers its version and battery questions.
    void AnswerModule(const UsbSetupPacket& setup, uint8_t* data);
    bool HasOwnSensor() const { return model == 32 || model == 33; }
    // The ZV-TA's own input A1, its flow head, comes before its modules' channels.
    bool HasFlowHead() const { return model == 22; }
    // A gas command carried by a whole frame, answered by the port's sensor.
    void RelayToSensor(const RelayFrame& frame);

    // The position in the list is the port number. The list may be shorter than four, so a port is
    // checked against its size before it is looked up.
    std::vector<uint8_t> letters;
    // The module letter (or the flow head's) and channel of each word of the stream under
    // way, when it holds every channel of the host and its modules; empty otherwise.
    std::vector<std::pair<uint8_t, int>> word_channels;
    // Fixed answers by port, used only while no relayed command has left a sensor answer for that
    // port.
    std::map<int, std::vector<uint8_t>> module_replies;
    std::vector<RelayFrame> frames;
    // True from an open request to the next close; a block that arrives outside that span is
    // dropped.
    bool frame_open = false;
    // Requests 100, 6 and 7 in order of arrival; requests 8 and 9 are not entered here.
    std::vector<Told> told;
    WordSource word_source;
    int stops = 0;
    // Keyed by port, or by OWN_SENSOR for the unit's own. An entry appears at first use, with the
    // default script.
    std::map<int, SimGasSensor> sensors;
    std::map<int, std::vector<uint8_t>> versions;
    std::map<int, std::vector<uint8_t>> battery_scripts;
    std::map<int, size_t> battery_asked;
    // The answer a port's sensor gave to the last command it was relayed.
    std::map<int, std::vector<uint8_t>> sensor_answers;
};

bool SimModuleHostUnit::HostCore::HasGasModule(int port) const
{
    // The port comes from the request and can lie beyond the letters; such a port counts as having
    // no gas module.
    return port >= 0 && static_cast<size_t>(port) < letters.size() && (letters[port] == 'i' || letters[port] == 'j');
}

bool SimModuleHostUnit::HostCore::HasDrevoModule(int port) const
{
    // The range ends at 'z', so the '{' that models 28 and 205 carry in their last port is not a
    // Drevo letter.
    return port >= 0 && static_cast<size_t>(port) < letters.size() && letters[port] >= 'o' && letters[port] <= 'z';
}

void SimModuleHostUnit::HostCore::AnswerModule(const UsbSetupPacket& setup, uint8_t* data)
{
    told.push_back({setup.request, setup.value, setup.index});
    const int port = setup.index;
    // A version set for the port is sent whatever its letter; the default goes out for Drevo
    // letters only. Otherwise the data stays as it came in.
    if (setup.value == DREVO_VERSION) {
        const auto found = versions.find(port);
        if (found != versions.end())
            std::memcpy(data, found->second.data(), std::min<size_t>(found->second.size(), setup.length));
        else if (HasDrevoModule(port))
            std::memcpy(data, DEFAULT_DREVO_VERSION, std::min<size_t>(sizeof DEFAULT_DREVO_VERSION, setup.length));
    } else if (setup.value == DREVO_BATTERY && setup.length > 0) {
        const auto found = battery_scripts.find(port);
        const std::vector<uint8_t> defaults(DEFAULT_BATTERY, DEFAULT_BATTERY + sizeof DEFAULT_BATTERY);
        const std::vector<uint8_t>* script = found != battery_scripts.end() ? &found->second : nullptr;
        if (!script && HasDrevoModule(port))
            script = &defaults;
        // A script set to an empty list is not replaced by the defaults: nothing is written and
        // the question is not counted.
        if (script && !script->empty()) {
            // The last level stands once the script has run out.
            size_t& asked = battery_asked[port];
            // The default levels answer 200, then 87, then 87 again.
            data[0] = (*script)[std::min(asked, script->size() - 1)];
            ++asked;
        }
    }
}

void SimModuleHostUnit::HostCore::RelayToSensor(const RelayFrame& frame)
{
    // The consistency check must come first: it guarantees a block of BLOCK_SIZE bytes before the
    // words are read out of it.
    if (!frame.consistent || !HasGasModule(frame.port))
        return;
    // Words are little-endian: the bytes 0x0B 0x00 give 11. Command, first and second parameter
    // stand at offsets 0, 2 and 4.
    const auto word = [&frame](size_t at) {
        return static_cast<uint16_t>(frame.block[at] | (frame.block[at + 1] << 8));
    };
    std::vector<uint8_t> answer(SimGasSensor::REPLY_LENGTH, 0);
    sensors[frame.port].Handle(static_cast<uint8_t>(word(0)), word(2), word(4), answer.data());
    sensor_answers[frame.port] = answer;
}

void SimModuleHostUnit::HostCore::OpenFrame(const UsbSetupPacket& setup)
{
    // A frame left open is kept as it is, never closed.
    frame_open = true;
    RelayFrame frame;
    // The port is the high byte of the index: 0x0200 means port 2.
    frame.port = setup.index >> 8;
    frame.open_value = setup.value;
    frame.open_index = setup.index;
    frame.opened = true;
    frames.push_back(frame);
}

void SimModuleHostUnit::HostCore::TakeBlock(const uint8_t* data, uint32_t length)
{
    // Only the first block with content counts for a frame; later ones must not overwrite it.
    if (!frame_open || frames.empty() || !frames.back().block.empty())
        return;
    frames.back().block.assign(data, data + length);
}

void SimModuleHostUnit::HostCore::CloseFrame(const UsbSetupPacket& setup)
{
    // A close without an open gets an entry of its own, so that the lines below neither write into
    // an earlier frame nor reach into an empty list.
    if (!frame_open) {
        RelayFrame orphan;
        orphan.port = setup.index >> 8;
        frames.push_back(orphan);
    }
    frame_open = false;
    RelayFrame& frame = frames.back();
    frame.close_value = setup.value;
    frame.close_index = setup.index;
    frame.closed = true;
    // Open and close must carry the same index and the same low value byte, and the close a high
    // byte of 6. An open value of 0x0005 thus pairs with a close value of 0x0605.
    frame.consistent = frame.opened && frame.open_index == frame.close_index &&
                       (frame.open_value & 0xFF) == (frame.close_value & 0xFF) &&
                       (frame.close_value >> 8) == CLOSE_HIGH_BYTE && frame.block.size() == BLOCK_SIZE;
    RelayToSensor(frame);
}

bool SimModuleHostUnit::HostCore::StartStream(const UsbSetupPacket& setup)
{
    std::vector<Slot> words;
    // Slot k stands for channel k, the same number by which StreamWord later looks up
    // word_channels.
    for (int k = 0; k < setup.index; ++k)
        words.push_back({Kind::Analog, k});
    {
        std::lock_guard<std::mutex> guard(lock);
        // The mapping is taken once per start, so letters changed during a stream do not alter the
        // words under way.
        word_channels = SimModuleSignals::WordChannels(letters, setup.index, HasFlowHead());
    }
    return StartSampling(std::move(words), setup.value);
}

bool SimModuleHostUnit::HostCore::Dispatch(const UsbSetupPacket& setup, uint8_t* data)
{
    // These requests are handled before the guard below is taken, because StartStream and the stop
    // case lock the same mutex themselves and it is not recursive.
    switch (setup.request) {
    case REQ_IDENTIFY:
        WriteIdentification(data, setup.length);
        return true;
    case zvohost::REQ_STREAM_START:
        return StartStream(setup);
    case zvohost::REQ_STREAM_STOP: {
        Halt();
        std::lock_guard<std::mutex> guard(lock);
        // Counted after Halt has returned, so whoever sees the new count knows that the halt is
        // done.
        ++stops;
        return true;
    }
    default:
        break;
    }
    std::lock_guard<std::mutex> guard(lock);
    switch (setup.request) {
    case zvohost::REQ_DISCOVERY:
        // Letters go to bytes 0, 2, 4 and 6 of an 8-byte answer; the odd bytes are not written,
        // and a shorter request gets fewer ports.
        for (size_t port = 0; port < letters.size() && 2 * port < setup.length; ++port)
            data[2 * port] = letters[port];
        return true;
    case CTevraHelper::REQ_FRAME_OPEN:
        OpenFrame(setup);
        return true;
    case CTevraHelper::REQ_FRAME_CLOSE:
        CloseFrame(setup);
        return true;
    case CTevraHelper::REQ_ANSWER: {
        // Here the whole index is the port, unlike in the frame requests. The sensor's answer
        // stays until the next relayed command, so asking twice gives the same bytes.
        const auto answered = sensor_answers.find(setup.index);
        if (answered != sensor_answers.end()) {
            std::memcpy(data, answered->second.data(), std::min<size_t>(answered->second.size(), setup.length));
            return true;
        }
        const auto found = module_replies.find(setup.index);
        if (found != module_replies.end())
            std::memcpy(data, found->second.data(), std::min<size_t>(found->second.size(), setup.length));
        return true;
    }
    case zvohost::REQ_MODULE:
        AnswerModule(setup, data);
        return true;
    case zvohost::REQ_GAS_PORT:
    case zvohost::REQ_GAS_PUMP:
    case zvohost::REQ_GAS_O2:
    case zvohost::REQ_GAS_STATUS:
        if (setup.request == zvohost::REQ_GAS_PORT || setup.request == zvohost::REQ_GAS_PUMP)
            told.push_back({setup.request, setup.value, setup.index});
        // A unit without its own sensor still accepts the request but writes no answer.
        if (HasOwnSensor()) {
            uint8_t answer[SimGasSensor::REPLY_LENGTH] = {};
            // The request number serves directly as the sensor's command number, with value and
            // index as its parameters.
            sensors[OWN_SENSOR].Handle(setup.request, setup.value, setup.index, answer);
            std::memcpy(data, answer, std::min<size_t>(sizeof answer, setup.length));
        }
        return true;
    default:
        return false; // a request the unit does not know stalls
    }
}

uint32_t SimModuleHostUnit::HostCore::DefaultWord(const Slot& slot, uint64_t) const
{
    // Channel 0 lies one step above the zero word, channel 1 two steps, so a constant word shows
    // which channel it belongs to.
    return slot.kind == Kind::Analog ? ANALOG_ZERO_WORD + CHANNEL_STEP * (slot.channel + 1) : 0;
}

uint32_t SimModuleHostUnit::HostCore::StreamWord(const Slot& slot, uint64_t scan) const
{
    // A word source that has been set wins over the module signals, and those over the constant
    // default.
    if (slot.kind == Kind::Analog && word_source)
        return word_source(slot.channel, scan);
    const size_t k = static_cast<size_t>(slot.channel);
    // The rate check keeps the division below from dividing by zero; an empty word_channels sends
    // each word to the default.
    if (slot.kind == Kind::Analog && k < word_channels.size() && sub_samples_per_second > 0) {
        uint16_t word = 0;
        // Scan 500 at 1000 scans per second is 0.5 s into the stream.
        const double seconds = static_cast<double>(scan) / sub_samples_per_second;
        if (SimModuleSignals::Word(word_channels[k].first, word_channels[k].second, seconds, word))
            return word;
    }
    return DefaultWord(slot, scan);
}

// ---- The handle -------------------------------------------------------------------------------

SimModuleHostUnit::SimModuleHostUnit(int model, uint16_t vendor, uint16_t product)
    : SimWiredUnit(std::make_shared<HostCore>(model), vendor, product)
{
    // The handler holds the core weakly, so it does not keep it alive, and a block that comes
    // after the core is gone is ignored.
    const std::weak_ptr<Core> weak = m_core;
    m_usb->SetBulkOutHandler([weak](const uint8_t* data, uint32_t length) {
        if (const std::shared_ptr<Core> core = weak.lock()) {
            auto& host = static_cast<HostCore&>(*core);
            std::lock_guard<std::mutex> guard(host.lock);
            host.TakeBlock(data, length);
        }
    });
}

SimModuleHostUnit::HostCore& SimModuleHostUnit::Host() const
{
    // The cast holds because the constructor always creates the core as a HostCore.
    return static_cast<HostCore&>(*m_core);
}

std::vector<uint8_t> SimModuleHostUnit::DefaultLetters(int model)
{
    switch (model) {
    case 22:
        return {'d', 'i'};
    case 28:
    case 205:
        return {'d', 'o', 'i', '{'};
    default:
        return {'h', 0};
    }
}

void SimModuleHostUnit::SetPortLetters(std::vector<uint8_t> letters)
{
    // Longer lists are cut to the four ports that the discovery answer has room for.
    letters.resize(std::min<size_t>(letters.size(), zvohost::MAX_PORTS));
    std::lock_guard<std::mutex> guard(Host().lock);
    Host().letters = std::move(letters);
}

void SimModuleHostUnit::SetModuleReply(int port, std::vector<uint8_t> reply)
{
    std::lock_guard<std::mutex> guard(Host().lock);
    Host().module_replies[port] = std::move(reply);
}

void SimModuleHostUnit::SetDrevoVersion(int port, std::vector<uint8_t> bytes)
{
    std::lock_guard<std::mutex> guard(Host().lock);
    Host().versions[port] = std::move(bytes);
}

void SimModuleHostUnit::SetBatteryScript(int port, std::vector<uint8_t> levels)
{
    std::lock_guard<std::mutex> guard(Host().lock);
    Host().battery_scripts[port] = std::move(levels);
    // Restarts the count, so that a new script begins with its first level even if the port has
    // been asked before.
    Host().battery_asked[port] = 0;
}

void SimModuleHostUnit::SetWordSource(WordSource source)
{
    std::lock_guard<std::mutex> guard(Host().lock);
    // Setting an empty source returns the stream to the built-in signals.
    Host().word_source = std::move(source);
}

void SimModuleHostUnit::SetGasScript(int port, const SimGasSensor::Script& script)
{
    std::lock_guard<std::mutex> guard(Host().lock);
    // Replaces the script only: the sensor's reading and query counts, and a busy countdown under
    // way, carry on.
    Host().sensors[port].SetScript(script);
}

std::vector<SimGasSensor::Command> SimModuleHostUnit::GetGasCommands(int port) const
{
    std::lock_guard<std::mutex> guard(Host().lock);
    // Looks the port up with find, because indexing would create a sensor merely by asking. A port
    // without one gives an empty list.
    const auto found = Host().sensors.find(port);
    return found == Host().sensors.end() ? std::vector<SimGasSensor::Command>() : found->second.GetCommands();
}

std::vector<SimModuleHostUnit::RelayFrame> SimModuleHostUnit::GetRelayFrames() const
{
    std::lock_guard<std::mutex> guard(Host().lock);
    // The caller gets a copy, which later requests do not change.
    return Host().frames;
}

std::vector<SimModuleHostUnit::Told> SimModuleHostUnit::GetTold() const
{
    std::lock_guard<std::mutex> guard(Host().lock);
    return Host().told;
}

SimModuleHostUnit::State SimModuleHostUnit::GetState() const
{
    // One lock covers the whole copy, so the fields describe the same moment.
    std::lock_guard<std::mutex> guard(Host().lock);
    State state;
    state.sampling = Host().sampling;
    state.words = static_cast<int>(Host().slots.size());
    state.scans_per_second = Host().sub_samples_per_second;
    state.starts = Host().starts;
    state.stops = Host().stops;
    return state;
}

void SimModuleHostUnit::RegisterSimulatedModels()
{
    for (int model : HOST_MODELS) {
        // One factory serves the five host models; the model passed on decides the default
        // letters, the flow head and the own sensor.
        RegisterModel(model, -1, [](int made, uint16_t vendor, uint16_t product) {
            return std::make_shared<SimModuleHostUnit>(made, vendor, product);
        });
    }
}
