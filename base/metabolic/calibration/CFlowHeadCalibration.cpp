#include "CFlowHeadCalibration.h"

#include "CCurveFit.h"
#include "CDeviceFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr size_t BINS = static_cast<size_t>(CFlowHeadCalibration::BINS);

int Trunc(double x)
{
    return static_cast<int>(x);
}

double Single(double x)
{
    return static_cast<double>(static_cast<float>(x));
}

struct Span
{
    long lo = 0;
    long n = 0;
};

Span SpanOf(const CFlowHeadCalInput& input)
{
    const long a = Trunc(input.cursor1);
    const long b = Trunc(input.cursor2);
    Span span;
    span.lo = std::min(a, b);
    span.n = std::max(a, b) - span.lo;
    return span;
}

// The mean flow over the first baseline seconds of the span; the first ten displayed points
// never take part (the display's start may still hold the previous scroll).
double Baseline(const CFlowHeadCalInput& input, long lo)
{
    const long nB = Trunc(Single(input.baseline_time) * input.sampling_speed);
    if (nB <= 0)
        return 0;
    const long first = std::max(lo, 10L);
    const long end = std::min(lo + nB, static_cast<long>(input.num_points));
    if (end <= first)
        return 0;
    double sum = 0;
    for (long i = first; i < end; ++i)
        sum += input.value(i);
    return sum / static_cast<double>(end - first);
}

enum class Phase
{
    IDLE,
    RISING,
    FALLING,
};

// The stroke detector both passes share: a rising stroke starts above a tenth of the
// positive peak and ends at the first sample of no positive flow step.
struct StrokeDetector
{
    double w = 1;
    double pt = 0;
    double qt = 0;
    double rho = 0;
    Phase phase = Phase::IDLE;

    Phase Candidate(double s) const
    {
        if (phase == Phase::IDLE && !(rho < 0.25) && s > pt)
            return Phase::RISING;
        if (phase == Phase::IDLE && !(rho > 4) && s < qt)
            return Phase::FALLING;
        return phase;
    }
};

struct Strokes
{
    std::vector<double> s;
    StrokeDetector detector;
    double volume_term = 0;
    long min_spacing = 0;
};

double FirstFactor(const Strokes& strokes)
{
    StrokeDetector detector = strokes.detector;
    double total = 0;
    double sum = 0;
    int counted = 0;
    long previous_end = 0;
    for (size_t j = 0; j < strokes.s.size(); ++j) {
        const int f = Trunc(strokes.s[j] / detector.w);
        total += std::abs(f);
        const Phase candidate = detector.Candidate(strokes.s[j]);
        if (f <= 0 && candidate == Phase::RISING) {
            if (static_cast<long>(j) - previous_end > strokes.min_spacing && total > 0) {
                ++counted;
                sum += strokes.volume_term / total;
            }
            total = 0;
            detector.phase = Phase::IDLE;
            previous_end = static_cast<long>(j);
        } else if (f <= 0) {
            total = 0;
            detector.phase = Phase::IDLE;
        } else {
            detector.phase = candidate;
        }
    }
    return counted > 0 ? sum / counted : 0;
}

// The samples of one stroke per bin; only the bins it touched are cleared.
class StrokeHistogram
{
public:
    StrokeHistogram() : m_count(BINS, 0.0) {}
    void Add(int k)
    {
        if (m_count[static_cast<size_t>(k)] == 0)
            m_touched.push_back(k);
        m_count[static_cast<size_t>(k)] += 1;
    }
    void Clear()
    {
        for (int k : m_touched)
            m_count[static_cast<size_t>(k)] = 0;
        m_touched.clear();
    }
    void AddTo(std::vector<double>& counts, std::vector<double>& weighted, double r) const
    {
        for (int k : m_touched) {
            const double h = m_count[static_cast<size_t>(k)];
            counts[static_cast<size_t>(k)] += h;
            weighted[static_cast<size_t>(k)] += h * r;
        }
    }

private:
    std::vector<double> m_count;
    std::vector<int> m_touched;
};

// The second pass: the ratio of the syringe volume to each stroke's volume under the starting
// table, weighted per bin by the stroke's samples there. Returns the accepted strokes.
int BinRatios(const Strokes& strokes, const std::vector<double>& factors, std::vector<double>& counts,
              std::vector<double>& weighted)
{
    StrokeDetector detector = strokes.detector;
    StrokeHistogram histogram;
    double sum = 0;
    long previous_end = 0;
    int accepted = 0;
    for (size_t j = 0; j < strokes.s.size(); ++j) {
        const int f = Trunc(strokes.s[j] / detector.w);
        const int k = std::abs(f);
        histogram.Add(k);
        sum += k * factors[static_cast<size_t>(k)];
        const Phase candidate = detector.Candidate(strokes.s[j]);
        if (f <= 0 && candidate == Phase::RISING) {
            if (static_cast<long>(j) - previous_end > strokes.min_spacing) {
                const double r = strokes.volume_term / sum;
                if (r > 0.5 && r < 1.5) {
                    histogram.AddTo(counts, weighted, r);
                    ++accepted;
                }
            }
            histogram.Clear();
            sum = 0;
            detector.phase = Phase::IDLE;
            previous_end = static_cast<long>(j);
        } else {
            detector.phase = candidate;
        }
        if (f < 0) {
            histogram.Clear();
            sum = 0;
            detector.phase = Phase::IDLE;
        }
    }
    return accepted;
}

std::vector<double> StartingTable(double f0, double w, int model)
{
    std::vector<double> table(BINS, f0);
    if (!CFlowHeadCalibration::HasBuiltInCharacteristic(model))
        return table;
    for (size_t k = 0; k < BINS; ++k) {
        const double x = static_cast<double>(k) * w;
        table[k] = f0 * (0.0386 + 0.0037 * x - 0.0024 * x * x) / 0.0386;
    }
    return table;
}

// Each filled bin weighs in the fit by its sample count, thinned so that a long recording
// gives the fit no more than about twenty thousand points: point k stands for weight[k] equal
// points.
struct FitPoints
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> weight;
    int64_t total = 0; // the points the weights stand for
};

FitPoints ThinnedPoints(const std::vector<double>& factors, const std::vector<double>& counts, double w)
{
    double total = 0;
    for (size_t k = 1; k < BINS; ++k)
        total += counts[k];
    const int64_t q = std::max<int64_t>(1, static_cast<int64_t>(total) / 10000);
    FitPoints points;
    for (size_t k = 1; k < BINS; ++k) {
        if (!(counts[k] > 0))
            continue;
        const int reps = std::max(1, Trunc(counts[k] / static_cast<double>(q)));
        points.x.push_back(static_cast<double>(k) * w);
        points.y.push_back(factors[k]);
        points.weight.push_back(reps);
        points.total += reps;
    }
    return points;
}

// The polynomial of degree 4 (fewer below six points) with the least absolute deviation from
// the thinned points counted by their weights. With more bins than coefficients it is solved
// on one row per bin, which gives the optimum of the repeated points at a fraction of the
// work; otherwise on the repeated points themselves. No coefficients with fewer than two
// points.
int FitPolynomial(const FitPoints& points, std::vector<double>& coefficients)
{
    coefficients.clear();
    const int degree = static_cast<int>(std::min<int64_t>(4, points.total - 2));
    if (degree < 0)
        return CCurveFit::FIT_TOO_FEW_PAIRS;
    const int m = static_cast<int>(points.x.size());
    CCurveFit fit;
    if (m < degree + 2) {
        std::vector<double> x;
        std::vector<double> y;
        for (int i = 0; i < m; ++i) {
            x.insert(x.end(), static_cast<size_t>(points.weight[i]), points.x[i]);
            y.insert(y.end(), static_cast<size_t>(points.weight[i]), points.y[i]);
        }
        double r = 0;
        double sse = 0;
        return fit.FitData(CCurveFit::MODEL_POLYNOMIAL_L1, x, y, r, sse, coefficients, 4);
    }
    std::vector<double> c(static_cast<size_t>(degree + 1), 0.0);
    double deviation = 0;
    const int code =
        fit.WeightedPolyL1(degree, m, c.data(), points.x.data(), points.y.data(), points.weight.data(), &deviation);
    coefficients = c;
    return code;
}

std::vector<double> Polynomial(const std::vector<double>& coefficients, double w)
{
    std::vector<double> table(BINS, 0.0);
    for (size_t k = 0; k < BINS; ++k) {
        const double x = static_cast<double>(k) * w;
        double power = 1;
        double sum = 0;
        for (double c : coefficients) {
            sum += c * power;
            power *= x;
        }
        table[k] = sum;
    }
    return table;
}

} // namespace

bool CFlowHeadCalibration::IsFineStepModel(int model)
{
    return model == CDeviceFactory::MODEL_472;
}

bool CFlowHeadCalibration::HasBuiltInCharacteristic(int model)
{
    return model == CDeviceFactory::MODEL_640 || model == CDeviceFactory::MODEL_GQ560 ||
           model == CDeviceFactory::MODEL_GQ570;
}

double CFlowHeadCalibration::StepFor(double peak, double slope, int model)
{
    if (peak < 0.5)
        return IsFineStepModel(model) ? 0.001 : 0.005;
    if (peak < 5)
        return 0.005;
    const float e = static_cast<float>(slope * 5);
    const float top = peak > e ? static_cast<float>(peak + 1) : e;
    return static_cast<double>(top / 1000.0F);
}

std::vector<double> CFlowHeadCalibration::Smoothed(const std::vector<double>& u, double sampling_speed)
{
    const long n = static_cast<long>(u.size());
    const long m = std::max(0, Trunc(sampling_speed * 6 / 100));
    std::vector<double> s(u);
    for (long i = m; i + m <= n - 1; ++i) {
        double sum = u[static_cast<size_t>(i)];
        for (long k = 1; k <= m; ++k)
            sum += u[static_cast<size_t>(i - k)] + u[static_cast<size_t>(i + k)];
        s[static_cast<size_t>(i)] = sum / static_cast<double>(2 * m + 1);
    }
    return s;
}

CFlowHeadCalibration::Status CFlowHeadCalibration::Run(const CFlowHeadCalInput& input, CFlowHeadCalResult& result)
{
    const Span span = SpanOf(input);
    const double b = Baseline(input, span.lo);
    std::vector<double> u(static_cast<size_t>(span.n));
    for (long i = 0; i < span.n; ++i)
        u[static_cast<size_t>(i)] = input.value(span.lo + i) - b;

    Strokes strokes;
    strokes.s = Smoothed(u, input.sampling_speed);
    double p = 0;
    double q = 0;
    for (double v : strokes.s) {
        p = std::max(p, v);
        q = std::min(q, v);
    }
    const double peak = std::max(p, std::abs(q));
    const double w = StepFor(peak, input.slope, input.model);
    strokes.detector.w = w;
    strokes.detector.rho = q != 0 ? std::abs(p / q) : (p != 0 ? std::numeric_limits<double>::infinity() : NAN);
    strokes.detector.pt = p / 10;
    strokes.detector.qt = q / 10;
    strokes.volume_term = input.sampling_speed * Single(input.syringe_volume);
    strokes.min_spacing = Trunc(0.25 * input.sampling_speed);

    result.step = w;
    result.first_factor = FirstFactor(strokes);
    result.fit_code = 0;
    result.measured = StartingTable(result.first_factor, w, input.model);
    result.fitted = result.measured;
    result.counts.assign(BINS, 0.0);
    std::vector<double> weighted(BINS, 0.0);
    result.accepted_strokes = BinRatios(strokes, result.measured, result.counts, weighted);
    if (result.accepted_strokes == 0)
        return result.first_factor == 0 ? Status::NO_STROKE : Status::NO_ACCEPTED;

    for (size_t k = 1; k < BINS; ++k) {
        if (result.counts[k] > 0)
            result.measured[k] = result.measured[k] * weighted[k] / result.counts[k];
    }
    std::vector<double> coefficients;
    // A fit that ends without its optimum (the simplex can lose its pivots on many equal
    // points) still hands back usable coefficients; only too few points leave none.
    result.fit_code = FitPolynomial(ThinnedPoints(result.measured, result.counts, w), coefficients);
    if (coefficients.empty())
        return Status::NO_FIT;
    result.coefficients = coefficients;
    result.fitted = Polynomial(coefficients, w);
    return Status::CALIBRATED;
}
