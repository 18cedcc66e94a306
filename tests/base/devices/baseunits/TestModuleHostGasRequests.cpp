// Gas requests from the acquisition module to a base unit that carries a bio-amplifier and a
// gas module: passed on only while the unit counts as a gas analyser.
#include "CAcquisitionModule.h"
#include "CTevraGA1Dev.h"
#include "CTevraK7VDev.h"
#include "ModuleHostTestBench.h"

#include <gtest/gtest.h>

namespace {

using wiredtest::Req;

class ModuleHostGasRequests : public hosttest::ModuleHostTest
{
};

TEST_F(ModuleHostGasRequests, PumpAndPortReachTheGasModuleThroughTheAcquisitionModule)
{
    AddHost(28);
    m_sim->SetPortLetters({'d', 'i'});
    m_sim->SetGasScript(1, SimGasSensor::Script());
    CAcquisitionModule module;
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    auto* host = dynamic_cast<CModuleHostDevice*>(module.m_master_device);
    ASSERT_NE(host, nullptr);
    Attach(*host, {new CTevraK7VDev(0, 'd', &host->m_usb), new CTevraGA1Dev(1, 'i', &host->m_usb)}, 28);
    EXPECT_EQ(host->GetDeviceName(), "ZV-RA & Tevra-K7V & Tevra-GA1");
    EXPECT_EQ(host->m_analog_channels.size(), 10u);

    host->m_is_gas_analyser = false;
    EXPECT_FALSE(module.IsGasAnalyser());
    ClearLog();
    EXPECT_EQ(module.SetPumpSpeed(900, true), -1);
    EXPECT_EQ(module.GetPumpSpeed(), -1);
    EXPECT_EQ(module.SetSamplingPort(GAS_PORT_ROOM_AIR), 0);
    EXPECT_TRUE(Requests().empty());

    host->m_is_gas_analyser = true;
    EXPECT_TRUE(module.IsGasAnalyser());
    EXPECT_EQ(module.SetPumpSpeed(900, true), 900);
    EXPECT_EQ(module.GetPumpSpeed(), 900);
    EXPECT_EQ(module.SetPumpSpeed(10, false), 910);
    EXPECT_EQ(module.SetSamplingPort(GAS_PORT_ROOM_AIR), 0);
    // Two pump frames to port 1 (the bio-amplifier has no pump), then the port request.
    const std::vector<Req> requests = Requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], (Req{104, 0x408, 0x102, 8}));
    EXPECT_EQ(requests[4], (Req{100, 8, 1, 8}));
    const std::vector<SimModuleHostUnit::RelayFrame> frames = m_sim->GetRelayFrames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(wiredtest::BlockField(frames.back().block, 2, 2), 910u);
}

} // namespace
