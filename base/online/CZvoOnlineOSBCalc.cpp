/*
 * Turns three sampled signals into one row of means and band powers per window of frames. Eval
 * takes each frame through two threshold trackers, one for breaths and one for beats, which add
 * finished cycles to the window's sums, and stores one windowed sample of the beat-interval
 * difference. When the window is full, EndWindow transforms that series in place, merges the new
 * results into the values kept in the record, publishes the row and clears the sums. The trackers'
 * own state is not cleared there, so a cycle may run across the boundary.
 */
#include "CZvoOnlineOSBCalc.h"

#include "CZvoFFT.h"
#include "CZvoOnlineCalcData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Positions in the record's parameter list. The two are combined into an upper and a lower
// percentage once, in the constructor.
enum VitalSignsParameter
{
    THRESHOLD_CENTRE = 1,
    THRESHOLD_HALF_WIDTH = 2,
};

// Room after the window's frames in the transform's arrays.
constexpr int32_t WINDOW_SLACK = 10;
constexpr double TWO_PI = 6.283185307179586;

// Frames per window: the minutes (below 1 counting as 1) times 60 times fs, truncated; 0
// when that is not a number or beyond the 32-bit range.
int32_t VitalSignsWindowFrames(int32_t average, double rate)
{
    // Widened before multiplying, so a huge minute setting cannot overflow 32 bits. For example, 3
    // minutes at 100 Hz give 180 seconds and 18000 frames.
    const int64_t seconds = static_cast<int64_t>(std::max(average, 1)) * 60;
    const double frames = std::trunc(static_cast<double>(seconds) * rate);
    // The negated comparison also catches a NaN, which fails every ordered comparison. Subtracting
    // the slack keeps the later array size within the 32-bit range too.
    if (!(frames >= 0) || frames > std::numeric_limits<int32_t>::max() - WINDOW_SLACK)
        return 0;
    return static_cast<int32_t>(frames);
}

} // namespace

CZvoOnlineOSBCalc::CZvoOnlineOSBCalc(CZvoOnlineCalcData* record)
    : CZvoOnlineGenericCalcFn(record), m_pulse_units(record ? record->m_units1 : nullptr),
      m_co2_units(record ? record->m_units2 : nullptr)
{
    m_pulse_channel = InputChannel(0, 3);
    m_co2_channel = InputChannel(1, 3);
    m_spo2_channel = InputChannel(2, 3);
    // A centre of 60 and a half width of 10 give 70 and 50 percent.
    m_upper_percent = ParameterOrZero(THRESHOLD_CENTRE) + ParameterOrZero(THRESHOLD_HALF_WIDTH);
    m_lower_percent = ParameterOrZero(THRESHOLD_CENTRE) - ParameterOrZero(THRESHOLD_HALF_WIDTH);
    // Needs m_pulse_units, which the initializer list has already set.
    ResetPulseExtremes();
    PrepareOutputs(NUM_OUTPUTS);
    if (record)
        m_window_frames = VitalSignsWindowFrames(record->m_average, m_rate);
    // Also covers a null record, for which the frame count stays at its initial 0.
    if (m_window_frames < 1) {
        m_inert = true;
        return;
    }
    const size_t size = static_cast<size_t>(m_window_frames) + WINDOW_SLACK;
    // Running out of memory leaves an inert calculator instead of an exception leaving the
    // constructor.
    try {
        m_real.assign(size, 0.0);
        m_imaginary.assign(size, 0.0);
        m_window.assign(size, 0.0);
    } catch (const std::bad_alloc&) {
        m_real = m_imaginary = m_window = std::vector<double>();
        m_inert = true;
        return;
    }
    // The periodic Blackman window: divided by N, not N - 1.
    const double n = m_window_frames;
    // The weight is 0.42 - 0.5 + 0.08 = 0 at the first frame and 0.42 + 0.5 + 0.08 = 1 at the
    // middle one, so the series fades in and out at the window's ends.
    for (int32_t i = 0; i < m_window_frames; ++i)
        m_window[static_cast<size_t>(i)] = 0.42 - 0.5 * std::cos(TWO_PI * i / n) + 0.08 * std::cos(2 * TWO_PI * i / n);
}

CZvoOnlineOSBCalc::~CZvoOnlineOSBCalc() = default;

void CZvoOnlineOSBCalc::ResetPulseExtremes()
{
    // The extremes start crossed over, maximum at the bottom of the display range and minimum at
    // the top, so that the first sample inside the range replaces both.
    m_pulse_max = m_pulse_units ? static_cast<double>(m_pulse_units->m_display_min) : 0.0;
    m_pulse_min = m_pulse_units ? static_cast<double>(m_pulse_units->m_display_max) : 0.0;
}

void CZvoOnlineOSBCalc::Thresholds(const CChannelUnitsSettings* units, double upper_percent, double lower_percent,
                                   double& upper, double& lower)
{
    // The outputs stay untouched, so thresholds that were never computed keep their initial 0.
    if (!units)
        return;
    const double top = units->m_display_max;
    const double bottom = units->m_display_min;
    // A display range of -50 to 150 and 70 percent give -50 + 200 * 0.7 = 90.
    upper = bottom + (top - bottom) * upper_percent / 100;
    lower = bottom + (top - bottom) * lower_percent / 100;
}

bool CZvoOnlineOSBCalc::Eval(const float* frame)
{
    if (m_inert)
        return false;
    // Counted before the trackers run: they store this number at a crossing and divide by the
    // distance to the previous one, which is therefore at least 1.
    ++m_total_frames;
    const int64_t k = m_frames_in_window++;
    m_sum_spo2 += static_cast<double>(frame[m_spo2_channel]);
    Thresholds(m_pulse_units, m_upper_percent, m_lower_percent, m_pulse_upper, m_pulse_lower);
    Thresholds(m_co2_units, m_upper_percent, m_lower_percent, m_co2_upper, m_co2_lower);
    FollowBreaths(static_cast<double>(frame[m_co2_channel]));
    // Must come before the series sample is stored, so that a crossing at this frame already
    // contributes its new interval.
    FollowBeats(static_cast<double>(frame[m_pulse_channel]));
    // The series holds the latest difference between beat intervals.
    m_real[static_cast<size_t>(k)] =
        (m_latest_beat_interval - m_previous_beat_interval) * m_window[static_cast<size_t>(k)];
    // Zeroed anew for each frame, because the transform of the previous window left its output in
    // this array.
    m_imaginary[static_cast<size_t>(k)] = 0;
    if (m_frames_in_window < m_window_frames)
        return false;
    EndWindow();
    return true;
}

// A breath runs from one upward crossing of the CO2 signal to the next; its end-tidal CO2
// is its largest value.
void CZvoOnlineOSBCalc::FollowBreaths(double x)
{
    // State 1 means the signal was last below the lower threshold, 2 above the upper one, 0
    // neither yet. The counter is -1 before the first crossing, 0 inside a breath and 1 for the
    // moment a crossing ends one.
    if (m_co2_state == 1 && x > m_co2_upper) {
        m_co2_state = 2;
        if (m_breath_counter < 0)
            m_co2_max = x;
        ++m_breath_counter;
        // At 100 Hz, 400 frames between crossings give 15 breaths per minute. The first crossing
        // measures from the start of the run, but that rate is overwritten by the next crossing
        // before it can reach the sum.
        m_breath_rate = m_rate * 60 / static_cast<double>(m_total_frames - m_latest_breath_start);
        m_latest_breath_start = m_total_frames;
    }
    // A value between the thresholds leaves the state alone. With 70 and 50, the sequence 72, 65,
    // 72 is one crossing, while 72, 49, 72 makes a second.
    if (x < m_co2_lower || x > m_co2_upper)
        m_co2_state = x > m_co2_upper ? 2 : 1;
    if (m_breath_counter == 0) {
        if (x > m_co2_max)
            m_co2_max = x;
    } else if (m_breath_counter > 0) {
        // The ending crossing books the finished breath and starts the next at once by returning
        // the counter to 0. The crossing sample itself enters neither maximum.
        ++m_breaths_in_window;
        m_sum_co2_max += m_co2_max;
        m_sum_breath_rate += m_breath_rate;
        m_breath_counter = 0;
        m_breath_rate = 0;
        m_co2_max = 0;
    }
}

// A beat runs from one upward crossing of the pulse signal to the next; its amplitude is
// the range of the pulse within it.
void CZvoOnlineOSBCalc::FollowBeats(double y)
{
    // Same states and counter as in FollowBreaths.
    if (m_pulse_state == 1 && y > m_pulse_upper) {
        m_pulse_state = 2;
        if (m_beat_counter < 0)
            m_pulse_max = m_pulse_min = y;
        ++m_beat_counter;
        // The old interval has to be moved before the new one is stored; Eval uses their
        // difference. Intervals of 0.80 and then 0.85 seconds give 0.05.
        m_previous_beat_interval = m_latest_beat_interval;
        const double frames = static_cast<double>(m_total_frames - m_latest_beat);
        m_heart_rate = m_rate * 60 / frames;
        m_latest_beat_interval = frames / m_rate;
        m_latest_beat = m_total_frames;
    }
    if (y < m_pulse_lower || y > m_pulse_upper)
        m_pulse_state = y > m_pulse_upper ? 2 : 1;
    if (m_beat_counter == 0) {
        if (y > m_pulse_max)
            m_pulse_max = y;
        if (y < m_pulse_min)
            m_pulse_min = y;
    } else if (m_beat_counter > 0) {
        ++m_beats_in_window;
        m_sum_heart_rate += m_heart_rate;
        m_sum_amplitude += m_pulse_max - m_pulse_min;
        m_beat_counter = 0;
        // Done after the amplitude is added, since it overwrites both extremes.
        ResetPulseExtremes();
    }
}

// 1000 times the power of bins first to end - 1 (at most the window's bins), 0 when the
// band holds none.
double CZvoOnlineOSBCalc::BandPower(int first, int end) const
{
    // The end is exclusive, and limiting both ends keeps the loop inside the filled part of the
    // arrays.
    end = std::min(end, m_window_frames);
    double power = 0;
    for (int i = std::max(first, 0); i < end; ++i) {
        const size_t j = static_cast<size_t>(i);
        power += 0.5 * (m_real[j] * m_real[j] + m_imaginary[j] * m_imaginary[j]);
    }
    return 1000 * power;
}

void CZvoOnlineOSBCalc::EndWindow()
{
    ++m_cycles_in_sum;
    const float n = static_cast<float>(m_window_frames);
    CZvoFFT transform;
    // The transform overwrites its input. A result other than 0 means there is no spectrum, and
    // the band powers are then left out of the update.
    const bool transformed = transform.fft(m_real.data(), m_imaginary.data(), m_window_frames) == 0;
    if (transformed) {
        const double frames = m_window_frames;
        // Bin i lies at i * rate / N hertz, so a frequency f falls in bin f * N / rate, truncated.
        // With 6000 frames at 100 Hz the low band is bins 2 to 8 and the high band bins 10 to 23.
        m_low_power = BandPower(static_cast<int>(static_cast<double>(0.04f * n) / m_rate),
                                static_cast<int>(0.16 * frames / m_rate));
        m_high_power = BandPower(static_cast<int>(static_cast<double>(0.18f * n) / m_rate),
                                 static_cast<int>(0.4 * frames / m_rate));
    }
    std::vector<double>& results = m_data->m_values;
    double r[NUM_OUTPUTS] = {};
    const size_t stored = std::min(results.size(), static_cast<size_t>(NUM_OUTPUTS));
    // Starting from the kept values lets a window without a finished beat or breath repeat the
    // earlier means. Entries the record has no room for start at 0.
    std::copy(results.begin(), results.begin() + static_cast<long>(stored), r);
    r[WINDOWS] = m_cycles_in_sum;
    r[MINUTES] = static_cast<double>(m_total_frames) / (m_rate * 60);
    if (m_breaths_in_window > 0) {
        r[END_TIDAL_CO2] = m_sum_co2_max / m_breaths_in_window;
        r[RESPIRATION_RATE] = m_sum_breath_rate / m_breaths_in_window;
    }
    r[SPO2] = m_sum_spo2 / static_cast<double>(m_frames_in_window);
    if (m_beats_in_window > 0) {
        r[HEART_RATE] = m_sum_heart_rate / m_beats_in_window;
        // Derived from the mean rate, not averaged from the intervals: 75 beats per minute give
        // 800 milliseconds.
        r[BEAT_INTERVAL] = 60000 / r[HEART_RATE];
        r[PULSE_AMPLITUDE] = m_sum_amplitude / m_beats_in_window;
    }
    if (transformed) {
        r[LOW_BAND_POWER] = m_low_power;
        r[HIGH_BAND_POWER] = m_high_power;
    }
    // Only the window's sums and counts restart. The crossing positions, intervals and states
    // carry on, so a beat cut by the boundary is still measured whole.
    m_sum_heart_rate = m_sum_co2_max = m_sum_spo2 = m_sum_amplitude = m_sum_breath_rate = 0;
    m_frames_in_window = 0;
    m_breaths_in_window = m_beats_in_window = 0;
    // These stored values are the fallback for the next window.
    std::copy(r, r + stored, results.begin());
    m_data->PublishRow(r, NUM_OUTPUTS);
}
