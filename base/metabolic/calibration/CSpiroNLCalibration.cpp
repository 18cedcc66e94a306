/*
 * Scales a conductance table so that the largest positive syringe stroke yields the expected
 * volume. Update smooths the signal, takes off the baseline, then sums table-weighted flow steps
 * stroke by stroke, working on copies of the curve state. The state is written only once a stroke
 * has been measured, so a failed run leaves it untouched. Load fills the same state from a curve
 * file, but not its scale, which comes from Update.
 */
#include "CSpiroNLCalibration.h"

#include "CFlowCalFile.h"
#include "CSyringeStroke.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double SYRINGE_SHARE = 0.98;

// Moving mean over 2G + 1 values (G = 6 % of a second); the ends keep their values. A
// running sum, summed afresh every RESUM_INTERVAL positions so that rounding cannot build up.
std::vector<double> Smoothed(const std::vector<double>& values, double rate)
{
    constexpr long RESUM_INTERVAL = 4096;
    const long n = static_cast<long>(values.size());
    // At 100 samples per second g is 6, a window of 13 values; a signal shorter than the window is
    // returned unchanged.
    const long g = static_cast<long>(rate * 6 / 100);
    std::vector<double> smoothed = values;
    double sum = 0;
    for (long j = g; j < n - g; ++j) {
        // True at the first position as well, so the running update never reaches back before
        // index 0.
        if ((j - g) % RESUM_INTERVAL == 0) {
            sum = 0;
            for (long k = j - g; k <= j + g; ++k)
                sum += values[static_cast<size_t>(k)];
        } else {
            sum += values[static_cast<size_t>(j + g)] - values[static_cast<size_t>(j - g - 1)];
        }
        smoothed[static_cast<size_t>(j)] = sum / static_cast<double>(2 * g + 1);
    }
    return smoothed;
}

// The mean of the first seconds (without the first tenth of a second), or 0.
double Baseline(const std::vector<double>& smoothed, const CSpiroNLCalibration::Input& input)
{
    if (!input.baseline_from_start)
        return 0;
    const long n = static_cast<long>(smoothed.size());
    const long g = static_cast<long>(input.sampling_rate * 6 / 100);
    const double seconds = std::isfinite(input.baseline_seconds) ? input.baseline_seconds : 0;
    // Stops before the last g values, which were not smoothed. One second at 100 samples per
    // second averages indices 10 to 99, if the signal is long enough.
    const long last = std::min(static_cast<long>(seconds * input.sampling_rate), n - g);
    const long first = static_cast<long>(input.sampling_rate / 10);
    if (last <= 0 || last - first <= 0)
        return 0;
    double sum = 0;
    for (long k = first; k < last; ++k)
        sum += smoothed[static_cast<size_t>(k)];
    return sum / static_cast<double>(last - first);
}

// The table as long as signals of z steps need it: z + 10 entries, the new ones repeating
// the last; false when that would pass the cap.
bool FitTable(std::vector<double>& table, long z, size_t start_length)
{
    if (z < static_cast<long>(start_length))
        return true;
    const size_t length = static_cast<size_t>(z) + 10;
    if (length > CSpiroNLCalibration::MAX_CURVE_ENTRIES)
        return false;
    // A later, smaller z can shorten the table again, but not below start_length + 10. The entries
    // past the start all repeat one value, so no factor is lost. The table must not be empty.
    table.resize(length, table.back());
    return true;
}

} // namespace

std::vector<double> CSpiroNLCalibration::DefaultCurve()
{
    std::vector<double> curve(DEFAULT_CURVE_ENTRIES);
    for (size_t k = 0; k < curve.size(); ++k) {
        const double j = static_cast<double>(k);
        // A fourth-degree polynomial in the entry number, divided by 1000: entry 0 is 0.0396302465
        // and entry 10 about 0.0396058.
        const double value = ((((0.00000016651 * j) * j) * j) * j) +
                             ((((-0.00002889 * j) * j) * j) + (((0.00097922 * j) * j) + ((-0.00951 * j) + 39.6302465)));
        curve[k] = value / 1e3;
    }
    return curve;
}

CSpiroNLCalibration::Result CSpiroNLCalibration::Update(const std::vector<double>& values, const Input& input,
                                                        CSpiroCurveState& state)
{
    Result result;
    const double rate = input.sampling_rate;
    std::vector<double> s = Smoothed(values, rate);
    const double baseline = Baseline(s, input);
    for (double& y : s)
        y -= baseline;
    double top = 0;
    double bottom = 0;
    CSyringeStroke::Extremes(s, top, bottom);
    std::vector<double> table = state.curve;
    double step = state.step_voltage;
    int64_t version = state.version;
    if (table.empty()) {
        table = DefaultCurve();
        step = DEFAULT_STEP;
        version = 2;
        result.default_loaded = true;
    }
    // The step divides each sample below, so zero, negative and non-finite values end the run
    // first.
    if (!(step > 0) || !std::isfinite(step)) {
        result.status = Status::NO_STEP;
        return result;
    }
    const size_t start_length = table.size();
    const double ratio = CSyringeStroke::Ratio(top, bottom);
    const long half_second = static_cast<long>(rate * 0.5);
    int direction = 0;
    long stroke_end = 0;
    double sum = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        const long j = static_cast<long>(k);
        const double y = s[k];
        if (direction == 0)
            direction = CSyringeStroke::StartDirection(ratio, y, top, bottom);
        const double steps = std::trunc(y / step);
        // Tested before the cast to long, which could not hold a huge quotient; the negated form
        // rejects NaN too.
        if (!(std::fabs(steps) < static_cast<double>(MAX_CURVE_ENTRIES))) {
            result.status = Status::CURVE_TOO_LONG;
            return result;
        }
        const long t = static_cast<long>(steps);
        const long z = std::labs(t);
        if (!FitTable(table, z, start_length)) {
            result.status = Status::CURVE_TOO_LONG;
            return result;
        }
        // Only positive flow adds volume. With a step of 0.005, a sample of 0.0123 is 2 steps and
        // adds 2 x table[2].
        if (t > 0)
            sum += static_cast<double>(z) * table[static_cast<size_t>(z)];
        // A negative stroke is not measured; its end only clears the sum and restarts the length
        // count for the next stroke.
        if (direction == -1 && y >= 0) {
            direction = 0;
            sum = 0;
            stroke_end = j;
        }
        if (direction == 1 && y <= 0) {
            if (j - stroke_end > half_second) {
                ++result.strokes;
                // The largest stroke sets the scale, not the mean, so incomplete strokes do not
                // pull it down.
                if (sum > result.largest_sum)
                    result.largest_sum = static_cast<float>(sum);
            }
            direction = 0;
            sum = 0;
            stroke_end = j;
        }
    }
    // Counted strokes whose samples all stay below one step sum to 0 and would make the scale
    // divide by zero.
    if (result.strokes == 0 || !(result.largest_sum > 0)) {
        result.status = Status::NO_STROKE;
        return result;
    }
    const double volume = (std::isfinite(input.volume) ? input.volume : 1) * SYRINGE_SHARE;
    state.curve = std::move(table);
    state.step_voltage = step;
    state.version = version;
    // The sum is per sample, hence the rate: 3 litres at 100 samples per second with a sum of 300
    // give 2.94 x 100 / 300 = 0.98.
    state.nl_scale = volume * rate / static_cast<double>(result.largest_sum);
    result.status = Status::CALIBRATED;
    return result;
}

CSpiroNLCalibration::LoadStatus CSpiroNLCalibration::Load(const wxString& path, CSpiroCurveState& state)
{
    const wxFileName name(path);
    // The comparison is case-sensitive.
    if (name.GetExt() != CFlowCalFile::EXTENSION)
        return LoadStatus::NOT_A_CURVE_FILE;
    CFlowCalData data;
    if (CFlowCalFile::Read(path, data) != 0)
        return LoadStatus::UNREADABLE;
    if (!(data.step > 0) || !std::isfinite(data.step) || data.conductance.empty())
        return LoadStatus::NO_CURVE;
    // Reached only after all checks, so a refused file leaves the present curve in place.
    state.step_voltage = data.step;
    state.curve = std::move(data.conductance);
    state.version = data.version;
    state.name = name.GetName();
    return LoadStatus::LOADED;
}
