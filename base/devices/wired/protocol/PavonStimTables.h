// The channel tables, output limits and default command image of the six-output stimulator
// unit (model 44).
#pragma once

#include "CTevraModeRow.h"
#include "DAC_Common_Limits.h"

#include <array>
#include <cstdint>

namespace pavonstim {

// The modes of every monitor input, the first the default: raw counts, volts and
// milliamperes over the offset 12-bit sample (2048 counts are 0).
extern const std::array<CTevraModeRow, 3> MONITOR_MODES;
// The modes of every stimulator output recorded as a channel, volts first.
extern const std::array<CTevraModeRow, 2> OUTPUT_MODES;
// The limits of every output: only "Off", "Train" and "HV Train mA", 50 µs steps and a
// pulse list of sixteen transitions.
extern const DAC_Common_Limits dac_PAVONHV_common_limits;

// One output's parameter record and pulse list as the unit keeps them.
constexpr int RECORD_WORDS = 8;
constexpr int PULSE_ENTRIES = 16;
// The record and the first pulse-list entries every output starts with: a delay of 25
// ticks, four trains of a bipolar 1 ms pulse and a 5 ms pause.
extern const std::array<uint32_t, RECORD_WORDS> DEFAULT_RECORD;
extern const std::array<uint32_t, 3> DEFAULT_PULSES;

} // namespace pavonstim
