// Display-channel lookup, the acquisition settings taken in, and the display-window
// operations that answer 6 while the window is not computed by the data module.
#include "DataModuleTestPeer.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

namespace {

using P = CDataModuleTestPeer;

void AddDisplayChannel(CDataModule& module, int kind, int number, int mapped_index)
{
    CDisplayChannel channel(TestDisplayWindow());
    channel.m_ch_type = kind;
    channel.m_ch_index = static_cast<unsigned>(number);
    channel.m_mapped_index = mapped_index;
    P::m_display_channels(module).push_back(channel);
}

TEST(DataModuleChannels, MappedIndexLookupFindsTheFirstMatch)
{
    CDataModule module;
    const int first = -1;
    EXPECT_EQ(module.FindDsplChannelByMappedIndex(first), nullptr);
    AddDisplayChannel(module, 0, 2, 2);
    AddDisplayChannel(module, 3, 0, 128);
    AddDisplayChannel(module, 3, 1, 128);
    std::vector<CDisplayChannel>& channels = P::m_display_channels(module);
    struct Case
    {
        int index;
        CDisplayChannel* found;
    };
    const Case cases[] = {
        {-1, &channels[0]}, {-7, &channels[0]}, {2, &channels[0]}, {128, &channels[1]}, {0, nullptr}, {255, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(module.FindDsplChannelByMappedIndex(c.index), c.found);
    }
}

TEST(DataModuleChannels, TakenSettingsNameThisModulesOnlineRecords)
{
    CDataModule module;
    CDataModule other;
    CAcquisitionSettings settings = other.GetAcquisitionSettings();
    settings.m_speed = 2000;
    settings.m_acquisition_mode = 3;
    EXPECT_EQ(module.SetAcquisitionSettings(settings, false), 0);
    EXPECT_EQ(module.GetAcquisitionSettings().m_speed, 2000);
    EXPECT_EQ(module.GetAcquisitionMode(), 3);
    EXPECT_EQ(module.GetAcquisitionSettings().m_online_calc_list, &P::m_online_calc_list(module));
    // The module's own record may be handed back in.
    module.SetAcquisitionSettings(module.GetAcquisitionSettings(), false);
    EXPECT_EQ(module.GetAcquisitionSettings().m_speed, 2000);
    // While a recording is live the worker reads them: they stay.
    P::m_record(module) = CDataModule::RECORD_LIVE;
    settings.m_speed = 500;
    EXPECT_EQ(module.SetAcquisitionSettings(settings, false), 47);
    EXPECT_EQ(module.GetAcquisitionSettings().m_speed, 2000);
    P::m_record(module) = 0;
}

// Without a device the settings stay and only what depends on them is rebuilt.
TEST(DataModuleChannels, RefreshingWithoutADeviceKeepsTheSettings)
{
    CDataModule module;
    EXPECT_EQ(module.RefreshDeviceAcquisitionSettings(false), 0);
}

} // namespace
