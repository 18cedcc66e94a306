// The gain-and-filter tables of the model-17 input: its drivers send their words, the
// input-mode managers offer their values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace zvo560 {

// Low-pass settings of the input, in hertz; the request sends the index of the first that
// is at least the mode's low-pass.
inline constexpr int input_lp_values[] = {5,    10,   20,   30,   40,   50,   60,   70,    80,   90,   100,
                                          150,  200,  300,  400,  500,  600,  700,  800,   900,  1000, 2000,
                                          3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000};

constexpr int NUM_LOW_PASS = static_cast<int>(std::size(input_lp_values));

// High-pass settings a mode may ask for, in thousandths of a hertz.
inline constexpr int hp_values[] = {50, 500, 5000, 30000, 100000};

// Full scale of the input by gain number: millivolts for model 17, microvolts for the
// zebrafish model; a gain outside the table records at the first.
inline constexpr float input_range_values[] = {250.0f, 125.0f, 50.0f, 25.0f, 12.5f, 5.0f, 2.5f};
inline constexpr float input_range_Z_values[] = {50000.0f, 25000.0f, 10000.0f, 5000.0f, 2500.0f, 1000.0f, 500.0f};
constexpr int NUM_GAINS = static_cast<int>(std::size(input_range_values));

inline float FullScaleOf(const float (&table)[NUM_GAINS], int gain)
{
    return gain > 0 && gain < NUM_GAINS ? table[gain] : table[0];
}

constexpr int BOARD_LAST_WITHOUT_2HZ = 49;

// workaround: firmware that takes indices 5 and 13 for the next setting; 0xFFFF when no
// setting reaches low_pass.
inline uint16_t LowPassIndex(int low_pass, bool workaround)
{
    const int* found = std::find_if(std::begin(input_lp_values), std::end(input_lp_values),
                                    [low_pass](int entry) { return entry >= low_pass; });
    if (found == std::end(input_lp_values))
        return 0xFFFF;
    int index = static_cast<int>(found - std::begin(input_lp_values));
    if (workaround && (index == 5 || index == 13))
        ++index;
    return static_cast<uint16_t>(index);
}

// high_pass in thousandths of a hertz.
inline uint16_t HighPassBits(int high_pass, int board)
{
    if (board <= BOARD_LAST_WITHOUT_2HZ && high_pass == 2000)
        return 0x20; // these boards have no 2 Hz setting: 0.5 Hz
    switch (high_pass) {
    case 500:
        return 0x20;
    case 2000:
        return 0xE0;
    case 5000:
        return 0x60;
    case 30000:
        return 0xA0;
    case 100000:
        return 0xE0;
    default:
        return 0x00;
    }
}

} // namespace zvo560
