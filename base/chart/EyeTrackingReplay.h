// The steps of the eye-tracking display's replay of one moment that need no window: the
// current sample, its stimulus text, the fixation circles, the gaze window before it and
// the colouring of the heat map.
#pragma once

#include "CEyeTrackingData.h"
#include "Cfixationcircle.h"
#include "UserEyeTrackingSettings.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct heatmap_colorscheme_t;
struct heatmap_t;

// The sample period in milliseconds: the first two samples' distance, or 16.6667 (60 Hz)
// with fewer than two samples.
float EyeTrackingSamplePeriod(const std::vector<CEyeTrackingData>& samples);

// The tracker time of a moment in a block: the first sample's time, less the time offset
// and the tracker's start after the block's start, plus the time within the block. Start
// times that are not both valid count as equal.
double EyeTrackingTargetTime(const std::vector<CEyeTrackingData>& samples, float time_offset,
                             const wxDateTime& tracker_start, const wxDateTime& block_start, double time_in_block);

// The first sample whose successor is not earlier than the target, or the last sample
// (0 for an empty list).
size_t EyeTrackingCurrentSample(const std::vector<CEyeTrackingData>& samples, double target);

// What a sample's user-data text says was on the subject's screen.
struct CEyeStimulusText
{
    enum Kind
    {
        NONE,
        IMAGE,
        COLOUR
    };
    Kind m_kind = NONE;
    // "IMAGE:": the picture's screen position (saturated to the integer range, text that
    // is not a number reads as 0) and file name.
    int32_t m_x = 0;
    int32_t m_y = 0;
    wxString m_file;
    // "COLOR:": the colour text, leading blanks removed.
    wxString m_colour;
};
CEyeStimulusText ParseEyeStimulusText(const wxString& user_data);

// A screen position of the subject's screen in display pixels: position times the scale
// percent over 100 (in integers), less the scaled screen origin, saturated.
int32_t EyeTrackingPicturePosition(int32_t position, int32_t scale, float scaled_origin);

// A picture file named by a stimulus text: the name itself when it is an existing
// absolute path, else the first folder of the list that holds it; empty when none does.
wxString EyeTrackingResolvePicture(const wxPathList& folders, const wxString& name);

// The circle of a sample on a screen of the given (unscaled) size at the scale percent.
Cfixationcircle EyeTrackingCircle(const CEyeTrackingData& sample, float screen_width, float screen_height,
                                  int32_t scale, int32_t circle_size);

// The gaze window before the current sample b: the circles of its earlier fixations (each
// once, from its latest sample, when longer than the outlier filter) and the best gaze
// points that add heat, in display pixels. Sample b and sample 0 add no heat; nothing is
// walked for b below 2.
struct CEyeGazeWindow
{
    std::vector<Cfixationcircle> m_circles;
    std::vector<std::pair<int64_t, int64_t>> m_heat_points;
};
CEyeGazeWindow EyeTrackingWalkWindow(const std::vector<CEyeTrackingData>& samples, size_t current,
                                     const UserEyeTrackingSettings& settings, float screen_width, float screen_height,
                                     int32_t scale);

// The saturation of the heat map: the heat-map maximum over the sample period (0 gives 1).
float EyeTrackingHeatSaturation(int32_t heatmap_max, float sample_period);

// Colours the map's pixels row after row into rgb (three bytes each) and alpha: v, the
// value over the saturation kept within 0 ... 1, picks the scheme's entry (1024 v + 0.5)
// and an alpha of 255 v.
void EyeTrackingColourHeat(const heatmap_t& map, float saturation, const heatmap_colorscheme_t& scheme,
                           unsigned char* rgb, unsigned char* alpha);
