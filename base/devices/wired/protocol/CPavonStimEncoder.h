// Turns a stimulator output's protocol into the parameter record and pulse list of the
// six-output stimulator unit.
#pragma once

#include "PavonStimTables.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CDacChannelSettings;

// The unit runs each output from a record of eight 32-bit words (delay, valid pulse-list
// entries, trains, a fixed 10, output mode, positive, negative and mid amplitude codes) and a
// list of up to sixteen timed entries. Times count ticks of 50 µs; bits 31 and 30 of an entry
// mark a pulse's first phase (both), its second phase (31 only) or a pause (neither).
class CPavonStimEncoder
{
public:
    using Record = std::array<uint32_t, pavonstim::RECORD_WORDS>;
    using PulseList = std::array<uint32_t, pavonstim::PULSE_ENTRIES>;

    static constexpr uint32_t FIRST_PHASE = 0xC0000000u;
    static constexpr uint32_t SECOND_PHASE = 0x80000000u;
    static constexpr uint32_t TICK_MASK = 0x3FFFFFFFu;
    static constexpr uint32_t CODE_LIMIT = 4095;
    static constexpr uint32_t FIXED_WORD = 10;
    // Output modes of the record.
    static constexpr uint32_t MODE_VOLTAGE_TRAIN = 2;
    static constexpr uint32_t MODE_CURRENT_TRAIN = 3;
    // Amplitude codes per volt of a "Train" and per milliampere of an "HV Train mA". One
    // current gain serves both the loaded trains and the amplitude change.
    static constexpr float CODES_PER_VOLT = 102.0f;
    static constexpr float CODES_PER_MILLIAMPERE = 37.0f;

    // Record words by index.
    enum Word
    {
        WORD_DELAY = 0,
        WORD_ENTRIES = 1,
        WORD_TRAINS = 2,
        WORD_FIXED = 3,
        WORD_MODE = 4,
        WORD_POSITIVE = 5,
        WORD_NEGATIVE = 6,
        WORD_MID = 7,
    };

    // The amplitude gain and record mode of a protocol.
    struct Gain
    {
        float codes_per_unit;
        uint32_t mode;
    };

    CPavonStimEncoder() = delete;

    // false for a protocol without an output mode on this unit (only "Train" and
    // "HV Train mA" have one).
    static bool GainOf(int protocol, Gain& gain);
    // Whole ticks of a duration in seconds: seconds / 0.00005f in double precision (0.001 s
    // gives 20, 0.01 s gives 200); a negative or unknown duration 0, at most TICK_MASK.
    static uint32_t Ticks(float seconds);
    // The codes of an amplitude: the positive one for a >= 0, the negative one otherwise,
    // each the integer part of gain × |a| and at most 4095.
    static void AmplitudeCodes(float codes_per_unit, float amplitude, uint32_t& positive, uint32_t& negative);
    // Record words 0 to 7 and the first entries of list from a checked protocol of a known
    // gain (its negative delay set to 0 in place); the entries beyond the count written keep
    // what they held. Returns the number of valid entries.
    static uint32_t Encode(CDacChannelSettings& settings, const Gain& gain, Record& record, PulseList& list);

    // words as little-endian bytes, 4 a word.
    static void WriteWords(const uint32_t* words, size_t count, uint8_t* bytes);
    static uint32_t ReadWord(const uint8_t* bytes);
};
