// Where a spike search hands each spike's window as it writes it.
#pragma once

#include <deque>

class CSpikeClassifierData;

// A spike search writes the window of every spike it records once; work that needs every
// window (the spike types' sums) takes each one there, while it is still in the cache,
// instead of reading all the windows again after the search. A sink is called on the
// thread that runs the search, in the order of the records.
class CSpikeWindowSink
{
public:
    virtual ~CSpikeWindowSink() = default;

    // The record just made (height, width, place) and its window.
    virtual void Take(const CSpikeClassifierData& spike, const std::deque<float>& window) = 0;
};
