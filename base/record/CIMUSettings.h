// Which recorded channels carry the signals of each inertial measurement unit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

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
    std::vector<IMU_Setup> m_imu_vector;
    int32_t m_max_acceleration = 1;
};
