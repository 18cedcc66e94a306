// The electroretinogram measurement over sweep groups, without a window.
#pragma once

#include "CERGClassifierData.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// One sweep per block of the analysed channel, sorted into sweep groups (as recorded, or a
// new group after every pause of more than 10 s); each sweep loses the mean of its baseline
// window, the included sweeps of a group are averaged, the average is band-passed for the
// oscillatory potentials, and the a-wave (minimum), the b-wave (maximum) and up to eleven
// oscillatory points of the band-passed copy are measured into one row of ROW_LENGTH values
// per group. Windows are in milliseconds after the sweep start at the blocks' own sampling
// rate. A group without an included sweep has no average and is not measured; a value whose
// window holds no sample is missing. The sweeps' samples belong to their blocks and must
// outlive the calculation. One thread per object.
class CERGGroupAnalysis
{
public:
    static constexpr size_t ROW_LENGTH = 82;
    static constexpr int MAX_OP_POINTS = 11;
    static constexpr int MAX_OP_PEAKS = 11;
    static constexpr double GROUP_PAUSE_SECONDS = 10.0;
    static constexpr int OP_FILTER_LENGTH = 201;

    // Entries of a group's row.
    enum RowEntry
    {
        ROW_SELECTION = 0,
        ROW_B_WAVE = 1,
        ROW_B_TIME = 2,
        ROW_A_WAVE = 3,
        ROW_A_TIME = 4,
        ROW_DELAY_BS = 5,
        ROW_NOTES = 6,
        // Point k (P1, N2, P3 ... P11): amplitude at 7 + 2k, time in ms at 8 + 2k.
        ROW_FIRST_OP_POINT = 7,
        ROW_B_MAXIMUM = 51,
        ROW_A_INDEX = 52,
        ROW_B_INDEX = 53,
        // Peak k at 60 + 2k, the trough after it at 61 + 2k (sample indices).
        ROW_FIRST_OP_INDEX = 60,
    };

    // The numbers of the settings record, by index.
    enum Setting
    {
        ERG_PEAK_A_START = 0,
        ERG_PEAK_A_END = 1,
        ERG_PEAK_B_START = 2,
        ERG_PEAK_B_END = 3,
        ERG_MAIN_SASH_RATIO = 4,
        ERG_SETUP_SASH_POSITION = 5,
        ERG_WATERFALL_OFFSET = 6,
        ERG_BASELINE_START = 7,
        ERG_BASELINE_END = 8,
        ERG_OP_LOW_HZ = 9,
        ERG_OP_HIGH_HZ = 10,
        ERG_OP_MIN_PEAK_PERCENT = 11,
        ERG_OP_WATERFALL_OFFSET = 12,
        ERG_RESERVED = 13,
        NUM_SETTINGS = 14,
    };

    // What the measurement reads of the settings record.
    struct Settings
    {
        double peak_a_start = 10;
        double peak_a_end = 40;
        double peak_b_start = 60;
        double peak_b_end = 100;
        double baseline_start = 0;
        double baseline_end = 10;
        double op_low_hz = 75;
        double op_high_hz = 300;
        double op_min_peak_percent = 20;

        // The record's numbers where it holds them, the defaults elsewhere; a band that is
        // not a band is repaired as on saving.
        static Settings FromParameters(const std::vector<double>& parameters);
    };

    // A low edge not below the high edge: the high edge becomes 300 Hz; when the low edge is
    // still not below it, the band becomes 75 to 300 Hz, so that the filter never turns into
    // a band-stop. True when something changed.
    static bool RepairBand(double& low, double& high);

    // Samples [begin, end) of a window in ms at `rate` samples per second, truncated toward
    // zero and clipped to [0, length).
    struct SampleWindow
    {
        int64_t begin = 0;
        int64_t end = 0;
        bool Empty() const { return begin >= end; }
    };
    static SampleWindow Window(double start_ms, double end_ms, double rate, int64_t length);

    // ---- Input.
    // Drops the sweeps, their records and everything computed from them.
    void Clear();

    // ---- The steps, in the order a full pass runs them.
    // Gives every record a group where the first one carries none: a new group after each
    // pause of more than GROUP_PAUSE_SECONDS. Then counts sweeps and groups and finds the
    // longest sweep.
    void CreateRecordingGroupsIfMissing();
    void CalculateBaselines();
    // Baselines, averages, band-passed averages and rows of every group.
    void CalculateParametersForAllGroups();
    // Rebuilds entry g of m_group_averages from the group's included sweeps (empty without
    // one); the band-passed copy stays as it was.
    void AverageGroup(int g);
    // Measures group g on its average and its band-passed copy.
    void CalculateParametersForCurrentGroup(int g);

    // ---- Results.
    // The group has an average and a row of values.
    bool IsMeasured(int g) const;
    // The entry of group g's row holds no value (its window had no sample, or the group is
    // not measured).
    bool IsMissing(int g, size_t entry) const;

    // The band-pass of the oscillatory potentials over `length` samples of `average`,
    // aligned with it; empty for a rate that is not positive.
    static std::deque<float> BandPass(const std::deque<float>& average, int64_t length, float rate, double low_hz,
                                      double high_hz);

    // ---- State, by the names the dialog knows.
    Settings m_settings;
    std::vector<const std::deque<float>*> m_sweep_data;
    std::vector<CERGClassifierData> m_sweep_records;
    uint32_t m_num_sweeps = 0;
    int32_t m_num_groups = 0;
    int64_t m_max_sweep_length = 0;
    std::vector<double> m_sweep_baselines;
    std::vector<std::deque<float>> m_group_averages;
    std::vector<std::deque<float>> m_op_group_averages;
    // Samples per second of the sweeps.
    float m_sample_rate = 0;
    // One row per group.
    std::vector<std::vector<double>> m_rows;

private:
    using MissingMask = std::bitset<ROW_LENGTH>;

    void MeasureAWave(std::vector<double>& row, MissingMask& missing, const std::deque<float>& average) const;
    void MeasureBWave(std::vector<double>& row, MissingMask& missing, const std::deque<float>& average) const;
    void FindOPPeaks(std::vector<double>& row, const std::deque<float>& op) const;
    static void FindOPTroughs(std::vector<double>& row, const std::deque<float>& op);
    void ReportOPPoints(std::vector<double>& row, const std::deque<float>& op) const;

    std::vector<MissingMask> m_missing;
};
