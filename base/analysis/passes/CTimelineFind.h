// The find step behind Find, Find Next and AutoFind, over a document's blocks.
#pragma once

#include <wx/string.h>

#include <vector>

class CAcquisitionSettings;
class CBlock;
class CFindCalculation;
class CProgressSink;
class IFindTimeline;

// One step moves both cursors to the next place that meets the find settings, with marks
// there when asked. The blocks lie end to end in list order; the cursors start where the
// timeline's display window has them, and the step's result is kept on the timeline for the
// next one. A searched block is brought up to date with the settings first.
//
// The service refers to the blocks, the timeline and the settings for one step and owns
// none of them; it runs on the thread that owns the blocks (the GUI thread).
class CTimelineFind
{
public:
    // find: the find settings, whose count a repeated step advances; progress: where a
    // block's recomputation reports (null for nowhere).
    CTimelineFind(std::vector<CBlock*> blocks, IFindTimeline& timeline, CFindCalculation& find,
                  CAcquisitionSettings& settings, CProgressSink* progress);

    // Both cursors' new times by the find settings, with their marks. 0; 21 in an empty file;
    // 54 when nothing more is found (or the repeat number is used up, or a result leaves its
    // block under block limits); 55 at the end of a block before the last (document limits:
    // the times are past that block's end, for the caller to show the next block and find
    // again); 57 when a result lies outside the file.
    int FindAndPlaceCursors(bool repeat, double& time1, double& time2);

private:
    // A time located on the timeline: the block that holds it (null for none), the block's
    // start and the time within the block.
    struct Point
    {
        CBlock* block = nullptr;
        double block_start = 0;
        double in_block = 0;
    };

    // The block with start A and duration D for which A <= t < A + D; the last block also
    // holds its end.
    Point PointAt(double time) const;
    // As PointAt, with a time before the file in the first block (negative within it).
    Point FindPoint(double time) const;
    // The last block at its full duration.
    Point EndOfFile() const;
    // Locates a cursor's result, with the mark asked for there; false beyond the file.
    bool PlaceFound(double time, bool mark, const wxString& text, Point& point);
    // Cursor 1 by its criterion from p1 (t1 in, the result out, p1 its place).
    bool FindCursorOne(Point& p1, double& t1, double old_t2);
    // Cursor 2 by its criterion from the new cursor 1.
    bool FindCursorTwo(const Point& p1, double t1, double& t2, Point& p2);
    // A search of kind 5 to 12 on one block, from a time within it.
    bool SearchBlock(CBlock& block, double& in_block, int kind, int channel, float high, float low);
    // The time of the first listed mark after `after` whose text contains `text`, and after
    // `also_after`; false for none.
    bool NextMarkTime(double after, double also_after, const wxString& text, double& time) const;

    std::vector<CBlock*> m_blocks;
    IFindTimeline& m_timeline;
    CFindCalculation& m_find;
    CAcquisitionSettings& m_settings;
    CProgressSink* m_progress;
};
