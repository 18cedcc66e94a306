// The family-independent part of the simulated wired recorders on the simulated USB bus.
#pragma once

#include "CUsbHostProvider.h"
#include "SimUsbUnit.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class SimUsbHost;

// A simulated wired recorder stands in for a unit of one family, so that the program records
// without hardware (PLURIMOND_USB_HOST) and tests see every request and every block. This
// base holds what every family's unit does alike: any vendor request can be given a
// scripted reply, refused, or answered by a test's own handler, and the others go to the
// family's dispatcher (unknown requests stall); the identification text; a stream of words
// of 16 or 32 bits that follows the family's set-up (which words make a sub-sample, at which
// rate), paced in real time or as fast as it is read, with a limit of sub-samples; word
// sources a test may set per kind of channel; a frame counter held for a set number of
// sub-samples, so that a lost or doubled frame shows; and Sync In wired to another unit's
// Sync Out. Stimulator blocks land in the OUT capture of its USB unit.
//
// The object is a handle: the unit lives as long as its USB unit does, so a bus can be
// filled and the handles dropped. Every call may come from any thread.
class SimWiredUnit
{
public:
    // Ids of the simulated units when no USB units file names the model: vendor 0xF00D,
    // product 0x1000 + model.
    static constexpr uint16_t SIM_VENDOR = 0xF00D;
    static constexpr uint16_t SIM_PRODUCT_BASE = 0x1000;
    // Board 50, firmware 5.
    static constexpr const char* DEFAULT_IDENTIFICATION = "SIMB50N0000F5";

    // What a word of a sub-sample carries: an analog input, a stimulator output (its
    // read-back), a digital input, or nothing the unit was told of (0).
    enum class Kind : uint8_t
    {
        Analog,
        Output,
        Digital,
        None,
    };
    struct Slot
    {
        Kind kind = Kind::None;
        int channel = 0;
    };
    // The word of a channel for a sub-sample counted from the start of sampling.
    using ChannelSource = std::function<uint32_t(int channel, uint64_t sub_sample)>;
    // The same for a unit with one channel of the kind: a 16-bit word.
    using WordSource = std::function<uint16_t(uint64_t sub_sample)>;
    using RequestHandler = SimUsbUnit::ControlHandler;

    // What every unit reports of its stream: sampling or not, its rate as the unit was told
    // (sub-samples per second), the starts of sampling, and its Sync Out line (never driven
    // on a unit without one). A family's State adds what it was told.
    struct StreamState
    {
        bool sampling = false;
        double sub_samples_per_second = 0;
        int starts = 0;
        bool sync_out_level = false;
        bool sync_out_driven = false;
    };
    // The same of a unit whose channel set-up names its words and whose delay word sets the
    // rate: the words of its last set-up and its delay word.
    struct DelayState : StreamState
    {
        int analog_words = 0;
        int output_words = 0;
        int digital_words = 0;
        uint16_t delay_word = 0;
    };
    // The same of a unit with the model-17 plan of its outputs: its digital output lines as it
    // was last told, its stimulator output running or not, and the fires it was sent.
    struct OutputState : DelayState
    {
        uint8_t digital_outputs = 0;
        bool stimulator_on = false;
        int fires = 0;
    };

    const std::shared_ptr<SimUsbUnit>& GetUsbUnit() const { return m_usb; }
    int GetModel() const;

    // At most 13 characters are sent.
    void SetIdentification(const wxString& text);
    // The IN data of every later request with this bRequest, in place of the unit's own.
    void SetReply(uint8_t request, std::vector<uint8_t> reply);
    // The next `times` requests with this bRequest stall; -1 every one, 0 none.
    void Refuse(uint8_t request, int times = -1);
    // A test's own answer to (request type, bRequest), in place of the dispatcher's.
    void SetHandler(uint8_t request_type, uint8_t request, RequestHandler handler);
    // This unit's Sync In reads the other unit's Sync Out: set while that line is driven low.
    void WireSyncInFrom(const SimWiredUnit& upstream);
    // Sub-samples for which each value of the frame counter is held (at least 1).
    void SetFrameLength(int sub_samples);
    // Paced: at the rate of the set-up in real time; otherwise as fast as it is read.
    void SetPaced(bool paced);
    // Sub-samples streamed after each start at most; -1 no limit.
    void SetSampleLimit(int64_t sub_samples);

    // ---- The simulated bus of the host selection.
    // Makes the simulated unit of a model with the ids given.
    using Maker = std::function<std::shared_ptr<SimWiredUnit>(int model, uint16_t vendor, uint16_t product)>;
    // Units of one synchronising family next to each other on the bus are chained; -1: the
    // model takes no part in synchronisation.
    static void RegisterModel(int model, int sync_family, Maker maker);
    static bool HasModel(int model);
    // The ids of a model's simulated unit: those of the USB units file, or vendor 0xF00D and
    // product 0x1000 + model put into the table in use when the file does not name the
    // model. false when the model cannot have a product id.
    static bool IdsOf(int model, uint16_t& vendor, uint16_t& product);
    // Puts the units of each entry on the bus in list order, with identification
    // texts "SIMB50N0000F5", "SIMB50N0001F5", ... by bus position, each unit's frame counter
    // held for 10 sub-samples, and consecutive units of one synchronising family wired Sync
    // Out to Sync In. Nothing is added, and false returned with the model in `missing`, when
    // a model has no simulated unit.
    static bool BuildBus(SimUsbHost& bus, const std::vector<CUsbHostProvider::SimulatedUnits>& units, int& missing);
    // Makes BuildBus the builder of the simulated bus of the host selection.
    static void RegisterSimulatedBus();

    // The sub-samples for which the units of the simulated bus hold each counter value: one
    // frame of a recording at 1000 samples per second, which a model-17 unit alone
    // oversamples 10 times.
    static constexpr int BUS_FRAME_LENGTH = 10;

protected:
    // The numbers of the requests every family's unit answers alike; -1 where a family has
    // none or answers it its own way.
    struct CommonRequests
    {
        int identify = -1;           // the identification text from byte 4 on
        int inter_sample_delay = -1; // the delay word in wIndex (a delay-word unit)
        int stop = -1;               // ends the sampling
        int sync_status = -1;        // Sync In in the first reply byte
        int sync_setup = -1;         // Sync Out from wValue
    };

    // Where a stimulator program the unit runs by itself stands in its stream: playing or
    // not, from which sub-sample, or waiting for the next start of sampling.
    struct Playback
    {
        bool playing = false;
        bool from_next_start = false;
        uint64_t start = 0; // sub-sample
        // Plays (or not) from the sub-sample reached, or from the next start when the unit
        // does not sample.
        void Begin(bool play, uint64_t now, bool sampling_now)
        {
            playing = play;
            start = now;
            from_next_start = !sampling_now;
        }
        // Sampling starts: a program waiting for it plays from its first sub-sample.
        void OnStart()
        {
            if (from_next_start) {
                from_next_start = false;
                start = 0;
            }
        }
        // Whether a sub-sample comes before the program plays.
        bool Before(uint64_t sub_sample) const { return from_next_start || sub_sample < start; }
    };

    // The unit itself, shared by the handle and by the handlers of its USB unit. A family
    // derives its own with the numbers of its common requests, its dispatcher for the others,
    // its default words and its state.
    struct Core
    {
        using Key = std::pair<uint8_t, uint8_t>;

        Core(int model, int word_bytes) : model(model), word_bytes(word_bytes) {}
        Core(int model, int word_bytes, const CommonRequests& common)
            : model(model), word_bytes(word_bytes), common(common)
        {
        }
        virtual ~Core() = default;

        // Answers a request that no script, handler or common request took; false stalls.
        // Called without the lock.
        virtual bool Dispatch(const UsbSetupPacket& setup, uint8_t* data) = 0;
        // The family's word of a slot when the test set no source; called under the lock.
        virtual uint32_t DefaultWord(const Slot& slot, uint64_t sub_sample) const = 0;
        // The word as streamed: the source's or the default one; under the lock.
        virtual uint32_t StreamWord(const Slot& slot, uint64_t sub_sample) const;

        bool Control(const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred);
        // Answers a common request (every one is taken): true; false when the request is
        // none of the family's common requests. Without the lock.
        bool DispatchCommon(const UsbSetupPacket& setup, uint8_t* data);
        // The rate the state reports; the sampling's own by default. Under the lock.
        virtual double ReportedRate() const { return sub_samples_per_second; }
        // The stream's part of a state; under the lock.
        void Report(StreamState& state) const;
        void Report(DelayState& state) const;
        void Pattern(uint64_t offset, uint8_t* data, uint32_t n);
        void WriteIdentification(uint8_t* data, uint32_t length);
        // The text from byte first on, up to characters of it.
        void WriteIdentification(uint8_t* data, uint32_t length, size_t first, size_t characters);
        // Sampling from the next streamed byte on, with these words per sub-sample at this
        // rate (sub-samples per second; 0 or less streams nothing).
        bool StartSampling(std::vector<Slot> slots, double rate);
        // A new rate of the sampling under way (or of the next one).
        void SetRate(double rate);
        // A little-endian field of a stimulator block: `bytes` bytes from byte `at` on.
        static uint32_t BlockField(const uint8_t* data, size_t at, size_t bytes);
        // The sub-sample the stream has reached (0 while not sampling), and whether it
        // samples; without the lock.
        uint64_t CurrentSubSample(bool& sampling_now);
        void Halt();
        // Rate and limit of the USB unit's stream from the set-up; called without the lock.
        void ApplyStream();
        // Set while the upstream unit drives its Sync Out low.
        bool ReadSyncIn();
        // bit 0: the level of Sync Out, bit 1: its driver on.
        void SetSyncOut(uint16_t word);
        uint32_t FrameCounter(uint64_t sub_sample) const
        {
            return static_cast<uint32_t>(sub_sample / static_cast<uint64_t>(frame_length));
        }
        // Units whose channel set-up names the inputs, the output and the digital input of
        // a sub-sample, and whose inter-sample delay word sets the rate (delay = inputs -
        // 200000 / rate): sampling starts with that set-up, and the delay word changes the
        // rate of the sampling under way.
        bool StartDelayedChannels(int inputs, bool output, bool digital);
        // The output requests of the model-17 plan (digital outputs from wValue, the
        // stimulator off, a fire): true, the state changed, when the request is one of them.
        // Under the lock.
        // The default word of such a unit beyond its analog inputs: an output's read-back is
        // pulse at the first sub-sample of every frame and idle otherwise, a digital input's
        // word the frame counter, anything else 0. Under the lock.
        uint32_t PulseOrCounterWord(Kind kind, uint64_t sub_sample, uint16_t pulse, uint16_t idle) const;
        static bool TakeOutputRequest(const UsbSetupPacket& setup, uint8_t digital_outputs, uint8_t stimulator_off,
                                      uint8_t fire, OutputState& state);
        void SetDelayWord(uint16_t word);
        // Under the lock.
        double RateOfDelayWord() const;

        const int model;
        const int word_bytes;
        const CommonRequests common{};
        // Vendor requests to the device (type 0x40) reach the dispatcher too; otherwise
        // only those from the device (0xC0) do and the others stall.
        bool takes_out_requests = false;
        mutable std::mutex lock;
        std::weak_ptr<SimUsbUnit> usb;
        std::weak_ptr<Core> upstream;
        std::string identification = DEFAULT_IDENTIFICATION;
        std::map<uint8_t, std::vector<uint8_t>> replies;
        std::map<uint8_t, int> refusals;
        std::map<Key, RequestHandler> handlers;
        std::vector<Slot> slots;
        bool sampling = false;
        double sub_samples_per_second = 0;
        uint64_t stream_base = 0; // byte of the USB stream where sub-sample 0 begins
        ChannelSource sources[3];
        int frame_length = 1;
        bool paced = true;
        int64_t sample_limit = -1;
        bool sync_out_level = false;
        bool sync_out_driven = false;
        int starts = 0; // sampling starts
        // The last channel set-up and delay word of a delay-word unit.
        int analog_words = 0;
        int output_words = 0;
        int digital_words = 0;
        uint16_t delay_word = 0;
    };

    SimWiredUnit(std::shared_ptr<Core> core, uint16_t vendor, uint16_t product);
    // A product id given, or 0x1000 + model for 0.
    static uint16_t ProductOr(int model, uint16_t product)
    {
        return product != 0 ? product : static_cast<uint16_t>(SIM_PRODUCT_BASE + model);
    }
    void SetSource(Kind kind, ChannelSource source);
    // A word source as the source of every channel of its kind; empty stays empty.
    static ChannelSource Widened(WordSource source);
    // The sources of the channels of each kind, which a family offers under these names.
    void SetAnalogSource(ChannelSource source) { SetSource(Kind::Analog, std::move(source)); }
    void SetReadbackSource(ChannelSource source) { SetSource(Kind::Output, std::move(source)); }
    void SetDigitalSource(ChannelSource source) { SetSource(Kind::Digital, std::move(source)); }

    // The state of a family whose core keeps what it was told in `told` and reports the
    // stream's part with Report: both, taken under the unit's lock.
    template <class FamilyCore> decltype(FamilyCore::told) ReportedState() const
    {
        const FamilyCore& core = static_cast<const FamilyCore&>(*m_core);
        std::lock_guard<std::mutex> guard(core.lock);
        decltype(FamilyCore::told) state = core.told;
        core.Report(state);
        return state;
    }
    // Registers Unit as the simulated unit of each model: made with (model, vendor, product)
    // where it takes those, else with (vendor, product).
    template <class Unit> static void RegisterUnits(std::initializer_list<int> models, int sync_family)
    {
        for (int model : models) {
            RegisterModel(model, sync_family,
                          [](int which, uint16_t vendor, uint16_t product) -> std::shared_ptr<SimWiredUnit> {
                              if constexpr (std::is_constructible_v<Unit, int, uint16_t, uint16_t>)
                                  return std::make_shared<Unit>(which, vendor, product);
                              else
                                  return std::make_shared<Unit>(vendor, product);
                          });
        }
    }

    std::shared_ptr<SimUsbUnit> m_usb;
    std::shared_ptr<Core> m_core;
};
