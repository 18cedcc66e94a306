#include "ZvoDequeRuns.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

uintptr_t ValueAddress(const float& value)
{
    return reinterpret_cast<uintptr_t>(&value);
}

} // namespace

// A deque keeps its values in blocks; the probe is no longer than the standard library's
// block of floats (512 bytes), so a run it tests crosses at most one block boundary, and
// the run is whole exactly when its last value lies where the first one's array would put
// it.
size_t ContiguousDequeRun(const std::deque<float>& values, size_t k, size_t remaining)
{
    constexpr size_t PROBE = 128;
    const uintptr_t base = ValueAddress(values[k]);
    const auto whole = [&](size_t length) {
        return ValueAddress(values[k + length - 1]) - base == (length - 1) * sizeof(float);
    };
    size_t good = 1;
    size_t bad = std::min(remaining, PROBE);
    if (whole(bad))
        return bad;
    while (bad - good > 1) {
        const size_t middle = good + (bad - good) / 2;
        if (whole(middle))
            good = middle;
        else
            bad = middle;
    }
    return good;
}

void CopyDequeValues(const std::deque<float>& from, size_t first, size_t count, std::deque<float>& into)
{
    // Through a plain array: the standard library copies between a deque and an array a
    // block at a time, between two deques value by value.
    constexpr size_t CHUNK = 1024;
    float chunk[CHUNK];
    into.resize(count);
    const auto source = from.begin() + static_cast<std::ptrdiff_t>(first);
    for (size_t j = 0; j < count; j += CHUNK) {
        const std::ptrdiff_t now = static_cast<std::ptrdiff_t>(std::min(CHUNK, count - j));
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(j);
        std::copy(source + at, source + at + now, chunk);
        std::copy(chunk, chunk + now, into.begin() + at);
    }
}

void PrefetchDequeAhead(const std::deque<float>& values, size_t k)
{
    // Whole blocks of the standard library's deque of floats (128 values, 512 bytes) ahead:
    // a run starts at every block, so a walk's runs ask for every block in turn.
    // Six blocks ahead: time for the memory to answer while the walk reads the blocks in
    // between (fewer left it waiting, more fetched what the caches dropped again).
    constexpr size_t BLOCK = 128;
    constexpr size_t AHEAD = 6 * BLOCK;
    constexpr size_t LINE = 64;
    if (k + AHEAD >= values.size())
        return;
    const char* ahead = reinterpret_cast<const char*>(&values[k + AHEAD]);
    for (size_t byte = 0; byte < BLOCK * sizeof(float); byte += LINE)
        __builtin_prefetch(ahead + byte);
}
