// Which recorded channels carry the signals of each inertial measurement unit.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <vector>

class wxCLocaleTextOutputStream;

// A point or vector in three dimensions.
struct pt3d
{
    float x = 0;
    float y = 0;
    float z = 0;
};

// The channels of one IMU.
struct IMU_Setup
{
    static constexpr int NUM_CHANNELS = 9;

    IMU_Setup() { std::fill(m_channel_index, m_channel_index + NUM_CHANNELS, -1); }

    // The line "IMU_Settings_VECTOR:" with the nine indices, each after a 0x1D, and one more
    // 0x1D; returns 0.
    long WriteFile(wxCLocaleTextOutputStream& out) const;
    // The nine indices from such a line: slots without a field, or whose field holds no
    // integer, stay -1. The points are left alone. Returns 0.
    long ReadString(const wxString& line);

    // Mapped channel indices, -1 none: X-, Y-, Z-acceleration, pitch, roll, yaw, X-, Y-,
    // Z-magnetic field.
    int32_t m_channel_index[NUM_CHANNELS];
    // Drawing points of the orientation display; kept at run time only.
    std::vector<pt3d> m_points;
};

// The IMUs of the document, and the acceleration in g the orientation display draws at
// the end of an axis. A plain value type.
class CIMUSettings
{
public:
    // The maximum acceleration back to 1; the IMUs stay.
    void Reset() { m_max_acceleration = 1; }

    // The record from "BEGIN_IMU_Settings:" to "END_IMU_Settings:"; returns 0.
    long WriteFile(wxOutputStream& stream) const;
    // Replaces the IMUs by those of the record at the stream's position, up to its end line
    // or the end of the stream; the maximum acceleration changes only with a begin line.
    // Returns 0.
    long LoadFile(wxInputStream& stream);

    std::vector<IMU_Setup> m_imu_vector;
    int32_t m_max_acceleration = 1;
};
