// Where a block's captured video lies on the recording's time axis.
#pragma once

#include <wx/datetime.h>
#include <wx/stream.h>
#include <wx/string.h>

// Every block owns one record, whether or not a video was captured with it. Only the
// capture start and the user's offset are stored; the positions are derived by the data
// module whenever the recording's data change.
class CVideoCaptureData
{
public:
    CVideoCaptureData() : m_time_offset(0), m_video_start_in_file(0), m_video_start_in_block(0) {}

    // The "videocapture.txt" text of a block: the begin line, the start time when it is
    // set, the offset and the end line. 0, or 28 when the stream failed while it was
    // written.
    int WriteFile(wxOutputStream& out) const;
    // The start time and the offset from the text, line by line up to the end line. Never
    // fails: other lines are skipped, a start that does not read as a date and time
    // leaves the start unset, an offset that is not a number gives 0. 0.
    int ReadFile(wxInputStream& in);
    // Replaces the offset; both derived positions move by the change. 0.
    int SetTimeOffset(float offset);

    wxDateTime m_start_time;     // local time the capture began; invalid until set
    float m_time_offset;         // seconds; positive moves the video later
    wxString m_video_file;       // full path of the block's video, empty without one
    float m_video_start_in_file; // seconds from the start of the first block
    wxDateTime m_block_start_time;
    float m_video_start_in_block; // seconds from the block's first sample, offset included
};
