// The cycle-detection engine: finds cycles in stored channel data and measures them.
#pragma once

#include <cstdint>
#include <deque>
#include <cstddef>
#include <vector>

class CECGClassifierData;
class CMark;
class COfflineCalcData;
class CSpikeClassifierData;
class wxStaticText;
class wxString;

// The numerical primitives every analysis module and block pass builds its cycle search
// on (a smoothed derivative, an end-diastolic filter, threshold-pair searches, extreme and
// first-minimum searches), the ECG R-wave detector with its cycle records, and the wave
// points of an averaged ECG cycle. It keeps no state: a caller makes one on its stack for a
// pass. Series are the calibrated samples of a channel (index 0 the block's first sample);
// a start is inclusive, a stop exclusive and a negative stop the end of the series. The two
// thresholds of a search come in either order: the larger arms a cycle, the smaller closes
// it. Results are 0 or a shared error code; nothing throws.
//
// A progress label, where one is given, is a label of the calling dialog that the engine
// never touches itself: its texts and the safe yield after each change go through
// CZvoUiHook.
class CAutoMarkCalculation
{
public:
    // Entry n of a settings record, 0 where the record is shorter.
    static double Setting(const std::vector<double>& settings, int n)
    {
        return static_cast<size_t>(n) < settings.size() ? settings[static_cast<size_t>(n)] : 0.0;
    }

    // The ECG settings record by position (lengths in ms, rates in bpm).
    enum ECGSetting
    {
        ECG_DATA_RANGE = 0,
        ECG_THRESHOLD_SENSITIVITY = 1,
        ECG_MAX_RATE = 4,
        ECG_QRS_WIDTH = 5,
        ECG_PRE_P_BASELINE = 6,
        ECG_MAX_PR = 7,
        ECG_MAX_RT = 8,
        ECG_ST_POINT = 9,
        ECG_QTC_FORMULA = 10,
        ECG_UPPER_THRESHOLD = 17,
        ECG_LOWER_THRESHOLD = 18,
        ECG_ISOELECTRIC_LINE = 19,
        ECG_P_BEGIN_PERCENT = 20,
        ECG_P_END_METHOD = 21,
        ECG_P_END_PERCENT = 22,
        ECG_Q_BEGIN_METHOD = 23,
        ECG_Q_BEGIN_PERCENT = 24,
        ECG_S_END_METHOD = 25,
        ECG_S_END_PERCENT = 26,
        ECG_T_BEGIN_METHOD = 27,
        ECG_T_BEGIN_PERCENT = 28,
        ECG_T_END_METHOD = 29,
        ECG_T_END_PERCENT = 30,
        ECG_P_LARGER_THAN_R = 33,
        ECG_INVERTED_T = 34,
        ECG_IGNORE_SECONDS = 35,
        ECG_CYCLE_DURATION = 36,
        ECG_MIN_RT = 37,
        ECG_NUM_SETTINGS = 42
    };

    // The ECG parameter row of a group: the 36 columns of the ECG catalog, one unused value
    // and the eleven wave points as sample positions in the averaged cycle.
    enum ECGRow
    {
        ECG_ROW_RR_INTERVAL = 3,
        ECG_ROW_HEART_RATE = 2,
        ECG_ROW_NUM_CATALOG_COLUMNS = 36,
        ECG_ROW_ISOELECTRIC = 35,
        ECG_ROW_P_BEGIN = 37,
        ECG_ROW_P_PEAK = 38,
        ECG_ROW_P_END = 39,
        ECG_ROW_Q_BEGIN = 40,
        ECG_ROW_Q = 41,
        ECG_ROW_R = 42,
        ECG_ROW_S = 43,
        ECG_ROW_S_END = 44,
        ECG_ROW_T_BEGIN = 45,
        ECG_ROW_T_PEAK = 46,
        ECG_ROW_T_END = 47,
        ECG_ROW_SIZE = 48
    };

    // The shared error code of a request with too few points.
    static constexpr int TOO_FEW_POINTS = 20;

    CAutoMarkCalculation() = default;
    CAutoMarkCalculation(const CAutoMarkCalculation&) = default;
    CAutoMarkCalculation& operator=(const CAutoMarkCalculation&) = default;
    virtual ~CAutoMarkCalculation() = default;

    // ---- Derivative and end-diastolic filter.

    // The smoothed derivative without lag at start .. start + count - 1 (clamped to the
    // series): the state starts from the series' first sample whatever start is. The output
    // grows to the input's size when shorter. 20 when count < 10, else 0.
    static int CalcDerivativeData(const std::deque<float>& in, std::deque<float>& out, int count, float rate,
                                  int start);
    // The 11-tap curvature filter, positive where the series curves upward: computed at
    // start + 7 .. last - 7 with last = start + count (never the series' final sample), and
    // its last value copied into the six values after. The output grows to the input's size
    // when shorter. 20 when count < 10, else 0.
    static int CalcLVEDPData(const std::deque<float>& in, std::deque<float>& out, int count, int start);
    // The same over indices 0 .. count - 1 of two arrays of count values.
    static int CalcLVEDPData(const float* in, float* out, int count);

    // ---- Threshold-pair searches. Each clears its list and appends one index per cycle in
    // increasing order; a detection series shorter than the data is read as beginning at
    // start. The searches over series stop at start + count, at stop and at the series'
    // end; the array forms scan all count values and use start and stop only to choose what
    // they append. Each returns 0.

    // The largest data sample since the previous cycle closed, per stretch of the detection
    // series from reaching the upper threshold to falling below the lower one. A cycle whose
    // stretch ends before the previous maximum plus skip is dropped. Reports each cycle on
    // the label.
    static int FindMaxVctrIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                  std::vector<int>& indices, int count, float threshold1, float threshold2, int start,
                                  int stop, int skip, wxStaticText* label);
    // The same with the detection series computed on the fly as the derivative of the data,
    // and a refractory distance after each accepted maximum.
    static int FindMaxVctrIndicesFromDerivative(const std::deque<float>& data, std::vector<int>& indices,
                                                float threshold1, float threshold2, int start, int stop, int refractory,
                                                wxStaticText* label, float rate);
    // The smallest data sample per stretch of the detection series above the lower threshold
    // after rising above the upper one.
    static int FindMinIndices(const std::deque<float>& data, const std::deque<float>& detection,
                              std::vector<int>& indices, int count, float threshold1, float threshold2, int start,
                              int stop);
    static int FindMinIndices(const float* data, const float* detection, std::vector<int>& indices, int count,
                              float threshold1, float threshold2, int start, int stop);
    static int FindMaxIndices(const float* data, const float* detection, std::vector<int>& indices, int count,
                              float threshold1, float threshold2, int start, int stop);
    // The largest and smallest data sample of each cycle, appended to the two lists together.
    static int FindMaxMinIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                 std::vector<int>& maxima, std::vector<int>& minima, int count, float threshold1,
                                 float threshold2, int start, int stop);

    // ---- Extremes. The index of the largest (smallest) sample of first .. end - 1, the
    // first of equal ones; first itself for an empty or one-sample range. The series forms
    // stop at the series' end; the array forms trust end.
    static int64_t FindMaxIndex(int64_t first, int64_t end, const std::deque<float>& data);
    static int64_t FindMaxIndex(int64_t first, int64_t end, const float* data);
    static int64_t FindMinIndex(int64_t first, int64_t end, const std::deque<float>& data);
    static int64_t FindMinIndex(int64_t first, int64_t end, const float* data);
    // The first local minimum from first towards end (end normally before first when not
    // forward), where the three-sample slope turns from falling to rising; the lowest
    // sample of the range, or a point near first, when there is none.
    int FindFirstMin(const std::deque<float>& data, int first, int end, bool forward);

    // ---- ECG R waves.

    // The smoothed product of backward differences over start .. start + count - 1, scaled up
    // so that its largest value becomes target when it is smaller. Each value adds a quarter
    // of the value two before and half of the one before, also when they lie before start.
    // The last argument has no effect. The series form clamps count to the input and grows
    // the output to the input's size when shorter; the array form trusts the caller. 0.
    int CalcMOBD_ECGData(const std::deque<float>& in, std::deque<float>& out, int count, double target, double unused,
                         int start);
    int CalcMOBD_ECGData(const float* in, float* out, int count, double target, double unused, int start);
    // The R waves of an ECG: arms on the smoothed MOBD stream's upper threshold, takes the
    // peak of the last qrs_window samples, refines it over half the minimum R-R spacing and,
    // with a P allowance, moves it to a later wave (the R wave after a P wave larger than
    // it), and disarms on the lower threshold. A rise that ends below the upper threshold
    // ends the search. 0.
    static int FindECGrIndicesFromMOBD(const std::deque<float>& ecg, std::vector<int>& r_indices, float threshold1,
                                       float threshold2, int start, int stop, int spacing, wxStaticText* label,
                                       int p_allowance, int qrs_window);
    // The block pass: finds the R waves over start .. stop - 1 with the thresholds and sizes
    // of the ECG settings record, and for each R-R interval whose window fits in the series
    // appends a classifier record and the cycle's window (R at index pre). Ends the records
    // with the minimum and maximum summaries, continuing those of an earlier call when the
    // list ends with them. 0.
    int FindECG_R_Location(const std::deque<float>& ecg, std::vector<CECGClassifierData>& records,
                           std::vector<std::deque<float>>& waveforms, float rate, int64_t start, int64_t stop,
                           const std::vector<double>& settings, double block_time_offset, int block_index,
                           wxStaticText* label, double block_start_time);

    // ---- Wave points of an averaged ECG cycle (R at index pre). The row grows to 48 values.

    // The isoelectric level and the eleven wave points, then the parameters. 0.
    int DetectECGPointsForSingleCycle(const std::deque<float>& cycle, std::vector<double>& row, float rate,
                                      const std::vector<double>& settings);
    // Intervals, amplitudes, ST height, QTc, T area and Max dRdt from the row's wave points
    // and isoelectric level, as they stand (also after the user moved them). 0.
    int CalculateECGParametersForSingleCycle(const std::deque<float>& cycle, std::vector<double>& row, float rate,
                                             const std::vector<double>& settings);

    // ---- Spikes.

    // Settings record positions of the spike search.
    enum SpikeSetting
    {
        SPIKE_UPPER_THRESHOLD = 3,
        SPIKE_LOWER_THRESHOLD = 4,
        SPIKE_WINDOW_LENGTH = 5
    };
    // The spikes of one block over start .. stop - 1 (a negative start counts as 0, a
    // negative stop is the end): the maxima between the thresholds of the settings record,
    // into peaks. Every peak but the last whose window of settings[5] seconds (a tenth of a
    // second when that is less than a sample) fits in the series gets a record of its
    // height and half-height width and a copy of its window, peak at the middle; the
    // recording-wide position counts time_offset seconds before the block. Ends the records
    // with the minimum and maximum summaries, continuing those of an earlier call when the
    // list ends with them. 0.
    int FindSpike_Location(const std::deque<float>& data, std::vector<int>& peaks,
                           std::vector<CSpikeClassifierData>& records, std::vector<std::deque<float>>& waveforms,
                           float rate, int64_t start, int64_t stop, const std::vector<double>& settings,
                           wxStaticText* label, const double& time_offset);

    // ---- Metabolic segments.

    // Settings record positions of the metabolic calculations.
    enum MetabolicSetting
    {
        METABOLIC_INSPIRED_O2 = 0,
        METABOLIC_INSPIRED_CO2 = 1,
        METABOLIC_AVERAGE_SECONDS = 2,
        METABOLIC_BODY_WEIGHT = 3,
        METABOLIC_ANALYZER_FLOW = 6
    };
    // The sizes of the breath-by-breath and mixing-chamber rows.
    static constexpr int METABOLIC_BREATH_ROW_SIZE = 22;
    static constexpr int METABOLIC_CHAMBER_ROW_SIZE = 21;

    // One row of gas exchange and energy values per averaging segment of an exercise test,
    // and one text of the marks inside it, appended. mode non-zero: breaths found on the
    // CO2 trace, integrated breath by breath and averaged per segment; 0: the mixing
    // chamber. The O2, CO2 and volume series are read over their common length; heart
    // rate, power and respiratory rate count only when they hold as many samples. 0.
    int CalculateMetabolicOutput(const COfflineCalcData& settings, const std::deque<float>& o2,
                                 const std::deque<float>& co2, const std::deque<float>& volume,
                                 const std::deque<float>& heart_rate, float rate, const std::deque<float>& power,
                                 const std::deque<float>& respiratory_rate, std::vector<std::vector<double>>& rows,
                                 std::vector<wxString>& texts, int mode, wxStaticText* label,
                                 const std::vector<CMark>* marks);
    // The mixing chamber: sample means of the gas concentrations 8 s later over fixed
    // segments of period seconds, with the expired minute volume from the volume trace.
    // The int is not read. 0.
    int CalculateMixingChamberOutput(const std::deque<float>& o2, const std::deque<float>& co2,
                                     const std::deque<float>& volume, const std::deque<float>& heart_rate,
                                     const std::deque<float>& power, float rate, float inspired_o2, float inspired_co2,
                                     float weight, float period, const std::deque<float>& respiratory_rate,
                                     std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, int unused,
                                     wxStaticText* label, const std::vector<CMark>* marks);

private:
    static void ReportFoundCycle(wxStaticText* label, int number);
    // The range start .. start + count - 1 clamped to the input (a negative start counts as
    // 0) as [first, end); false when it is empty. Otherwise the output has grown to the
    // input's size.
    static bool ClampedRange(const std::deque<float>& in, std::deque<float>& out, int count, int start, int64_t& first,
                             int64_t& end);
};
