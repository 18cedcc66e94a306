// The copies of the charts' pictures that a display keeps on its own side.
#pragma once

#include "CDenseTraceRenderer.h"

#include <memory>

struct _cairo;         // cairo_t
struct _cairo_surface; // cairo_surface_t

// An opaque picture's copy where its target keeps it (on an X display: a pixmap on the
// server), written a run of columns at a time and put on the target in one copy on the
// target's side. Its columns form a ring: the picture's column 0 may lie at any of them,
// so that a picture moved left is the same copy shown from further on, with only the
// columns that came free written anew. GUI thread.
class IDisplayCopy
{
public:
    virtual ~IDisplayCopy() = default;
    // Writes the columns from … to − 1 of the opaque pixels into the copy's columns from
    // at on (all within the copy).
    virtual void Write(const TracePixels& pixels, int from, int to, int at) = 0;
    // Puts the copy on the target at its top left, its column first leftmost, the columns
    // before it following on the right.
    virtual void Show(_cairo* target, int first) const = 0;
};

// Where the copies are kept.
class IDisplayCopies
{
public:
    virtual ~IDisplayCopies() = default;
    // A copy of the size for pictures shown on the target, or none where the target keeps
    // no copies (it is an image in this process's memory, or nothing can be made there).
    virtual std::unique_ptr<IDisplayCopy> MakeFor(_cairo_surface* target, int width, int height) const = 0;
};

namespace zvochart {

// On the target's own side: surfaces made similar to a window's (pixmaps on the X server),
// none for targets that are images.
const IDisplayCopies& DisplaySideCopies();

// In this process's memory, for targets of every kind (for tests: no display needed).
const IDisplayCopies& MemoryCopies();

} // namespace zvochart
