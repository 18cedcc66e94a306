// The ECG R-wave detector of the cycle-detection engine and its block pass.
#include "CAutoMarkCalculation.h"

#include "CECGClassifierData.h"
#include "CMobdStream.h"
#include "CPacedProgressSink.h"
#include "ClassifierSummaries.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

// Starting value of the running maximum, low enough that an empty range, or one whose values never
// rise above 0, fails the maximum > 0 test and is left unscaled.
constexpr float NO_MOBD_MAXIMUM = -1000.0f;

// Writes a recursively smoothed difference product to out[first .. end - 1], then stretches that
// range so its highest value reaches target. In and out must be separate buffers, because out[j]
// is written before in[j] is read.
template <typename In, typename Out>
void SmoothedMobd(const In& in, Out& out, int64_t first, int64_t end, double target)
{
    CMobdStream differences;
    float maximum = NO_MOBD_MAXIMUM;
    for (int64_t j = first; j < end; ++j) {
        // The product is read before sample j is pushed, so out[j] depends only on samples before
        // j.
        const float product = differences.Product();
        float value = product;
        // The feedback tests the absolute index, not the distance from first. A range starting at
        // 3 or later therefore continues from the two values already in out just before it.
        if (j >= 3)
            value = product + (0.25f * out[static_cast<size_t>(j - 2)] + 0.5f * out[static_cast<size_t>(j - 1)]);
        out[static_cast<size_t>(j)] = value;
        maximum = std::max(maximum, value);
        differences.PushDifference(in[static_cast<size_t>(j)]);
    }
    // Only a target above the maximum rescales, so values are raised but never reduced. With
    // target 100 and maximum 40 the factor is 2.5; with maximum 120 the output stays as it is.
    if (!(target > maximum && maximum > 0))
        return;
    const double scale = target / maximum;
    // Scaling needs its own pass: the maximum is known only at the end of the first one, and the
    // feedback there must read unscaled values.
    for (int64_t j = first; j < end; ++j)
        out[static_cast<size_t>(j)] = static_cast<float>(out[static_cast<size_t>(j)] * scale);
}

// Setting n of the ECG settings record; 0 beyond the record.
// A size in samples from a settings value: truncated to an int, never below 0 (NaN gives 0).
int64_t Samples(double value)
{
    return std::max(SaturatingCast<int>(value), 0);
}

// Narrows a 64-bit position to the int parameters of FindECGrIndicesFromMOBD, holding it at the
// int limits instead of letting it wrap.
int ToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The window sizes of one cycle, in samples, from the ECG settings and the sampling rate.
struct CycleWindows
{
    CycleWindows(const std::vector<double>& settings, float rate)
    {
        const double r = rate;
        const double a_exact =
            CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_PRE_P_BASELINE) * r / 1000.0;
        // The comparison is false for NaN as well, so a becomes 0 for a negative or NaN setting.
        a = a_exact > 0 ? a_exact : 0.0;
        // R's index in the window. The fraction of a is kept until the sum is truncated: at 500
        // samples/s, 25 ms gives a = 12.5, and a longest PR of 140 ms adds 70, so pre is 82.
        pre = Samples(CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_MAX_PR) * r / 1000.0 + a);
        post = Samples(CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_CYCLE_DURATION) * r / 1000.0);
        // The window must hold at least the R sample at index pre. This also keeps post at 1 or
        // more, which ClassifyWindow needs.
        if (post <= pre)
            post = pre + 1;
        q = Samples(CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_QRS_WIDTH) * r / 1000.0);
        // Counted from the start of the window, not from R, and not limited to post here;
        // ClassifyWindow does that.
        t_end = SaturatingCast<int64_t>(
            pre + r * CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_MAX_RT) / 1000.0);
        const double max_rate = CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_MAX_RATE);
        // No highest rate (or no rate) finds no cycle, rather than dividing by zero.
        searchable = max_rate > 0 && r > 0;
        // Half the shortest R-R distance. At 1000 samples/s and a highest rate of 200 per minute
        // that distance is 300 samples, so half is 150.
        if (searchable)
            half = SaturatingCast<int>(60.0 * r / max_rate) / 2;
    }
    double a = 0;
    int64_t pre = 0;
    int64_t post = 1;
    int64_t q = 0;
    int64_t t_end = 0;
    int half = 0;
    bool searchable = false;
};

// The R-wave pass's progress: every text in order, repainted at most every 50 ms; some under
// the line shown when the pass began (the block being searched).
class BlockPassProgress
{
public:
    explicit BlockPassProgress(CProgressSink* progress)
        : m_paced(CProgressSink::Or(progress)), m_prefix(m_paced.CurrentMessage())
    {
    }
    void Show(const wxString& text) { m_paced.Message(text); }
    // The prefix was captured once at construction, so successive texts replace one another after
    // it instead of piling up.
    void ShowWithPrefix(const wxString& text) { Show(m_prefix + text); }
    bool Shows() const { return !m_paced.IsSilent(); }

private:
    // Must stay declared before m_prefix: members are initialised in declaration order, and
    // m_prefix is read from this sink.
    CPacedProgressSink m_paced;
    wxString m_prefix;
};

// The seven classifier values of one cycle window, R at index pre.
void ClassifyWindow(const std::deque<float>& w, const CycleWindows& sizes, int isoelectric, float r_sample,
                    CECGClassifierData& record)
{
    const int64_t post = static_cast<int64_t>(w.size());
    double low = w[0];
    double sum = 0;
    double activity = 0;
    for (int64_t i = 0; i < post; ++i) {
        const float v = w[static_cast<size_t>(i)];
        low = std::min(low, static_cast<double>(v));
        sum += v;
        // Sums the absolute steps between neighbours; the last sample has no successor and adds
        // none.
        if (i + 1 < post)
            activity += std::fabs(w[static_cast<size_t>(i + 1)] - v);
    }
    const int64_t a = std::min(SaturatingCast<int64_t>(sizes.a), post);
    double baseline = 0;
    // Mode 0 takes the mean of the whole window, mode 1 the mean of its first a samples. Another
    // mode, or mode 1 with less than one whole pre-P sample, measures from 0.
    if (isoelectric == 0) {
        baseline = sum / static_cast<double>(post);
    } else if (isoelectric == 1 && a > 0) {
        double pre_p = 0;
        for (int64_t i = 0; i < a; ++i)
            pre_p += w[static_cast<size_t>(i)];
        baseline = pre_p / static_cast<double>(a);
    }
    double squares = 0;
    for (float v : w)
        squares += (v - baseline) * (v - baseline);
    // Starts from the window's lowest value, so an empty range yields that value rather than an
    // arbitrary one.
    auto highest = [&w, low, post](int64_t first, int64_t end) {
        double best = low;
        for (int64_t i = std::max<int64_t>(first, 0); i < std::min(end, post); ++i)
            best = std::max(best, static_cast<double>(w[static_cast<size_t>(i)]));
        return best;
    };
    // Half the QRS width is kept clear on each side of R, so the R wave is not taken for P or T.
    // With pre 82 and q 50, P is sought before index 57 and T from 107.
    const int64_t q2 = sizes.q / 2;
    record.m_activity = activity;
    record.m_r_amplitude = r_sample - baseline;
    // The root of the summed squares, not divided by the sample count, so it grows with window
    // length: 100 samples, each 2 from the baseline, give 20.
    record.m_noise = std::sqrt(squares);
    record.m_p_amplitude = highest(a, sizes.pre - q2) - baseline;
    record.m_t_amplitude = highest(sizes.pre + q2, std::min(sizes.t_end, post)) - baseline;
    record.m_minimum = baseline - low;
}

// The summaries the list ends with: those of an earlier call when it left them, so that
// they keep spanning every cycle found since, else fresh ones.
void TakeSummaries(std::vector<CECGClassifierData>& records, CECGClassifierData& minimum, CECGClassifierData& maximum)
{
    if (TakeClassifierSummaries(records, minimum, maximum))
        return;
    minimum = CECGClassifierData();
    maximum = CECGClassifierData();
    // The extremes start the wrong way round so that the first cycle replaces both.
    for (int k = 0; k < CECGClassifierData::NUM_CLASSIFIER_VALUES; ++k) {
        minimum.SetClassifierValue(k, 1e9);
        maximum.SetClassifierValue(k, -1e9);
    }
    maximum.m_rate = 0;
    maximum.m_noise = 0;
}

// Tracks each value separately, so a summary can combine values from different cycles. The two
// tests are independent because the first cycle after a fresh start has to set both the maximum
// and the minimum.
void UpdateSummaries(const CECGClassifierData& record, CECGClassifierData& minimum, CECGClassifierData& maximum)
{
    for (int k = 0; k < CECGClassifierData::NUM_CLASSIFIER_VALUES; ++k) {
        const double v = record.GetClassifierValue(k);
        if (v > maximum.GetClassifierValue(k))
            maximum.SetClassifierValue(k, v);
        if (v < minimum.GetClassifierValue(k))
            minimum.SetClassifierValue(k, v);
    }
}

} // namespace

int CAutoMarkCalculation::CalcMOBD_ECGData(const std::deque<float>& in, std::deque<float>& out, int count,
                                           double target, double /*unused*/, int start)
{
    int64_t first = 0;
    int64_t end = 0;
    if (ClampedRange(in, out, count, start, first, end))
        SmoothedMobd(in, out, first, end, target);
    return 0;
}

// Indices count from the pointers themselves, so both buffers must reach start + count elements;
// no length is available here to clamp against.
int CAutoMarkCalculation::CalcMOBD_ECGData(const float* in, float* out, int count, double target, double /*unused*/,
                                           int start)
{
    if (!in || !out || count <= 0)
        return 0;
    // The sum is formed in 64 bits so that a large start and count cannot overflow an int.
    SmoothedMobd(in, out, start, static_cast<int64_t>(start) + count, target);
    return 0;
}

// Alternates between two states: it consumes samples until the stream's value reaches the upper
// threshold, locates the R peak in the signal around that point, then waits for the value to fall
// below the lower one. Indices in r_indices refer to ecg and strictly increase.
int CAutoMarkCalculation::FindECGrIndicesFromMOBD(const std::deque<float>& ecg, std::vector<int>& r_indices,
                                                  float threshold1, float threshold2, int start, int stop, int spacing,
                                                  CProgressSink* progress, int p_allowance, int qrs_window, float rate)
{
    r_indices.clear();
    const int64_t size = static_cast<int64_t>(ecg.size());
    const int64_t end = (stop < 0 || stop > size) ? size : stop;
    const int64_t first = std::max(start, 0);
    if (end <= first)
        return 0;
    // The thresholds may be passed in either order.
    const double upper = std::max(threshold1, threshold2);
    const double lower = std::min(threshold1, threshold2);
    const int64_t half = spacing / 2;
    CPacedProgressSink found(CProgressSink::Or(progress));
    // The look-back always holds the sample that armed the stream: with none, the peak
    // would be refined from the previous cycle's, far from this R wave.
    const int64_t look_back = std::max(qrs_window, 1);
    auto x = [&ecg](int64_t k) { return static_cast<double>(ecg[static_cast<size_t>(k)]); };
    CMobdStream mobd(rate);
    int64_t j = first;
    int64_t b1 = first;
    int64_t b2 = first;
    int64_t m = first;
    int n = 0;
    while (j < end) {
        double y;
        // Consumes before testing, so on leaving the loop j is one past the sample that armed the
        // stream.
        do
            y = mobd.Consume(ecg[static_cast<size_t>(j++)]);
        while (y < upper && j < end);
        // A rise that gets to the end without arming is no R wave.
        if (!(y >= upper))
            break;

        double peak = -1e9;
        double sum = 0;
        for (int64_t k = std::max<int64_t>(j - look_back, 0); k < j; ++k) {
            const double v = x(k);
            if (v > peak) {
                peak = v;
                m = k;
            }
            sum += v;
        }
        const double level = j > b2 ? sum / static_cast<double>(j - b2) : sum;

        // b1 is the last R plus spacing, so a rise armed too soon adds no wave. With R at 1000 and
        // spacing 301, j must exceed 1301.
        if (j > b1 && m > 0) {
            // The stream can arm on the upstroke, before the summit, so the peak is followed
            // forward. The limit is fixed before m moves, which keeps the search within half of
            // the first estimate.
            const int64_t forward_end = std::min(m + half, end);
            for (int64_t k = m + 1; k < forward_end; ++k) {
                if (x(k) > peak) {
                    peak = x(k);
                    m = k;
                }
            }
            if (p_allowance > 0) {
                // A later wave above a third of this peak's height, within the allowance,
                // is the R wave after a P wave larger than it.
                const int64_t limit = std::min(m + p_allowance, end);
                // Leaves the first wave before looking for a later one, by walking until the
                // signal drops to a quarter of the peak's height above level. With level 0 and
                // peak 0.9 the walk ends at 0.225 or less, and a later sample must then exceed
                // 0.3.
                int64_t k = m + 1;
                while (k < limit && x(k) > level + 0.25 * (peak - level))
                    ++k;
                if (k + 1 < limit) {
                    double higher = level + (peak - level) / 3.0;
                    for (int64_t i = k + 1; i < limit; ++i) {
                        if (x(i) > higher) {
                            higher = x(i);
                            m = i;
                        }
                    }
                }
            }
            // Each R wave once, in increasing order, also when the look-back left the
            // peak of the previous cycle unchanged.
            if (m > first && m < end && (r_indices.empty() || m > r_indices.back())) {
                r_indices.push_back(static_cast<int>(m));
                found.Message(wxString::Format(wxGetTranslation("Found cycle# %d"), ++n));
                b1 = m + spacing;
                b2 = m + half;
            }
        }

        // Consumes the rest of this rise, so that a value wavering around the upper threshold does
        // not arm twice.
        if (y >= lower && j < end) {
            do
                y = mobd.Consume(ecg[static_cast<size_t>(j++)]);
            while (y >= lower && j < end);
        }
    }
    return 0;
}

// Finds the R waves, then turns those with a following R and a complete window into a record and a
// waveform. The records list leaves with the minimum and maximum summaries as its last two
// entries, even when no cycle was found.
int CAutoMarkCalculation::FindECG_R_Location(const std::deque<float>& ecg, std::vector<CECGClassifierData>& records,
                                             std::vector<std::deque<float>>& waveforms, float rate, int64_t start,
                                             int64_t stop, const std::vector<double>& settings,
                                             double block_time_offset, int block_index, CProgressSink* progress,
                                             double block_start_time)
{
    BlockPassProgress shown(progress);
    const int64_t size = static_cast<int64_t>(ecg.size());
    // With both settings above 0 the ignored seconds replace the caller's start: 2 s at 1000
    // samples/s begins at 2000. A result beyond the signal falls back to 0 below.
    if (CAutoMarkCalculation::Setting(settings, ECG_DATA_RANGE) > 0 &&
        CAutoMarkCalculation::Setting(settings, ECG_IGNORE_SECONDS) > 0)
        start = SaturatingCast<int64_t>(CAutoMarkCalculation::Setting(settings, ECG_IGNORE_SECONDS) * rate);
    if (start < 0 || start > size)
        start = 0;
    if (stop < 0 || stop > size)
        stop = size;

    const CycleWindows sizes(settings, rate);
    shown.Show(wxGetTranslation("Calculating Derivative"));
    start = std::max<int64_t>(start, static_cast<int64_t>(sizes.half) + 1);
    shown.Show(wxGetTranslation("Detecting R waves"));
    shown.ShowWithPrefix(wxGetTranslation("  : Finding Cycles"));

    std::vector<int> r;
    if (sizes.searchable) {
        const int p_allowance =
            CAutoMarkCalculation::Setting(settings, ECG_P_LARGER_THAN_R) > 0
                ? SaturatingCast<int>(CAutoMarkCalculation::Setting(settings, ECG_MAX_PR) * rate / 1000.0)
                : 0;
        // The spacing is odd, so halving it in the callee gives sizes.half back. No sink is
        // passed, so the callee's per-cycle texts do not appear during this pass.
        FindECGrIndicesFromMOBD(
            ecg, r, static_cast<float>(CAutoMarkCalculation::Setting(settings, ECG_UPPER_THRESHOLD)),
            static_cast<float>(CAutoMarkCalculation::Setting(settings, ECG_LOWER_THRESHOLD)), ToInt(start), ToInt(stop),
            2 * sizes.half + 1, nullptr, p_allowance, ToInt(sizes.q), rate);
    }
    // The last R wave has no successor to give a rate, so it yields no record: five R waves make
    // four cycles.
    const int intervals = std::max(static_cast<int>(r.size()) - 1, 0);
    shown.ShowWithPrefix(wxString::Format(wxGetTranslation("Detected %d cycles"), intervals));

    CECGClassifierData minimum;
    CECGClassifierData maximum;
    // Has to run before new records are appended, as earlier summaries are looked for at the end
    // of the list.
    TakeSummaries(records, minimum, maximum);
    const int isoelectric = SaturatingCast<int>(CAutoMarkCalculation::Setting(settings, ECG_ISOELECTRIC_LINE));
    int created = 0;
    for (int k = 0; k < intervals; ++k) {
        if (k % 10 == 0 && shown.Shows())
            shown.ShowWithPrefix(wxString::Format(wxGetTranslation("  :Calculating Parameters for cycle# %d"), k));
        const int64_t R = r[static_cast<size_t>(k)];
        // Skips a cycle whose window would not fit in the signal. With pre 82 and post 500, R must
        // be above 82 and have at least 418 samples from R onwards.
        if (R <= sizes.pre || R + (sizes.post - sizes.pre) > size)
            continue;
        CECGClassifierData record;
        record.m_state = 1;
        record.m_r_index = R;
        // The divisor is never 0 because the R indices strictly increase. An 800-sample interval
        // at 1000 samples/s gives 75 per minute.
        record.m_rate = 60.0 * rate / static_cast<double>(r[static_cast<size_t>(k) + 1] - R);
        record.m_block_time_offset = block_time_offset;
        record.m_block_index = block_index;
        record.m_r_time = static_cast<double>(static_cast<float>(R) / rate) + block_start_time;

        const auto from = ecg.begin() + (R - sizes.pre);
        std::deque<float> window(from, from + sizes.post);
        ClassifyWindow(window, sizes, isoelectric, ecg[static_cast<size_t>(R)], record);
        // The window is given away here, so it must be classified first. Waveforms gain one entry
        // per new record, while the summaries have none.
        waveforms.push_back(std::move(window));
        UpdateSummaries(record, minimum, maximum);
        // Numbers the records of this call from 1 without gaps for skipped cycles, so it can
        // differ from k + 1.
        record.m_cycle_number = ++created;
        records.push_back(record);
    }
    // Appended after the cycles, minimum first, so that a later call on the same list can take
    // them off again.
    records.push_back(minimum);
    records.push_back(maximum);
    shown.Show(wxGetTranslation("Done: Detecting R waves"));
    return 0;
}
