// The libusb host, over the seam that stands in for libusb with simulated units.
#include "LibusbHost.h"
#include "LibusbSeam.h"
#include "UsbTestBus.h"

#include <libusb.h>

using namespace usbtest;
using Op = SimUsbUnit::Op;

// Drives CUSB over a LibusbHost whose library calls end in the seam, so that units, faults and
// reference counts are simulated. The seam's state is global: a test adds its units there, may set
// a fault, works through CUSB, then reads back the seam's counters or the unit's own log. The
// fixture resets the seam around each test, and the tests that loop over cases reset it again per
// case, since a fault or call count left over would change the next result.
class LibusbHostTest : public UsbTest
{
protected:
    void SetUp() override
    {
        UsbTest::SetUp();
        libusbseam::Reset();
        m_host = std::make_shared<LibusbHost>();
    }
    void TearDown() override
    {
        // The host goes before the seam is reset, so whatever it gives back on destruction still
        // meets the state it was taken from.
        m_host.reset();
        libusbseam::Reset();
        UsbTest::TearDown();
    }

    // Returns the unit it shares with the seam, so a test can still script, unplug or inspect it
    // after it is listed.
    std::shared_ptr<SimUsbUnit> AddDevice(int model, uint8_t bus = 1, std::vector<uint8_t> ports = {1},
                                          int active_configuration = 0)
    {
        auto unit = MakeUnit(model);
        libusbseam::AddDevice({unit, bus, std::move(ports), active_configuration});
        return unit;
    }

    std::shared_ptr<LibusbHost> m_host;
};

TEST_F(LibusbHostTest, UnitsAreListedByBusAndPortPath)
{
    // Enumerated in another order than their places in the bus tree.
    AddDevice(3, 2, {1});
    AddDevice(5, 1, {2, 1});
    // Bus 1, path 1.1 lies between model 8 (path 1) and model 7 (path 2); if it were counted, 7
    // would move from position 1 to 2.
    libusbseam::AddDevice({std::make_shared<SimUsbUnit>(0x1234, ProductOf(17)), 1, {1, 1}});
    AddDevice(7, 1, {2});
    AddDevice(8, 1, {1});
    CUSB usb(m_host);
    // The other vendor's unit takes no position.
    const int expected[] = {8, 7, 5, 3};
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(usb.FindUsbDev(VENDOR, position, false), expected[position]) << position;
        EXPECT_EQ(usb.GetDeviceIndex(), position);
    }
    EXPECT_EQ(usb.FindUsbDev(VENDOR, 4, false), -1);
    EXPECT_EQ(libusbseam::GetDeviceReferences(), 0);
}

TEST_F(LibusbHostTest, LibraryFailuresMapToTheSearchCodes)
{
    struct Case
    {
        // A pointer to member, so that each row names the one fault it sets.
        int libusbseam::Faults::*field;
        int value;
        int result;
    };
    const Case cases[] = {
        {&libusbseam::Faults::init, LIBUSB_ERROR_OTHER, 58},
        {&libusbseam::Faults::device_list, LIBUSB_ERROR_NO_MEM, 59},
        {&libusbseam::Faults::descriptor_after, 1, 60}, // listed, then the descriptor fails
    };
    for (const Case& c : cases) {
        libusbseam::Reset();
        AddDevice(17);
        libusbseam::GetFaults().*(c.field) = c.value;
        LibusbHost host;
        // The host lives on the stack, so the deleter does nothing. Declared after the host, usb
        // is destroyed first.
        CUSB usb(std::shared_ptr<IUsbHost>(&host, [](IUsbHost*) {}));
        EXPECT_EQ(usb.FindUsbDev(VENDOR, 0, true), c.result);
        // Checked while usb still exists: a failed search keeps no reference, even with true as
        // last argument.
        EXPECT_EQ(libusbseam::GetDeviceReferences(), 0);
    }
}

TEST_F(LibusbHostTest, OpenFailuresMakeOpenGiveMinusOne)
{
    struct Case
    {
        const char* name;
        int libusbseam::Faults::*field;
        int value;
    };
    const Case cases[] = {
        {"open", &libusbseam::Faults::open, LIBUSB_ERROR_ACCESS},
        {"configuration descriptor", &libusbseam::Faults::config_descriptor, LIBUSB_ERROR_IO},
        {"set configuration", &libusbseam::Faults::set_configuration, LIBUSB_ERROR_BUSY},
        {"claim", &libusbseam::Faults::claim, LIBUSB_ERROR_BUSY},
        {"release", &libusbseam::Faults::release, LIBUSB_ERROR_NOT_FOUND},
    };
    for (const Case& c : cases) {
        libusbseam::Reset();
        // Added with active configuration 0, so opening has to set one and the set configuration
        // fault is reached.
        AddDevice(17);
        libusbseam::GetFaults().*(c.field) = c.value;
        {
            // The inner scope destroys usb before the counts are read, while m_host lives on
            // through all cases.
            CUSB usb(m_host);
            EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), -1) << c.name;
            EXPECT_FALSE(usb.IsDeviceOpened()) << c.name;
        }
        EXPECT_EQ(libusbseam::GetOpenHandles(), 0) << c.name;
        EXPECT_EQ(libusbseam::GetDeviceReferences(), 0) << c.name;
    }
}

TEST_F(LibusbHostTest, PipeChecksPassOverUnsuitableInterfaces)
{
    UsbEndpointInfo in{0x81, true, 512};
    UsbEndpointInfo out2{0x02, true, 512};
    UsbEndpointInfo interrupt_in{0x81, false, 64};
    auto unit = AddDevice(17);
    // Pipe 1 not bulk, then pipe 2 not OUT, then a usable interface.
    unit->SetInterfaces({{{interrupt_in, out2}, 0}, {{in, UsbEndpointInfo{0x82, true, 512}}, 0}, {{in, out2}, 0}});
    CUSB usb(m_host);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    // Drops what opening logged, so the front entry is the first thing the write does.
    unit->ClearLog();
    uint8_t byte = 1;
    ASSERT_TRUE(usb.UsbDataWritePipe(1, &byte));
    EXPECT_EQ(unit->GetLog().front().op, Op::OpenInterface);
    // The log's pipe field holds the interface index here, counted from 0: 2 is the third
    // interface.
    EXPECT_EQ(unit->GetLog().front().pipe, 2);
    EXPECT_EQ(libusbseam::GetAutoDetach(), 1);
}

TEST_F(LibusbHostTest, ConfigurationIsSetOnlyWhenItDiffers)
{
    for (int active : {0, 1}) {
        libusbseam::Reset();
        AddDevice(17, 1, {1}, active);
        CUSB usb(m_host);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        EXPECT_EQ(libusbseam::CountCalls("libusb_set_configuration"), active == 1 ? 0 : 1);
        EXPECT_EQ(libusbseam::GetActiveConfiguration(0), 1);
    }
}

TEST_F(LibusbHostTest, KnownClosedUnitIsAReferencedDevice)
{
    AddDevice(17);
    {
        CUSB usb(m_host);
        EXPECT_EQ(usb.FindUsbDev(VENDOR, 0, false), 17);
        EXPECT_EQ(libusbseam::GetDeviceReferences(), 0);
        // With true the found unit is kept for a later open: one device reference, but no handle
        // yet.
        EXPECT_EQ(usb.FindUsbDev(VENDOR, 0, true), 17);
        EXPECT_EQ(libusbseam::GetDeviceReferences(), 1);
        EXPECT_EQ(libusbseam::GetOpenHandles(), 0);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        EXPECT_EQ(libusbseam::GetOpenHandles(), 1);
        EXPECT_TRUE(usb.CloseUsbDev());
        EXPECT_EQ(libusbseam::GetOpenHandles(), 0);
        EXPECT_EQ(libusbseam::GetDeviceReferences(), 1);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        // Both listings come from the two searches; neither open lists again, as the kept
        // reference is enough.
        EXPECT_EQ(libusbseam::CountCalls("libusb_get_device_list"), 2);
    }
    EXPECT_EQ(libusbseam::GetOpenHandles(), 0);
    EXPECT_EQ(libusbseam::GetDeviceReferences(), 0);
}

TEST_F(LibusbHostTest, ControlRequestsStallOrSucceed)
{
    auto unit = AddDevice(17);
    CUSB usb(m_host);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    // Request 9 stalls, request 2 succeeds with no data, and others transfer the full length asked
    // for.
    unit->SetControlHandler([](const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) {
        if (setup.request == 9)
            return false; // stall
        transferred = setup.request == 2 ? 0 : setup.length;
        if (setup.IsDeviceToHost() && transferred > 0)
            data[0] = 0x42;
        return true;
    });
    uint8_t reply[4] = {};
    EXPECT_TRUE(usb.UsbVendorCmdRead(1, 0, 0, 4, reply));
    EXPECT_EQ(reply[0], 0x42);
    EXPECT_TRUE(usb.UsbVendorCmdRead(2, 0, 0, 4, reply)); // zero bytes is a success
    EXPECT_FALSE(usb.UsbVendorCmdRead(9, 0, 0, 4, reply));
    EXPECT_TRUE(usb.IsDeviceOpened());
}

TEST_F(LibusbHostTest, BulkReadTimeOutKeepsTheUnitOpen)
{
    auto unit = AddDevice(17);
    // 40 bytes cannot fill a read of 64, so the read times out part way.
    unit->SetStreamLimit(40);
    CUSB usb(m_host);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    uint8_t buffer[64];
    EXPECT_FALSE(usb.UsbDataRead(64, buffer));
    EXPECT_TRUE(usb.IsDeviceOpened());
    EXPECT_EQ(libusbseam::CountCalls("libusb_close"), 0);
    unit->Unplug();
    EXPECT_FALSE(usb.UsbDataRead(64, buffer));
    EXPECT_FALSE(usb.IsDeviceOpened());
}

// Adds nothing to the fixture; the separate suite name lets a test filter pick the streaming tests
// or leave them out.
class LibusbHostThreads : public LibusbHostTest
{
};

TEST_F(LibusbHostThreads, StreamReadsWholePacketsAndKeepsPartialTimeOuts)
{
    struct Case
    {
        int bytes_per_sec;
        uint16_t max_packet;
        uint32_t read_length;
    };
    // The expected read is a whole number of packets: one of 512, or two of 64 making 128.
    for (const Case c : {Case{38400, 512, 512}, Case{1000, 512, 512}, Case{1000, 64, 128}}) {
        libusbseam::Reset();
        auto unit = AddDevice(17);
        auto interfaces = unit->GetInterfaces();
        interfaces[0].endpoints[0].max_packet_size = c.max_packet;
        unit->SetInterfaces(interfaces);
        unit->SetStreamPattern(Mod251Pattern);
        unit->SetStreamLimit(1300); // then only time-outs
        CUSB usb(m_host);
        ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
        unit->ClearLog();
        ASSERT_EQ(usb.StartRecordingDataFromDevice(c.bytes_per_sec, 0), 0);
        // 1300 is no multiple of either read length: 2 × 512 leaves 276 and 10 × 128 leaves 20. If
        // the partial last read were dropped, the count would stay at 1024 or 1280 and the wait
        // would fail.
        ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() == 1300; }));
        std::vector<uint8_t> bytes(1300);
        ASSERT_EQ(usb.ReadData(bytes.data(), 1300), 0);
        // A lost 512-byte read would shift the pattern by 512 % 251 = 10, so it shows at once.
        for (size_t i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], PatternByte(i)) << i;
        EXPECT_TRUE(usb.IsRecording());
        usb.StopRecording();
        for (const auto& t : unit->GetLog()) {
            if (t.op == Op::BulkIn) {
                EXPECT_EQ(t.length, c.read_length);
            }
        }
    }
}

TEST_F(LibusbHostThreads, UnplugDuringAStreamEndsItWithOneEvent)
{
    auto unit = AddDevice(17);
    unit->SetStreamRate(100000);
    CUSB usb(m_host);
    EventCounter events;
    usb.SetNextHandler(&events);
    ASSERT_EQ(usb.OpenUsbDev(VENDOR, 0), 17);
    ASSERT_EQ(usb.StartRecordingDataFromDevice(100000, 0), 0);
    // More than one packet of 512 has arrived, so the unplug hits a running stream.
    ASSERT_TRUE(WaitFor([&] { return usb.GetNumOfBytesAvailable() > 512; }));
    unit->Unplug();
    ASSERT_TRUE(WaitFor([&] { return !usb.IsRecording(); }));
    EXPECT_EQ(usb.GetThreadError(), 17);
    usb.StopRecording();
    // The event is queued for this thread and reaches the counter only when pending events are
    // processed.
    usb.ProcessPendingEvents();
    EXPECT_EQ(events.count, 1);
    // events is declared after usb and so destroyed first; usb must not keep pointing to it.
    usb.SetNextHandler(nullptr);
}
