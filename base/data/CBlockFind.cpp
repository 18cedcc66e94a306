// CBlock: the sample searches of Find and AutoFind on one channel of the block.
#include "CBlock.h"
#include "CSampleIndex.h"

#include <algorithm>
#include <deque>

namespace {

using Store = std::deque<float>;
using Iterator = Store::const_iterator;

enum Kind
{
    NEXT_MAX = 5,
    PREV_MAX = 6,
    NEXT_MIN = 7,
    PREV_MIN = 8,
    NEXT_POSITIVE = 9,
    NEXT_NEGATIVE = 10,
    PREV_POSITIVE = 11,
    PREV_NEGATIVE = 12,
};

// A peak or trough cannot end within this many samples of where it was entered.
constexpr int64_t HYSTERESIS_SAMPLES = 5;

// The comparisons of a maximum search; a minimum search swaps the levels and the order.
// A sample that is not a number is neither beyond a level nor at or short of it: it keeps
// no skip going, ends no peak and is never found as a crossing.
struct Above
{
    static bool Beyond(float v, float level) { return v > level; } // keeps the search going
    static bool AtOrShort(float v, float level) { return v <= level; }
    static bool Better(float v, float best) { return v > best; }
};
struct Below
{
    static bool Beyond(float v, float level) { return v < level; }
    static bool AtOrShort(float v, float level) { return v >= level; }
    static bool Better(float v, float best) { return v < best; }
};

// Forward from n: past the stretch beyond `exit` (i1), past the stretch short of `enter`
// (i2), then the extreme of the stretch that follows until it falls back to `exit` (not
// within the hysteresis after i1). -1 for none. Above: exit = low, enter = high.
template <typename Order> int64_t NextExtreme(const Store& s, int64_t n, int64_t N, float exit, float enter)
{
    if (n < 0 || n >= N)
        return -1;
    Iterator it = s.begin() + n;
    int64_t i = n;
    while (i < N && Order::Beyond(*it, exit)) {
        ++i;
        ++it;
    }
    const int64_t i1 = i;
    while (i < N && Order::Beyond(enter, *it)) {
        ++i;
        ++it;
    }
    if (i >= N)
        return -1;
    int64_t best = -1;
    float running = exit;
    const int64_t guard = i1 + HYSTERESIS_SAMPLES;
    for (; i < N; ++i, ++it) {
        const float v = *it;
        if (i >= guard && Order::AtOrShort(v, exit))
            break;
        if (Order::Better(v, running)) {
            best = i;
            running = v;
        }
    }
    return best;
}

// Backward from n, never reading sample 0: the mirror of NextExtreme; the latest of equal
// extremes wins, being met first.
template <typename Order> int64_t PreviousExtreme(const Store& s, int64_t n, int64_t N, float exit, float enter)
{
    if (n <= 0 || N <= 0)
        return -1;
    int64_t i = std::min(n, N - 1);
    while (i >= 1 && Order::Beyond(s[static_cast<size_t>(i)], exit))
        --i;
    const int64_t i1 = i;
    if (i1 <= 0)
        return -1;
    while (i >= 1 && Order::Beyond(enter, s[static_cast<size_t>(i)]))
        --i;
    if (i <= 0)
        return -1;
    int64_t best = -1;
    float running = exit;
    const int64_t guard = i1 - HYSTERESIS_SAMPLES;
    for (Iterator it = s.begin() + i; i >= 1; --i, --it) {
        const float v = *it;
        if (i <= guard && Order::AtOrShort(v, exit))
            break;
        if (Order::Better(v, running)) {
            best = i;
            running = v;
        }
    }
    return best;
}

// Forward from n: past the stretch beyond `exit`, then the first sample at or past
// `enter`. -1 for none. Above: a positive crossing (exit = low, enter = high).
template <typename Order> int64_t NextCrossing(const Store& s, int64_t n, int64_t N, float exit, float enter)
{
    if (n < 0 || n >= N)
        return -1;
    Iterator it = s.begin() + n;
    int64_t i = n;
    while (i < N && Order::Beyond(*it, exit)) {
        ++i;
        ++it;
    }
    for (; i < N; ++i, ++it) {
        if (Order::AtOrShort(enter, *it))
            return i;
    }
    return -1;
}

// Backward from n down to sample 1; sample 0 when no crossing lies before.
template <typename Order> int64_t PreviousCrossing(const Store& s, int64_t n, int64_t N, float exit, float enter)
{
    if (n < 0)
        return -1;
    if (n == 0 || N <= 0)
        return 0;
    int64_t i = std::min(n, N - 1);
    while (i >= 1 && Order::Beyond(s[static_cast<size_t>(i)], exit))
        --i;
    for (; i >= 1; --i) {
        if (Order::AtOrShort(enter, s[static_cast<size_t>(i)]))
            return i;
    }
    return 0;
}

} // namespace

bool CBlock::FindAndPlaceCursors(double& time, int channel, int kind, float high, float low)
{
    if (kind < NEXT_MAX || kind > PREV_NEGATIVE)
        return false;
    // The stores of a block being recorded grow under the worker unless it holds them.
    if (IsBeingRecorded() && !IsPausedForReading())
        return false;
    if (channel < 0 || static_cast<size_t>(channel) >= m_display_data.size())
        return false;
    const Store* store = m_display_data[static_cast<size_t>(channel)];
    const double rate = m_acq_settings.m_speed;
    if (!store || store->empty() || !(rate > 0))
        return false;
    const int64_t N = std::min<int64_t>(GetReadablePointCount(), static_cast<int64_t>(store->size()));
    const int64_t n = CSampleIndex::Truncated(time * rate);
    const Store& s = *store;
    int64_t found = -1;
    switch (kind) {
    case NEXT_MAX:
        found = NextExtreme<Above>(s, n, N, low, high);
        break;
    case PREV_MAX:
        found = PreviousExtreme<Above>(s, n, N, low, high);
        break;
    case NEXT_MIN:
        found = NextExtreme<Below>(s, n, N, high, low);
        break;
    case PREV_MIN:
        found = PreviousExtreme<Below>(s, n, N, high, low);
        break;
    case NEXT_POSITIVE:
        found = NextCrossing<Above>(s, n, N, low, high);
        break;
    case NEXT_NEGATIVE:
        found = NextCrossing<Below>(s, n, N, high, low);
        break;
    case PREV_POSITIVE:
        found = PreviousCrossing<Above>(s, n, N, low, high);
        break;
    default:
        found = PreviousCrossing<Below>(s, n, N, high, low);
        break;
    }
    if (found < 0)
        return false;
    time = static_cast<double>(found) / rate;
    return true;
}
