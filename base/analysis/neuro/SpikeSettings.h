// The spike analysis settings in its analysis settings record.
#pragma once

#include <cstddef>
#include <vector>

namespace spikesettings {

// The seven numbers of the record; the strings hold the user types' string forms, then the
// texts of the baseline, stimulus and recovery mark choices.
enum Setting
{
    DATA_RANGE = 0,      // 0 between the cursors, 1 the current block, 2 the whole file
    SENSITIVITY = 1,     // the detection thresholds are the display range over this
    BIN_SIZE = 2,        // seconds
    UPPER_THRESHOLD = 3, // channel units, written by the detection
    LOWER_THRESHOLD = 4,
    MAX_DURATION = 5, // seconds
    NUM_TYPES = 6,    // with UnSorted
    NUM_SETTINGS = 7,
};

enum DataRange
{
    RANGE_SELECTION = 0,
    RANGE_CURRENT_BLOCK = 1,
    RANGE_COMPLETE_FILE = 2,
};

// The number of leading strings that are user types: the stored type count less UnSorted,
// read saturating (not a number counts 0), and never more than the strings present. A
// record of fewer than seven numbers has none.
size_t StoredTypeStrings(const std::vector<double>& settings, size_t num_strings);

// Whether the three mark texts follow the type strings.
inline bool HasMarkTexts(size_t num_strings, size_t type_strings)
{
    return num_strings >= type_strings + 3;
}

// A stored number as a whole number held in [low, high]; not a number gives low.
int StoredInRange(double value, int low, int high);
// A stored number held in [low, high]; not a number gives low.
double StoredInRange(double value, double low, double high);

} // namespace spikesettings
