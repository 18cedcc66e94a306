// The simulated bus of the host selection's list form: units of the models asked for in
// list order, identified by the drivers of their families, consecutive units of one
// synchronising family wired Sync Out to Sync In.
#include "WiredTestBench.h"

#include "CAcquisitionModule.h"
#include "CZvo560Device.h"
#include "CZvo648Device.h"
#include "CZvo704Device.h"
#include "CZvo8xxDevice.h"
#include "SimUsbHost.h"

namespace {

class WiredSimulatedBus : public wiredtest::WiredTest
{
protected:
    std::shared_ptr<SimUsbHost> Choose(const char* choice)
    {
        auto bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(choice));
        CUsbHostProvider::Set(bus);
        return bus;
    }
};

TEST_F(WiredSimulatedBus, UnitsInListOrderFoundByTheirDrivers)
{
    struct Case
    {
        const char* choice;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"sim:m7", {"ZVO704"}},
        {"sim:m9x2,m17", {"ZVO716", "ZVO716", "ZVO560"}},
        {"sim:m12,m13,m14,m15,m48,m49", {"ZVO808", "ZVO816", "ZVO832", "ZVO864", "ZVO908", "ZVO916"}},
        {"sim:m202,m203,m204,m8", {"Corvan4_K9", "Corvan8_K9", "Corvan16_K9", "ZVO708"}},
        {"sim:m16x2,m17", {"ZVO648", "ZVO648", "ZVO560"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        const auto bus = Choose(c.choice);
        ASSERT_NE(bus, nullptr);
        ASSERT_EQ(bus->GetNumUnits(), static_cast<int>(c.names.size()));
        CAcquisitionModule module;
        ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(module.GetDevicesCount(), static_cast<int>(c.names.size()));
        std::vector<wxString> names;
        std::vector<wxString> serials;
        for (CDevice* device : module.m_current_devices) {
            names.push_back(device->GetDeviceName());
            serials.push_back(device->m_serial_number);
        }
        std::sort(names.begin(), names.end());
        std::vector<wxString> expected(c.names.begin(), c.names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        std::sort(serials.begin(), serials.end());
        for (size_t k = 0; k < serials.size(); ++k)
            EXPECT_EQ(serials[k], wxString::Format("SIMB50N%04dF5", static_cast<int>(k)));
    }
}

// Sync In of a unit hangs on the Sync Out of the unit before it when both are of one
// synchronising family: the second 700-series unit sees the first, the first model-17 unit
// sees no 700-series unit, the second model-17 unit sees the first.
TEST_F(WiredSimulatedBus, SyncWiringByFamily)
{
    ASSERT_NE(Choose("sim:m7x2,m17x2"), nullptr);
    CZvo704Device first(0);
    CZvo704Device second(1);
    CZvo560Device third(2);
    CZvo560Device fourth(3);
    ASSERT_EQ(first.m_model, 7);
    ASSERT_EQ(third.m_model, 17);
    EXPECT_FALSE(first.SyncStatus(false, true, false)); // Sync Out driven low
    EXPECT_TRUE(second.SyncStatus(false, true, true));
    EXPECT_TRUE(second.SyncStatus(false, true, false)); // drives its own line low as well
    EXPECT_FALSE(third.SyncStatus(false, true, true));  // the 700-series line is not wired here
    EXPECT_FALSE(third.SyncStatus(false, true, false));
    EXPECT_TRUE(fourth.SyncStatus(false, true, true));

    // The bio-amplifier recorder chains with the model-17 units.
    ASSERT_NE(Choose("sim:m17,m16"), nullptr);
    CZvo560Device master(0);
    CZvo648Device bio(1);
    ASSERT_EQ(bio.m_model, 16);
    EXPECT_FALSE(master.SyncStatus(false, true, false));
    EXPECT_TRUE(bio.SyncStatus(false, true, true));

    // The 800 series takes no part: its units are never wired.
    ASSERT_NE(Choose("sim:m12x2"), nullptr);
    CZvo8xxDevice a(0);
    CZvo8xxDevice b(1);
    EXPECT_EQ(a.m_model, 12);
    EXPECT_EQ(b.m_model, 12);
    EXPECT_FALSE(b.SyncStatus(false, true, true));
}

// The older recorders in a list: found in order by their drivers, identified by their
// firmware dates, never chained.
TEST_F(WiredSimulatedBus, OlderUnitsInAList)
{
    ASSERT_NE(Choose("sim:m3x2,m4,m5"), nullptr);
    CAcquisitionModule module;
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    ASSERT_EQ(module.GetDevicesCount(), 4);
    std::vector<wxString> names;
    for (CDevice* device : module.m_current_devices) {
        names.push_back(device->GetDeviceName());
        EXPECT_EQ(device->m_serial_number, "2008-3-21");
        EXPECT_EQ(device->m_sync_family, 0);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{"ZVO372", "ZVO376", "ZVO472", "ZVO472"}));
}

// A model without a simulated unit, and the emulated-only model 206, select the libusb host.
TEST_F(WiredSimulatedBus, ModelsWithoutASimulatedUnit)
{
    for (const char* choice : {"sim:m206", "sim:m7,m206", "sim:m999"}) {
        SCOPED_TRACE(choice);
        EXPECT_EQ(Choose(choice), nullptr);
    }
}

} // namespace
