// The viewing settings of eye-tracker records, shared by every record.
#pragma once

#include <cstdint>

// One area of interest, in pixels of the shown image from its top-left corner at 100 %
// scale: a rectangle (left, top, right, bottom) or a circle (centre x, centre y, radius).
struct EyeTrackingAOI
{
    int32_t m_kind = 0; // 0 off, 1 circle, 2 rectangle
    float m_x1 = 0;
    float m_y1 = 0;
    float m_x2 = 1;
    float m_y2 = 1;
};

struct UserEyeTrackingSettings
{
    static constexpr int NUM_AOI = 4;

    UserEyeTrackingSettings() { Reset(); }
    // The defaults; the packed switches keep their value.
    void Reset()
    {
        m_display_scaling = 25;
        m_gaze_duration = 3.0f;
        m_circle_size = 30;
        m_outlier_filter = 0.0f;
        m_time_offset = 0.0f;
        for (EyeTrackingAOI& aoi : m_aoi)
            aoi = EyeTrackingAOI();
        m_settings_changed = false;
        m_heatmap_max = 100;
        m_show_aoi = true;
        m_show_fixations = true;
        m_show_heatmap = true;
    }

    // A change that every record reports once.
    void MarkChanged() { ++m_generation; }

    int32_t m_display_scaling; // percent
    float m_gaze_duration;     // seconds of gaze history shown
    int32_t m_circle_size;     // fixation circle radius per second of fixation
    float m_outlier_filter;    // seconds: shorter fixations are not drawn
    float m_time_offset;       // seconds between the tracker's clock and the block
    EyeTrackingAOI m_aoi[NUM_AOI];
    // Raised by an editor of these settings; the records turn it into a new generation.
    bool m_settings_changed;
    // Counts the changes of these settings, so that every record can tell it missed one.
    uint32_t m_generation = 0;
    int32_t m_heatmap_max;
    int32_t m_bool_variables = 0; // the three switches below in bits 0 to 2, as stored
    bool m_show_aoi;
    bool m_show_fixations;
    bool m_show_heatmap;
};
