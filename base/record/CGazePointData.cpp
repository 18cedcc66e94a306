/*
 * Keeps one recording's gaze samples with its start time, screen rectangle and tracker details,
 * next to settings that several records may share. Sample data is copied between records, while
 * the settings are passed on by pointer. Each record remembers the settings generation it last
 * saw, and a difference from the present one tells it that a change is pending.
 */
#include "CGazePointData.h"

#include <cstdint>
#include <limits>

// A new block's channels are calculated anew anyway: the record starts at the settings'
// present generation, and the settings read for the document stay.
CGazePointData::CGazePointData()
    : m_screen_left(0), m_screen_top(0), m_screen_width(0), m_screen_height(0), m_new_data(false), m_data_version(2),
      m_user_settings(std::make_shared<UserEyeTrackingSettings>()), m_seen_generation(m_user_settings->m_generation)
{
}

// The generation is read through m_user_settings, which therefore has to be declared before
// m_seen_generation. The copy starts with no change pending, even if the source has one.
CGazePointData::CGazePointData(const CGazePointData& other)
    : m_screen_left(0), m_screen_top(0), m_screen_width(0), m_screen_height(0), m_new_data(false), m_data_version(2),
      m_user_settings(other.m_user_settings), m_seen_generation(m_user_settings->m_generation)
{
    CopyRecord(other);
}

// Adopting other settings counts them as already seen, so the switch alone is not reported as a
// change. Passing null or the present settings keeps a pending change pending.
void CGazePointData::ShareUserSettings(const std::shared_ptr<UserEyeTrackingSettings>& settings)
{
    if (!settings || settings == m_user_settings)
        return;
    m_user_settings = settings;
    m_seen_generation = m_user_settings->m_generation;
}

void CGazePointData::ResetUserSettings()
{
    m_user_settings->Reset();
    m_user_settings->MarkChanged();
}

CGazePointData& CGazePointData::operator=(const CGazePointData& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

void CGazePointData::assign(const CGazePointData& other)
{
    if (this != &other) {
        CopyRecord(other);
        ShareUserSettings(other.m_user_settings);
    }
    m_data_version = 2;
}

void CGazePointData::CopyRecord(const CGazePointData& other)
{
    m_start_time = other.m_start_time;
    m_gaze_data = other.m_gaze_data;
    m_screen_left = other.m_screen_left;
    m_screen_top = other.m_screen_top;
    m_screen_width = other.m_screen_width;
    m_screen_height = other.m_screen_height;
    m_eyetracker_name = other.m_eyetracker_name;
    m_eyetracker_serial_number = other.m_eyetracker_serial_number;
    m_eyetracker_api = other.m_eyetracker_api;
    m_eyetracker_company = other.m_eyetracker_company;
    m_data_version = 2;
}

// Asking uses up the answer: a second call with nothing altered in between returns false.
bool CGazePointData::HaveGazePointSettingsChanged()
{
    UserEyeTrackingSettings& settings = *m_user_settings;
    // The flag belongs to the shared settings and is cleared by the first record that asks.
    // MarkChanged runs before the comparison, so the other sharers can still notice through their
    // own seen generation.
    if (settings.m_settings_changed) {
        settings.m_settings_changed = false;
        settings.MarkChanged();
    }
    const bool changed = m_new_data || m_seen_generation != settings.m_generation;
    m_seen_generation = settings.m_generation;
    m_new_data = false;
    return changed;
}

// Subtracting the result from a sample's time gives its seconds since the block's start. With a
// record begun 2000 ms after the block, a time offset of 0.5 and a first sample at 10, the result
// is 10 - 2.5 = 7.5. No samples give 0, whatever the dates; an invalid date gives NaN.
float CGazePointData::GetTimeOffsetwrtBlock(const wxDateTime& block_start) const
{
    if (m_gaze_data.empty())
        return 0.0f;
    if (!m_start_time.IsValid() || !block_start.IsValid())
        return std::numeric_limits<float>::quiet_NaN();
    const int64_t record_ms = m_start_time.GetValue().GetValue();
    const int64_t block_ms = block_start.GetValue().GetValue();
    int64_t difference = 0;
    // Signed overflow is undefined in C++, so the builtin does the subtraction and reports a
    // difference beyond 64 bits.
    if (__builtin_sub_overflow(record_ms, block_ms, &difference))
        return std::numeric_limits<float>::quiet_NaN();
    const double seconds = static_cast<double>(difference) / 1000.0;
    const float since_block = static_cast<float>(static_cast<double>(m_user_settings->m_time_offset) + seconds);
    return m_gaze_data.front().m_time - since_block;
}
