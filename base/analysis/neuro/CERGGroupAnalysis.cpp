// Grouping, baselines, averages, the oscillatory-potential band-pass and the wave search of
// the electroretinogram analysis.
#include "CERGGroupAnalysis.h"

#include "CCompChannelSettings.h"
#include "CZvoFilter.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures electroretinogram sweeps group by group and leaves one row of numbers per group.
// CreateRecordingGroupsIfMissing must run first, since the later steps size their vectors and
// loops by the counts and the longest length it sets. CalculateParametersForAllGroups then takes
// baselines, averages each group, band-passes the average and measures both curves. AverageGroup
// and CalculateParametersForCurrentGroup can also refresh a single group, using the baselines and
// the band-passed copy already stored. Row entries pass data between the measuring steps: the
// a-wave index starts the peak search, and the peak indices bound the trough search.
constexpr double ERG_DEFAULT_OP_LOW_HZ = 75;
constexpr double ERG_DEFAULT_OP_HIGH_HZ = 300;

int64_t ErgSweepLength(const std::deque<float>* sweep)
{
    // A null sweep counts as length 0, which makes its window empty and keeps the callers from
    // dereferencing it.
    return sweep ? static_cast<int64_t>(sweep->size()) : 0;
}

} // namespace

// ---- Settings and windows.

CERGGroupAnalysis::Settings CERGGroupAnalysis::Settings::FromParameters(const std::vector<double>& parameters)
{
    Settings s;
    auto take = [&](int index, double& value) {
        // A record that is too short, or holds an infinity or a NaN at this index, leaves the
        // member's default in place.
        if (static_cast<size_t>(index) < parameters.size() && std::isfinite(parameters[size_t(index)]))
            value = parameters[size_t(index)];
    };
    take(ERG_PEAK_A_START, s.peak_a_start);
    take(ERG_PEAK_A_END, s.peak_a_end);
    take(ERG_PEAK_B_START, s.peak_b_start);
    take(ERG_PEAK_B_END, s.peak_b_end);
    take(ERG_BASELINE_START, s.baseline_start);
    take(ERG_BASELINE_END, s.baseline_end);
    take(ERG_OP_LOW_HZ, s.op_low_hz);
    take(ERG_OP_HIGH_HZ, s.op_high_hz);
    take(ERG_OP_MIN_PEAK_PERCENT, s.op_min_peak_percent);
    // Runs after both edges are taken, because a valid edge from the record may not fit the
    // default of the other.
    RepairBand(s.op_low_hz, s.op_high_hz);
    return s;
}

bool CERGGroupAnalysis::RepairBand(double& low, double& high)
{
    if (low < high)
        return false;
    // The low edge is kept if it can be: 100 and 50 become 100 to 300, while 400 and 200 become 75
    // to 300. The negated comparison also catches a NaN edge, as any comparison with NaN is false.
    high = ERG_DEFAULT_OP_HIGH_HZ;
    if (!(low < high))
        low = ERG_DEFAULT_OP_LOW_HZ;
    return true;
}

CERGGroupAnalysis::SampleWindow CERGGroupAnalysis::Window(double start_ms, double end_ms, double rate, int64_t length)
{
    SampleWindow w;
    // Written as a negation so that a NaN rate also gives the empty window.
    if (!(rate > 0) || length <= 0)
        return w;
    // At 2000 samples per second, 10 to 40 ms becomes [20, 80), 60 samples. A window past the end
    // of the sweep has both edges clipped to length and one with swapped edges has begin above
    // end, so both count as Empty.
    w.begin = std::clamp<int64_t>(SaturatingCast<int64_t>(start_ms * rate / 1000.0), 0, length);
    w.end = std::clamp<int64_t>(SaturatingCast<int64_t>(end_ms * rate / 1000.0), 0, length);
    return w;
}

// ---- The steps.

void CERGGroupAnalysis::Clear()
{
    // Drops just the pointers; the samples belong to the blocks. The settings and the sampling
    // rate also stay.
    m_sweep_data.clear();
    m_sweep_records.clear();
    m_num_sweeps = 0;
    m_num_groups = 0;
    m_max_sweep_length = 0;
    m_sweep_baselines.clear();
    m_group_averages.clear();
    m_op_group_averages.clear();
    m_rows.clear();
    m_missing.clear();
}

void CERGGroupAnalysis::CreateRecordingGroupsIfMissing()
{
    m_num_sweeps = static_cast<uint32_t>(m_sweep_records.size());
    if (m_sweep_records.empty())
        return;
    // The first record alone decides: if it has a group, the numbers of all records are kept as
    // they are; if it has none, all are numbered anew.
    if (m_sweep_records.front().group == 0) {
        CERGClassifierData* previous = nullptr;
        for (CERGClassifierData& record : m_sweep_records) {
            if (!previous) {
                record.group = 1;
                record.number_in_group = 1;
            } else if (record.start_interval > GROUP_PAUSE_SECONDS) {
                record.group = previous->group + 1;
                record.number_in_group = 1;
            } else {
                record.group = previous->group;
                record.number_in_group = previous->number_in_group + 1;
            }
            previous = &record;
        }
    }
    // The larger count, so that every sweep and every record has a baseline entry; loops that need
    // both stop at the shorter list.
    m_num_sweeps = static_cast<uint32_t>(std::max(m_sweep_records.size(), m_sweep_data.size()));
    m_num_groups = 0;
    // The highest group number, not the number of distinct groups: records in groups 1 and 3 give
    // 3, and group 2 ends up with an empty average.
    for (const CERGClassifierData& record : m_sweep_records)
        m_num_groups = std::max(m_num_groups, record.group);
    m_max_sweep_length = 0;
    for (const std::deque<float>* sweep : m_sweep_data)
        m_max_sweep_length = std::max(m_max_sweep_length, ErgSweepLength(sweep));
}

void CERGGroupAnalysis::CalculateBaselines()
{
    // A sweep that is null or has no sample in the baseline window keeps 0 and is later averaged
    // unshifted.
    m_sweep_baselines.assign(m_num_sweeps, 0.0);
    for (size_t i = 0; i < m_num_sweeps && i < m_sweep_data.size(); ++i) {
        const std::deque<float>* sweep = m_sweep_data[i];
        const int64_t length = std::min(m_max_sweep_length, ErgSweepLength(sweep));
        const SampleWindow w = Window(m_settings.baseline_start, m_settings.baseline_end, m_sample_rate, length);
        if (w.Empty())
            continue;
        float sum = 0.0f;
        for (auto it = sweep->begin() + w.begin, end = sweep->begin() + w.end; it != end; ++it)
            sum += *it;
        m_sweep_baselines[i] = static_cast<double>(sum / static_cast<float>(w.end - w.begin));
    }
}

void CERGGroupAnalysis::AverageGroup(int g)
{
    if (g < 0 || g >= m_num_groups)
        return;
    if (m_group_averages.size() < static_cast<size_t>(m_num_groups))
        m_group_averages.resize(static_cast<size_t>(m_num_groups));
    // As long as the longest sweep, so a shorter sweep adds samples up to its own end.
    std::vector<float> sum(static_cast<size_t>(m_max_sweep_length), 0.0f);
    int n = 0;
    for (size_t i = 0; i < m_sweep_records.size() && i < m_sweep_data.size(); ++i) {
        const CERGClassifierData& record = m_sweep_records[i];
        const std::deque<float>* sweep = m_sweep_data[i];
        // Records number their groups from 1, g counts from 0.
        if (record.group != g + 1 || !record.included || !sweep)
            continue;
        const float baseline = i < m_sweep_baselines.size() ? static_cast<float>(m_sweep_baselines[i]) : 0.0f;
        const size_t length = std::min(sum.size(), sweep->size());
        float* out = sum.data();
        for (auto it = sweep->begin(), end = sweep->begin() + static_cast<std::ptrdiff_t>(length); it != end; ++it)
            *out++ += *it - baseline;
        ++n;
    }
    std::deque<float>& average = m_group_averages[size_t(g)];
    // Cleared before the check on n, so that excluding a group's last sweep does not leave its
    // former average behind.
    average.clear();
    // Without an included sweep the group has nothing to average.
    if (n == 0)
        return;
    const float count = static_cast<float>(n);
    average.resize(sum.size());
    std::transform(sum.begin(), sum.end(), average.begin(), [count](float v) { return v / count; });
}

std::deque<float> CERGGroupAnalysis::BandPass(const std::deque<float>& average, int64_t length, float rate,
                                              double low_hz, double high_hz)
{
    std::deque<float> out;
    if (!(rate > 0) || average.empty() || length <= 0)
        return out;
    CCompChannelSettings definition;
    definition.m_function_type = 0;
    definition.m_parameters[0] = rate;
    // The high edge goes in before the low one. The pair must already be in order, which
    // RepairBand ensures for settings read by FromParameters.
    definition.m_parameters[1] = high_hz;
    definition.m_parameters[2] = low_hz;
    definition.m_parameters[3] = OP_FILTER_LENGTH;
    definition.m_parameters[4] = 0;
    CZvoFilter filter(&definition);
    // Never more samples than the average holds, and a count beyond int is held at its limit
    // instead of wrapping.
    const int n = SaturatingCast<int>(static_cast<double>(std::min<int64_t>(length, int64_t(average.size()))));
    filter.FilterData(average, out, n);
    return out;
}

void CERGGroupAnalysis::CalculateParametersForAllGroups()
{
    const size_t groups = static_cast<size_t>(std::max(m_num_groups, 0));
    m_rows.resize(groups);
    // Masks and both sets of averages start empty, so nothing of an earlier pass survives; the
    // rows are refilled one by one during measurement.
    m_missing.assign(groups, MissingMask());
    m_group_averages.assign(groups, std::deque<float>());
    m_op_group_averages.assign(groups, std::deque<float>());
    CalculateBaselines();
    for (int g = 0; g < m_num_groups; ++g) {
        // The order matters: the band-pass reads the average just built, and the measurement reads
        // both. The baselines must be complete before the first average.
        AverageGroup(g);
        m_op_group_averages[size_t(g)] = BandPass(m_group_averages[size_t(g)], m_max_sweep_length, m_sample_rate,
                                                  m_settings.op_low_hz, m_settings.op_high_hz);
        CalculateParametersForCurrentGroup(g);
    }
}

// ---- The measurement of one group.

void CERGGroupAnalysis::CalculateParametersForCurrentGroup(int g)
{
    if (g < 0 || g >= m_num_groups)
        return;
    const size_t groups = static_cast<size_t>(m_num_groups);
    if (m_rows.size() < groups)
        m_rows.resize(groups);
    if (m_missing.size() < groups)
        m_missing.resize(groups);
    if (m_group_averages.size() < groups)
        m_group_averages.resize(groups);
    if (m_op_group_averages.size() < groups)
        m_op_group_averages.resize(groups);
    // These references are taken after all the resizing above, which could move the elements and
    // leave them dangling.
    std::vector<double>& row = m_rows[size_t(g)];
    MissingMask& missing = m_missing[size_t(g)];
    row.assign(ROW_LENGTH, 0.0);
    missing.reset();
    const std::deque<float>& average = m_group_averages[size_t(g)];
    // Without an average or a positive rate every entry is marked missing and the row stays at
    // zeros, so a reader must ask IsMissing before using a 0.
    if (average.empty() || !(m_sample_rate > 0)) {
        missing.set();
        return;
    }
    MeasureAWave(row, missing, average);
    MeasureBWave(row, missing, average);
    // The b-wave is measured from the a-wave trough: -50 and a maximum of 120 give 170. It needs
    // both values, so it is missing when either is.
    if (missing.test(ROW_A_WAVE) || missing.test(ROW_B_MAXIMUM))
        missing.set(ROW_B_WAVE);
    else
        row[ROW_B_WAVE] = row[ROW_B_MAXIMUM] - row[ROW_A_WAVE];
    const std::deque<float>& op = m_op_group_averages[size_t(g)];
    // The order is fixed: the troughs lie between peak indices already stored in the row, and the
    // report reads both kinds.
    FindOPPeaks(row, op);
    FindOPTroughs(row, op);
    ReportOPPoints(row, op);
}

void CERGGroupAnalysis::MeasureAWave(std::vector<double>& row, MissingMask& missing,
                                     const std::deque<float>& average) const
{
    const int64_t length = std::min(m_max_sweep_length, static_cast<int64_t>(average.size()));
    const SampleWindow w = Window(m_settings.peak_a_start, m_settings.peak_a_end, m_sample_rate, length);
    // ROW_A_INDEX stays 0 here, so the search for oscillatory peaks then starts at the beginning
    // of the curve.
    if (w.Empty()) {
        missing.set(ROW_A_WAVE);
        missing.set(ROW_A_TIME);
        return;
    }
    // The earliest of equal minima.
    const auto begin = average.begin() + w.begin;
    const auto found = std::min_element(begin, average.begin() + w.end);
    // The offset in the window is turned into an index from the sweep start: in a window from
    // sample 20, the 30th sample after it is index 50, or 25 ms at 2000 samples per second.
    const int64_t index = w.begin + (found - begin);
    row[ROW_A_WAVE] = *found;
    row[ROW_A_INDEX] = static_cast<double>(index);
    row[ROW_A_TIME] = static_cast<double>(index) * 1000.0 / m_sample_rate;
}

void CERGGroupAnalysis::MeasureBWave(std::vector<double>& row, MissingMask& missing,
                                     const std::deque<float>& average) const
{
    const int64_t length = std::min(m_max_sweep_length, static_cast<int64_t>(average.size()));
    const SampleWindow w = Window(m_settings.peak_b_start, m_settings.peak_b_end, m_sample_rate, length);
    if (w.Empty()) {
        missing.set(ROW_B_MAXIMUM);
        missing.set(ROW_B_TIME);
        return;
    }
    // The earliest of equal maxima.
    const auto begin = average.begin() + w.begin;
    const auto found = std::max_element(begin, average.begin() + w.end);
    const int64_t index = w.begin + (found - begin);
    row[ROW_B_MAXIMUM] = *found;
    row[ROW_B_INDEX] = static_cast<double>(index);
    row[ROW_B_TIME] = static_cast<double>(index) * 1000.0 / m_sample_rate;
}

// Peaks from the a-wave trough on, the largest first; each found peak's positive lobe is
// taken out of a private copy before the next search. The first peak fixes the threshold
// below which the search ends.
void CERGGroupAnalysis::FindOPPeaks(std::vector<double>& row, const std::deque<float>& op) const
{
    std::vector<float> w(op.begin(), op.end());
    const int64_t n = static_cast<int64_t>(w.size());
    const int64_t from = std::max<int64_t>(0, SaturatingCast<int64_t>(row[ROW_A_INDEX]));
    std::vector<int64_t> peaks;
    double threshold = 0;
    for (int r = 0; r < MAX_OP_PEAKS; ++r) {
        // The slot of a search that fails keeps -1 and those after it keep the row's 0. With three
        // peaks, entries 60, 62 and 64 hold indices, 66 holds -1 and 68 to 80 hold 0; readers
        // treat both as no peak.
        row[size_t(ROW_FIRST_OP_INDEX + 2 * r)] = -1;
        int64_t index = -1;
        float value = 0.0f;
        for (int64_t j = from; j < n; ++j) {
            if (w[size_t(j)] > 0.0f && w[size_t(j)] > value) {
                value = w[size_t(j)];
                index = j;
            }
        }
        // A first peak of 50 at 20 percent sets the threshold to 10, and a later peak must exceed
        // 10 to count. If nothing is positive, value and threshold are both 0 and the search ends
        // at once.
        if (r == 0)
            threshold = m_settings.op_min_peak_percent * static_cast<double>(value) / 100.0;
        if (!(static_cast<double>(value) > threshold) || index <= 0)
            break;
        peaks.push_back(index);
        // Zeroes the lobe to both sides up to the first sample that is not positive, so that the
        // slopes of this peak are not found as further peaks.
        for (int64_t j = index; j < n && w[size_t(j)] > 0.0f; ++j)
            w[size_t(j)] = 0.0f;
        for (int64_t j = index - 1; j >= 1 && w[size_t(j)] > 0.0f; --j)
            w[size_t(j)] = 0.0f;
    }
    // Found by size but stored by time: 140, 90, 200 goes into the row as 90, 140, 200.
    // FindOPTroughs relies on this order.
    std::sort(peaks.begin(), peaks.end());
    for (size_t k = 0; k < peaks.size(); ++k)
        row[ROW_FIRST_OP_INDEX + 2 * k] = static_cast<double>(peaks[k]);
}

// The lowest point between two neighbouring peaks, earliest of equal minima; -1 when nothing
// lies below the first peak.
void CERGGroupAnalysis::FindOPTroughs(std::vector<double>& row, const std::deque<float>& op)
{
    const int64_t n = static_cast<int64_t>(op.size());
    for (int k = 0; k < MAX_OP_PEAKS - 1; ++k) {
        const int64_t p = SaturatingCast<int64_t>(row[size_t(ROW_FIRST_OP_INDEX + 2 * k)]);
        const int64_t q = SaturatingCast<int64_t>(row[size_t(ROW_FIRST_OP_INDEX + 2 * k + 2)]);
        // Without a following peak there is no trough, and the entry keeps the 0 from the row's
        // reset.
        if (p <= 0 || p >= n || q <= 0)
            continue;
        double& trough = row[size_t(ROW_FIRST_OP_INDEX + 2 * k + 1)];
        trough = -1;
        // Starting at the first peak's own value with a strict comparison keeps the earliest
        // minimum, and leaves -1 if no sample lies below that peak.
        float minimum = op[size_t(p)];
        for (int64_t j = p; j < q && j < n; ++j) {
            if (op[size_t(j)] < minimum) {
                minimum = op[size_t(j)];
                trough = static_cast<double>(j);
            }
        }
    }
}

void CERGGroupAnalysis::ReportOPPoints(std::vector<double>& row, const std::deque<float>& op) const
{
    const int64_t n = static_cast<int64_t>(op.size());
    for (int k = 0; k < MAX_OP_POINTS; ++k) {
        // Peaks and troughs alternate in the index entries, so even k is a peak and odd k a
        // trough: k = 1 reads index entry 61 and writes entries 9 and 10. The 11 points cover six
        // peaks and five troughs; later indices stay unreported.
        double& amplitude = row[size_t(ROW_FIRST_OP_POINT + 2 * k)];
        double& time = row[size_t(ROW_FIRST_OP_POINT + 2 * k + 1)];
        amplitude = 0;
        // A time of -1 tells an absent point from a real one, since the amplitude is 0 then.
        time = -1;
        const int64_t i = SaturatingCast<int64_t>(row[size_t(ROW_FIRST_OP_INDEX + k)]);
        if (i <= 0 || i >= n)
            continue;
        amplitude = op[size_t(i)];
        time = static_cast<double>(i) * 1000.0 / m_sample_rate;
    }
}

// ---- Results.

bool CERGGroupAnalysis::IsMeasured(int g) const
{
    return g >= 0 && static_cast<size_t>(g) < m_group_averages.size() && !m_group_averages[size_t(g)].empty() &&
           static_cast<size_t>(g) < m_rows.size();
}

bool CERGGroupAnalysis::IsMissing(int g, size_t entry) const
{
    // A group or entry out of range counts as missing, so callers need no range check of their
    // own.
    if (g < 0 || static_cast<size_t>(g) >= m_missing.size() || entry >= ROW_LENGTH)
        return true;
    return m_missing[size_t(g)].test(entry);
}
