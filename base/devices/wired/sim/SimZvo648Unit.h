// A simulated bio-amplifier recorder (model 16) on the simulated USB bus.
#pragma once

#include "SimWiredUnit.h"

#include <array>
#include <cstdint>
#include <functional>

// Stands in for the recorder with two bio-amplifier inputs, eight ±10 V inputs, a ±10 V
// output and a current stimulator. Its dispatcher answers the unit's vendor requests 0 to
// 15: identification, channel set-up, inter-sample delay, halt and the end of a measurement
// burst, the synchronisation role (after which it streams), digital outputs (taken with the
// halves of the byte exchanged), output levels, fire, waveform header and start, the trim
// slots, filter clocks, coupling and gain, and the Sync In and Sync Out lines.
//
// It streams 16-bit words from the role request on, what its channel set-up asked for: per
// sub-sample one word per input of the set-up's input mask, output 1's read-back, then the
// status word (digital lines in bits 0 to 7, compliance in bit 8, the pulse in bit 9) or the
// digital word; the first sub-sample after the role request is empty, as the unit's is. The
// rate follows the inter-sample delay (delay = inputs - 200000 / rate). Unless a test sets
// sources: input 1 and 2 read as shorted inputs whose mean moves with their trim (500 counts
// per trim step, mid-scale at the balance trim, 46 unless set), the slot that serves the
// coupling of the input's last request 12 (the pair on firmware 1); input i from 3 on holds
// 32768 + 256 × i counts; output 1's read-back is 0 V plus one code per frame (a frame
// counter); the digital lines are the frame counter. A train block on the bulk OUT pipe (byte
// 0 = 1, an amplitude above 0) plays from the sub-sample it arrived at (the first one when
// the unit was not sampling) and sets the pulse bit while a pulse is delivered; a commanded
// loss of compliance clears bit 8 in the sub-samples of pulses it covers. Firmware is read
// from the identification text when the unit is identified.
class SimZvo648Unit : public SimWiredUnit
{
public:
    static constexpr int MODEL = 16;
    static constexpr uint16_t SIM_PRODUCT = SIM_PRODUCT_BASE + MODEL;
    static constexpr uint16_t MID_SCALE = 32768;
    static constexpr int COUNTS_PER_TRIM = 500;
    static constexpr uint16_t PLAIN_INPUT_STEP = 256;
    static constexpr uint8_t START_TRIM = 46;
    static constexpr int TRIM_SLOTS = 16;

    // What the unit has been told so far; `starts` counts the streaming starts.
    struct State : StreamState
    {
        int analog_words = 0;
        bool output_word = false;
        bool status_word = false;
        uint16_t delay_word = 0;
        uint16_t role = 0;
        uint8_t digital_outputs = 0; // the lines, halves put back
        uint16_t output1_level = 0x7FFF;
        bool train_playing = false;
        uint16_t train_amplitude = 0;
        int fires = 0;       // (fire, 0) and (1, 1)
        int train_fires = 0; // (0, 1)
        int waveform_headers = 0;
        int waveform_starts = 0;
        int burst_ends = 0;
        std::array<uint8_t, TRIM_SLOTS> trims{};
        std::array<uint16_t, 2> filter_clock{};
        std::array<uint16_t, 2> filter_range{};
        std::array<uint16_t, 2> coupling{};
    };

    // Paced, the default identification text, the frame counter held for 1 sub-sample.
    SimZvo648Unit(uint16_t vendor = SIM_VENDOR, uint16_t product = SIM_PRODUCT);

    // In place of the shorted inputs and the plain inputs' counts.
    using SimWiredUnit::SetAnalogSource;
    // In place of output 1's read-back.
    using SimWiredUnit::SetReadbackSource;
    // In place of the digital lines (the digital word, or the status word's low byte).
    using SimWiredUnit::SetDigitalSource;
    // In place of the whole status word; an empty source puts lines, compliance and pulse back.
    void SetStatusSource(ChannelSource source);
    // The trim at which a shorted input (0 or 1) reads mid-scale.
    void SetTrimBalance(int input, int trim);
    void SetTrims(const std::array<uint8_t, TRIM_SLOTS>& trims);
    // The pulses of sub-samples first to first + count - 1 are out of compliance.
    void LoseCompliance(uint64_t first, uint64_t count);

    // Words from what the unit was told (a test fixture wired to output 1 and the digital
    // outputs): the analog inputs (kind Analog, channel 0 to 9) and the digital lines (kind
    // Digital, channel 0); they take the place of those sources; `starts` counts the streaming
    // starts. Called under the unit's lock:
    // it must not call the unit. Empty removes it.
    using FixtureSource = std::function<uint32_t(Kind kind, int channel, const State& told, uint64_t sub_sample)>;
    void SetFixtureSource(FixtureSource source);

    State GetState() const;

    // Makes model 16 a simulated model of the host selection's bus, of the model-17 units'
    // synchronising family.
    static void RegisterSimulatedModel();

private:
    struct Core648;
};
