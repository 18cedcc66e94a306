// Runs of a deque of floats that lie one after the other in memory, for loops that walk
// plain arrays.
#pragma once

#include <cstddef>
#include <deque>

// How many values of the deque from position k on lie one after the other in memory, at
// most remaining (at least 1; k must be a position of the deque).
size_t ContiguousDequeRun(const std::deque<float>& values, size_t k, size_t remaining);

// Makes `into` the count values of `from` from position first on (which must all be
// positions of it), a block at a time; the blocks `into` holds already are written over.
void CopyDequeValues(const std::deque<float>& from, size_t first, size_t count, std::deque<float>& into);

// Asks the processor to fetch the values a few of the deque's blocks after position k
// (a hint, nothing read): a deque emptied and filled again may hold its blocks in memory in
// an order (from the top down) that the processor's own fetching ahead does not follow, so
// that a walk through a million values would wait on the memory at every block. Walks that
// take a run at a time give each run's first position.
void PrefetchDequeAhead(const std::deque<float>& values, size_t k);
