// The model-44 driver's request sequences as the simulated unit logs them: identification,
// the preparation with its set-up packet and output loads, the start and its refusal, stop,
// pause and restart, synchronisation, and the unit that is not there.
#include "PavonStimTestBench.h"

#include "CDeviceFactory.h"

namespace {

using wiredtest::Req;

// Adds nothing to the shared bench; googletest takes the suite name from the fixture class, so
// this group gets one of its own.
class PavonStimRequests : public wiredtest::PavonStimTest
{
};

// The constructor alone does the identification: it halts the unit with request 53, reads the text
// with request 0 and closes again. The serial number is the text cut to 14 characters, and the
// firmware level is the number after the "F", so "PAVONB1N22F17" gives 17.
TEST_F(PavonStimRequests, IdentificationHaltsReadsAndCloses)
{
    const struct
    {
        const char* text;
        const char* serial;
        int firmware;
    } cases[] = {
        {"SIMB50N0000F5", "SIMB50N0000F5", 5},
        {"PAVONB1N22F17", "PAVONB1N22F17", 17},
        {"PAVON-HV-12345X", "PAVON-HV-12345", 0}, // 14 characters at most; no "F": firmware 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_sim->SetIdentification(c.text);
        // The previous row's device is destroyed after the clear at the end of the loop body, and
        // a destructor sends request 57, so the log has to be emptied again here.
        ClearLog();
        CPavonStimDevice device(0);
        EXPECT_EQ(device.m_model, 44);
        EXPECT_EQ(device.GetDeviceName(), "Pavon-Stimulation");
        EXPECT_EQ(device.m_serial_number, c.serial);
        EXPECT_EQ(device.m_firmware_level, c.firmware);
        EXPECT_EQ(device.m_analog_used.to_ullong(), 0xFFu);
        EXPECT_TRUE(device.m_dac_used.none());
        EXPECT_EQ(Requests(), (std::vector<Req>{{53, 0, 0, 8}, {0, 0x0BF0, 0, 64}}));
        const std::vector<wiredtest::PavonRequest> detailed = Detailed();
        // 0x40 is a vendor request to the device and 0xC0 one from it: the halt carries eight zero
        // bytes out, the identification comes in.
        EXPECT_EQ(detailed[0].type, 0x40);
        EXPECT_EQ(detailed[0].data, std::vector<uint8_t>(8, 0));
        EXPECT_EQ(detailed[1].type, 0xC0);
        EXPECT_FALSE(device.m_usb.IsDeviceOpened());
        ClearLog();
    }
}

// Model -1 marks a unit that could not be identified. InitializeDevice then tells the cases apart:
// 13 when the identification request is refused, 7 when the unit is of another model or there is
// none at all.
TEST_F(PavonStimRequests, UnitsThatAreNotIdentified)
{
    m_sim->Refuse(0);
    CPavonStimDevice refused(0);
    EXPECT_EQ(refused.m_model, -1);
    EXPECT_FALSE(refused.m_usb.IsDeviceOpened());
    EXPECT_EQ(refused.InitializeDevice(), 13);

    AddUnit(17);
    CPavonStimDevice other(1);
    EXPECT_EQ(other.m_model, -1);
    EXPECT_EQ(other.GetDeviceName(), "None");
    EXPECT_EQ(other.InitializeDevice(), 7);
    EXPECT_FALSE(other.m_usb.IsDeviceOpened());

    // The constructors above have already logged requests; from here on only the device without a
    // unit could add one.
    ClearLog();
    CPavonStimDevice emulated(-1, 44);
    EXPECT_EQ(emulated.InitializeDevice(), 7);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PavonStimRequests, FactoryBuildsTheDriver)
{
    std::unique_ptr<CDevice> device = CDeviceFactory::CreateDevice(44, 0);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<CPavonStimDevice*>(device.get()), nullptr);
    EXPECT_EQ(device->m_model, 44);
    EXPECT_EQ(device->m_serial_number, "SIMB50N0000F5");
}

// One row: input mask, speed and stop time go in, the rest is expected. The divider is 400000 /
// (speed × oversampling), so 20000 gives 20, and 100 with oversampling 10 gives 400. A stop time
// of 0 or -1 gives 0 samples; 10 s at 1000 is 10000 samples, sent as 10112, the next multiple of
// 128.
struct SetupRow
{
    unsigned inputs;
    double speed;
    int stop_seconds;
    uint32_t divider;
    uint32_t samples;
    int bytes_per_second;
    int oversampling;
};

// The set-up packet from the mask, the speed and the stop time; the data rate never below
// 51200 bytes per second.
TEST_F(PavonStimRequests, SetupPacket)
{
    const SetupRow rows[] = {
        {0x01, 1000, -1, 400, 0, 51200, 1},     {0x3F, 20000, -1, 20, 0, 240000, 1},
        {0x01, 1000, 10, 400, 10112, 51200, 1}, {0x05, 100, 0, 400, 0, 51200, 10},
        {0x3F, 10000, 2, 40, 20096, 120000, 1},
    };
    for (const SetupRow& row : rows) {
        SCOPED_TRACE(row.speed);
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, row.inputs, row.speed), 0);
        // PreStartSetup reads the stop time when it builds the packet, so it can still be set
        // after Prepare.
        device->m_stop_value = row.stop_seconds;
        EXPECT_EQ(device->m_oversampling, row.oversampling);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        // Two bytes per sample: six inputs at 20000 make 240000. One input at 1000 would make only
        // 2000 and is raised to the minimum of 51200.
        EXPECT_EQ(device->m_bytes_per_sec, row.bytes_per_second);
        EXPECT_EQ(device->m_inter_sample_delay, row.divider);
        const std::vector<wiredtest::PavonRequest> requests = Detailed();
        ASSERT_GE(requests.size(), 2u);
        EXPECT_EQ(requests[0].req, (Req{56, 0, 1, 8}));
        // wValue 28 counts seven 32-bit words, up to and including the sample count in word 6,
        // while the transfer itself is 64 bytes.
        EXPECT_EQ(requests[1].req, (Req{50, 0, 28, 64}));
        const std::vector<uint32_t> words = Words(requests[1].data);
        ASSERT_EQ(words.size(), 16u);
        // The whole packet is compared, so a value written into a wrong word fails as well as a
        // missing one.
        std::vector<uint32_t> expected(16, 0);
        expected[0] = row.divider;
        expected[2] = row.inputs;
        expected[6] = row.samples;
        EXPECT_EQ(words, expected);
        const SimPavonStimUnit::State state = m_sim->GetState();
        EXPECT_TRUE(state.supply_on);
        EXPECT_TRUE(state.sampling);
        EXPECT_EQ(device->Stop(), 0);
        ClearLog();
    }
}

// Every output is loaded, only those of the start mask are started, an output that is off
// is stopped on its own bit; the start follows the loads.
TEST_F(PavonStimRequests, PreparationLoadsEveryOutputAndStartsOnlyTheMask)
{
    auto device = Identified();
    SetTrain(*device, 1, CDacChannelSettings::PROTOCOL_TRAIN, 2, 0.001f, 0.001f, 5.0f);
    SetTrain(*device, 4, CDacChannelSettings::PROTOCOL_HV_TRAIN, 2, 0.001f, 0.001f, 5.0f);
    ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
    device->m_start_option = 0x10; // S5 only
    std::vector<int> pauses;
    CDeviceSleep::SetObserver([&](int ms) { pauses.push_back(ms); });
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    // The observer holds a reference to the local vector, so it is removed before the vector goes
    // out of scope; this also keeps pauses made by Stop out of the list.
    CDeviceSleep::SetObserver(nullptr);
    // Supply and set-up come first, then outputs 0 to 5 in turn: 0, 2, 3 and 5 are off and get 58,
    // output 1 gets only its loads 64 and 65, output 4 its loads and the start 63. The unit's own
    // start 54 is last.
    EXPECT_EQ(Numbers(), (std::vector<int>{56, 50, 58, 64, 65, 58, 58, 64, 65, 63, 58, 54}));
    const std::vector<Req> requests = Requests();
    EXPECT_EQ(requests[2], (Req{58, 0, 0x01, 8}));
    EXPECT_EQ(requests[3], (Req{64, 32, 1, 64}));
    // wValue is the length of the pulse list in bytes: four entries of four bytes, 16.
    EXPECT_EQ(requests[4], (Req{65, 4 * 4, 1, 64}));
    EXPECT_EQ(requests[5], (Req{58, 0, 0x04, 8}));
    EXPECT_EQ(requests[6], (Req{58, 0, 0x08, 8}));
    EXPECT_EQ(requests[9], (Req{63, 0, 0x10, 8}));
    EXPECT_EQ(requests[10], (Req{58, 0, 0x20, 8}));
    EXPECT_EQ(requests[11], (Req{54, 0, 0, 8}));
    // 25 ms after each output, 10 ms after each load.
    EXPECT_EQ(pauses, (std::vector<int>{25, 10, 10, 25, 25, 25, 10, 10, 25, 25}));
    const SimPavonStimUnit::State state = m_sim->GetState();
    EXPECT_EQ(state.running_outputs, 0x10);
    // Word 4 of a record is the output's mode, 3 for the HV train; a voltage train has 2.
    EXPECT_EQ(Words({state.records[4].begin(), state.records[4].end()})[4], 3u);
    EXPECT_EQ(device->Stop(), 0);
}

// A refused start leaves nothing running: every output stopped and the supply off, 9.
TEST_F(PavonStimRequests, RefusedStartSwitchesEverythingOff)
{
    auto device = Identified();
    SetTrain(*device, 0, CDacChannelSettings::PROTOCOL_TRAIN, 2, 0.001f, 0.001f, 5.0f);
    ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
    // Output 0 is started before request 54 is refused, so there is a running output for the
    // clean-up to stop.
    device->m_start_option = 0x01;
    m_sim->Refuse(54);
    EXPECT_EQ(device->PreStartSetup(nullptr), 9);
    // Checked from the end, so the loads and any repeat of the refused request before these three
    // don't matter. Mask 0x3F stops all six outputs at once.
    const std::vector<Req> requests = Requests();
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[requests.size() - 3], (Req{54, 0, 0, 8}));
    EXPECT_EQ(requests[requests.size() - 2], (Req{58, 0, 0x3F, 8}));
    EXPECT_EQ(requests.back(), (Req{57, 0, 0, 8}));
    const SimPavonStimUnit::State state = m_sim->GetState();
    EXPECT_FALSE(state.supply_on);
    EXPECT_EQ(state.running_outputs, 0);
    EXPECT_FALSE(state.sampling);
}

TEST_F(PavonStimRequests, CheckFailureSendsNothing)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
    // The model is changed only after a good preparation, so the 7 comes from the check that both
    // calls make before sending anything.
    device->m_model = 45;
    EXPECT_EQ(device->PreStartSetup(nullptr), 7);
    EXPECT_EQ(device->StartAcquisition(0), 7);
    EXPECT_TRUE(Requests().empty());
}

// The value of request 54 is the chain position, but only with synchronisation enabled: position 3
// gives 3 when it is on and 0 when it is off.
TEST_F(PavonStimRequests, StartValueIsTheChainRoleWhenSynchronised)
{
    const struct
    {
        bool enabled;
        int position;
        int value;
    } cases[] = {{false, 3, 0}, {true, 0, 0}, {true, 1, 1}, {true, 2, 2}, {true, 3, 3}};
    for (const auto& c : cases) {
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
        device->m_sync_enabled = c.enabled;
        device->m_chain_position = c.position;
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        EXPECT_EQ(Requests().back(), (Req{54, c.value, 0, 8}));
        EXPECT_EQ(m_sim->GetState().start_value, c.value);
        device->Stop();
    }
}

TEST_F(PavonStimRequests, StopSwitchesTheSupplyOffAndHalts)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ASSERT_EQ(device->StartAcquisition(0), 0);
    ClearLog();
    EXPECT_EQ(device->Stop(), 0);
    // The supply goes off before the halt. This halt has wValue 0x7FFF, unlike the one at
    // identification, which has 0.
    EXPECT_EQ(Requests(), (std::vector<Req>{{57, 0, 0, 8}, {53, 0x7FFF, 0, 8}}));
    EXPECT_EQ(device->m_raw_buffer, nullptr);
    EXPECT_FALSE(m_sim->GetState().supply_on);
    EXPECT_FALSE(m_sim->GetState().sampling);
}

// A refused halt, or a refused switch-off of the supply, is 9 and keeps the raw buffer (the
// transport sends a refused request twice).
TEST_F(PavonStimRequests, RefusedStopRequests)
{
    for (int refused : {53, 57}) {
        SCOPED_TRACE(refused);
        auto device = Identified();
        ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
        ASSERT_EQ(device->PreStartSetup(nullptr), 0);
        // Two refusals use up both attempts of the first Stop, so the second Stop gets through and
        // releases the buffer.
        m_sim->Refuse(static_cast<uint8_t>(refused), 2);
        EXPECT_EQ(device->Stop(), 9);
        EXPECT_NE(device->m_raw_buffer, nullptr);
        EXPECT_EQ(device->Stop(), 0);
        EXPECT_EQ(device->m_raw_buffer, nullptr);
    }
}

// The result runs opposite to the other calls: 1 means the unit was halted, 0 that it was closed
// or refused the halt.
TEST_F(PavonStimRequests, StopADConly)
{
    auto device = Identified();
    EXPECT_EQ(device->StopADConly(), 0); // closed
    EXPECT_TRUE(Requests().empty());
    ASSERT_EQ(device->CheckDevice(), 0);
    EXPECT_EQ(device->StopADConly(), 1);
    EXPECT_EQ(Requests(), (std::vector<Req>{{57, 0, 0, 8}, {53, 0x7FFF, 0, 8}}));
    m_sim->Refuse(53, 2);
    EXPECT_EQ(device->StopADConly(), 0);
}

// Pause halts the unit; Restart starts it again as the preparation did.
TEST_F(PavonStimRequests, PauseThenRestartStartsTheUnitAgain)
{
    auto device = Identified();
    ASSERT_EQ(Prepare(*device, 0x01, 1000), 0);
    // With chain position 1 the start value is not 0, so a Restart that forgot the chain role
    // would show in the log. Supply, set-up and output loads are not sent again.
    device->m_sync_enabled = true;
    device->m_chain_position = 1;
    ASSERT_EQ(device->PreStartSetup(nullptr), 0);
    ClearLog();
    EXPECT_EQ(device->Pause(), 0);
    EXPECT_FALSE(m_sim->GetState().sampling);
    EXPECT_EQ(device->Restart(0), 0);
    EXPECT_EQ(Requests(), (std::vector<Req>{{53, 0x7FFF, 0, 8}, {54, 1, 0, 8}}));
    EXPECT_TRUE(m_sim->GetState().sampling);
    device->Stop();
}

// With the last argument true the call only reads, by request 3. With it false, request 55 sets
// the line first and the read follows, both with the same wValue. An unconnected input reads as
// false.
TEST_F(PavonStimRequests, SyncStatus)
{
    auto device = Identified();
    EXPECT_FALSE(device->SyncStatus(false, false, true));
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0, 0, 8}}));
    ClearLog();
    // Sync Out driven low by the unit upstream reads as set.
    auto upstream = std::make_shared<SimPavonStimUnit>(usbtest::VENDOR, usbtest::ProductOf(44));
    m_bus->AddUnit(upstream->GetUsbUnit());
    m_sim->WireSyncInFrom(*upstream);
    // The second unit on the bus, hence index 1. The log belongs to the first unit, so this
    // device's requests do not appear in it.
    CPavonStimDevice second(1);
    EXPECT_FALSE(second.SyncStatus(false, true, false));
    EXPECT_TRUE(upstream->GetState().sync_out_driven);
    EXPECT_FALSE(upstream->GetState().sync_out_level);
    EXPECT_TRUE(device->SyncStatus(false, false, true));
    EXPECT_EQ(Requests(), (std::vector<Req>{{3, 0, 0, 8}}));
    ClearLog();
    device->SyncStatus(true, true, false);
    const std::vector<wiredtest::PavonRequest> requests = Detailed();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type, 0x40);
    EXPECT_EQ(requests[0].req, (Req{55, 3, 0, 8}));
    EXPECT_EQ(requests[1].type, 0xC0);
    EXPECT_EQ(requests[1].req, (Req{3, 3, 0, 8}));
}

TEST_F(PavonStimRequests, CallsThatSendNothing)
{
    auto device = Identified();
    // Opens the unit first; on a closed one an empty log would prove little, as other calls send
    // nothing there either.
    ASSERT_EQ(device->CheckDevice(), 0);
    ClearLog();
    CSequenceMessage message;
    message.Reset();
    // Marks a change on output 0, so that the message is not an empty one and still nothing is
    // sent.
    message.m_dac_changes[0] = 1;
    EXPECT_EQ(device->SetDOutput(3), 0);
    EXPECT_EQ(device->ChangeOutputSetting(message), 0);
    EXPECT_EQ(device->TestDevice(), 0);
    EXPECT_EQ(device->SetInputMode(), 0);
    EXPECT_EQ(device->SetConnCheckStimPorts(), 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PavonStimRequests, DestructionSwitchesTheSupplyOff)
{
    {
        auto device = Identified();
    }
    EXPECT_EQ(Requests(), (std::vector<Req>{{57, 0, 0, 8}}));
}

} // namespace
