// A simulated model-17 recorder on the simulated USB bus.
#pragma once

#include "SimUsbUnit.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SimUsbHost;

// Stands in for the single-input bio-potential recorder, so that the program records without
// hardware (PLURIMOND_USB_HOST=sim) and tests see every request and every block. It answers
// the unit's vendor requests through a dispatcher on (request type, bRequest): the
// identification text, channel set-up, inter-sample delay, stop and halt, synchronisation
// role, digital outputs, stimulator requests, gain and filters, and the Sync In and Sync Out
// lines. Any request can be given a scripted reply, refused, or handled by a test's own
// handler; unknown requests stall. Stimulator blocks land in the OUT capture of its USB unit.
//
// While sampling (from a channel set-up to a stop or halt) it streams what its set-up asked
// for: per sub-sample one word for the analog input, one for the stimulator output, one for
// the digital input, at the rate its inter-sample delay gives, paced in real time or as fast
// as it is read. The digital word is a frame counter held for a set number of sub-samples,
// so that a lost or doubled frame shows; the analog and output words come from settable
// sources.
//
// The object is a handle: the unit lives as long as its USB unit does, so a bus can be
// filled and the handles dropped. Every call may come from any thread.
class SimZvo560Unit
{
public:
    // Ids of the simulated units when no USB units file names the model.
    static constexpr uint16_t SIM_VENDOR = 0xF00D;
    static constexpr uint16_t SIM_PRODUCT = 0x1011;
    // Board 50, firmware 5.
    static constexpr const char* DEFAULT_IDENTIFICATION = "SIMB50N0000F5";
    static constexpr uint16_t DEFAULT_ANALOG_WORD = 40000;
    // The default output word: 0 V, with one 3 V sub-sample at the start of every frame.
    static constexpr uint16_t OUTPUT_IDLE_WORD = 32767;
    static constexpr uint16_t OUTPUT_PULSE_WORD = 52428;

    // What the unit has been told so far.
    struct State
    {
        bool sampling = false;
        int analog_words = 0;
        int output_words = 0;
        int digital_words = 0;
        uint16_t delay_word = 0;
        double sub_samples_per_second = 0; // from the delay word and the analog inputs
        uint16_t role = 0;
        uint8_t digital_outputs = 0;
        uint16_t gain_value = 0;
        uint16_t gain_index = 0;
        bool stimulator_on = false;
        int fires = 0;
        int waveform_headers = 0;
        int waveform_starts = 0;
        bool sync_out_level = false;
        bool sync_out_driven = false;
        int starts = 0; // channel set-ups
    };

    // The word of a channel for a sub-sample counted from the start of sampling.
    using WordSource = std::function<uint16_t(uint64_t sub_sample)>;
    using RequestHandler = SimUsbUnit::ControlHandler;

    // Paced, the identification text above, the frame counter held for 1 sub-sample.
    SimZvo560Unit(uint16_t vendor = SIM_VENDOR, uint16_t product = SIM_PRODUCT);

    const std::shared_ptr<SimUsbUnit>& GetUsbUnit() const { return m_usb; }

    // At most 13 characters are sent.
    void SetIdentification(const wxString& text);
    // The IN data of every later request with this bRequest, in place of the unit's own.
    void SetReply(uint8_t request, std::vector<uint8_t> reply);
    // The next `times` requests with this bRequest stall; -1 every one, 0 none.
    void Refuse(uint8_t request, int times = -1);
    // A test's own answer to (request type, bRequest), in place of the dispatcher's.
    void SetHandler(uint8_t request_type, uint8_t request, RequestHandler handler);
    // This unit's Sync In reads the other unit's Sync Out: set while that line is driven low.
    void WireSyncInFrom(const SimZvo560Unit& upstream);

    void SetAnalogSource(WordSource source);
    void SetOutputSource(WordSource source);
    // In place of the frame counter; an empty source puts the counter back.
    void SetDigitalSource(WordSource source);
    // Sub-samples for which each value of the frame counter is held (at least 1).
    void SetFrameLength(int sub_samples);
    // Paced: at the rate of the set-up in real time; otherwise as fast as it is read.
    void SetPaced(bool paced);
    // Sub-samples streamed after each start at most; -1 no limit.
    void SetSampleLimit(int64_t sub_samples);

    State GetState() const;

    // The sub-samples for which the units of the simulated bus hold each counter value: one
    // frame of a recording at 1000 samples per second, which a unit alone oversamples 10 times.
    static constexpr int BUS_FRAME_LENGTH = 10;

    // The builder of the simulated bus: `units` units chained Sync Out to Sync In in bus order
    // (the first is the head), with identification texts "SIMB50N0000F5", "SIMB50N0001F5", ...
    // When the USB units file does not name model 17, the simulated ids are put in the table.
    static void BuildBus(SimUsbHost& bus, int units);
    // Makes BuildBus the builder of the simulated bus of the host selection.
    static void RegisterSimulatedBus();

private:
    struct Core;

    std::shared_ptr<SimUsbUnit> m_usb;
    std::shared_ptr<Core> m_core;
};
