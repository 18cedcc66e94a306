// CBlock: the block's share of a display window, at the display rate, for the charts.
#include "CBlock.h"
#include "ZvoErrorCodes.h"
#include "CDisplayChannel.h"
#include "CSampleIndex.h"

#include <climits>
#include <cmath>
#include <mutex>

namespace {

using Store = std::deque<float>;

void AppendRepeated(CDisplayChannel& channel, float value, int64_t count)
{
    while (count > 0) {
        const int now = count > INT_MAX ? INT_MAX : static_cast<int>(count);
        channel.AddData(value, now);
        count -= now;
    }
}

// Samples a ... a + n - 1 as they are, copied a store segment at a time.
void AppendSamples(CDisplayChannel& channel, const Store& s, int64_t a, int64_t n)
{
    channel.AddData(s, static_cast<size_t>(a), static_cast<size_t>(n));
}

// Five points for every two samples: the ratio 2.5 of two common speeds.
void AppendFiveForTwo(CDisplayChannel& channel, const Store& s, int64_t a, int64_t n2)
{
    Store::const_iterator i = s.begin() + a;
    const float v0 = i[0];
    const float v1 = i[1];
    channel.AddData(v0);
    channel.AddData((3 * v0 + v1) * 0.25f);
    channel.AddData((v0 + v1) * 0.5f);
    channel.AddData((3 * v1 + v0) * 0.25f);
    channel.AddData(v1);
    for (int64_t k = 3; k < n2; k += 2) {
        const double x = i[k - 2];
        const double y = i[k - 1];
        const double z = i[k];
        channel.AddData(static_cast<float>(0.6 * x + 0.4 * y));
        channel.AddData(static_cast<float>(0.2 * x + 0.8 * y));
        channel.AddData(static_cast<float>(0.2 * z + 0.8 * y));
        channel.AddData(static_cast<float>(0.6 * z + 0.4 * y));
        channel.AddData(static_cast<float>(z));
    }
}

// k points per sample on the straight line to the next sample, k the whole numbers below r.
void AppendInterpolated(CDisplayChannel& channel, const Store& s, int64_t a, int64_t n2, float r)
{
    const int64_t k = CSampleIndex::Truncated(std::ceil(static_cast<double>(r)));
    Store::const_iterator i = s.begin() + a;
    AppendRepeated(channel, i[0], k);
    for (int64_t m = 1; m < n2; ++m) {
        const float previous = i[m - 1];
        const float step = i[m] - previous;
        for (int64_t j = 0; j < k; ++j)
            channel.AddData(previous + step * static_cast<float>(j) / r);
    }
}

// A millionth of a sample: far below any start a user sets, far above the rounding of a
// start computed in seconds.
constexpr double SAMPLE_ROUNDING = 1e-6;

int64_t DisplayIndex(int64_t offset, float r, int64_t o)
{
    return CSampleIndex::Truncated(static_cast<float>(offset) * r + static_cast<float>(o));
}

} // namespace

CBlock::DisplayWindow CBlock::WindowToDisplay(double start, double time, float display_rate) const
{
    DisplayWindow w;
    const int64_t N = GetReadablePointCount();
    const double S = m_acq_settings.m_speed;
    const double c = start;
    const double d = time;
    // A start that names a sample, reached by a sum of seconds such as the total recorded
    // time less the display time, can fall a rounding error short of it: it still starts at
    // that sample, so the window and its time axis agree and the last sample stays shown.
    const double first = c * S;
    const double nearest = std::round(first);
    w.a = CSampleIndex::Truncated(std::fabs(first - nearest) < SAMPLE_ROUNDING ? nearest : first);
    w.n =
        d > static_cast<double>(N) / S - c ? N - w.a : CSampleIndex::Truncated((c + d) * S - static_cast<double>(w.a));
    w.r = static_cast<float>(static_cast<double>(display_rate) / S);
    w.n2 = w.n % 2 == 0 ? w.n : w.n - 1;
    w.p = CSampleIndex::Truncated(static_cast<float>(w.n2) * w.r);
    return w;
}

void CBlock::GetDisplayMarks(double start, double time, float display_rate, std::vector<CMark>& marks, int64_t offset)
{
    if (IsBeingRecorded() && !IsPausedForReading())
        return;
    DisplayWindow w = WindowToDisplay(start, time, display_rate);
    if (w.n < 2)
        return;
    if (!(w.r > 1))
        w.n2 = w.n;
    std::lock_guard<std::mutex> lock(m_marks_mutex);
    AppendDisplayMarks(w.a, w.n2, w.r, offset, marks);
}

int CBlock::GetDataToDisplay(double& start, double& time, float display_rate, std::vector<CDisplayChannel>& channels,
                             std::vector<CMark>& marks, int64_t& points)
{
    std::vector<DisplayShare> shares;
    const int result = PlanDataToDisplay(start, time, display_rate, channels, marks, points, shares);
    for (size_t c = 0; c < shares.size(); ++c)
        AppendDisplayShare(shares[c], channels[c]);
    return result;
}

int CBlock::PlanDataToDisplay(double& start, double& time, float display_rate,
                              const std::vector<CDisplayChannel>& channels, std::vector<CMark>& marks, int64_t& points,
                              std::vector<DisplayShare>& shares)
{
    shares.clear();
    if (IsBeingRecorded() && !IsPausedForReading())
        return ERROR_RECORDING_NOT_STOPPED;
    const DisplayWindow w = WindowToDisplay(start, time, display_rate);
    const double S = m_acq_settings.m_speed;
    const int64_t a = w.a;
    const int64_t n = w.n;
    start = 0;
    if (n < 2)
        return 0;
    const float r = w.r;
    int64_t n2 = w.n2;
    int64_t p = w.p;
    const int64_t o = channels.empty() ? 0 : static_cast<int64_t>(channels.front().GetNumPointsInDisplayBuffer());

    shares.resize(channels.size());
    for (size_t c = 0; c < channels.size(); ++c) {
        const int index = channels[c].m_mapped_index;
        const Store* s = index >= 0 && static_cast<size_t>(index) < m_display_data.size()
                             ? m_display_data[static_cast<size_t>(index)]
                             : nullptr;
        DisplayShare& share = shares[c];
        if (!s || s->empty()) {
            share.zeros = p;
            continue;
        }
        // A window before the block's start reads nothing, as a store too short for it.
        const bool held = a >= 0 && static_cast<uint64_t>(a + n) <= s->size();
        if (!(r > 1)) {
            if (held)
                share = DisplayShare{s, 0, a, n, r};
            p = n;
            n2 = n;
        } else if (held) {
            share = DisplayShare{s, 0, a, n2, r};
        }
    }
    points += p;
    {
        std::lock_guard<std::mutex> lock(m_marks_mutex);
        AppendDisplayMarks(a, n2, r, o, marks);
    }
    time -= static_cast<double>(n2) / S;
    return 0;
}

void CBlock::AppendDisplayShare(const DisplayShare& share, CDisplayChannel& channel)
{
    if (!share.store) {
        AppendRepeated(channel, 0, share.zeros);
    } else if (!(share.r > 1)) {
        AppendSamples(channel, *share.store, share.a, share.count);
    } else if (share.r == 2.5f) {
        AppendFiveForTwo(channel, *share.store, share.a, share.count);
    } else {
        AppendInterpolated(channel, *share.store, share.a, share.count, share.r);
    }
}

// The marks of samples a ... a + n2 - 1 at their display indices. An artifact region that
// begins before the window shows its begin at index 0 when nothing has been collected yet,
// and one that ends after it shows its end at the window's end.
void CBlock::AppendDisplayMarks(int64_t a, int64_t n2, float r, int64_t o, std::vector<CMark>& marks) const
{
    const int64_t e = a + n2;
    const int64_t end_index = DisplayIndex(n2, r, o);
    bool open = false;
    bool inside = false;
    CMark pending;
    const auto append = [&marks](const CMark& mark, int64_t display_index) {
        marks.push_back(mark);
        marks.back().SetDisplayIndex(display_index);
    };
    for (const CMark& mark : m_marks) {
        const int64_t u = mark.m_sample_index;
        const int y = mark.m_type;
        if (u <= a && y == MARK_ARTIFACT_BEGIN) {
            pending = mark;
            pending.SetDisplayIndex(0);
            open = true;
        }
        if (u > e && y == MARK_ARTIFACT_END && open) {
            if (marks.empty())
                marks.push_back(pending);
            append(mark, end_index);
            open = false;
        }
        if (u < a || u >= e)
            continue;
        if ((y == MARK_ARTIFACT_END && !open) || (y == MARK_ARTIFACT_BEGIN && inside))
            continue;
        if (open && y == MARK_ARTIFACT_END && marks.empty())
            marks.push_back(pending);
        append(mark, DisplayIndex(u - a, r, o));
        if (y == MARK_ARTIFACT_BEGIN) {
            open = true;
            inside = true;
        } else if (y == MARK_ARTIFACT_END) {
            open = false;
            inside = false;
        }
    }
}
