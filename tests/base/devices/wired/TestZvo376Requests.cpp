// The driver of the eight-input model 4: its request sequences with their directions as the
// simulated unit logs them: identification and the closed transport after it, the start
// sequence over sets of channels, refusals, stop, pause, restart, digital outputs, and the
// stimulator start that opens the unit.
#include "Zvo472TestBench.h"

#include <cmath>

namespace {

using wiredtest::DirReq;
using wiredtest::In;
using wiredtest::Out;

class Zvo376Requests : public wiredtest::OlderWiredTest
{
protected:
    // The start of a prepared unit on an unpaced unit that streams a few sub-samples.
    int StartStreaming(CZvo376Device& device, unsigned inputs, unsigned outputs, bool digital, double speed)
    {
        m_sim376->SetPaced(false);
        m_sim376->SetSampleLimit(64);
        const int prepared = Prepare(device, inputs, outputs, digital, speed);
        if (prepared != 0)
            return prepared;
        ClearLog();
        return device.StartAcquisition(0);
    }
};

// The requests that park the unit with the stored words, set both outputs to 0 V and the
// digital outputs to 0.
std::vector<DirReq> Park376(int interval, int count)
{
    return {In(0x4D, interval, count), Out(0x4F, 2048, 0), Out(0x51, 2048, 0), Out(0x54, 0, 0)};
}

TEST_F(Zvo376Requests, IdentificationClosesTheTransport)
{
    auto sim = NewBus376();
    sim->SetFirmwareDate(2, 2008, 3, 21);
    StartTrace();
    CZvo376Device device(0);
    EXPECT_EQ(device.m_model, 4);
    EXPECT_EQ(device.GetDeviceName(), "ZVO376");
    EXPECT_EQ(device.m_firmware_level, 2);
    EXPECT_EQ(device.m_serial_number, "2008-3-21");
    std::vector<DirReq> expected = Park376(1, 1);
    expected.push_back(In(0x48, 0x0BF0, 0));
    EXPECT_EQ(Requests(), expected);
    EXPECT_FALSE(device.m_usb.IsDeviceOpened());
    EXPECT_EQ(device.m_sync_family, 0);
    // Only the stop writes a trace line.
    EXPECT_EQ(TraceText().find("CZvo376Device::"), TraceText().find("CZvo376Device::Stop() entered\n"));
    EXPECT_EQ(TraceText().find("CZvo376Device::", TraceText().find("CZvo376Device::") + 1), std::string::npos);

    // While it is closed, checking it sends nothing and digital outputs are refused.
    ClearLog();
    EXPECT_EQ(device.CheckDevice(), 0);
    EXPECT_EQ(device.SetDOutput(1), 8);
    EXPECT_EQ(device.TestDevice(), 0);
    EXPECT_EQ(device.PreStartSetup(nullptr), 0);
    EXPECT_TRUE(m_unit->GetLog().empty());
}

TEST_F(Zvo376Requests, UnitsThatAreNotTaken)
{
    NewBus472(3);
    CZvo376Device other(0);
    EXPECT_EQ(other.m_model, -1);
    EXPECT_EQ(other.GetDeviceName(), "None");
    EXPECT_FALSE(other.m_usb.IsDeviceOpened());
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(other.SetDOutput(0), 8);

    auto sim = NewBus376();
    sim->Refuse(0x48);
    CZvo376Device refused(0);
    EXPECT_EQ(refused.m_model, -1);
    EXPECT_FALSE(refused.m_usb.IsDeviceOpened());
    // Stopped before the request and again after the refusal.
    std::vector<DirReq> expected = Park376(1, 1);
    expected.push_back(In(0x48, 0x0BF0, 0));
    for (const DirReq& r : {In(0x4D, 1, 1), Out(0x4F, 2048, 0), Out(0x51, 2048, 0), Out(0x54, 0, 0)})
        expected.push_back(r);
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(refused.InitializeDevice(), 13);
}

// The start: both halves of the scan list, the record flags, interval and count, digital
// outputs off, the parameter block, the scan start; the transport's hint counts the inputs.
TEST_F(Zvo376Requests, StartSequences)
{
    struct Case
    {
        unsigned inputs;
        unsigned outputs;
        bool digital;
        double speed;
        int oversampling;
        int list[4];
        int flags;
        int interval;
        int count;
        uint16_t packet;
    };
    const Case cases[] = {
        // Inputs 2 and 5 with output 1's read-back: C7 A7 97 D7 A7 E7 B7 F7.
        {0x12, 1, false, 10000, 1, {0xA7C7, 0xD797, 0xE7A7, 0xF7B7}, 1, 9, 258, 512},
        {0xFF, 0, false, 10000, 1, {0xC787, 0xD797, 0xE7A7, 0xF7B7}, 0, 3, 8, 512},
        {0x01, 0, true, 1000, 10, {0xC787, 0xD797, 0xE7A7, 0xF7B7}, 0x400, 10, 257, 128},
        {0x84, 3, true, 500, 20, {0xF797, 0xD797, 0xE7A7, 0xF7B7}, 0x403, 9, 258, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputs << " at " << c.speed);
        auto device = Identified376();
        ASSERT_EQ(StartStreaming(*device, c.inputs, c.outputs, c.digital, c.speed), 0);
        ASSERT_EQ(device->m_oversampling, c.oversampling);
        const std::vector<DirReq> expected = {In(0x4B, c.list[0], c.list[1]),
                                              In(0x4C, c.list[2], c.list[3]),
                                              In(0x55, c.flags, 0),
                                              In(0x4D, c.interval, c.count),
                                              Out(0x54, 0, 0),
                                              Out(0x4A, 0x15, 1)};
        EXPECT_EQ(Requests(), expected);
        EXPECT_EQ(Blocks().size(), 1u); // both outputs' protocols
        EXPECT_EQ(device->m_scan_interval_word, c.interval);
        EXPECT_EQ(device->m_scan_count_word, c.count);
        EXPECT_EQ(device->m_usb.GetPacketSize(), c.packet);
        const SimZvo376Unit::State state = m_sim376->GetState();
        EXPECT_TRUE(state.sampling);
        EXPECT_EQ(state.words, device->m_num_channels_used);
        EXPECT_DOUBLE_EQ(state.sub_samples_per_second, c.speed * c.oversampling);
        device->Stop();
    }
}

// A refused request of the scan set-up ends the start before the outputs are touched; a
// refused scan start after them. Neither starts the stream.
TEST_F(Zvo376Requests, RefusedStartRequests)
{
    struct Case
    {
        uint8_t refused;
        size_t sent;
        size_t blocks;
    };
    const Case cases[] = {{0x4B, 1, 0}, {0x4C, 2, 0}, {0x55, 3, 0}, {0x4A, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.refused));
        auto device = Identified376();
        ASSERT_EQ(Prepare(*device, 0x3, 0, false, 10000), 0);
        m_sim376->Refuse(c.refused);
        ClearLog();
        EXPECT_EQ(device->StartAcquisition(0), 9);
        EXPECT_EQ(Requests().size(), c.sent); // a refused write is tried twice
        EXPECT_EQ(Blocks().size(), c.blocks);
        EXPECT_FALSE(device->m_usb.IsRecording());
        EXPECT_EQ(m_sim376->GetState().scan_starts, 0);
    }
}

TEST_F(Zvo376Requests, NoRateSendsNothing)
{
    auto device = Identified376();
    ASSERT_EQ(Prepare(*device, 0x3, 0, false, 10000), 0);
    ClearLog();
    for (float speed : {0.0f, 0.25f, -3.0f, NAN, INFINITY}) {
        SCOPED_TRACE(speed);
        device->m_speed = speed;
        EXPECT_EQ(device->StartAcquisition(1), 9);
    }
    EXPECT_TRUE(m_unit->GetLog().empty());
}

// Stop parks with the stored words, both outputs at 0 V and the digital outputs at 0; the
// converter's stop only parks. A pause halts the scanning; the restart programs the outputs
// and starts the scanning again. A closed transport gets nothing.
TEST_F(Zvo376Requests, StopPauseAndRestart)
{
    auto device = Identified376();
    ASSERT_EQ(StartStreaming(*device, 0x3, 1, false, 10000), 0);
    ClearLog();
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_TRUE(device->m_usb.IsPaused());
    EXPECT_EQ(Requests(), (std::vector<DirReq>{In(0x4D, 9, 258)}));
    EXPECT_FALSE(m_sim376->GetState().sampling);

    ClearLog();
    EXPECT_EQ(device->Restart(1), 0);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{In(0x4D, 9, 258), Out(0x4A, 0x15, 1)}));
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_TRUE(m_sim376->GetState().sampling);
    EXPECT_FALSE(device->m_usb.IsPaused());

    ClearLog();
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{In(0x4D, 9, 258)}));
    EXPECT_NE(device->m_raw_buffer, nullptr);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(Requests(), Park376(9, 258));
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_TRUE(device->m_usb.IsDeviceOpened()); // it stays open from the start on

    device->m_usb.CloseUsbDev();
    ClearLog();
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_EQ(device->Restart(1), 0);
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_TRUE(m_unit->GetLog().empty());
}

TEST_F(Zvo376Requests, DigitalOutputsAndOutputStops)
{
    auto device = Identified376();
    ASSERT_EQ(StartStreaming(*device, 0x1, 0, false, 10000), 0);
    device->Stop();
    for (unsigned output : {0x5Au, 0x1FFu, 0u}) {
        ClearLog();
        EXPECT_EQ(device->SetDOutput(output), 0);
        EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x54, static_cast<int>(output & 0xFFFF), 0)}));
        EXPECT_EQ(device->m_dout_value, output & 0xFF);
    }
    m_sim376->Refuse(0x54);
    EXPECT_EQ(device->SetDOutput(3), 9);
    m_sim376->Refuse(0x54, 0);

    const struct
    {
        unsigned mask;
        std::vector<DirReq> sent;
    } stops[] = {
        {0, {}}, {1, {Out(0x4F, 2048, 0)}}, {2, {Out(0x51, 2048, 0)}}, {3, {Out(0x4F, 2048, 0), Out(0x51, 2048, 0)}}};
    for (const auto& s : stops) {
        ClearLog();
        EXPECT_EQ(device->StopDacs(s.mask), 0);
        EXPECT_EQ(Requests(), s.sent) << s.mask;
    }
}

// A stimulator start before the first recording opens the unit, as a request would, and
// writes the block; a unit that is gone, or an emulated one, gives 8.
TEST_F(Zvo376Requests, StimulatorStartOpensTheUnit)
{
    auto device = Identified376();
    ASSERT_FALSE(device->m_usb.IsDeviceOpened());
    EXPECT_EQ(device->StartDacs(1, true, true), 0);
    EXPECT_TRUE(device->m_usb.IsDeviceOpened());
    EXPECT_EQ(m_sim376->GetBlockCount(), 1);
    EXPECT_TRUE(Requests().empty());

    device->m_usb.CloseUsbDev();
    m_bus->Unplug(0);
    EXPECT_EQ(device->StartDacs(1, true, true), 8);
    EXPECT_EQ(m_sim376->GetBlockCount(), 1);

    CZvo376Device emulated(-1, 4);
    EXPECT_EQ(emulated.StartDacs(3, true, true), 8);
}

} // namespace
