// Stimulus files found by name, the colour stimuli and the channels of the IMU views.
#include "DataModuleTestPeer.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = CDataModuleTestPeer;

void TouchStimulusFile(const wxString& path)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(wxT("x"));
}

TEST(DataModuleMedia, StimulusFilesAreFoundAbsoluteOrAlongTheSearchPaths)
{
    zvotest::TempDir temp;
    const wxString first = temp.File(wxT("first"));
    const wxString second = temp.File(wxT("second"));
    ASSERT_TRUE(wxMkdir(first));
    ASSERT_TRUE(wxMkdir(second));
    TouchStimulusFile(second + wxT("/face.PNG"));
    TouchStimulusFile(second + wxT("/both.wav"));
    TouchStimulusFile(first + wxT("/both.wav"));
    CDataModule module;
    P::m_media_search_paths(module).Clear();
    module.AddMediaSearchPath(first);
    module.AddMediaSearchPath(second);
    const struct
    {
        wxString name;
        wxString found;
    } cases[] = {
        {wxT("face.PNG"), second + wxT("/face.PNG")},
        {wxT("both.wav"), first + wxT("/both.wav")}, // the first folder listed wins
        {second + wxT("/both.wav"), second + wxT("/both.wav")},
        {second + wxT("/missing.png"), wxString()},
        {wxT("missing.png"), wxString()},
        {wxString(), wxString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(module.FindStimulusFile(c.name), c.found) << c.name;
}

TEST(DataModuleMedia, ColourStimuliByNumber)
{
    CDataModule module;
    const unsigned expected[8][3] = {{0, 0, 0},     {0, 0, 255},     {0, 255, 255}, {0, 255, 0},
                                     {255, 255, 0}, {192, 192, 192}, {255, 0, 0},   {255, 255, 255}};
    for (int n = 0; n < 8; ++n) {
        module.SetImageDisplayColor(n);
        const CZvoColour& colour = module.GetDisplayColour();
        EXPECT_EQ(colour.Red(), expected[n][0]) << n;
        EXPECT_EQ(colour.Green(), expected[n][1]) << n;
        EXPECT_EQ(colour.Blue(), expected[n][2]) << n;
    }
    module.SetImageDisplayColor(1);
    for (int outside : {-1, 8, 100}) {
        module.SetImageDisplayColor(outside);
        EXPECT_EQ(module.GetDisplayColour().Blue(), 255) << outside;
        EXPECT_EQ(module.GetDisplayColour().Red(), 0) << outside;
    }
}

TEST(DataModuleMedia, IMUViewsTakeTheirDisplayChannelsInSetUpOrder)
{
    CDataModule module;
    std::vector<CDisplayChannel>& channels = P::m_display_channels(module);
    channels.resize(3);
    channels[0].m_mapped_index = 4;
    channels[1].m_mapped_index = 7;
    channels[2].m_mapped_index = 130;
    std::vector<IMU_Setup>& setups = module.GetIMUSettings().m_imu_vector;
    setups.resize(2);
    const int32_t indices[9] = {7, -1, 4, 5, 130, -1, -1, 7, -1};
    std::copy(std::begin(indices), std::end(indices), setups[0].m_channel_index);

    const auto views = module.GetIMUDisplayVectors();
    ASSERT_EQ(views.size(), 2u);
    const std::vector<CDisplayChannel*> first = {&channels[1], nullptr, &channels[0], nullptr, &channels[2],
                                                 nullptr,      nullptr, &channels[1], nullptr};
    EXPECT_EQ(views[0], first);
    EXPECT_EQ(views[1], std::vector<CDisplayChannel*>(9, nullptr)) << "all indices -1";
}

} // namespace
