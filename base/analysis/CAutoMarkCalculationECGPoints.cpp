// The wave points and parameters of an averaged ECG cycle.
#include "CAutoMarkCalculation.h"

#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

using Row = std::vector<double>;

// The averaged cycle, read at whole-sample positions clamped to it (wave points left over
// in a reused row, or windows longer than the cycle, may lie outside).
class Cycle
{
public:
    explicit Cycle(const std::deque<float>& w) : m_w(w), m_size(static_cast<int64_t>(w.size())) {}
    int64_t Size() const { return m_size; }
    float At(int64_t i) const
    {
        if (m_size == 0)
            return 0.0f;
        return m_w[static_cast<size_t>(std::clamp<int64_t>(i, 0, m_size - 1))];
    }
    // A stored position (a double, possibly a half sample) truncated to a whole sample.
    static int64_t Whole(double position) { return SaturatingCast<int64_t>(position); }
    float AtPosition(double position) const { return At(Whole(position)); }
    // Whether the samples first .. end - 1 hold a position inside the cycle.
    bool Inside(int64_t i) const { return i >= 0 && i < m_size; }

private:
    const std::deque<float>& m_w;
    int64_t m_size;
};

// The sizes of the cycle in samples, from the ECG settings (below 0 counts as 0).
struct PointSizes
{
    PointSizes(const std::vector<double>& settings, double r)
    {
        a = std::max(CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_PRE_P_BASELINE) * r / 1000.0,
                     0.0);
        q = std::max(CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_QRS_WIDTH) * r / 1000.0, 0.0);
        if (std::isnan(a))
            a = 0;
        if (std::isnan(q))
            q = 0;
        pre = std::max(SaturatingCast<int>(
                           a + CAutoMarkCalculation::Setting(settings, CAutoMarkCalculation::ECG_MAX_PR) * r / 1000.0),
                       0);
        q_steps = SaturatingCast<int>(q);
    }
    double a = 0;
    double q = 0;
    int64_t pre = 0;
    int64_t q_steps = 0;
};

double Isoelectric(const Cycle& w, int mode, double a)
{
    if (mode == 0) {
        if (w.Size() == 0)
            return 0;
        double sum = 0;
        for (int64_t i = 0; i < w.Size(); ++i)
            sum += w.At(i);
        return sum / static_cast<double>(w.Size());
    }
    if (mode != 1 || !(a > 0))
        return 0;
    // The mean of the pre-P samples: the sum over the whole samples that cover a, divided by
    // their number.
    const int64_t n = std::min(SaturatingCast<int64_t>(std::ceil(a)), w.Size());
    if (n <= 0)
        return 0;
    double sum = 0;
    for (int64_t i = 0; i < n; ++i)
        sum += w.At(i);
    return sum / static_cast<double>(n);
}

// The first position from `from` stepping by `step` (while `more` holds and inside the
// cycle) whose sample meets `test`; -1 when none does.
template <typename More, typename Test>
int64_t FirstWhere(const Cycle& w, int64_t from, int64_t step, More more, Test test)
{
    for (int64_t i = from; more(i) && w.Inside(i); i += step) {
        if (test(w.At(i)))
            return i;
    }
    return -1;
}

// Wave-point methods of the onset and end searches.
enum
{
    POSITIVE_CROSSING = 0,
    NEGATIVE_CROSSING = 1,
    MINIMUM_VALUE = 2
};

class WavePointSearch
{
public:
    WavePointSearch(const std::deque<float>& cycle, Row& row, double rate, const std::vector<double>& settings)
        : m_w(cycle), m_row(row), m_r(rate), m_settings(settings), m_sizes(settings, rate)
    {
    }

    void Run()
    {
        m_iso = Isoelectric(m_w, SaturatingCast<int>(S(CAutoMarkCalculation::ECG_ISOELECTRIC_LINE)), m_sizes.a);
        m_row[CAutoMarkCalculation::ECG_ROW_ISOELECTRIC] = m_iso;
        m_R = m_sizes.pre;
        m_row[CAutoMarkCalculation::ECG_ROW_R] = static_cast<double>(m_R);
        m_rv = m_w.At(m_R);
        FindQandS();
        FindP();
        FindQBeginAndSEnd();
        FindT();
        KeepInOrder();
    }

private:
    double S(int n) const { return CAutoMarkCalculation::Setting(m_settings, n); }
    void Put(int index, double value) { m_row[static_cast<size_t>(index)] = value; }
    double Get(int index) const { return m_row[static_cast<size_t>(index)]; }
    // A threshold as the samples are compared with it.
    static float Level(double value) { return static_cast<float>(value); }

    // A peak that kept its entry position, moved into the window [first, last] of its search
    // (to last when the window is empty).
    void KeepInside(int index, int64_t first, int64_t last)
    {
        const double position = Get(index);
        const double low = static_cast<double>(std::min(first, last));
        const double high = static_cast<double>(last);
        Put(index, std::isnan(position) ? high : std::clamp(position, low, high));
    }

    // The points in the order of the heart's cycle: P begin <= P peak <= P end <= Q begin < R
    // < S end <= T begin <= T peak <= T end. The searches give that order on any ECG-like
    // cycle; where a fallback would break it (the end of P half-way to a Q wave whose onset
    // lies before it, T begin one past an S end that lies beyond the T peak, the ends of an
    // empty T window), the point takes its neighbour's position, working outwards from R,
    // so that no duration or interval of the row is negative.
    void KeepInOrder()
    {
        using A = CAutoMarkCalculation;
        const double r = Get(A::ECG_ROW_R);
        if (!(Get(A::ECG_ROW_Q_BEGIN) < r))
            Put(A::ECG_ROW_Q_BEGIN, r - 1);
        if (!(Get(A::ECG_ROW_S_END) > r))
            Put(A::ECG_ROW_S_END, r + 1);
        const int before[] = {A::ECG_ROW_Q_BEGIN, A::ECG_ROW_P_END, A::ECG_ROW_P_PEAK, A::ECG_ROW_P_BEGIN};
        for (size_t k = 1; k < std::size(before); ++k)
            Put(before[k], std::min(Get(before[k]), Get(before[k - 1])));
        const int after[] = {A::ECG_ROW_S_END, A::ECG_ROW_T_BEGIN, A::ECG_ROW_T_PEAK, A::ECG_ROW_T_END};
        for (size_t k = 1; k < std::size(after); ++k)
            Put(after[k], std::max(Get(after[k]), Get(after[k - 1])));
    }

    // The lowest points within q - 1 samples on each side of R, the nearest winning ties.
    void FindQandS()
    {
        double q_pos = static_cast<double>(m_R) - m_sizes.q / 2;
        double s_pos = static_cast<double>(m_R) + m_sizes.q / 2;
        float q_value = m_rv;
        float s_value = m_rv;
        for (int64_t step = 1; step < m_sizes.q_steps; ++step) {
            if (m_w.Inside(m_R - step) && m_w.At(m_R - step) < q_value) {
                q_value = m_w.At(m_R - step);
                q_pos = static_cast<double>(m_R - step);
            }
            if (m_w.Inside(m_R + step) && m_w.At(m_R + step) < s_value) {
                s_value = m_w.At(m_R + step);
                s_pos = static_cast<double>(m_R + step);
            }
        }
        Put(CAutoMarkCalculation::ECG_ROW_Q, q_pos);
        Put(CAutoMarkCalculation::ECG_ROW_S, s_pos);
        m_Q = Cycle::Whole(q_pos);
        m_S = Cycle::Whole(s_pos);
        m_qv = m_w.At(m_Q);
        m_sv = m_w.At(m_S);
    }

    void FindP()
    {
        const double r = m_r;
        m_earliest =
            SaturatingCast<int64_t>(static_cast<double>(m_R) - S(CAutoMarkCalculation::ECG_MAX_PR) * r / 1000.0);
        // The P peak: the highest point above Q between Q and the earliest allowed position.
        float highest = m_qv;
        const int64_t low = std::max<int64_t>(m_earliest + 1, 1);
        bool found = false;
        for (int64_t i = std::min(m_Q - 1, m_w.Size() - 1); i >= low; --i) {
            if (m_w.At(i) > highest) {
                highest = m_w.At(i);
                Put(CAutoMarkCalculation::ECG_ROW_P_PEAK, static_cast<double>(i));
                found = true;
            }
        }
        // No sample above Q: the peak stays where it was, but within the P window, so that
        // a fresh row's 0 does not put the P peak before its onset.
        if (!found)
            KeepInside(CAutoMarkCalculation::ECG_ROW_P_PEAK, low, m_Q - 1);
        const int64_t peak = Cycle::Whole(Get(CAutoMarkCalculation::ECG_ROW_P_PEAK));
        const double pv = m_w.At(peak);

        const double end_level = S(CAutoMarkCalculation::ECG_P_END_METHOD) != 0
                                     ? m_iso
                                     : m_iso + (pv - m_iso) * S(CAutoMarkCalculation::ECG_P_END_PERCENT) / 100.0;
        const int64_t q = m_Q;
        int64_t p_end = FirstWhere(
            m_w, std::max<int64_t>(peak + 1, 0), 1, [q](int64_t i) { return i <= q - 1; },
            [l = Level(end_level)](float v) { return v <= l; });
        if (p_end < 0)
            p_end = (peak + m_Q) / 2;
        Put(CAutoMarkCalculation::ECG_ROW_P_END, static_cast<double>(p_end));

        Put(CAutoMarkCalculation::ECG_ROW_P_BEGIN, static_cast<double>(FindPBegin(peak, pv)));
    }

    int64_t FindPBegin(int64_t peak, double pv) const
    {
        const double f = S(CAutoMarkCalculation::ECG_P_BEGIN_PERCENT) / 100.0;
        const double d = (pv - m_iso) * f;
        const int64_t earliest = m_earliest;
        const double a = m_sizes.a;
        auto above_both = [earliest, a](int64_t i) { return i > earliest && static_cast<double>(i) > a; };
        int64_t found = -1;
        const int64_t from = std::min(peak - 1, m_w.Size() - 1);
        if (above_both(peak - 1)) {
            found = FirstWhere(m_w, from, -1, above_both, [l = Level(m_iso + d)](float v) { return v <= l; });
            if (found < 0) {
                double second = m_iso + 0.01 * (m_rv - m_iso);
                if (f > 0)
                    second = m_iso + 2 * d;
                else if (f < 0)
                    second = m_iso;
                found = FirstWhere(m_w, from, -1, above_both, [l = Level(second)](float v) { return v <= l; });
            }
        }
        const int64_t begin = found > 0 ? found : m_earliest;
        return std::max<int64_t>(begin, 1);
    }

    void FindQBeginAndSEnd()
    {
        const double height = m_rv - m_iso;
        const float q_level = Level(m_iso + height * S(CAutoMarkCalculation::ECG_Q_BEGIN_PERCENT) / 100.0);
        const int s_method = SaturatingCast<int>(S(CAutoMarkCalculation::ECG_S_END_METHOD));
        const float s_level =
            Level(s_method == 0 ? m_iso + height * S(CAutoMarkCalculation::ECG_S_END_PERCENT) / 100.0 : m_iso);
        const int q_method = SaturatingCast<int>(S(CAutoMarkCalculation::ECG_Q_BEGIN_METHOD));
        const int64_t n = std::max<int64_t>(m_sizes.q_steps - 1, 0);
        auto at_or_above = [](float level) { return [level](float v) { return v >= level; }; };
        auto at_or_below = [](float level) { return [level](float v) { return v <= level; }; };

        // The searches step away from Q (towards P) and from S (towards T), or down the R
        // wave's slopes, for at most n samples.
        int64_t q_begin = -1;
        const int64_t Q = m_Q;
        const int64_t Sp = m_S;
        const int64_t R = m_R;
        if (q_method == POSITIVE_CROSSING)
            q_begin = FirstWhere(
                m_w, Q - 1, -1, [Q, n](int64_t i) { return Q - 1 - i < n && Q - 1 - i < Q; }, at_or_above(q_level));
        else if (q_method == NEGATIVE_CROSSING)
            q_begin = FirstWhere(
                m_w, R - 1, -1, [R, n](int64_t i) { return R - 1 - i < n && R - 1 - i < R; }, at_or_below(q_level));
        else if (q_method == MINIMUM_VALUE)
            q_begin = m_Q;
        int64_t s_end = -1;
        if (s_method == POSITIVE_CROSSING)
            s_end = FirstWhere(
                m_w, Sp + 1, 1, [Sp, n](int64_t i) { return i - Sp - 1 < n && i - Sp - 1 < Sp; }, at_or_above(s_level));
        else if (s_method == NEGATIVE_CROSSING)
            s_end = FirstWhere(
                m_w, R + 1, 1, [R, n](int64_t i) { return i - R - 1 < n; }, at_or_below(s_level));
        else if (s_method == MINIMUM_VALUE)
            s_end = m_S;
        if (q_begin < 0 && q_method != MINIMUM_VALUE)
            q_begin = m_Q - n;
        if (s_end < 0 && s_method != MINIMUM_VALUE)
            s_end = m_S + n;
        Put(CAutoMarkCalculation::ECG_ROW_Q_BEGIN, static_cast<double>(q_begin));
        Put(CAutoMarkCalculation::ECG_ROW_S_END, static_cast<double>(s_end));
    }

    void FindT()
    {
        const double r = m_r;
        const int64_t t_max = std::min(
            SaturatingCast<int64_t>(static_cast<double>(m_R) + S(CAutoMarkCalculation::ECG_MAX_RT) * r / 1000.0),
            m_w.Size());
        int64_t t_min = std::min(
            SaturatingCast<int64_t>(static_cast<double>(m_R) + S(CAutoMarkCalculation::ECG_MIN_RT) * r / 1000.0),
            t_max);
        t_min = std::max(t_min, m_S);

        Put(CAutoMarkCalculation::ECG_ROW_T_BEGIN, -1);
        Put(CAutoMarkCalculation::ECG_ROW_T_END, -1);
        const bool inverted = S(CAutoMarkCalculation::ECG_INVERTED_T) != 0;
        float tv = inverted ? m_rv : m_sv;
        bool found = false;
        for (int64_t i = std::max<int64_t>(t_min, 0); i < t_max; ++i) {
            const float v = m_w.At(i);
            if (inverted ? v < tv : v > tv) {
                tv = v;
                Put(CAutoMarkCalculation::ECG_ROW_T_PEAK, static_cast<double>(i));
                found = true;
            }
        }
        // No T wave above S: the peak stays where it was, within the T window.
        if (!found)
            KeepInside(CAutoMarkCalculation::ECG_ROW_T_PEAK, std::max<int64_t>(t_min, 0), t_max - 1);
        const int64_t peak = Cycle::Whole(Get(CAutoMarkCalculation::ECG_ROW_T_PEAK));
        const int64_t s_end = Cycle::Whole(Get(CAutoMarkCalculation::ECG_ROW_S_END));
        auto level = [this, tv](int method, int percent) {
            return Level(S(method) != 0 ? m_iso : m_iso + (tv - m_iso) * S(percent) / 100.0);
        };
        auto reached = [inverted](float l) { return [inverted, l](float v) { return inverted ? v >= l : v <= l; }; };

        // An empty T window has no T wave to measure from: its ends are the window's.
        if (t_min >= t_max) {
            Put(CAutoMarkCalculation::ECG_ROW_T_BEGIN, static_cast<double>(s_end + 1));
            Put(CAutoMarkCalculation::ECG_ROW_T_END, static_cast<double>(t_max - 1));
            return;
        }
        int64_t t_begin = -1;
        if (peak > s_end) {
            t_begin = FirstWhere(
                m_w, std::min(peak, m_w.Size() - 1), -1, [s_end](int64_t i) { return i >= s_end + 1; },
                reached(level(CAutoMarkCalculation::ECG_T_BEGIN_METHOD, CAutoMarkCalculation::ECG_T_BEGIN_PERCENT)));
        }
        if (t_begin < 0)
            t_begin = s_end + 1;
        Put(CAutoMarkCalculation::ECG_ROW_T_BEGIN, static_cast<double>(t_begin));

        int64_t t_end = FirstWhere(
            m_w, std::max<int64_t>(peak, 0), 1, [t_max](int64_t i) { return i < t_max; },
            reached(level(CAutoMarkCalculation::ECG_T_END_METHOD, CAutoMarkCalculation::ECG_T_END_PERCENT)));
        if (t_end < 0)
            t_end = t_max - 1;
        Put(CAutoMarkCalculation::ECG_ROW_T_END, static_cast<double>(t_end));
    }

    Cycle m_w;
    Row& m_row;
    double m_r;
    const std::vector<double>& m_settings;
    PointSizes m_sizes;
    double m_iso = 0;
    int64_t m_R = 0;
    float m_rv = 0;
    int64_t m_Q = 0;
    int64_t m_S = 0;
    float m_qv = 0;
    float m_sv = 0;
    int64_t m_earliest = 0;
};

double Qtc(double qt, double rr, double heart_rate, int formula)
{
    if (!(rr > 0))
        return -1;
    const double seconds = rr / 1000.0;
    switch (formula) {
    case 0:
        return qt / std::sqrt(seconds);
    case 1:
        return qt / std::pow(seconds, 0.3333333333333333);
    case 2:
        return qt + 154.0 * (1.0 - seconds);
    case 3:
        return qt + 1.75 * (heart_rate - 60.0);
    default:
        return -1;
    }
}

} // namespace

int CAutoMarkCalculation::DetectECGPointsForSingleCycle(const std::deque<float>& cycle, std::vector<double>& row,
                                                        float rate, const std::vector<double>& settings)
{
    if (row.size() < ECG_ROW_SIZE)
        row.resize(ECG_ROW_SIZE, 0.0);
    WavePointSearch(cycle, row, rate, settings).Run();
    return CalculateECGParametersForSingleCycle(cycle, row, rate, settings);
}

int CAutoMarkCalculation::CalculateECGParametersForSingleCycle(const std::deque<float>& cycle, std::vector<double>& row,
                                                               float rate, const std::vector<double>& settings)
{
    if (row.size() < ECG_ROW_SIZE)
        row.resize(ECG_ROW_SIZE, 0.0);
    const Cycle w(cycle);
    const double r = rate;
    const double iso = row[ECG_ROW_ISOELECTRIC];
    auto p = [&row](int index) { return row[static_cast<size_t>(index)]; };
    auto ms = [r](double samples) { return samples * 1000.0 / r; };
    auto amplitude = [&w, &p, iso](int index) { return static_cast<double>(w.AtPosition(p(index))) - iso; };

    row[5] = ms(p(ECG_ROW_Q_BEGIN) - p(ECG_ROW_P_BEGIN));
    row[6] = ms(p(ECG_ROW_S_END) - p(ECG_ROW_Q));
    row[7] = ms(p(ECG_ROW_T_END) - p(ECG_ROW_Q_BEGIN));
    row[9] = ms(p(ECG_ROW_R) - p(ECG_ROW_Q_BEGIN));
    row[10] = ms(p(ECG_ROW_T_BEGIN) - p(ECG_ROW_S_END));
    row[11] = ms(p(ECG_ROW_T_END) - p(ECG_ROW_T_BEGIN));
    row[12] = ms(p(ECG_ROW_P_END) - p(ECG_ROW_P_BEGIN));
    row[14] = amplitude(ECG_ROW_P_PEAK);
    row[15] = amplitude(ECG_ROW_Q);
    row[16] = amplitude(ECG_ROW_R);
    row[17] = amplitude(ECG_ROW_S);
    row[18] = amplitude(ECG_ROW_T_PEAK);

    // The ST point lies a setting's milliseconds after the S wave's lowest point.
    const int64_t st =
        SaturatingCast<int64_t>(CAutoMarkCalculation::Setting(settings, ECG_ST_POINT) * r / 1000.0 + p(ECG_ROW_S));
    row[19] = w.Inside(st) ? static_cast<double>(w.At(st)) - iso : -1.0;
    row[20] = row[16] - row[15];

    const int64_t t_end = Cycle::Whole(p(ECG_ROW_T_END));
    double area = 0;
    for (int64_t i = std::max<int64_t>(Cycle::Whole(p(ECG_ROW_T_BEGIN) + 1), 1);
         static_cast<double>(i) < p(ECG_ROW_T_END) && i < w.Size(); ++i)
        area += static_cast<double>(w.At(i) + w.At(i - 1)) - 2.0 * iso;
    row[21] = area * 1000.0 / (2.0 * r);
    row[22] = ms(p(ECG_ROW_T_PEAK) - p(ECG_ROW_Q_BEGIN));

    // QATN: from Q to the lowest point between the end of S and the end of T.
    const int64_t from = std::max<int64_t>(Cycle::Whole(p(ECG_ROW_S_END)), 0);
    const int64_t lowest = from < std::min(t_end, w.Size()) ? FindMinIndex(from, t_end, cycle) : from;
    row[23] = ms(static_cast<double>(lowest) - p(ECG_ROW_Q));

    // Max dRdt: the steepest smoothed slope of the R upstroke, from Q to R.
    const int64_t q = Cycle::Whole(p(ECG_ROW_Q));
    const int64_t R = Cycle::Whole(p(ECG_ROW_R));
    double steepest = std::numeric_limits<float>::lowest();
    double x2 = w.At(q);
    double x1 = x2;
    double sums[3] = {3 * x2, 3 * x2, 3 * x2};
    for (int64_t i = q; i < R; ++i) {
        const double x = w.At(i);
        const double s = (x2 + x1) + x;
        steepest = std::max(steepest, (s - sums[2]) * r / 9.0);
        sums[2] = sums[1];
        sums[1] = sums[0];
        sums[0] = s;
        x2 = x1;
        x1 = x;
    }
    row[24] = steepest;

    const int relative[10] = {ECG_ROW_P_BEGIN, ECG_ROW_P_PEAK, ECG_ROW_P_END,   ECG_ROW_Q_BEGIN, ECG_ROW_Q,
                              ECG_ROW_S,       ECG_ROW_S_END,  ECG_ROW_T_BEGIN, ECG_ROW_T_PEAK,  ECG_ROW_T_END};
    for (int k = 0; k < 10; ++k)
        row[static_cast<size_t>(25 + k)] = ms(p(relative[k]) - p(ECG_ROW_R));

    row[8] = Qtc(row[7], row[ECG_ROW_RR_INTERVAL], row[ECG_ROW_HEART_RATE],
                 SaturatingCast<int>(CAutoMarkCalculation::Setting(settings, ECG_QTC_FORMULA)));
    return 0;
}
