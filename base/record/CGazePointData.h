// A block's eye-tracker record.
#pragma once

#include "CEyeTrackingData.h"
#include "UserEyeTrackingSettings.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

// What an eye tracker reported while a block was recorded: the start of its recording,
// the gaze samples in the order received, the watched screen and the tracker's identity.
// A copy takes the samples, screen and identity; a new record is empty. Building any
// record puts the shared viewing settings back to their defaults.
class CGazePointData
{
public:
    CGazePointData();
    CGazePointData(const CGazePointData& other);
    CGazePointData& operator=(const CGazePointData& other);
    virtual ~CGazePointData() = default;

    void assign(const CGazePointData& other);

    // True when the shared settings or this record's data changed since the last call;
    // clears both marks.
    bool HaveGazePointSettingsChanged();

    // The tracker time in seconds at the block's first sample: the first sample's time
    // minus (the shared time offset plus the start of this record after block_start), the
    // millisecond difference taken in 64 bits and divided in double precision, the sum
    // rounded to float and subtracted in float. 0 for a record without samples; not a
    // number when this record's or the block's start time is unset, since nothing then
    // places the samples in the block.
    float GetTimeOffsetwrtBlock(const wxDateTime& block_start) const;

    static UserEyeTrackingSettings m_user_settings;

    wxDateTime m_start_time; // local time; invalid until set
    std::vector<CEyeTrackingData> m_gaze_data;
    float m_screen_left;
    float m_screen_top;
    float m_screen_width;
    float m_screen_height;
    wxString m_eyetracker_name;
    wxString m_eyetracker_serial_number;
    wxString m_eyetracker_api;
    wxString m_eyetracker_company;
    bool m_new_data;
    int32_t m_data_version; // layout of the sample data: 1 or 2

private:
    void CopyRecord(const CGazePointData& other);
};
