// The model table and the USB units file; the choice of the USB host.
#include "CUsbHostProvider.h"
#include "LibusbHost.h"
#include "UsbTestBus.h"
#include "ZvoLogCapture.h"

#include <wx/mstream.h>

using namespace usbtest;

TEST(CUsbModelTable, KnownModelsAndTheirOutPipes)
{
    int known = 0;
    for (int model = -5; model <= 1000; ++model)
        known += CUsbModelTable::GetModelOutPipe(model) != 0 ? 1 : 0;
    EXPECT_EQ(known, 52);
    struct Case
    {
        int model;
        int pipe;
    };
    const Case cases[] = {{3, 3},  {4, 3},   {5, 3},   {6, 3},   {10, 3},  {11, 3}, {7, 2}, {17, 2},
                          {46, 2}, {51, 2},  {202, 2}, {205, 2}, {500, 2}, {1, 0},  {2, 0}, {21, 0},
                          {47, 0}, {200, 0}, {201, 0}, {206, 0}, {0, 0},   {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CUsbModelTable::GetModelOutPipe(c.model), c.pipe) << c.model;
}

TEST(CUsbModelTable, UnitsFileGivesVendorAndProductIds)
{
    const std::string text = "USB_VENDOR_ID: 0xF00D\n"
                             "USB_MODEL: 17: 0x1011\n"
                             "USB_MODEL: 3: 4099\r\n"
                             "USB_MODEL: 46: 0x102E\n"
                             "USB_MODEL: 47: 0x2000\n" // no row for this model
                             "USB_MODEL: 5: 0x1011\n"  // product id already taken
                             "USB_MODEL: 8: 0x10000\n" // beyond 16 bits
                             "USB_MODEL: 9: twelve\n"
                             "# a note\n"
                             "USB_MODEL: 12\n"
                             "USB_MODEL: 3: 0x1003"; // the later id wins, without a line end
    wxMemoryInputStream in(text.data(), text.size());
    CUsbModelTable table;
    ASSERT_TRUE(table.Read(in));
    EXPECT_TRUE(table.IsConfigured());
    EXPECT_EQ(table.GetVendorId(), 0xF00D);
    ASSERT_EQ(table.GetRows().size(), 3u);
    const CUsbModelTable::Row* row = table.FindProduct(0x1011);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->model, 17);
    EXPECT_EQ(row->out_pipe, 2);
    EXPECT_FALSE(row->gated);
    row = table.FindProduct(0x1003);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->model, 3);
    EXPECT_EQ(row->out_pipe, 3);
    EXPECT_EQ(table.FindProduct(4099), row);
    row = table.FindProduct(0x102E);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gated);
    EXPECT_EQ(table.FindProduct(0x2000), nullptr);
}

TEST(CUsbModelTable, WithoutAVendorIdNothingIsConfigured)
{
    const std::string text = "USB_MODEL: 17: 0x1011\nUSB_VENDOR_ID: 70000\n";
    wxMemoryInputStream in(text.data(), text.size());
    CUsbModelTable table;
    ASSERT_TRUE(table.Read(in));
    EXPECT_FALSE(table.IsConfigured());
    zvotest::TempDir dir;
    EXPECT_FALSE(table.ReadFile(dir.File("usb_units.txt")));
}

TEST(CUsbHostProvider, ChoiceOfTheHost)
{
    using Units = std::vector<CUsbHostProvider::SimulatedUnits>;
    struct Case
    {
        const char* value;
        int units;       // -1: the libusb host
        Units list;      // what the value asks for
        const char* bad; // the item a malformed list is named by
    };
    const Case cases[] = {
        {"", -1, {}, ""},
        {"sim", 1, {{17, 1}}, ""},
        {"sim:0", 0, {}, ""},
        {"sim:3", 3, {{17, 3}}, ""},
        {"sim:64", 64, {{17, 64}}, ""},
        {"sim:65", -1, {}, "sim:65"},
        {"sim:", -1, {}, "sim:"},
        {"sim:x", -1, {}, "x"},
        {"sim:-1", -1, {}, "-1"},
        {"SIM", -1, {}, ""},
        {"libusb", -1, {}, ""},
        {"sim:2 ", -1, {}, "2 "},
        {"simulated", -1, {}, ""},
        {"sim:m7x2,m16", 3, {{7, 2}, {16, 1}}, ""},
        {"sim:m12", 1, {{12, 1}}, ""},
        {"sim:m9x64", 64, {{9, 64}}, ""},
        {"sim:m9x60,m17x5", -1, {}, "sim:m9x60,m17x5"}, // 65 units
        {"sim:m7,", -1, {}, ""},                        // an empty item
        {"sim:m7,,m8", -1, {}, ""},
        {"sim:m7x0", -1, {}, "m7x0"},
        {"sim:m7x", -1, {}, "m7x"},
        {"sim:mx2", -1, {}, "mx2"},
        {"sim:7x2", -1, {}, "7x2"},
        {"sim:m7x2x3", -1, {}, "m7x2x3"},
        {"sim:m 7", -1, {}, "m 7"},
        {"sim:M7", -1, {}, "M7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CUsbHostProvider::ParseChoice(c.value), c.units);
        Units list;
        wxString bad;
        EXPECT_EQ(CUsbHostProvider::ParseUnits(c.value, list, bad), c.units >= 0);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(bad, c.bad);
    }
}

// The builder the simulated units register fills the bus; a list it cannot build, or a
// malformed one, selects the libusb host with one log line naming the culprit.
TEST(CUsbHostProvider, SimulatedBusFromTheBuilder)
{
    // The simulated units' own builder comes back at the end, for the tests after this one.
    struct BuilderBack
    {
        CUsbHostProvider::SimulatedBusBuilder builder;
        ~BuilderBack() { CUsbHostProvider::SetSimulatedBusBuilder(std::move(builder)); }
    } registered;
    std::vector<CUsbHostProvider::SimulatedUnits> asked;
    registered.builder = CUsbHostProvider::SetSimulatedBusBuilder(
        [&](SimUsbHost& bus, const std::vector<CUsbHostProvider::SimulatedUnits>& units, int& missing) {
            asked = units;
            for (const auto& entry : units) {
                if (entry.model == 16) {
                    missing = 16;
                    return false;
                }
            }
            bus.AddUnit(MakeUnit(17));
            return true;
        });
    {
        zvotest::LogCapture log;
        auto sim = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost("sim:2"));
        ASSERT_NE(sim, nullptr);
        EXPECT_EQ(asked, (std::vector<CUsbHostProvider::SimulatedUnits>{{17, 2}}));
        EXPECT_EQ(sim->GetRequestedUnits(), 2);
        EXPECT_EQ(sim->GetNumUnits(), 1);
        sim = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost("sim:m7x2,m12"));
        ASSERT_NE(sim, nullptr);
        EXPECT_EQ(sim->GetRequestedUnits(), 3);
        EXPECT_TRUE(log.entries.empty());
    }
    struct Refused
    {
        const char* value;
        const char* named;
    };
    const Refused refused[] = {{"sim:m7,m16", "model 16"}, {"sim:m7x", "\"m7x\""}, {"sim:70", "\"sim:70\""}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.value);
        zvotest::LogCapture log;
        EXPECT_NE(std::dynamic_pointer_cast<LibusbHost>(CUsbHostProvider::MakeHost(r.value)), nullptr);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_TRUE(log.entries[0].text.Contains(r.named)) << log.entries[0].text;
        EXPECT_TRUE(log.entries[0].text.Contains("PLURIMOND_USB_HOST"));
    }
    {
        // Other values select the libusb host without a word.
        zvotest::LogCapture log;
        EXPECT_NE(std::dynamic_pointer_cast<LibusbHost>(CUsbHostProvider::MakeHost("")), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<LibusbHost>(CUsbHostProvider::MakeHost("simulated")), nullptr);
        EXPECT_TRUE(log.entries.empty());
    }
    CUsbHostProvider::SetSimulatedBusBuilder(nullptr);
    auto sim = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost("sim"));
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->GetNumUnits(), 0);
}

TEST(CUsbHostProvider, TransportsTakeTheHostSet)
{
    auto bus = std::make_shared<SimUsbHost>();
    CUsbHostProvider::Set(bus);
    CUSB usb;
    EXPECT_EQ(usb.GetHost(), bus);
    CUsbHostProvider::Set(nullptr);
}
