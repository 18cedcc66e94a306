// Numbers the stimulator strip and the stimulator page share about a protocol record.
#pragma once

#include <cstddef>

namespace zvostim {

inline constexpr double MS_PER_SECOND = 1000.0;

// Bits of m_time_flags: the frequency was entered; on time, off time and inter-train
// duration shown in seconds.
inline constexpr size_t FREQUENCY_ENTERED = 0;
inline constexpr size_t WIDTH_IN_SECONDS = 1;
inline constexpr size_t OFF_TIME_IN_SECONDS = 2;
inline constexpr size_t INTERVAL_IN_SECONDS = 3;

// Capability bits of an output (capability_flags of its limits).
inline constexpr unsigned DELAY_OFFERED = 1u << 0;
inline constexpr unsigned OFF_AMPLITUDE_OFFERED = 1u << 1;
inline constexpr unsigned STEP_REPEATS_OFFERED = 1u << 2;
inline constexpr unsigned APPLY_NOW_OFFERED = 1u << 3;
inline constexpr unsigned BIPOLAR_OFFERED = 1u << 4;
inline constexpr unsigned ZERO_INTERVAL_ALLOWED = 1u << 9;
inline constexpr unsigned TRAIN_DELTAS_OFFERED = 1u << 15;
inline constexpr unsigned CURRENT_OUTPUT = 1u << 16;

// Protocol types without a name of their own in the record class.
inline constexpr int PROTOCOL_ANALOG_CHANNEL = 11;
inline constexpr int PROTOCOL_AUDIO = 16;
// The protocol selectors list these first names before any output is loaded.
inline constexpr int FIRST_PROTOCOLS_LISTED = 5;

} // namespace zvostim
