// The cycle-detection engine: finds cycles in stored channel data and measures them.
#pragma once

#include <cstdint>
#include <deque>
#include <cstddef>
#include <vector>

class CECGClassifierData;
class CMark;
class COfflineCalcData;
class CProgressSink;
class CSpikeClassifierData;
class CSpikeWindowSink;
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
// A pass tells its progress sink what it is doing, one line at a time (the calling dialog
// shows them in its status label); the safe yield that lets a line repaint goes through
// CZvoUiHook. A pass that nobody watches is given no sink (null).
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

    // ---- Per-cycle rows of the cycle waveform modules. Each row starts with the columns of
    // its module's parameter catalog and ends with the sample positions of the cycle's
    // landmarks (as doubles). A value whose condition is never met stays 0; fitted time
    // constants and landmarks not found are -1.

    // The beat row: eight beat values, 26 values per pressure channel c = 1..4 from
    // BP_ROW_CHANNEL + BP_ROW_CHANNEL_SIZE * (c - 1) (BPChannelColumn), the mark columns
    // that the callers fill, one unused value and the landmarks of channel 1.
    enum BPRow
    {
        BP_ROW_BEAT = 0,
        BP_ROW_TIME = 1,
        BP_ROW_HEART_RATE = 2,
        BP_ROW_SYSTOLIC_DURATION = 3,
        BP_ROW_DIASTOLIC_DURATION = 4,
        BP_ROW_CYCLE_DURATION = 5,
        BP_ROW_FILL_TIME = 6,
        BP_ROW_ES_TO_NEXT_ED = 7,
        BP_ROW_CHANNEL = 8,
        BP_ROW_CHANNEL_SIZE = 26,
        BP_ROW_MARKS = 112,
        BP_ROW_NUM_CATALOG_COLUMNS = 138,
        BP_ROW_ES = 139,
        BP_ROW_ED = 140,
        BP_ROW_MAX_DPDT = 141,
        BP_ROW_MIN_DPDT = 142,
        BP_ROW_PEAK = 143,
        BP_ROW_START = 144,
        BP_ROW_NOTCH = 145,
        BP_ROW_FILL_END = 146,
        BP_ROW_NEXT_ED = 147,
        BP_ROW_SIZE = 148
    };
    enum BPChannelColumn
    {
        BP_MAX_PRESSURE,
        BP_MIN_PRESSURE,
        BP_MAX_DPDT,
        BP_MIN_DPDT,
        BP_MEAN_PRESSURE,
        BP_MAP,
        BP_CONTRACTILITY_INDEX,
        BP_RELAXATION_INDEX,
        BP_PULSE_HEIGHT,
        BP_END_SYSTOLIC_PRESSURE,
        BP_END_DIASTOLIC_PRESSURE,
        BP_DEVELOPED_PRESSURE,
        BP_LVEDP,
        BP_NOTCH_PRESSURE,
        BP_TAU_WEISS,
        BP_TAU_LOGISTIC,
        BP_TAU_GLANTZ,
        BP_TAU_MIRSKY,
        BP_TIME_TO_PEAK,
        BP_EJECTION_TIME,
        BP_PCT_RECOVERY,
        BP_TENSION_TIME_INDEX,
        BP_RELAXATION_TIME,
        BP_DPDT_A,
        BP_DPDT_B,
        BP_ISOVOLUMETRIC_TIME
    };
    // The blood-pressure settings record: seven values per pressure channel from
    // BP_CHANNEL_SETTINGS * (c - 1), and the ECG choice.
    enum BPSetting
    {
        BP_FIT_LIMIT = 0,        // mmHg above EDP
        BP_RECOVERY_LEVEL = 1,   // %
        BP_RELAXATION_LEVEL = 2, // % of min dP/dt
        BP_LEVEL_A = 3,          // mmHg
        BP_LEVEL_B = 4,          // mmHg
        BP_PRESSURE_TYPE = 5,    // 0 arterial, 1 ventricular
        BP_CHANNEL_SETTINGS = 7,
        BP_USE_ECG_FOR_ED = 33
    };
    static constexpr int BP_NUM_PRESSURES = 4;

    // The loop row: the 31 catalog columns, the two areas and the landmarks.
    enum PVLoopRow
    {
        PV_ROW_BEAT = 0,
        PV_ROW_TIME = 1,
        PV_ROW_HEART_RATE = 2,
        PV_ROW_ESP = 3,
        PV_ROW_EDP = 4,
        PV_ROW_MAX_PRESSURE = 5,
        PV_ROW_MIN_PRESSURE = 6,
        PV_ROW_MAX_DPDT = 7,
        PV_ROW_MIN_DPDT = 8,
        PV_ROW_MAX_VOLUME = 9,
        PV_ROW_MIN_VOLUME = 10,
        PV_ROW_ESV = 11,
        PV_ROW_EDV = 12,
        PV_ROW_STROKE_VOLUME = 13,
        PV_ROW_CARDIAC_OUTPUT = 14,
        PV_ROW_EJECTION_FRACTION = 15,
        PV_ROW_STROKE_WORK = 16,
        PV_ROW_MAX_POWER = 17,
        PV_ROW_PRELOAD_ADJUSTED_POWER = 18,
        PV_ROW_ARTERIAL_ELASTANCE = 19,
        PV_ROW_PVA = 20,
        PV_ROW_POTENTIAL_ENERGY = 21,
        PV_ROW_EFFICIENCY = 22,
        PV_ROW_TAU_WEISS = 23,
        PV_ROW_TAU_LOGISTIC = 24,
        PV_ROW_TAU_GLANTZ = 25,
        PV_ROW_TAU_MIRSKY = 26,
        PV_ROW_P_AT_MAX_DPDT = 27,
        PV_ROW_P_AT_MAX_DVDT = 28,
        PV_ROW_P_AT_MIN_DPDT = 29,
        PV_ROW_P_AT_MIN_DVDT = 30,
        PV_ROW_NUM_CATALOG_COLUMNS = 31,
        PV_ROW_EJECTION_AREA = 31,
        PV_ROW_LOOP_AREA = 32,
        PV_ROW_ES = 33,
        PV_ROW_ED = 34,
        PV_ROW_MAX_DPDT_INDEX = 35,
        PV_ROW_MIN_DPDT_INDEX = 36,
        PV_ROW_PEAK = 37,
        PV_ROW_MIN_PRESSURE_INDEX = 38,
        PV_ROW_MAX_VOLUME_INDEX = 39,
        PV_ROW_MIN_VOLUME_INDEX = 40,
        PV_ROW_LAST_FIT_SAMPLE = 41,
        PV_ROW_SIZE = 43
    };
    // Where the loop's end-systolic point is taken.
    enum PVLoopESAlgorithm
    {
        PV_ES_MAX_PV_RATIO = 0,
        PV_ES_MAX_PRESSURE = 1,
        PV_ES_MIN_DPDT = 2,
        PV_ES_MAX_DPDT = 3
    };

    enum APRow
    {
        AP_ROW_TIME = 1,
        AP_ROW_PERIOD = 2,
        AP_ROW_FREQUENCY = 3,
        AP_ROW_MAX = 4,
        AP_ROW_MIN = 5,
        AP_ROW_EDV = 6,
        AP_ROW_PLATEAU = 7,
        AP_ROW_MAX_DADT = 8,
        AP_ROW_MIN_DADT = 9,
        AP_ROW_AMP = 10,
        AP_ROW_REC1 = 11, // Rec2, Rec3 follow
        AP_ROW_RISE_TIME = 14,
        AP_ROW_DURATION = 15,
        AP_ROW_NUM_CATALOG_COLUMNS = 16,
        AP_ROW_START = 17,
        AP_ROW_MAX_DADT_INDEX = 18,
        AP_ROW_PEAK = 19,
        AP_ROW_MIN_DADT_INDEX = 20,
        AP_ROW_UPSTROKE = 21,
        AP_ROW_REC1_INDEX = 22, // Rec2, Rec3 follow
        AP_ROW_DURATION_END = 25,
        AP_ROW_SIZE = 26
    };
    static constexpr int AP_REC1_SETTING = 2; // %; Rec2 and Rec3 follow

    enum CARow
    {
        CA_ROW_CYCLE = 0,
        CA_ROW_TIME = 1,
        CA_ROW_FREQUENCY = 2,
        CA_ROW_MAX = 3,
        CA_ROW_MIN = 4,
        CA_ROW_MAX_SLOPE = 5,
        CA_ROW_MIN_SLOPE = 6,
        CA_ROW_MEAN = 7,
        CA_ROW_PULSE_AMPLITUDE = 8,
        CA_ROW_RISE_TIME = 9,
        CA_ROW_FALL_TIME = 10,
        CA_ROW_CYCLE_DURATION = 11,
        CA_ROW_AREA = 12,
        CA_ROW_TAU_WEISS = 13,
        CA_ROW_TAU_LOGISTIC = 14,
        CA_ROW_TAU_GLANTZ = 15,
        CA_ROW_TAU_MIRSKY = 16,
        CA_ROW_DPDT_A = 17,
        CA_ROW_DPDT_B = 18,
        CA_ROW_NUM_CATALOG_COLUMNS = 19,
        CA_ROW_START = 20,
        CA_ROW_MAX_SLOPE_INDEX = 21,
        CA_ROW_PEAK = 22,
        CA_ROW_MIN_SLOPE_INDEX = 23,
        CA_ROW_SIZE = 24
    };

    enum LCRow
    {
        LC_ROW_TIME = 1,
        LC_ROW_PERIOD = 2,
        LC_ROW_INST_FREQ = 3,
        LC_ROW_SYSTOLE = 4,
        LC_ROW_DIASTOLE = 5,
        LC_ROW_CYCLE_DURATION = 6,
        LC_ROW_AMP = 7,
        LC_ROW_MAX_DFDT = 8,
        LC_ROW_MIN_DFDT = 9,
        LC_ROW_AMP_FREQ = 10,
        LC_ROW_SYSTOLIC_AREA = 11,
        LC_ROW_DIASTOLIC_AREA = 12,
        LC_ROW_NUM_CATALOG_COLUMNS = 13,
        LC_ROW_MAX_DFDT_INDEX = 14,
        LC_ROW_PEAK = 15,
        LC_ROW_MIN_DFDT_INDEX = 16,
        LC_ROW_START = 17,
        LC_ROW_NEXT_START = 18,
        LC_ROW_SIZE = 19
    };
    static constexpr int LC_BASELINE_SETTING = 2; // seconds before the contraction start

    enum RESPRow
    {
        RESP_ROW_CYCLE = 0,
        RESP_ROW_TIME = 1,
        RESP_ROW_RATE = 2,
        RESP_ROW_MINUTE_VOLUME = 3,
        RESP_ROW_TIDAL_VOLUME = 4,
        RESP_ROW_PEAK_INSPIRATORY_FLOW = 5,
        RESP_ROW_PEAK_EXPIRATORY_FLOW = 6,
        RESP_ROW_INSPIRATION_TIME = 7,
        RESP_ROW_EXPIRATION_TIME = 8,
        RESP_ROW_FRACTIONAL_INSPIRATORY_TIME = 9,
        RESP_ROW_APNEIC_TIME = 10,
        RESP_ROW_COMPLIANCE = 11,
        RESP_ROW_RESISTANCE = 12,
        RESP_ROW_CONDUCTANCE = 13,
        RESP_ROW_NUM_CATALOG_COLUMNS = 14,
        RESP_ROW_FIRST_ISOVOLUME = 15,
        RESP_ROW_SECOND_ISOVOLUME = 16,
        RESP_ROW_SIZE = 17
    };
    enum RESPSetting
    {
        RESP_APNEIC_LEVEL = 0,   // % of the breath's largest volume
        RESP_ISOVOLUME_LEVEL = 1 // % of the tidal volume above the smallest volume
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
    // stretch ends before the previous maximum plus skip is dropped. Reports each cycle to
    // the sink.
    static int FindMaxVctrIndices(const std::deque<float>& data, const std::deque<float>& detection,
                                  std::vector<int>& indices, int count, float threshold1, float threshold2, int start,
                                  int stop, int skip, CProgressSink* progress);
    // The same with the detection series computed on the fly as the derivative of the data,
    // and a refractory distance after each accepted maximum.
    static int FindMaxVctrIndicesFromDerivative(const std::deque<float>& data, std::vector<int>& indices,
                                                float threshold1, float threshold2, int start, int stop, int refractory,
                                                CProgressSink* progress, float rate);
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
    // ends the search. The stream's product spans the same time at every rate the ECG is
    // sampled at (CMobdStream); without a rate it takes four differences. 0.
    static int FindECGrIndicesFromMOBD(const std::deque<float>& ecg, std::vector<int>& r_indices, float threshold1,
                                       float threshold2, int start, int stop, int spacing, CProgressSink* progress,
                                       int p_allowance, int qrs_window, float rate = 0);
    // The block pass: finds the R waves over start .. stop - 1 with the thresholds and sizes
    // of the ECG settings record, and for each R-R interval whose window fits in the series
    // appends a classifier record and the cycle's window (R at index pre). Ends the records
    // with the minimum and maximum summaries, continuing those of an earlier call when the
    // list ends with them. 0.
    int FindECG_R_Location(const std::deque<float>& ecg, std::vector<CECGClassifierData>& records,
                           std::vector<std::deque<float>>& waveforms, float rate, int64_t start, int64_t stop,
                           const std::vector<double>& settings, double block_time_offset, int block_index,
                           CProgressSink* progress, double block_start_time);

    // ---- Wave points of an averaged ECG cycle (R at index pre). The row grows to 48 values.

    // The isoelectric level and the eleven wave points, then the parameters. 0.
    int DetectECGPointsForSingleCycle(const std::deque<float>& cycle, std::vector<double>& row, float rate,
                                      const std::vector<double>& settings);
    // Intervals, amplitudes, ST height, QTc, T area and Max dRdt from the row's wave points
    // and isoelectric level, as they stand (also after the user moved them). 0.
    int CalculateECGParametersForSingleCycle(const std::deque<float>& cycle, std::vector<double>& row, float rate,
                                             const std::vector<double>& settings);

    // ---- Per-cycle rows of the cycle waveform modules, for the cycle [start, end) found by
    // the searches above. Each reads its inputs only and returns its row, all 0 when the
    // cycle is shorter than two samples or an index lies outside a series it must read.
    // Derivatives are the smoothed derivative per second over the whole channel (edge 3,
    // tail 0, the second and fourth derivatives chained with edges 6, 9 and 12).

    // The beat of up to four pressures (entry 0 required; an entry that is null or shorter
    // than the beat, or whose derivative is, is left out: its 26 columns stay 0). Landmarks
    // (end-systolic and end-diastolic points, LVEDP, notch, fill end) come from channel 1,
    // the end-diastolic points from the ECG's R waves when the record asks for it and the
    // ECG reaches past end. next_end closes the search for the next beat's peak.
    static std::vector<double> CalculateBPParameters(const COfflineCalcData& settings,
                                                     const std::vector<const std::deque<float>*>& pressures,
                                                     const std::vector<std::deque<float>>& derivatives,
                                                     const std::deque<float>* ecg, const std::deque<float>& second,
                                                     const std::deque<float>& fourth, float rate, int64_t start,
                                                     int64_t end, int64_t next_end);
    // The loop of a ventricular pressure and a volume, with derivatives of its own; the ECG
    // (empty when not used) gives the end-diastolic point when it reaches past end. The end-
    // systolic and end-diastolic points with their offsets stay inside the cycle.
    static std::vector<double> CalculatePVLoopParameters(const std::deque<float>& pressure,
                                                         const std::deque<float>& volume, const std::deque<float>& ecg,
                                                         float rate, int64_t start, int64_t end, float fit_limit,
                                                         int es_offset, int es_algorithm, int ed_offset, int unused);
    static std::vector<double> CalculateAPParameters(const COfflineCalcData& settings, const std::deque<float>& data,
                                                     const std::deque<float>& derivative, float rate, int64_t start,
                                                     int64_t end);
    // fit_limit: the fits use samples while the signal stays above Min plus it.
    static std::vector<double> CalculateCAParameters(const std::deque<float>& data, const std::deque<float>& derivative,
                                                     float rate, int64_t start, int64_t end, float fit_limit,
                                                     float level_a, float level_b);
    // The contraction whose peak is peak, searched from previous (the peak before, 0 for the
    // first) to next (the next peak, inside the series).
    static std::vector<double> CalculateLCParameters(const COfflineCalcData& settings, const std::deque<float>& force,
                                                     const std::deque<float>& derivative, float rate, int64_t previous,
                                                     int64_t peak, int64_t next);
    // The breath [start, end) with the apnoea searched up to search_end (inside the volume
    // series); the pressure is used only when it holds the breath.
    static std::vector<double> CalculateRESPParametersForCycle(const COfflineCalcData& settings,
                                                               const std::deque<float>& volume,
                                                               const std::deque<float>& flow,
                                                               const std::deque<float>& pressure, float rate,
                                                               int64_t start, int64_t end, int64_t search_end);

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
    // list ends with them. The window of the k-th spike record is waveforms[k] (a deque
    // already there is written over); waveforms ends with the last spike's. A sink takes
    // each record with its window as soon as both are written. 0.
    int FindSpike_Location(const std::deque<float>& data, std::vector<int>& peaks,
                           std::vector<CSpikeClassifierData>& records, std::vector<std::deque<float>>& waveforms,
                           float rate, int64_t start, int64_t stop, const std::vector<double>& settings,
                           CProgressSink* progress, const double& time_offset, CSpikeWindowSink* sink = nullptr);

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
                                 std::vector<wxString>& texts, int mode, CProgressSink* progress,
                                 const std::vector<CMark>* marks);
    // The mixing chamber: sample means of the gas concentrations 8 s later over fixed
    // segments of period seconds, with the expired minute volume from the volume trace.
    // The int is not read. 0.
    int CalculateMixingChamberOutput(const std::deque<float>& o2, const std::deque<float>& co2,
                                     const std::deque<float>& volume, const std::deque<float>& heart_rate,
                                     const std::deque<float>& power, float rate, float inspired_o2, float inspired_co2,
                                     float weight, float period, const std::deque<float>& respiratory_rate,
                                     std::vector<std::vector<double>>& rows, std::vector<wxString>& texts, int unused,
                                     CProgressSink* progress, const std::vector<CMark>* marks);

private:
    static void ReportFoundCycle(CProgressSink* progress, int number);
    // The range start .. start + count - 1 clamped to the input (a negative start counts as
    // 0) as [first, end); false when it is empty. Otherwise the output has grown to the
    // input's size.
    static bool ClampedRange(const std::deque<float>& in, std::deque<float>& out, int count, int start, int64_t& first,
                             int64_t& end);
};
