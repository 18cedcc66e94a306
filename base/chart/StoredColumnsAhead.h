// The stored traces of several charts read on several cores ahead of their paints.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class CzvoChGraph;

namespace zvochart {

// Each chart's stored columns made (CzvoChGraph::PrepareStoredColumns), and where its next
// paint would draw its stored traces anew, the traces written into its kept picture
// (CzvoChGraph::BeginStoredPicture first, on this thread), the charts shared
// out over up to one thread per core while the calling GUI thread works with them: after a
// scroll or on a new file every strip reads all its new values, a million each in a long
// window. The display channels' stamps are fixed first, on this thread, and nothing writes
// the display buffers meanwhile. ready(k), when given, is called on this thread for every
// chart k (one without stored traces, or none, too) as soon as that chart is done, while the
// other threads may still read for the rest: it may paint chart k, and touch nothing of the
// other charts. GUI thread.
void PrepareStoredColumns(const std::vector<CzvoChGraph*>& charts, const std::function<void(size_t)>& ready = {});

} // namespace zvochart
