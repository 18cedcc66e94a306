// One row of the eye-tracking export: the measures of one image shown to the subject.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxOutputStream;

// An extra column of the export: a measure of a channel over a stretch after the row's
// start.
struct CchannelExportDataStruct
{
    wxString m_name;
    int32_t m_channel = 0; // mapped channel index
    int32_t m_kind = 0;    // the measure taken
    int32_t m_start_offset = 0;
    int32_t m_end_offset = 0;
};

// The comma-separated export, UTF-8 with line feeds and point-decimal numbers: two header
// lines, then one line per row, every value closed by a comma; an image name holding a
// comma or a quote mark is quoted. The indices are sample
// indices of the block. A writer given a stream already in error writes nothing; each
// answers whether the stream is still good afterwards.
class CEyeTrackingExport
{
public:
    static constexpr int NUM_AOI = 4;

    CEyeTrackingExport() { Reset(); }

    void Reset();
    // `columns`: the extra columns, named in their order after the fixed ones.
    static bool WriteHeader(wxOutputStream& stream, const std::vector<CchannelExportDataStruct>& columns = {});
    bool WriteData(wxOutputStream& stream, double sampling_rate) const;

    wxString m_image_name;
    int32_t m_start_index;
    int32_t m_stop_index;
    float m_gaze_distance;
    float m_max_fixation_duration;
    float m_max_velocity;
    float m_mean_velocity;
    float m_x_pos;
    float m_y_pos;
    float m_time_to_aoi[NUM_AOI];
    float m_time_in_aoi[NUM_AOI];
    float m_mean_left_pupil;
    float m_max_left_pupil;
    float m_mean_right_pupil;
    float m_max_right_pupil;
    std::vector<float> m_channel_values; // one per extra column, in their order
};
