// Vendor requests and bulk transfers without a stream.
#include "UsbTestBus.h"

using namespace usbtest;
using Op = SimUsbUnit::Op;

// Fixture for requests and transfers outside a stream. OpenUnit must be given a CUSB built on the
// current m_bus, because it adds the unit to m_bus and then opens it through that CUSB; tests that
// loop over cases therefore replace m_bus first and build a new CUSB after it.
class CUsbRequests : public UsbTest
{
protected:
    std::shared_ptr<SimUsbUnit> OpenUnit(CUSB& usb, int model = 17)
    {
        auto unit = AddUnit(model);
        // EXPECT is used because ASSERT macros only work in functions that return void; a failed
        // open is reported, but the test goes on.
        EXPECT_EQ(usb.OpenUsbDev(VENDOR, 0), model);
        // Opening leaves entries of its own in the log. Dropping them lets a test count from its
        // own first action, so log[0] is its first request.
        unit->ClearLog();
        return unit;
    }
};

TEST_F(CUsbRequests, RequestsReachTheUnitUnchanged)
{
    CUSB usb(m_bus);
    auto unit = OpenUnit(usb);
    // Reads are answered with consecutive values that start at the request number, so request 0x21
    // with length 5 gives 0x21 to 0x25. A wrong request code, a lost byte or a changed order would
    // all show in the reply.
    unit->SetControlHandler([](const UsbSetupPacket& setup, uint8_t* data, uint32_t& transferred) {
        if (setup.IsDeviceToHost()) {
            for (uint16_t i = 0; i < setup.length; ++i)
                data[i] = static_cast<uint8_t>(setup.request + i);
            transferred = setup.length;
        }
        return true;
    });
    StartTrace();
    uint8_t reply[5] = {};
    // Value and index differ and neither is zero, so an exchange of the two would be noticed in
    // the log.
    ASSERT_TRUE(usb.UsbVendorCmdRead(0x21, 0xBEEF, 0x0102, 5, reply));
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 5), (std::vector<uint8_t>{0x21, 0x22, 0x23, 0x24, 0x25}));
    uint8_t data[3] = {9, 8, 7};
    ASSERT_TRUE(usb.UsbVendorCmdWrite(0x07, 0xFFFF, 0, 3, data));
    // A request without data may pass a null buffer: length 0 succeeds here, whereas the next test
    // has a null buffer with length 2 refused.
    ASSERT_TRUE(usb.UsbVendorCmdWrite(0x03, 0x7FFF, 0, 0, nullptr));

    const auto log = unit->GetLog();
    // The loop below indexes three entries, so a different count has to end the test here.
    ASSERT_EQ(log.size(), 3u);
    struct Expected
    {
        uint8_t type, request;
        uint16_t value, index, length;
    };
    // The type byte follows the USB setup format: bit 7 is the direction and bits 6 and 5 hold 2
    // for a vendor request, which gives 0xC0 for reads and 0x40 for writes.
    const Expected expected[] = {
        {0xC0, 0x21, 0xBEEF, 0x0102, 5}, {0x40, 0x07, 0xFFFF, 0, 3}, {0x40, 0x03, 0x7FFF, 0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i].setup.request_type, expected[i].type) << i;
        EXPECT_EQ(log[i].setup.request, expected[i].request) << i;
        EXPECT_EQ(log[i].setup.value, expected[i].value) << i;
        EXPECT_EQ(log[i].setup.index, expected[i].index) << i;
        EXPECT_EQ(log[i].setup.length, expected[i].length) << i;
    }
    EXPECT_EQ(log[1].data, (std::vector<uint8_t>{9, 8, 7}));
    const std::string trace = TraceText();
    // The trace prints the fields in decimal: 0x21 becomes 33, 0xBEEF becomes 48879 and 0x0102
    // becomes 258.
    EXPECT_NE(trace.find("CUSB::UsbVendorCmdRead:bCmd = 33 wValue = 48879 wIndex = 258 wLen = 5\n"), std::string::npos);
    EXPECT_NE(trace.find("CUSB::UsbVendorCmdWrite:bCmd = 7 wValue = 65535 wIndex = 0 wLen = 3\n"), std::string::npos);
}

TEST_F(CUsbRequests, RequestWithoutAUnitOrBufferFails)
{
    CUSB usb(m_bus);
    uint8_t reply[2];
    EXPECT_FALSE(usb.UsbVendorCmdRead(1, 0, 0, 2, reply));
    auto unit = OpenUnit(usb);
    EXPECT_FALSE(usb.UsbVendorCmdRead(1, 0, 0, 2, nullptr));
    // The null buffer has to be refused before anything is sent, so the unit sees no control
    // request at all.
    EXPECT_EQ(Count(unit->GetLog(), Op::Control), 0);
}

TEST_F(CUsbRequests, BulkReadsCountWhatCame)
{
    struct Case
    {
        const char* name;
        uint32_t short_packet;
        // Total number of bytes the unit will stream; -1 sets no limit.
        int64_t limit;
        bool stall;
        uint32_t length;
        bool result;
        bool still_open;
        std::vector<uint32_t> reads; // lengths asked of the pipe
    };
    // Fewer bytes than asked for make the read fail but leave the connection open, as with 40 or
    // 10 of 64; only the stall also marks it closed. Length 0 succeeds without touching the pipe.
    const Case cases[] = {
        {"full read", 0, -1, false, 64, true, true, {64}}, {"short read", 40, -1, false, 64, false, true, {64}},
        {"time-out", 0, 10, false, 64, false, true, {64}}, {"stall", 0, -1, true, 64, false, false, {64}},
        {"length 0", 0, -1, false, 0, true, true, {}},
    };
    for (const Case& c : cases) {
        // A fresh bus for each case keeps units, faults and logs of the previous one out of the
        // counts.
        m_bus = std::make_shared<SimUsbHost>();
        CUSB usb(m_bus);
        auto unit = OpenUnit(usb);
        SimUsbUnit::Faults f;
        f.short_packet = c.short_packet;
        // 0 stalls the very first read, -1 switches the stall off.
        f.bulk_in_stall_after = c.stall ? 0 : -1;
        unit->SetFaults(f);
        unit->SetStreamLimit(c.limit);
        std::vector<uint8_t> buffer(64);
        StartTrace();
        EXPECT_EQ(usb.UsbDataRead(c.length, buffer.data()), c.result) << c.name;
        EXPECT_EQ(usb.IsDeviceOpened(), c.still_open) << c.name;
        std::vector<uint32_t> reads;
        // The first transfer also logs the claim of the interface, so only the bulk reads are
        // picked out.
        for (const auto& t : unit->GetLog())
            if (t.op == Op::BulkIn)
                reads.push_back(t.length);
        EXPECT_EQ(reads, c.reads) << c.name;
        // The error line belongs to the stall alone; short and timed-out reads fail without it.
        EXPECT_EQ(TraceText().find("Error Reading Data from USB\n") != std::string::npos, c.stall) << c.name;
        wxRemoveFile(log_filename);
    }
}

TEST_F(CUsbRequests, MultipleLoopReadsIn128ByteTransfers)
{
    struct Case
    {
        uint32_t length;
        std::vector<uint32_t> packet_lengths; // what the unit sends per transfer
        bool result;
        long count;
        int transfers;
    };
    // Only whole blocks of 128 are read: 300 gives 2 transfers and 256 bytes, leaving 44 unread,
    // and 100 gives none and still succeeds. With packets of 128 and 100 the read stops at 228 and
    // fails, but the count still tells what came.
    const Case cases[] = {
        {300, {}, true, 256, 2},
        {100, {}, true, 0, 0},
        {2048, {}, true, 2048, 16},
        {512, {128, 100}, false, 228, 2}, // a short transfer ends the reads
    };
    for (const Case& c : cases) {
        m_bus = std::make_shared<SimUsbHost>();
        CUSB usb(m_bus);
        auto unit = OpenUnit(usb);
        unit->SetStreamPattern(Mod251Pattern);
        SimUsbUnit::Faults f;
        f.packet_lengths.assign(c.packet_lengths.begin(), c.packet_lengths.end());
        unit->SetFaults(f);
        // The 16 spare bytes and the 0xEE filling make a write past the counted bytes visible,
        // even when the whole length is read.
        std::vector<uint8_t> buffer(c.length + 16, 0xEE);
        // A start value no case expects, so the 0 expected for length 100 proves that the count
        // was written.
        long count = -5;
        EXPECT_EQ(usb.UsbDataReadMultipleLoops(c.length, buffer.data(), count), c.result) << c.length;
        EXPECT_EQ(count, c.count) << c.length;
        EXPECT_EQ(Count(unit->GetLog(), Op::BulkIn), c.transfers) << c.length;
        for (long i = 0; i < c.count; ++i)
            ASSERT_EQ(buffer[i], PatternByte(i)) << i;
        EXPECT_EQ(buffer[c.count], 0xEE);
        EXPECT_TRUE(usb.IsDeviceOpened());
    }
}

TEST_F(CUsbRequests, ZeroLengthMultipleLoopReadKeepsTheCount)
{
    CUSB usb(m_bus);
    OpenUnit(usb);
    long count = 77;
    // Length 0 returns before the count is set, unlike length 100 above, which sets it to 0.
    EXPECT_TRUE(usb.UsbDataReadMultipleLoops(0, nullptr, count));
    EXPECT_EQ(count, 77);
}

TEST_F(CUsbRequests, BulkTransfersNeedAnOpenUnit)
{
    CUSB usb(m_bus);
    uint8_t buffer[4] = {};
    long count = 3;
    EXPECT_FALSE(usb.UsbDataRead(4, buffer));
    // The call must fail before any transfer, since 128 bytes are asked for and the buffer holds
    // 4.
    EXPECT_FALSE(usb.UsbDataReadMultipleLoops(128, buffer, count));
    EXPECT_FALSE(usb.UsbDataWritePipe(4, buffer));
    EXPECT_EQ(count, 3);
}

TEST_F(CUsbRequests, WritesGoToTheModelsOutPipe)
{
    // The two models differ in their OUT pipe: 17 writes on pipe 2, 3 on pipe 3.
    for (int model : {17, 3}) {
        m_bus = std::make_shared<SimUsbHost>();
        CUSB usb(m_bus);
        auto unit = OpenUnit(usb, model);
        StartTrace();
        uint8_t block[64];
        for (int i = 0; i < 64; ++i)
            block[i] = static_cast<uint8_t>(i);
        ASSERT_TRUE(usb.UsbDataWritePipe(64, block));
        const auto log = unit->GetLog();
        ASSERT_EQ(Count(log, Op::BulkOut), 1);
        EXPECT_EQ(log.back().pipe, model == 3 ? 3 : 2);
        EXPECT_EQ(unit->GetOutCapture().at(0), std::vector<uint8_t>(block, block + 64));
        EXPECT_NE(TraceText().find("CUSB::UsbDataWritePipe:cData = 64 \n"), std::string::npos);
        // A refused write closes nothing.
        SimUsbUnit::Faults f;
        f.bulk_out_fails = true;
        unit->SetFaults(f);
        EXPECT_FALSE(usb.UsbDataWritePipe(64, block));
        EXPECT_TRUE(usb.IsDeviceOpened());
        wxRemoveFile(log_filename);
    }
}
