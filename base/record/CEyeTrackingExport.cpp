/*
 * Each line of the export is built in memory and handed to the stream in a single write. Header
 * and rows agree only through their order: a name, two times, six measures, four pupil values, a
 * pair for each AOI, then the extra columns. A change to one writer needs the same change in the
 * other. Reset puts a row back to its starting values before it is filled again.
 */
#include "CEyeTrackingExport.h"

#include "CCsvField.h"
#include "GazeNumbers.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <string>

namespace {

// A stream can take fewer bytes than offered, for instance on a full disk, so the count is
// compared as well as the state.
bool Put(wxOutputStream& stream, const std::string& text)
{
    stream.Write(text.data(), text.size());
    return stream.IsOk() && stream.LastWrite() == text.size();
}

} // namespace

void CEyeTrackingExport::Reset()
{
    m_image_name = wxT("No-Image");
    // The index -1 is not filtered on writing: at 100 samples per second an unfilled row shows
    // -0.01 as its start and stop time.
    m_start_index = -1;
    m_stop_index = -1;
    m_gaze_distance = 0;
    m_max_fixation_duration = 0;
    m_max_velocity = 0;
    m_mean_velocity = 0;
    m_x_pos = 0;
    m_y_pos = 0;
    for (int n = 0; n < NUM_AOI; ++n) {
        m_time_to_aoi[n] = -1.0f;
        m_time_in_aoi[n] = 0.0f;
    }
    m_mean_left_pupil = 0;
    m_max_left_pupil = 0;
    m_mean_right_pupil = 0;
    m_max_right_pupil = 0;
    m_channel_values.clear();
}

bool CEyeTrackingExport::WriteHeader(wxOutputStream& stream, const std::vector<CchannelExportDataStruct>& columns)
{
    if (!stream.IsOk())
        return false;
    wxString header = wxGetTranslation("Eyetracking Data Export from Plurimond\n");
    header += wxGetTranslation("Image,Start Time, Stop Time, Gaze Distance, Max Fixation Duration, Max Velocity, Mean "
                               "Velocity,Xpos,YPos,");
    header += wxGetTranslation(
        "Mean Left Pupil Diameter,Max Left Pupil Diameter,Mean Right Pupil Diameter,Max Right Pupil Diameter,");
    // Titles count from 1 and the arrays from 0, so m_time_to_aoi[0] lands under "Time to AOI1".
    for (int n = 1; n <= NUM_AOI; ++n) {
        header += wxGetTranslation("Time to AOI") + wxString::Format("%d,", n);
        header += wxGetTranslation("Time in AOI") + wxString::Format("%d,", n);
    }
    for (const CchannelExportDataStruct& column : columns)
        header += column.m_name + wxT(", ");
    header += wxT("\n");
    return Put(stream, header.utf8_string());
}

bool CEyeTrackingExport::WriteData(wxOutputStream& stream, double sampling_rate) const
{
    if (!stream.IsOk())
        return false;
    // The image's name is the stimulus's file name: it may hold a comma or a quote mark.
    std::string line;
    CCsvField::Append(line, m_image_name);
    line += ",";
    auto add = [&line](double value, int decimals) { line += gaze::Fixed(value, decimals) + ","; };
    // The rate is a double, so the division keeps the fraction: index 250 at 100 samples per
    // second is written as 2.5 seconds. The rate must not be zero.
    add(m_start_index / sampling_rate, 4);
    add(m_stop_index / sampling_rate, 4);
    add(m_gaze_distance, 1);
    for (float value : {m_max_fixation_duration, m_max_velocity, m_mean_velocity, m_x_pos, m_y_pos})
        add(value, 3);
    for (float value : {m_mean_left_pupil, m_max_left_pupil, m_mean_right_pupil, m_max_right_pupil})
        add(value, 1);
    for (int n = 0; n < NUM_AOI; ++n) {
        add(m_time_to_aoi[n], 3);
        add(m_time_in_aoi[n], 3);
    }
    for (float value : m_channel_values)
        add(value, 3);
    line += "\n";
    return Put(stream, line);
}
