// Validation of detected ECG cycles against the artifact limits, and their groups.
#pragma once

#include "CECGClassifierData.h"
#include "CECGSetupValues.h"
#include "ECGBlockRates.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ecgcycles {
// Cycle states a validation and the cycle list's ticks write.
enum CycleState
{
    STATE_EXCLUDED_VALID = -3,
    STATE_EXCLUDED = -2,
    STATE_ARTIFACT = 0,
    STATE_VALID = 1,
    STATE_INCLUDED = 2,
    STATE_INCLUDED_ARTIFACT = 3,
};

// The cycles a record list holds besides its two summaries.
int UsableCycles(const std::vector<CECGClassifierData>& records);

// What one limit test rejected: how many cycles and the range of their values.
struct LimitRejections
{
    int count = 0;
    double smallest = 0;
    double largest = 0;
};

struct ValidationOutcome
{
    int cycles = 0;
    int accepted = 0;
    int rejected = 0;
    // By limit, in the order of CECGSetupValues::Limit.
    std::array<LimitRejections, CECGSetupValues::NUM_LIMITS> rejections;
    // "%d," for every cycle kept included or excluded by hand.
    wxString included_by_hand;
    wxString excluded_by_hand;
};

// Tests every usable cycle against the limit pairs of the settings record (inclusive bounds,
// NaN fails; the rate bounds in single precision) and writes each cycle's state. With
// remember_manual, cycles of a hand state keep it and are listed instead of tested.
ValidationOutcome ValidateCycles(std::vector<CECGClassifierData>& records, const std::vector<double>& settings,
                                 bool remember_manual);

// The message offering to reset the limits after every cycle was rejected.
wxString ArtifactReport(const ValidationOutcome& outcome);

// Widens the limits so that every cycle the outcome rejected passes: each rejecting test's
// upper limit above its largest rejected value (+1, +10 for activity and noise), lower limits
// reset.
void ResetArtifactLimits(const ValidationOutcome& outcome, std::vector<double>& settings);

// Swaps every limit pair of the settings record whose lower value is above its upper one.
void OrderLimitPairs(std::vector<double>& settings);

// The number of cycles the groups may use: usable cycles that also have a waveform.
int GroupableCycles(const std::vector<CECGClassifierData>& records, size_t num_waveforms);

// Group starts of the accepted cycles: average > 0 counts cycles, otherwise spans of -average
// seconds, each in the samples of its cycles' block (rates), the first ending one span after
// first_sample. A block change always ends a group.
std::vector<int> SortIntoGroups(const std::vector<CECGClassifierData>& records, int groupable, double average,
                                int64_t first_sample, const ecgrows::BlockRates& rates);

// The outlier page: the artifacts and hand-excluded cycles, then the cycles included by hand.
wxString OutlierText(const std::vector<CECGClassifierData>& records, const std::vector<int>& group_starts,
                     size_t num_group_entries, int groupable);
} // namespace ecgcycles
