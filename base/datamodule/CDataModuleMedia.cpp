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
