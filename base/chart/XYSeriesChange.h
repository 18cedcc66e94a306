// What an owner tells a chart of a series' change from one version to the next.
#pragma once

#include <cstddef>
#include <cstdint>

// Only the points first ... end − 1 (and the count) moved from the series' version
// from_version to the one it is given with (no change is known where from_version is 0).
struct XYSeriesChange
{
    uint64_t from_version = 0;
    size_t first = 0;
    size_t end = 0;
};
