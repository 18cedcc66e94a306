// The model table and the USB units file; the choice of the USB host.
#include "CUsbHostProvider.h"
#include "LibusbHost.h"
#include "UsbTestBus.h"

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
    struct Case
    {
        const char* value;
        int units;
    };
    const Case cases[] = {{"", -1},       {"sim", 1},     {"sim:0", 0},     {"sim:3", 3},   {"sim:64", 64},
                          {"sim:65", -1}, {"sim:", -1},   {"sim:x", -1},    {"sim:-1", -1}, {"SIM", -1},
                          {"libusb", -1}, {"sim:2 ", -1}, {"simulated", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CUsbHostProvider::ParseChoice(c.value), c.units) << c.value;

    int built_with = -1;
    CUsbHostProvider::SetSimulatedBusBuilder([&](SimUsbHost& bus, int units) {
        built_with = units;
        bus.AddUnit(MakeUnit(17));
    });
    auto sim = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost("sim:2"));
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(built_with, 2);
    EXPECT_EQ(sim->GetRequestedUnits(), 2);
    EXPECT_EQ(sim->GetNumUnits(), 1);
    CUsbHostProvider::SetSimulatedBusBuilder(nullptr);
    sim = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost("sim"));
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->GetNumUnits(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<LibusbHost>(CUsbHostProvider::MakeHost("")), nullptr);
}

TEST(CUsbHostProvider, TransportsTakeTheHostSet)
{
    auto bus = std::make_shared<SimUsbHost>();
    CUsbHostProvider::Set(bus);
    CUSB usb;
    EXPECT_EQ(usb.GetHost(), bus);
    CUsbHostProvider::Set(nullptr);
}
