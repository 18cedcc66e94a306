// One gaze sample of an eye tracker.
#pragma once

#include <wx/string.h>

#include <iosfwd>
#include <utility>

// Positions are fractions of the watched screen (0 left or top, 1 right or bottom), times
// are the tracker's seconds, valid flags are 1 or 0.
struct CEyeTrackingData
{
    CEyeTrackingData() = default;
    CEyeTrackingData(const CEyeTrackingData&) = default;
    CEyeTrackingData& operator=(const CEyeTrackingData&) = default;
    // The toolkit's string has no move of its own: a move swaps the text over, so a growing
    // record moves its samples instead of copying every text.
    CEyeTrackingData(CEyeTrackingData&& other) noexcept { *this = std::move(other); }
    CEyeTrackingData& operator=(CEyeTrackingData&& other) noexcept
    {
        wxString text;
        text.swap(other.m_user_data);
        *this = static_cast<const CEyeTrackingData&>(other); // the numbers; the text is empty now
        m_user_data.swap(text);
        return *this;
    }

    float m_time = 0;
    float m_fpog_x = 0;
    float m_fpog_y = 0;
    float m_fpog_start = 0;
    float m_fpog_duration = 0;
    float m_fpog_id = 0;
    float m_fpog_valid = 0;
    float m_lpog_x = 0;
    float m_lpog_y = 0;
    float m_lpog_valid = 0;
    float m_rpog_x = 0;
    float m_rpog_y = 0;
    float m_rpog_valid = 0;
    float m_bpog_x = 0;
    float m_bpog_y = 0;
    float m_bpog_valid = 0;
    float m_blink_id = 0;
    float m_blink_duration = 0;
    float m_blinks_per_minute = 0;
    float m_left_pupil = 0; // diameter times scale; 0 when the tracker marked it invalid
    float m_right_pupil = 0;
    wxString m_user_data; // the stimulus on show, such as "IMAGE:x:y:path"

    // One layout-2 line of the live log, numbers with a point whatever the locale.
    std::wofstream& WriteData(std::wofstream& log) const;
};
