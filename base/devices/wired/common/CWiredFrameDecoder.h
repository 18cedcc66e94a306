// Turns a wired recorder's stream of words into frames of calibrated values.
#pragma once

#include "CAnalogInChannel.h"
#include "CDacChannel.h"
#include "CDigInputChannel.h"

#include <cstdint>
#include <vector>

// The wired recorders stream unsigned little-endian words of 16 or 32 bits. One sub-sample
// holds one word per used analog input, then one per recorded stimulator output, then one
// per used digital input, each group in the order of its list; one frame is `oversampling`
// sub-samples. Every word is clocked into its channel as it comes, so the channels average
// (analog inputs), keep the largest value (outputs) or collect the bits (digital inputs) of
// the frame; after the frame's last sub-sample each channel gives one value, in the same
// order as the words.
class CWiredFrameDecoder
{
public:
    // The status word of a unit with a current stimulator: its digital inputs in the low
    // byte, the compliance bit (set while the output reaches its current) and the pulse bit
    // (set while a pulse is delivered). A pulse without compliance is out of compliance.
    static constexpr unsigned STATUS_DIGITAL_BITS = 0xFFu;
    static constexpr unsigned STATUS_COMPLIANCE = 0x100u;
    static constexpr unsigned STATUS_PULSE = 0x200u;

    // What a sub-sample of such a unit holds after its analog words: the word of its voltage
    // output when recorded, then, when its current output is recorded, the status word in
    // place of every digital word; otherwise one word per digital input.
    struct StatusLayout
    {
        CDacChannel* voltage_output = nullptr; // recorded, or null
        CDacChannel* current_output = nullptr; // recorded (the status word streams), or null
        // The current output's value in a frame in which a pulse was flagged; 0 otherwise.
        float pulse_value = 0;
    };

    CWiredFrameDecoder() = delete;

    // raw holds frames × oversampling × (number of channels) words; values receives
    // frames × (number of channels) floats, frame after frame.
    static void Decode16(const uint8_t* raw, int frames, int oversampling, const std::vector<CAnalogInChannel*>& analog,
                         const std::vector<CDacChannel*>& outputs, const std::vector<CDigInputChannel*>& digital,
                         float* values);
    // The same for a unit that streams only its analog words, unsigned, while its recorded
    // outputs stream nothing: each frame then holds the analog values and a 0 for each of
    // silent_outputs.
    static void Decode16InputsOnly(const uint8_t* raw, int frames, int oversampling,
                                   const std::vector<CAnalogInChannel*>& analog, int silent_outputs, float* values);
    // The same for a unit that streams only analog words, each a signed count.
    static void Decode16Signed(const uint8_t* raw, int frames, int oversampling,
                               const std::vector<CAnalogInChannel*>& analog, float* values);
    // The same with 32-bit words, each a signed (two's-complement) count.
    static void Decode32Signed(const uint8_t* raw, int frames, int oversampling,
                               const std::vector<CAnalogInChannel*>& analog, float* values);
    // The same with 32-bit words, whose bit 0 on an analog input is the unit's trigger
    // line (the word is converted with it). The first frame of the call in which an analog
    // word has that bit set goes to event_frame, counted from 0, when event_frame is still
    // negative; true when this call set it.
    static bool Decode32(const uint8_t* raw, int frames, int oversampling, const std::vector<CAnalogInChannel*>& analog,
                         const std::vector<CDacChannel*>& outputs, const std::vector<CDigInputChannel*>& digital,
                         float* values, long& event_frame);
    // 16-bit words whose top bit on a stimulator output's read-back is the unit's marker:
    // the bit is cleared before the word is clocked. The first frame of the call with a
    // marked read-back goes to event_frame as in Decode32; true when this call set it.
    static bool Decode16Marked(const uint8_t* raw, int frames, int oversampling,
                               const std::vector<CAnalogInChannel*>& analog, const std::vector<CDacChannel*>& outputs,
                               const std::vector<CDigInputChannel*>& digital, float* values, long& event_frame);
    // 16-bit words whose stimulator read-backs carry a 12-bit level: the top four bits are
    // cleared before the word is clocked.
    static void Decode16ReadBack12(const uint8_t* raw, int frames, int oversampling,
                                   const std::vector<CAnalogInChannel*>& analog,
                                   const std::vector<CDacChannel*>& outputs,
                                   const std::vector<CDigInputChannel*>& digital, float* values);
    // 16-bit words in the status layout. Digital inputs take the low byte of their word (of
    // the status word for the first one). A frame yields the analog values, the voltage
    // output's, the current output's and the digital inputs'. The first frame of the call
    // with a pulse out of compliance goes to event_frame, counted from 0, when event_frame is
    // still negative; true when this call set it.
    static bool Decode16WithStatus(const uint8_t* raw, int frames, int oversampling,
                                   const std::vector<CAnalogInChannel*>& analog, const StatusLayout& layout,
                                   const std::vector<CDigInputChannel*>& digital, float* values, long& event_frame);
};
