// Validation of detected ECG cycles against the artifact limits, and their groups.
#include "ECGCycleGroups.h"

#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ecgcycles {
namespace {
using Limit = CECGSetupValues::Limit;

// The order in which a cycle meets the limit tests; the first failing one counts it.
constexpr std::array<int, CECGSetupValues::NUM_LIMITS> ECG_LIMIT_TEST_ORDER = {
    Limit::LIMIT_R_AMPLITUDE, Limit::LIMIT_RATE,        Limit::LIMIT_ACTIVITY,   Limit::LIMIT_NOISE,
    Limit::LIMIT_MINIMUM,     Limit::LIMIT_T_AMPLITUDE, Limit::LIMIT_P_AMPLITUDE};

// A setting past the end of the record reads as 0, so a short record gives its missing limits the
// pair 0 and 0, which only a value of 0 passes.
double EcgSetting(const std::vector<double>& settings, size_t k)
{
    return k < settings.size() ? settings[k] : 0.0;
}

bool EcgWithinLimit(const std::vector<double>& settings, int limit, double value)
{
    double low = EcgSetting(settings, CECGSetupValues::LIMIT_SETTINGS[size_t(limit)][0]);
    double high = EcgSetting(settings, CECGSetupValues::LIMIT_SETTINGS[size_t(limit)][1]);
    if (limit == Limit::LIMIT_RATE) {
        // The rate limits are kept as the spin controls show them, in single precision.
        low = double(float(low));
        // The double 60.1 becomes about 60.0999985 here, so as an upper limit it rejects a rate of
        // exactly 60.1 in double precision but passes a rate rounded to single precision.
        high = double(float(high));
    }
    return value >= low && value <= high; // NaN fails both
}

// Returns the first limit the cycle fails, or -1 when it passes them all.
int EcgFirstFailedLimit(const std::vector<double>& settings, const CECGClassifierData& cycle)
{
    // Testing stops at the first failure, so a cycle outside both the R amplitude and the noise
    // limits is charged to R amplitude alone, and each rejected cycle is counted once.
    for (int limit : ECG_LIMIT_TEST_ORDER)
        if (!EcgWithinLimit(settings, limit, cycle.GetClassifierValue(limit)))
            return limit;
    return -1;
}

void EcgCountRejection(LimitRejections& rejection, double value)
{
    ++rejection.count;
    // A NaN is counted but kept out of the range. When every rejected value is NaN, largest stays
    // at the negative start value from ValidateCycles, and ResetArtifactLimits then leaves the
    // upper limit as it is.
    if (!std::isnan(value)) {
        rejection.smallest = std::min(rejection.smallest, value);
        rejection.largest = std::max(rejection.largest, value);
    }
}

bool EcgAccepted(const CECGClassifierData& cycle)
{
    return cycle.m_state > 0;
}
} // namespace

int UsableCycles(const std::vector<CECGClassifierData>& records)
{
    // The size is compared first because the unsigned subtraction would wrap for one record or
    // none. Five records give 3, so callers walk indices 0 to 2 and leave the last two alone.
    return records.size() < 2 ? 0 : int(records.size() - 2);
}

// A cycle either keeps its hand state or gets a fresh 0 or 1. One excluded by hand is counted
// neither as accepted nor as rejected, so the two counts need not add up to cycles.
ValidationOutcome ValidateCycles(std::vector<CECGClassifierData>& records, const std::vector<double>& settings,
                                 bool remember_manual)
{
    ValidationOutcome outcome;
    for (LimitRejections& rejection : outcome.rejections) {
        // The range starts reversed so that the first number replaces both ends; starting from 0
        // would leave 0 as the smallest of values that are all positive.
        rejection.smallest = std::numeric_limits<double>::max();
        rejection.largest = -std::numeric_limits<double>::max();
    }
    outcome.cycles = UsableCycles(records);
    for (int i = 0; i < outcome.cycles; ++i) {
        CECGClassifierData& cycle = records[size_t(i)];
        if (remember_manual && (cycle.m_state >= STATE_INCLUDED || cycle.m_state < 0)) {
            if (cycle.m_state <= STATE_EXCLUDED)
                outcome.excluded_by_hand << wxString::Format("%d,", i);
            else if (cycle.m_state >= STATE_INCLUDED) {
                outcome.included_by_hand << wxString::Format("%d,", i);
                ++outcome.accepted;
            }
            continue;
        }
        cycle.m_state = STATE_ARTIFACT;
        const int failed = EcgFirstFailedLimit(settings, cycle);
        if (failed < 0) {
            cycle.m_state = STATE_VALID;
            ++outcome.accepted;
            continue;
        }
        EcgCountRejection(outcome.rejections[size_t(failed)], cycle.GetClassifierValue(failed));
        ++outcome.rejected;
    }
    return outcome;
}

wxString ArtifactReport(const ValidationOutcome& outcome)
{
    // Indexed by limit number, so these texts must stay in the enum's order whatever report_order
    // says. Each takes the count, then the smallest and largest rejected value rather than the
    // limits in force, and a translation has to keep the placeholders.
    const std::array<wxString, CECGSetupValues::NUM_LIMITS> lines = {
        _("Rejected due to Rate Setting: %d cycles\t Minimum Rate = %g \t Maximum Rate = %g\n"),
        _("Rejected due to R amp Setting: %d cycles\t Minimum R-Amplitude = %g \t Maximum R-Amplitude = %g\n"),
        _("Rejected due to Activity Setting: %d cycles\t Minimum Activity = %g \t Maximum Activity = %g\n"),
        _("Rejected due to Noise Setting: %d cycles\t Minimum Noise = %g \t Maximum Noise = %g\n"),
        _("Rejected due to Minimum Value Setting: %d cycles\t Minimum low = %g \t Minimum high = %g\n"),
        _("Rejected due to P amplitude Value Setting: %d cycles\t Minimum low = %g \t Minimum high = %g\n"),
        _("Rejected due to T amplitude Value Setting: %d cycles\t Minimum low = %g \t Minimum high = %g\n")};
    // The report lists the R amplitude first, then the remaining limits in their own order.
    constexpr std::array<int, CECGSetupValues::NUM_LIMITS> report_order = {
        Limit::LIMIT_R_AMPLITUDE, Limit::LIMIT_RATE,        Limit::LIMIT_ACTIVITY,   Limit::LIMIT_NOISE,
        Limit::LIMIT_MINIMUM,     Limit::LIMIT_P_AMPLITUDE, Limit::LIMIT_T_AMPLITUDE};
    wxString text = _("Check Artifact Settings:\n");
    for (int limit : report_order) {
        const LimitRejections& rejection = outcome.rejections[size_t(limit)];
        if (rejection.count > 0)
            text << wxString::Format(lines[size_t(limit)], rejection.count, rejection.smallest, rejection.largest);
    }
    text << _("\n\nWould you like to Reset the Artifact settings so that all cycles are selected?");
    return text;
}

void ResetArtifactLimits(const ValidationOutcome& outcome, std::vector<double>& settings)
{
    if (settings.size() < CECGSetupValues::NUM_SETTINGS)
        settings.resize(CECGSetupValues::NUM_SETTINGS, 0.0);
    for (int limit = 0; limit < CECGSetupValues::NUM_LIMITS; ++limit) {
        const LimitRejections& rejection = outcome.rejections[size_t(limit)];
        double& upper = settings[CECGSetupValues::LIMIT_SETTINGS[size_t(limit)][1]];
        // With an upper limit of 200 and a largest rejected value of 250, activity goes to 260 and
        // R amplitude to 251. When the cycles failed only at the lower bound, largest is not above
        // upper and the upper limit stays.
        const double step = (limit == Limit::LIMIT_ACTIVITY || limit == Limit::LIMIT_NOISE) ? 10.0 : 1.0;
        if (rejection.count > 0 && rejection.largest > upper)
            upper = rejection.largest + step;
    }
    for (size_t k : {3, 11, 13, 15, 31})
        settings[k] = 0.0;
    settings[38] = -100000.0;
    settings[40] = -100000.0;
}

void OrderLimitPairs(std::vector<double>& settings)
{
    // A reversed pair such as 200 and 60 would let no value pass EcgWithinLimit; it becomes 60 and
    // 200. Equal values stay as they are.
    for (const auto& pair : CECGSetupValues::LIMIT_SETTINGS)
        if (pair[1] < settings.size() && settings[pair[0]] > settings[pair[1]])
            std::swap(settings[pair[0]], settings[pair[1]]);
}

int GroupableCycles(const std::vector<CECGClassifierData>& records, size_t num_waveforms)
{
    return int(std::min<size_t>(size_t(UsableCycles(records)), num_waveforms));
}

namespace {
// Rejected cycles lie inside a group's index range without filling it: with groups of 2 in one
// block and cycle 1 rejected, cycles 0 and 2 make the first group and the next starts at 3.
std::vector<int> EcgGroupsOfCycles(const std::vector<CECGClassifierData>& records, int groupable, int per_group)
{
    std::vector<int> starts = {0};
    const int p = std::min(per_group, groupable);
    int n = 0;
    int32_t previous_block = 0;
    for (int i = 0; i < groupable; ++i) {
        const CECGClassifierData& cycle = records[size_t(i)];
        if (!EcgAccepted(cycle))
            continue;
        // After a completed group n is 0 and the next start is already in the list, so a block
        // change at that point must not add another one.
        if (n == 0 || cycle.m_block_index == previous_block) {
            if (++n == p) {
                starts.push_back(i + 1);
                n = 0;
            }
        } else {
            starts.push_back(i);
            n = 1;
        }
        previous_block = cycle.m_block_index;
    }
    // A walk that completed no group still makes one of what it saw; a group that ends on
    // the last cycle ends at the cycle count and is listed like any other.
    if (starts.size() == 1 && n > 0)
        starts.push_back(groupable);
    return starts;
}

std::vector<int> EcgGroupsOfSpan(const std::vector<CECGClassifierData>& records, int groupable, int64_t first_sample,
                                 double seconds, const ecgrows::BlockRates& rates)
{
    // Seconds become samples at the speed of the cycle's own block: 5 seconds are 5000 samples at
    // 1000 per second and 2500 at 500.
    const auto span_of = [&](const CECGClassifierData& cycle) {
        return SaturatingCast<int64_t>(seconds * rates.Of(cycle.m_block_index));
    };
    std::vector<int> starts = {0};
    int64_t group_end = groupable > 0 ? first_sample + span_of(records.front()) : first_sample;
    int n = 0;
    int32_t previous_block = 0;
    // Keeps the initial 0 in previous_block from passing for a real block when the first accepted
    // cycle lies in another one.
    bool seen = false;
    for (int i = 0; i < groupable; ++i) {
        const CECGClassifierData& cycle = records[size_t(i)];
        if (!EcgAccepted(cycle))
            continue;
        const int64_t span = span_of(cycle);
        if (n == 0) {
            // R indices count from the start of their block, so a group opening in a new
            // block measures its span from its own first R wave.
            const bool new_block = seen && cycle.m_block_index != previous_block;
            group_end = new_block ? cycle.m_r_index + span : std::max(group_end, cycle.m_r_index + span);
            n = 1;
        } else if (cycle.m_block_index == previous_block) {
            // The cycle that reaches the end still belongs to the group, so the next group starts
            // after it. With first_sample 0, a span of 1000 and R waves at 0, 400, 800 and 1200,
            // the fourth cycle closes the group and starts becomes 0, 4.
            if (cycle.m_r_index >= group_end) {
                starts.push_back(i + 1);
                group_end += span;
                n = 0;
            } else
                ++n;
        } else {
            group_end = cycle.m_r_index + span;
            starts.push_back(i);
            n = 1;
        }
        previous_block = cycle.m_block_index;
        seen = true;
    }
    return starts;
}
} // namespace

std::vector<int> SortIntoGroups(const std::vector<CECGClassifierData>& records, int groupable, double average,
                                int64_t first_sample, const ecgrows::BlockRates& rates)
{
    // Caps the caller's count so that the walks below never take the last two records for cycles.
    groupable = std::min(groupable, UsableCycles(records));
    if (groupable < 1)
        return {0};
    if (average > 0)
        return EcgGroupsOfCycles(records, groupable, SaturatingCast<int>(average));
    return EcgGroupsOfSpan(records, groupable, first_sample, -average, rates);
}

wxString OutlierText(const std::vector<CECGClassifierData>& records, const std::vector<int>& group_starts,
                     size_t num_group_entries, int groupable)
{
    wxString outliers = _("Outliers \n\n");
    wxString marked_ok = _("\n\nCycles Marked OK.\n\n");
    const int usable = UsableCycles(records);
    for (size_t g = 0; g < group_starts.size() && g < num_group_entries; ++g) {
        // The last group runs to groupable: starts 0 and 4 with 10 groupable cycles give 0 to 3
        // and 4 to 9. A last start equal to groupable gives an empty range and prints nothing.
        const int end = g + 1 < group_starts.size() ? group_starts[g + 1] : groupable;
        for (int c = std::max(group_starts[g], 0); c < end && c < usable; ++c) {
            const CECGClassifierData& cycle = records[size_t(c)];
            const wxString line = wxString::Format("Group#:\t %d\tcycle#\tB%d:%d", int(g + 1), cycle.m_block_index + 1,
                                                   cycle.m_cycle_number);
            // The sign test covers both hand-excluded states. A cycle that simply passed, state 1,
            // enters neither list.
            if (cycle.m_state < 0)
                outliers << line << "\tManual\n";
            else if (cycle.m_state == STATE_ARTIFACT)
                outliers << line << "\n";
            else if (cycle.m_state >= STATE_INCLUDED)
                marked_ok << line << "\n";
        }
    }
    return outliers + marked_ok;
}
} // namespace ecgcycles
