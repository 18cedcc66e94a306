// The driver of models 3 and 5: its request sequences as the simulated unit logs them, with
// their directions: identification by the 8-byte block, input modes, scan lists, interval
// and count words, the start with and without data, stop, pause, restart, and what sends
// nothing.
#include "Zvo472TestBench.h"

#include "CSequenceMessage.h"

#include <cmath>

namespace {

using wiredtest::DirReq;
using wiredtest::In;
using wiredtest::Out;

class Zvo472Requests : public wiredtest::OlderWiredTest
{
protected:
    // Started on an unpaced unit that streams a few sub-samples; 0 or the code.
    int StartStreaming(CZvo472Device& device, unsigned inputs, bool output, double speed)
    {
        m_sim472->SetPaced(false);
        m_sim472->SetSampleLimit(64);
        const int prepared = Prepare(device, inputs, output ? 1u : 0u, false, speed);
        if (prepared != 0)
            return prepared;
        ClearLog();
        return StartWithData(device, 0);
    }
};

// Identified by the date block: opened, parked with the output at 0 V, the block read; the
// unit stays open. The date has no leading zeros.
TEST_F(Zvo472Requests, IdentificationByTheDateBlock)
{
    struct Case
    {
        int model;
        int firmware, year, month, day;
        const char* name;
        const char* date;
    };
    const Case cases[] = {
        {3, 3, 2009, 7, 14, "ZVO472", "2009-7-14"},
        {5, 2, 2008, 3, 21, "ZVO372", "2008-3-21"},
        {3, 255, 2255, 12, 31, "ZVO472", "2255-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        auto sim = NewBus472(c.model);
        sim->SetFirmwareDate(c.firmware, c.year, c.month, c.day);
        CZvo472Device device(0);
        EXPECT_EQ(device.m_model, c.model);
        EXPECT_EQ(device.GetDeviceName(), c.name);
        EXPECT_EQ(device.m_firmware_level, c.firmware);
        EXPECT_EQ(device.m_serial_number, c.date);
        std::vector<DirReq> expected = wiredtest::Park472();
        expected.push_back(In(0x48, 0x0BF0, 0));
        EXPECT_EQ(Requests(), expected);
        EXPECT_TRUE(device.m_usb.IsDeviceOpened());
        EXPECT_EQ(device.m_sync_family, 0);
    }
}

// A unit of another model at the index, or one that refuses its identification, is not
// taken: model -1, the transport closed.
TEST_F(Zvo472Requests, UnitsThatAreNotTaken)
{
    NewBus376();
    CZvo472Device other(0);
    EXPECT_EQ(other.m_model, -1);
    EXPECT_EQ(other.GetDeviceName(), "None");
    EXPECT_FALSE(other.m_usb.IsDeviceOpened());
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(other.InitializeDevice(), 7);

    auto sim = NewBus472(3);
    sim->Refuse(0x48);
    CZvo472Device refused(0);
    EXPECT_EQ(refused.m_model, -1);
    EXPECT_FALSE(refused.m_usb.IsDeviceOpened());
    std::vector<DirReq> expected = wiredtest::Park472();
    expected.push_back(In(0x48, 0x0BF0, 0));
    for (const DirReq& r : wiredtest::Park472())
        expected.push_back(r); // stopped again after the refusal
    EXPECT_EQ(Requests(), expected);
    EXPECT_EQ(refused.InitializeDevice(), 13);
}

// The code words of the current modes of inputs 1 and 2 in one request: input 2's times 4
// plus input 1's. Without a current mode nothing is sent.
TEST_F(Zvo472Requests, InputModes)
{
    auto device = Identified472(3);
    struct Case
    {
        int first_mode;
        int second_mode;
        int index;
    };
    // Codes: "BNC" 3, "0.3-35Hz" 2, "0.03-150Hz" 1, "3-10KHz" 0.
    const Case cases[] = {{1, 0, 14}, {0, 0, 15}, {3, 3, 0}, {2, 1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_EQ(device->m_analog_channels[0].SetCurrentChannelMode(c.first_mode), 0);
        ASSERT_EQ(device->m_analog_channels[1].SetCurrentChannelMode(c.second_mode), 0);
        ClearLog();
        EXPECT_EQ(device->SetInputMode(), 0);
        EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x4E, 0, c.index)}));
        EXPECT_EQ(m_sim472->GetState().input_modes, c.index);
    }

    m_sim472->Refuse(0x4E);
    ClearLog();
    EXPECT_EQ(device->SetInputMode(), 9);
    // A refused write is tried once more on the unit opened again.
    EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x4E, 0, 9), Out(0x4E, 0, 9)}));

    device->m_analog_channels[1].SetNumChModes(1, 0);
    ClearLog();
    EXPECT_EQ(device->SetInputMode(), 22);
    EXPECT_TRUE(Requests().empty());
}

// The scan list holds the inputs in use first, in input order; the other positions keep
// their own input's byte. The count words follow the inputs and the recorded output.
TEST_F(Zvo472Requests, ScanListsIntervalsAndCounts)
{
    struct Case
    {
        unsigned inputs;
        bool output;
        double speed;
        int oversampling;
        int list_value;
        int list_index;
        int interval;
        int count;
    };
    const Case cases[] = {
        {0xA, false, 1000, 1, 0xE7D7, 0xE7A7, 99, 2},  // inputs 2 and 4: D7 E7 A7 E7
        {0xA, true, 1000, 1, 0xE7D7, 0xE7A7, 99, 258}, // and the read-back
        {0xF, false, 1000, 1, 0xD797, 0xE7A7, 97, 4},  // all four
        {0x1, false, 100, 10, 0xD797, 0xE7A7, 100, 1}, // one input, oversampled to 1000
        {0x4, true, 200, 5, 0xD7A7, 0xE7A7, 100, 257}, // input 3 only
        {0xD, false, 5000, 1, 0xA797, 0xE7E7, 18, 3},  // inputs 1, 3 and 4
        {0xF, true, 25000, 1, 0xD797, 0xE7A7, 1, 260}, // the shared top speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputs << " at " << c.speed);
        auto device = Identified472(3);
        ASSERT_EQ(StartStreaming(*device, c.inputs, c.output, c.speed), 0);
        ASSERT_EQ(device->m_oversampling, c.oversampling);
        const std::vector<DirReq> expected = {Out(0x4E, 0, 15), In(0x4B, c.list_value, c.list_index),
                                              In(0x4D, c.interval, c.count), Out(0x4A, 0x15, 1)};
        EXPECT_EQ(Requests(), expected);
        EXPECT_EQ(device->m_scan_interval_word, c.interval);
        EXPECT_EQ(device->m_scan_count_word, c.count);
        const SimZvo472Unit::State state = m_sim472->GetState();
        EXPECT_TRUE(state.sampling);
        EXPECT_EQ(state.words, device->m_num_channels_used);
        EXPECT_DOUBLE_EQ(state.sub_samples_per_second, c.speed * c.oversampling);
        device->Stop();
    }
}

// The start waits for twice one sub-sample's bytes; without them it parks the unit, sets the
// output to 0 V and reports 20.
TEST_F(Zvo472Requests, StartWithAndWithoutData)
{
    auto device = Identified472(5);
    ASSERT_EQ(StartStreaming(*device, 0x3, true, 1000), 0);
    // Transport hint: the scan rate times twice one sub-sample's bytes.
    EXPECT_EQ(device->m_usb.GetPacketSize(), 128);
    EXPECT_EQ(device->m_usb.GetBytesConsumed(), 2u * 3u * 2u);
    device->Stop();

    m_sim472->SetNoData(true);
    StartTrace();
    ASSERT_EQ(Prepare(*device, 0x3, 0, false, 1000), 0);
    ClearLog();
    EXPECT_EQ(device->StartAcquisition(0), 20);
    std::vector<DirReq> expected = {Out(0x4E, 0, 15), In(0x4B, 0xD797, 0xE7A7), In(0x4D, 99, 2), Out(0x4A, 0x15, 1)};
    for (const DirReq& r : wiredtest::Park472())
        expected.push_back(r);
    EXPECT_EQ(Requests(), expected);
    EXPECT_FALSE(device->m_usb.IsRecording());
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_NE(TraceText().find("CZvo472Device::StartAcquisition: Bytes Read\n"), std::string::npos);
}

// A refused set-up request ends the start with 9 before the scan start; a refused input-mode
// request with its own 9.
TEST_F(Zvo472Requests, RefusedStartRequests)
{
    struct Case
    {
        uint8_t refused;
        size_t sent;
    };
    const Case cases[] = {{0x4E, 2}, {0x4B, 2}, {0x4D, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.refused));
        auto device = Identified472(3);
        ASSERT_EQ(Prepare(*device, 0x3, 0, false, 1000), 0);
        m_sim472->Refuse(c.refused);
        ClearLog();
        EXPECT_EQ(device->StartAcquisition(0), 9);
        EXPECT_EQ(Requests().size(), c.sent);
        EXPECT_EQ(m_sim472->GetState().scan_starts, 0);
        EXPECT_FALSE(device->m_usb.IsRecording());
    }
}

// A scan rate below one sample per second, or one beyond an int, is never divided by: 9 and
// nothing reaches the unit.
TEST_F(Zvo472Requests, NoRateSendsNothing)
{
    auto device = Identified472(3);
    ASSERT_EQ(Prepare(*device, 0x3, 0, false, 1000), 0);
    ClearLog();
    for (float speed : {0.0f, 0.5f, -1.0f, NAN, 3e9f}) {
        SCOPED_TRACE(speed);
        device->m_speed = speed;
        EXPECT_EQ(device->StartAcquisition(1), 9);
        EXPECT_EQ(device->ConfigureChannels(1), 9);
        EXPECT_EQ(device->Restart(1), 7);
    }
    // Restart's stimulator start is the only request.
    for (const DirReq& r : Requests())
        EXPECT_EQ(r, Out(0x4F, 0x800, 0));
    EXPECT_EQ(Requests().size(), 5u);
}

// Stop parks the unit and sets the output to 0 V; the stop of the converter alone only
// parks it. Pause halts the scanning with the stored words; restart programs the output and
// scans again. A closed transport gets nothing: pause 0, restart 7.
TEST_F(Zvo472Requests, StopPauseAndRestart)
{
    auto device = Identified472(3);
    ASSERT_EQ(StartStreaming(*device, 0x3, true, 1000), 0);
    ClearLog();
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_TRUE(device->m_usb.IsPaused());
    EXPECT_EQ(Requests(), (std::vector<DirReq>{In(0x4D, 99, 258)}));
    EXPECT_FALSE(m_sim472->GetState().sampling);

    ClearLog();
    EXPECT_EQ(device->Restart(0), 0);
    EXPECT_FALSE(device->m_usb.IsPaused());
    EXPECT_EQ(Requests(), (std::vector<DirReq>{Out(0x4F, 0x800, 0), In(0x4B, 0xD797, 0xE7A7), In(0x4D, 99, 258),
                                               Out(0x4A, 0x15, 1)}));
    EXPECT_TRUE(m_sim472->GetState().sampling);

    ClearLog();
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_EQ(Requests(), (std::vector<DirReq>{In(0x4D, 100, 1)}));
    EXPECT_NE(device->m_raw_buffer, nullptr);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_EQ(Requests(), wiredtest::Park472());
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_TRUE(device->m_usb.IsDeviceOpened()); // stopped, not closed
    EXPECT_EQ(m_sim472->GetState().level, 0x800);

    device->m_usb.CloseUsbDev();
    ClearLog();
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_EQ(device->Restart(1), 7);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_TRUE(Requests().empty());
}

// Checking, self-test and digital outputs send nothing; the unit has no digital outputs.
TEST_F(Zvo472Requests, WhatSendsNothing)
{
    auto device = Identified472(3);
    EXPECT_EQ(device->CheckDevice(), 0);
    EXPECT_EQ(device->TestDevice(), 0);
    EXPECT_FALSE(device->SyncStatus(true, true, false));
    EXPECT_EQ(device->PreStartSetup(nullptr), 0);
    for (unsigned output : {0u, 1u, 0xFFu})
        EXPECT_EQ(device->SetDOutput(output), 11);
    CSequenceMessage digital_only;
    digital_only.Reset();
    digital_only.m_dout_on = 0x3;
    digital_only.m_dout_keep = 0x3;
    EXPECT_EQ(device->ChangeOutputSetting(digital_only), 0);
    EXPECT_TRUE(m_unit->GetLog().empty());
}

} // namespace
