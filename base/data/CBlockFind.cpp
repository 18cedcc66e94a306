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

// A walk over the readable samples, one way: forward it ends at N, backward it ends before
// sample 0, which a backward search never reads. The walk keeps its index and iterator in
// the caller's locals, which keeps the loops over long recordings tight.
template <bool FORWARD> bool Within(int64_t i, int64_t N)
{
    if constexpr (FORWARD)
        return i < N;
    else
        return i >= 1;
}

template <bool FORWARD> void Step(int64_t& i, Iterator& it)
{
    if constexpr (FORWARD) {
        ++i;
        ++it;
    } else {
        --i;
        --it;
    }
}

// Whether the walk at i has come as far as `mark` in its own direction.
template <bool FORWARD> bool Reached(int64_t i, int64_t mark)
{
    if constexpr (FORWARD)
        return i >= mark;
    else
        return i <= mark;
}

// Where a search from n starts: forward at n itself; backward at n or the last readable
// sample, never at sample 0. -1 when there is nothing to search.
template <bool FORWARD> int64_t StartOf(int64_t n, int64_t N)
{
    if constexpr (FORWARD)
        return n < 0 || n >= N ? -1 : n;
    else
        return n <= 0 || N <= 0 ? -1 : std::min(n, N - 1);
}

// From n: past the stretch beyond `exit` (i1), past the stretch short of `enter` (i2),
// then the extreme of the stretch that follows until it falls back to `exit` (not within
// the hysteresis after i1). -1 for none. Above: exit = low, enter = high. Backward, the
// latest of equal extremes wins, being met first.
template <bool FORWARD, typename Order> int64_t Extreme(const Store& s, int64_t n, int64_t N, float exit, float enter)
{
    int64_t i = StartOf<FORWARD>(n, N);
    if (i < 0)
        return -1;
    Iterator it = s.begin() + i;
    while (Within<FORWARD>(i, N) && Order::Beyond(*it, exit))
        Step<FORWARD>(i, it);
    const int64_t guard = FORWARD ? i + HYSTERESIS_SAMPLES : i - HYSTERESIS_SAMPLES;
    while (Within<FORWARD>(i, N) && Order::Beyond(enter, *it))
        Step<FORWARD>(i, it);
    if (!Within<FORWARD>(i, N))
        return -1;
    int64_t best = -1;
    float running = exit;
    for (; Within<FORWARD>(i, N); Step<FORWARD>(i, it)) {
        const float v = *it;
        if (Reached<FORWARD>(i, guard) && Order::AtOrShort(v, exit))
            break;
        if (Order::Better(v, running)) {
            best = i;
            running = v;
        }
    }
    return best;
}

// From n: past the stretch beyond `exit`, then the first sample at or past `enter`. -1
// for none. Above: a positive crossing (exit = low, enter = high).
template <bool FORWARD, typename Order> int64_t Crossing(const Store& s, int64_t n, int64_t N, float exit, float enter)
{
    int64_t i = StartOf<FORWARD>(n, N);
    if (i < 0)
        return -1;
    Iterator it = s.begin() + i;
    while (Within<FORWARD>(i, N) && Order::Beyond(*it, exit))
        Step<FORWARD>(i, it);
    for (; Within<FORWARD>(i, N); Step<FORWARD>(i, it)) {
        if (Order::AtOrShort(enter, *it))
            return i;
    }
    return -1;
}

// Backward, sample 0 stands for "no crossing lies before"; only a negative time has none.
template <typename Order> int64_t PreviousCrossing(const Store& s, int64_t n, int64_t N, float exit, float enter)
{
    if (n < 0)
        return -1;
    return std::max<int64_t>(0, Crossing<false, Order>(s, n, N, exit, enter));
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
        found = Extreme<true, Above>(s, n, N, low, high);
        break;
    case PREV_MAX:
        found = Extreme<false, Above>(s, n, N, low, high);
        break;
    case NEXT_MIN:
        found = Extreme<true, Below>(s, n, N, high, low);
        break;
    case PREV_MIN:
        found = Extreme<false, Below>(s, n, N, high, low);
        break;
    case NEXT_POSITIVE:
        found = Crossing<true, Above>(s, n, N, low, high);
        break;
    case NEXT_NEGATIVE:
        found = Crossing<true, Below>(s, n, N, high, low);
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
