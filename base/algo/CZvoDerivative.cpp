#include "CZvoDerivative.h"

#include <algorithm>
#include <limits>

namespace {

// The pass's window in registers: the three latest samples (oldest first) and the four
// latest sums (newest first). The object's arrays share the output's element type, so the
// pass would otherwise store them at every sample.
struct Window
{
    float x[3];
    float s[4];
    // x enters; returns the newest sum minus the one three samples older.
    float Advance(float v)
    {
        x[0] = x[1];
        x[1] = x[2];
        x[2] = v;
        s[3] = s[2];
        s[2] = s[1];
        s[1] = s[0];
        s[0] = (x[0] + x[1]) + x[2];
        return s[0] - s[3];
    }
};

} // namespace

void CZvoDerivative::CalcDerivative(const std::deque<float>& in, std::deque<float>& out, float rate, int64_t edge,
                                    unsigned count, int64_t tail)
{
    const int64_t n = count;
    if (n < 6 || in.size() != count || out.size() != count)
        return;
    const float first = in[0];
    Window w{{first, first, first}, {3.0f * first, 3.0f * first, 3.0f * first, 3.0f * first}};

    // A negative edge or tail would read or write outside the series.
    const int64_t main_first = std::min(std::max<int64_t>(edge, 0) + 2, n);
    const int64_t main_end = std::min(n - std::max<int64_t>(tail, 0), n);
    auto x = in.begin();
    for (int64_t i = 0; i < main_first; ++i)
        w.Advance(*x++);
    // The pass's extremes in single precision, which holds every derivative exactly; they
    // join the object's afterwards. Comparisons keep them when d is not a number.
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    float last = 0;
    int64_t i = main_first;
    auto take = [&top, &bottom, &last](float d) {
        last = d;
        top = top < d ? d : top;
        bottom = d < bottom ? d : bottom;
    };
    // Output i - 3 exists from input 3 on.
    for (; i < std::min<int64_t>(main_end, 3); ++i)
        take((w.Advance(*x++) * rate) / 9.0f);
    auto y = out.begin() + std::max<int64_t>(i - 3, 0);
    for (; i < main_end; ++i) {
        const float d = (w.Advance(*x++) * rate) / 9.0f;
        *y++ = d;
        take(d);
    }
    if (main_end > main_first) {
        m_last_derivative = last;
        m_max_derivative = std::max(m_max_derivative, static_cast<double>(top));
        m_min_derivative = std::min(m_min_derivative, static_cast<double>(bottom));
    }
    std::copy(std::begin(w.x), std::end(w.x), m_samples);
    std::copy(std::begin(w.s), std::end(w.s), m_sums);
    if (edge <= 0 || edge >= n)
        return;
    std::fill(out.begin(), out.begin() + edge, out[static_cast<size_t>(edge)]);
    const float fill = out[static_cast<size_t>(n - edge - 1)];
    std::fill(out.end() - edge, out.end(), fill);
}
