/*
 * Converts one output's stimulus settings into the words the stimulator unit runs from. A caller
 * first asks GainOf whether the protocol can be played, then passes that gain to Encode, which
 * uses Ticks for the times and AmplitudeCodes for the level. WriteWords and ReadWord convert
 * between words and their byte form.
 */
#include "CPavonStimEncoder.h"

#include "CDacChannelSettings.h"

#include <algorithm>
#include <cmath>

namespace {

// The tick as the unit's single-precision time step: 4.999999873689376e-05 s widened to
// double, so that 0.01 s is 200 ticks, not 199.
const double TICK_SECONDS = static_cast<double>(0.00005f);

} // namespace

bool CPavonStimEncoder::GainOf(int protocol, Gain& gain)
{
    switch (protocol) {
    case CDacChannelSettings::PROTOCOL_TRAIN:
        gain = {CODES_PER_VOLT, MODE_VOLTAGE_TRAIN};
        return true;
    case CDacChannelSettings::PROTOCOL_HV_TRAIN:
        gain = {CODES_PER_MILLIAMPERE, MODE_CURRENT_TRAIN};
        return true;
    // gain is left as it was, so the result has to be checked before gain is used.
    default:
        return false;
    }
}

uint32_t CPavonStimEncoder::Ticks(float seconds)
{
    const double ticks = std::floor(static_cast<double>(seconds) / TICK_SECONDS);
    // Written as a negation so that NaN, which fails every comparison, also gives 0 and never
    // reaches the cast.
    if (!(ticks > 0))
        return 0;
    // The cap keeps bits 31 and 30 clear, so a phase mark can be ORed onto a tick count without
    // altering it.
    return ticks >= static_cast<double>(TICK_MASK) ? TICK_MASK : static_cast<uint32_t>(ticks);
}

void CPavonStimEncoder::AmplitudeCodes(float codes_per_unit, float amplitude, uint32_t& positive, uint32_t& negative)
{
    const float scaled = codes_per_unit * amplitude;
    const float magnitude = scaled >= 0 ? scaled : -scaled;
    uint32_t code = 0;
    // The limit is reached from about 40.1 V or 110.7 mA on. Below it, -5 V at 102 codes per volt
    // gives a negative code of 510 and a positive one of 0.
    if (magnitude >= static_cast<float>(CODE_LIMIT))
        code = CODE_LIMIT;
    else if (magnitude > 0)
        code = static_cast<uint32_t>(magnitude);
    positive = scaled >= 0 ? code : 0;
    negative = scaled >= 0 ? 0 : code;
}

uint32_t CPavonStimEncoder::Encode(CDacChannelSettings& settings, const Gain& gain, Record& record, PulseList& list)
{
    if (settings.m_delay < 0)
        settings.m_delay = 0;
    // A zero delay still goes out as one tick.
    record[WORD_DELAY] = std::max<uint32_t>(Ticks(settings.m_delay), 1);
    record[WORD_TRAINS] = static_cast<uint32_t>(std::max(settings.m_repeat_count, 0));
    record[WORD_FIXED] = FIXED_WORD;
    record[WORD_MODE] = gain.mode;
    AmplitudeCodes(gain.codes_per_unit, settings.m_amplitude, record[WORD_POSITIVE], record[WORD_NEGATIVE]);
    record[WORD_MID] = 0;

    // Each pulse takes up to three entries; the list keeps room for the last pulse's and
    // stops before it could overflow the transitions the unit has.
    const int limit = std::min(settings.m_limits.num_transitions, pavonstim::PULSE_ENTRIES);
    int n = 0;
    // Four entries are the least that hold one full pulse and the inter-train pause.
    if (limit >= 4 && settings.m_num_pulses >= 1) {
        const uint32_t on = Ticks(settings.m_on_time);
        const uint32_t off = Ticks(settings.m_off_time);
        for (int pulse = 0; pulse < settings.m_num_pulses; ++pulse) {
            list[n++] = FIRST_PHASE | on;
            if (settings.m_bipolar)
                list[n++] = SECOND_PHASE | on;
            if (off != 0)
                list[n++] = off;
            // With a limit of 16 another pulse starts only while n is at most 12. Pulses of three
            // entries thus end at 15 after the fifth, which leaves one entry for the inter-train
            // pause.
            if (n >= limit - 3)
                break;
        }
    }
    const uint32_t intertrain = Ticks(settings.m_intertrain_duration);
    if (intertrain >= 1 && n < limit)
        list[n++] = intertrain;
    // Written last because the count is known only now.
    record[WORD_ENTRIES] = static_cast<uint32_t>(n);
    return static_cast<uint32_t>(n);
}

void CPavonStimEncoder::WriteWords(const uint32_t* words, size_t count, uint8_t* bytes)
{
    for (size_t k = 0; k < count; ++k) {
        for (size_t b = 0; b < 4; ++b)
            bytes[4 * k + b] = static_cast<uint8_t>(words[k] >> (8 * b));
    }
}

uint32_t CPavonStimEncoder::ReadWord(const uint8_t* bytes)
{
    // Each byte is widened before its shift; otherwise it would be promoted to int and a high top
    // byte would be shifted into the sign bit.
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
