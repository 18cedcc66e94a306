// Stimulus files and colours of macros, and the channels of the IMU views.
#include "CDataModule.h"

#include <wx/filename.h>

#include <array>

namespace {

constexpr std::array<CZvoColour, 8> STIMULUS_COLOURS = {
    CZvoColour(0, 0, 0),     CZvoColour(0, 0, 255),     CZvoColour(0, 255, 255), CZvoColour(0, 255, 0),
    CZvoColour(255, 255, 0), CZvoColour(192, 192, 192), CZvoColour(255, 0, 0),   CZvoColour(255, 255, 255),
};

} // namespace

wxString CDataModule::FindStimulusFile(const wxString& name) const
{
    if (name.empty())
        return wxString();
    if (wxFileName(name).IsAbsolute())
        return wxFileExists(name) ? name : wxString();
    return m_media_search_paths.FindAbsoluteValidPath(name);
}

void CDataModule::SetImageDisplayColor(int n)
{
    if (n < 0 || static_cast<size_t>(n) >= STIMULUS_COLOURS.size())
        return;
    m_display_colour = STIMULUS_COLOURS[static_cast<size_t>(n)];
}

std::vector<std::vector<CDisplayChannel*>> CDataModule::GetIMUDisplayVectors()
{
    std::vector<std::vector<CDisplayChannel*>> views;
    views.reserve(m_imu_settings.m_imu_vector.size());
    for (const IMU_Setup& setup : m_imu_settings.m_imu_vector) {
        std::vector<CDisplayChannel*> channels;
        for (int32_t index : setup.m_channel_index)
            channels.push_back(index < 0 ? nullptr : FindDsplChannelByMappedIndex(index));
        views.push_back(std::move(channels));
    }
    return views;
}

CGazePointData* CDataModule::GetEyeTrackingDataVectorAtCursor(double& t, wxDateTime& block_start, float x)
{
    t = m_display_start_time.load(std::memory_order_acquire) + static_cast<double>(x);
    COnlineBlock* block = nullptr;
    if (IsLive() && RecordingBlock()) {
        block = RecordingBlock();
        t -= block->m_file_time_offset;
    } else {
        for (const std::unique_ptr<COnlineBlock>& candidate : m_block_list) {
            const double duration = BlockDuration(*candidate);
            if (t < duration) {
                block = candidate.get();
                break;
            }
            t -= duration;
        }
        if (!block && !m_block_list.empty() && m_total_recorded_time > 0) {
            block = m_block_list.back().get();
            t = BlockDuration(*block);
        }
    }
    if (!block) {
        block_start = m_file_start_time;
        return nullptr;
    }
    block_start = block->m_acq_settings.m_start_time;
    return &block->m_gaze_data;
}

CVideoCaptureData* CDataModule::GetVideoPlayBackDataAtMediaCursor(double& t)
{
    m_display_window.m_media_cursor_location = 0.5f;
    double m = m_display_start_time.load(std::memory_order_acquire) + GetDisplayTime() / 2.0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const double duration = BlockDuration(*block);
        if (m < duration) {
            // The video's own time: where its first frame lies in the block, the capture's
            // delay and the user's offset both counted.
            t = m - static_cast<double>(block->m_video_data.m_video_start_in_block);
            return &block->m_video_data;
        }
        m -= duration;
    }
    return nullptr;
}

void CDataModule::CalculateEyeTrackingOffset()
{
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        block->CalculateEyeTrackingOffset();
}
