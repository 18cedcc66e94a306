// The document's side of the find step: what it reads and keeps of the timeline besides the
// blocks.
#pragma once

#include <vector>

struct MarkValueTime;

// Where the display window and the cursors stand, how long the recording is, the document's
// list of marks, and the find step's memory of its last result. Times are seconds of the
// timeline (the blocks end to end). The document implements it for one find step, on the
// thread that owns the blocks.
class IFindTimeline
{
public:
    virtual ~IFindTimeline() = default;

    // Seconds recorded in all.
    virtual double RecordedTime() const = 0;
    // Seconds at the display window's first point.
    virtual double DisplayStart() const = 0;
    // Display points per second, positive.
    virtual float DisplaySpeed() const = 0;
    // The display point of cursor 1 or 2 in the window.
    virtual long CursorPoint(int cursor) const = 0;
    // The document's list of marks with their times.
    virtual const std::vector<MarkValueTime>& Marks() const = 0;
    // The cursors' times the last step left (-1 after a step that found nothing).
    virtual double LastFound(int cursor) const = 0;
    virtual void SetLastFound(double cursor1, double cursor2) = 0;
};
