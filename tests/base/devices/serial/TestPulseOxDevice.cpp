// The serial pulse oximeter: channels, the protocol probe at the start of recording, the
// packets of both protocols and the frames of held values.
#include "CDeviceSleep.h"
#include "DeviceReadPass.h"
#include "CPulseOxPackets.h"
#include "CSerialSetupHook.h"
#include "SerialPortList.h"
#include "CSimPulseOximeter.h"
#include "CzvoCMS50DPlusPulseOxDevice.h"
#include "ZvoLogCapture.h"
#include "ZvoPtyPeer.h"
#include "ZvoSimSerialPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using zvotest::PtyPeer;
using zvotest::ScopedSerialService;
using zvotest::WaitUntil;

namespace {

using Ox = CzvoCMS50DPlusPulseOxDevice;

// The %d takes the port number, so an unset port of -1 is expected as "Unable to connect to Serial
// Port -1".
const wxString NO_CONNECTION = wxT("Unable to connect to Serial Port %d");

// Pauses take no time; while the instrument is expected to answer, a pause waits (far
// beyond any machine's delay) until a packet's bytes wait at the port, as if it had come
// within the device's patience.
class PausesWaitForTheInstrument
{
public:
    // Both arguments are captured by reference, so the device and the flag must be declared before
    // this object; it is then destroyed first and takes the observer away while they still exist.
    PausesWaitForTheInstrument(Ox& device, const std::atomic<bool>& answers)
    {
        CDeviceSleep::SetScale(0);
        CDeviceSleep::SetObserver([&device, &answers](int) {
            // The flag is read again at each pause, so a test can clear it midway. Ten bytes is
            // one whole packet, the least the probe can judge.
            if (answers)
                WaitUntil([&] { return device.m_serial.GetSpaceUsedInRxBuffer() >= 10; });
        });
    }
    ~PausesWaitForTheInstrument()
    {
        // The observer and the scale are shared by the whole program, so both must be put back or
        // the next test would run with them.
        CDeviceSleep::SetObserver(nullptr);
        CDeviceSleep::SetScale(1);
    }
};

// The length is given explicitly because a frame may hold a zero byte, which would cut the string
// short. The result compares directly with what the peer reads.
std::string Command(uint8_t operation)
{
    uint8_t frame[CPulseOxPackets::COMMAND_LENGTH];
    CPulseOxPackets::BuildCommand(operation, frame);
    return std::string(reinterpret_cast<const char*>(frame), sizeof frame);
}

// Pulse stands at index 5 and SpO2 at index 6, each sent with 128 added: 72 goes out as 200 and 98
// as 226. Values must stay within 0 to 127 to fit the byte. The first byte is the kind of packet,
// 0x01 for values.
std::vector<uint8_t> ValuePacket(int pulse, int spo2, uint8_t first = 0x01)
{
    return {first, 0x80, 0x80, 0x80, 0x80, static_cast<uint8_t>(pulse + 128), static_cast<uint8_t>(spo2 + 128),
            0x80,  0x80, 0x80};
}

// Enables the device's channels, as applying the acquisition settings does.
void UseChannels(Ox& device, std::vector<int> channels, int oversampling = 1)
{
    device.m_used_analog_channels.clear();
    // The list holds pointers into the device's own channel vector, so that vector must not change
    // size afterwards. Index 0 is SpO2 and 1 is HR.
    for (int channel : channels)
        device.m_used_analog_channels.push_back(&device.m_analog_channels[static_cast<size_t>(channel)]);
    device.m_oversampling = oversampling;
}

} // namespace

TEST(PulseOxDevice, TwoChannelsOfOneModeAndNoPort)
{
    Ox device;
    EXPECT_EQ(device.GetDeviceIndex(), 10005);
    EXPECT_EQ(device.GetDeviceName(), "CMS50D+ PulseOx");
    ASSERT_EQ(device.m_analog_channels.size(), 2u);
    EXPECT_EQ(device.m_analog_channels[0].GetLabel(), "SpO2");
    EXPECT_EQ(device.m_analog_channels[1].GetLabel(), "HR");
    EXPECT_TRUE(device.m_dac_channels.empty());
    EXPECT_TRUE(device.m_din_channels.empty());
    EXPECT_EQ(device.m_protocol, Ox::COMMAND_PROTOCOL);
    EXPECT_EQ(device.m_port, Ox::NO_PORT);
    // -1 stands for "nothing measured yet", and it is also what the frames carry until a packet is
    // decoded.
    EXPECT_EQ(device.m_spo2, -1);
    EXPECT_EQ(device.m_pulse_rate, -1);
    EXPECT_EQ(device.m_reading, 0);
    EXPECT_EQ(device.m_bytes_per_sample, 2);
    EXPECT_FLOAT_EQ(device.m_max_speed, 100000.0f);
    // None of these calls needs an open port: a device that never started can be stopped and still
    // returns 0.
    EXPECT_EQ(device.StartAcquisition(0), 0);
    EXPECT_EQ(device.InitializeDevice(), 0);
    EXPECT_EQ(device.Stop(), 0);
}

TEST(PulseOxDevice, SetUpTakesThePortAndFlagOnOkOnly)
{
    Ox device;
    device.m_port = 2;
    wxString asked_name;
    long asked_speed = 0;
    bool answer = false;
    // The hook overwrites port, flag and speed on a refusal too, so the returned answer alone
    // decides whether the device takes them over. It refers to locals of this test and must be
    // uninstalled before they go.
    CSerialSetupHook::Install(
        [&](const wxString& name, int& port, bool& enable, long& speed) {
            asked_name = name;
            asked_speed = speed;
            port = 0;
            enable = false;
            speed = 9600;
            return answer;
        },
        CSerialSetupHook::AskParser());
    bool enabled = true;
    EXPECT_EQ(device.SetupExtDevice(enabled), 0);
    EXPECT_EQ(asked_name, "CMS50D+ PulseOx Sensor");
    EXPECT_EQ(asked_speed, -1);
    EXPECT_EQ(device.m_port, 2);
    EXPECT_TRUE(enabled);
    answer = true;
    EXPECT_EQ(device.SetupExtDevice(enabled), 0);
    EXPECT_EQ(device.m_port, 0);
    EXPECT_FALSE(enabled);
    CSerialSetupHook::Uninstall();
    // With no hook installed the set-up still returns 0 and leaves port and flag alone; the flag
    // is set back to true so that a write would show.
    enabled = true;
    EXPECT_EQ(device.SetupExtDevice(enabled), 0);
    EXPECT_EQ(device.m_port, 0);
    EXPECT_TRUE(enabled);
}

TEST(PulseOxDevice, TheProbeFindsTheProtocolThatAnswers)
{
    struct Case
    {
        const char* name;
        CSimPulseOximeter::Protocol instrument;
        bool silent;
        int protocol;
        int baud;
        int reading;
        bool reported;
    };
    // Silence leaves the probe at protocol 47 and 115200 baud whichever instrument is attached,
    // with reading off and one message logged. A stream instrument that does send moves the device
    // on to 46 at 19200.
    const Case cases[] = {
        {"command protocol", CSimPulseOximeter::Protocol::Command, false, 47, 115200, 1, false},
        {"stream protocol", CSimPulseOximeter::Protocol::Stream, false, 46, 19200, 1, false},
        {"silent at 115200", CSimPulseOximeter::Protocol::Command, true, 47, 115200, 0, true},
        {"silent stream", CSimPulseOximeter::Protocol::Stream, true, 47, 115200, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zvotest::SimSerialPort<CSimPulseOximeter> port(c.instrument);
        port.instrument->SetSilent(c.silent);
        Ox device;
        device.m_port = 0;
        // Values left by an earlier recording must be cleared by the start itself, even when
        // nothing answers; otherwise the old 90 and 60 would be recorded as new.
        device.m_spo2 = 90; // from an earlier recording
        device.m_pulse_rate = 60;
        std::atomic<bool> answers{!c.silent};
        PausesWaitForTheInstrument pauses(device, answers);
        zvotest::LogCapture log;
        EXPECT_EQ(device.PreStartSetup(nullptr), 0);
        EXPECT_EQ(device.m_protocol, c.protocol);
        EXPECT_TRUE(device.m_serial.IsOpen());
        EXPECT_EQ(device.m_serial.GetBaudRate(), c.baud);
        EXPECT_EQ(device.m_reading, c.reading);
        EXPECT_EQ(device.m_spo2, -1);
        EXPECT_EQ(device.m_pulse_rate, -1);
        const std::vector<wxString> messages = log.Texts(wxLOG_Message);
        EXPECT_EQ(messages,
                  c.reported ? std::vector<wxString>{wxString::Format(NO_CONNECTION, 0)} : std::vector<wxString>{});
        // Cleared before the stop, so that a pause taken while stopping does not wait for bytes
        // that may no longer come.
        answers = false;
        EXPECT_EQ(device.Stop(), 0);
        EXPECT_FALSE(device.m_serial.IsOpen());
    }
}

// Bytes that are no packet at 115200 send the probe on to 19200. When nothing follows there, the
// protocol falls back to the command one, but the port stays at 19200 and reading stays on, unlike
// after complete silence.
TEST(PulseOxDevice, GarbageAt115200AndSilenceAt19200KeepTheCommandProtocol)
{
    PtyPeer peer;
    ScopedSerialService service({&peer});
    zvotest::ListSerialPorts();
    Ox device;
    device.m_port = 0;
    std::atomic<bool> answers{true};
    bool noise_sent = false;
    CDeviceSleep::SetScale(0);
    CDeviceSleep::SetObserver([&](int) {
        // At any other speed the pause returns at once and nothing is fed, which makes the line
        // silent at 19200.
        if (device.m_serial.GetBaudRate() != Ox::COMMAND_BAUD)
            return;
        // Ten bytes fill a whole packet, so the probe has enough to judge, and the first is not
        // the 0x01 of a value packet. The noise is sent once; later pauses at this speed just wait
        // for it.
        if (!noise_sent)
            peer.Write(std::string(10, '\x7e'));
        noise_sent = true;
        WaitUntil([&] { return device.m_serial.GetSpaceUsedInRxBuffer() >= 10; });
    });
    zvotest::LogCapture log;
    EXPECT_EQ(device.PreStartSetup(nullptr), 0);
    CDeviceSleep::SetObserver(nullptr);
    CDeviceSleep::SetScale(1);
    EXPECT_EQ(peer.Read(9), Command(CPulseOxPackets::START));
    EXPECT_EQ(device.m_protocol, Ox::COMMAND_PROTOCOL);
    EXPECT_EQ(device.m_reading, 1);
    EXPECT_EQ(device.m_serial.GetBaudRate(), Ox::STREAM_BAUD);
    // Asks the line itself, so the change of speed is shown to have reached the port and not just
    // the device's own record.
    EXPECT_EQ(peer.Settings().baud, 19200);
    EXPECT_EQ(log.Texts(wxLOG_Message), std::vector<wxString>{wxString::Format(NO_CONNECTION, 0)});
    device.Stop();
}

TEST(PulseOxDevice, NoPortOrARefusedPortRecordsTheHeldValuesAndSaysSo)
{
    PtyPeer peer;
    ScopedSerialService service({&peer});
    zvotest::ListSerialPorts();
    CDeviceSleep::SetScale(0);
    // -1 is no port at all; 3 lies beyond the list, which has a single port.
    for (int port : {-1, 3}) {
        SCOPED_TRACE(port);
        Ox device;
        device.m_port = port;
        zvotest::LogCapture log;
        EXPECT_EQ(device.PreStartSetup(nullptr), 0);
        EXPECT_FALSE(device.m_serial.IsOpen());
        EXPECT_EQ(device.m_reading, 0);
        EXPECT_EQ(log.Texts(wxLOG_Message), std::vector<wxString>{wxString::Format(NO_CONNECTION, port)});
        UseChannels(device, {0, 1});
        // Two frames of two channels fill the capacity of four, so index 0 is the first SpO2 and
        // index 3 the last pulse.
        const std::vector<float> values = zvotest::ReadPass(device, 4, 2);
        EXPECT_EQ(values[0], -1.0f);
        EXPECT_EQ(values[3], -1.0f);
    }
    CDeviceSleep::SetScale(1);
}

// The device reading an open port in one protocol, the test playing the oximeter.
class PulseOxPasses : public ::testing::Test
{
protected:
    // Opens the port directly instead of probing, so it must set by hand what a successful probe
    // leaves behind: port, protocol, speed and the reading flag. A failed assertion here leaves
    // this helper, not the calling test.
    void Open(int protocol)
    {
        zvotest::ListSerialPorts();
        device.m_port = 0;
        device.m_protocol = protocol;
        ASSERT_TRUE(
            device.m_serial.Open(0, protocol == Ox::STREAM_PROTOCOL ? Ox::STREAM_BAUD : Ox::COMMAND_BAUD, wxString()));
        device.m_reading = 1;
        UseChannels(device, {0, 1});
        CDeviceSleep::SetScale(0);
    }
    // Runs after a failed assertion too, so the port is closed and the pauses are restored in
    // either case.
    void TearDown() override
    {
        CDeviceSleep::SetScale(1);
        device.Stop();
    }
    // Writes the bytes and waits until the port has them all.
    void Arrive(const std::vector<uint8_t>& bytes)
    {
        // Counting from what already waits allows for bytes left by an earlier pass. The wait is
        // for the exact sum, so nothing may read from the port meanwhile.
        const int before = device.m_serial.GetSpaceUsedInRxBuffer();
        ASSERT_EQ(peer.Write(bytes), static_cast<int>(bytes.size()));
        ASSERT_TRUE(WaitUntil(
            [&] { return device.m_serial.GetSpaceUsedInRxBuffer() == before + static_cast<int>(bytes.size()); }));
    }

    // The order of these members matters: the service is built from the address of the peer, and
    // the device, declared last, is destroyed while both still exist.
    PtyPeer peer;
    ScopedSerialService service{{&peer}};
    Ox device;
};

TEST_F(PulseOxPasses, ACommandPacketGivesPulseAndSpO2ThenAReset)
{
    Open(Ox::COMMAND_PROTOCOL);
    // Ten bytes alone would not be read: a pass needs more than one packet waiting. With eleven,
    // ten are taken and one stays.
    std::vector<uint8_t> bytes = ValuePacket(72, 98);
    bytes.push_back(0x01); // the start of the next packet stays waiting
    Arrive(bytes);
    const std::vector<float> values = zvotest::ReadPass(device, 2, 1);
    EXPECT_EQ(device.m_pulse_rate, 72);
    EXPECT_EQ(device.m_spo2, 98);
    // Frames follow the channel order, SpO2 before pulse, although the packet carries pulse first.
    // Index 2 is past the capacity of two and must keep its -999 filler.
    EXPECT_EQ(values[0], 98.0f);
    EXPECT_EQ(values[1], 72.0f);
    EXPECT_EQ(values[2], -999.0f);
    // Each command is nine bytes. Open sends nothing, so both come from the read pass: start
    // before reading, reset after the packet was taken.
    EXPECT_EQ(peer.Read(18), Command(CPulseOxPackets::START) + Command(CPulseOxPackets::RESET));
    EXPECT_EQ(device.m_serial.GetSpaceUsedInRxBuffer(), 1);
}

TEST_F(PulseOxPasses, ExactlyOnePacketWaitingIsLeftForTheNextPass)
{
    Open(Ox::COMMAND_PROTOCOL);
    Arrive(ValuePacket(72, 98));
    zvotest::ReadPass(device, 2, 1);
    EXPECT_EQ(device.m_pulse_rate, -1);
    EXPECT_EQ(device.m_serial.GetSpaceUsedInRxBuffer(), 10);
    // Only the start command went out, no reset.
    EXPECT_EQ(peer.Read(9), Command(CPulseOxPackets::START));
    EXPECT_FALSE(peer.Line().WaitReadable(0));
}

TEST_F(PulseOxPasses, APacketOfAnotherKindChangesNothing)
{
    Open(Ox::COMMAND_PROTOCOL);
    // The extra byte makes eleven, so the length condition is met and it is the kind 0x02 alone
    // that keeps the values at -1.
    std::vector<uint8_t> bytes = ValuePacket(72, 98, 0x02);
    bytes.push_back(0x00);
    Arrive(bytes);
    zvotest::ReadPass(device, 2, 1);
    EXPECT_EQ(device.m_pulse_rate, -1);
    EXPECT_EQ(device.m_spo2, -1);
}

TEST_F(PulseOxPasses, StreamBytesAreDecodedFromTheirSyncByte)
{
    Open(Ox::STREAM_PROTOCOL);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int pulse;
        int spo2;
    };
    // Pulse is three bytes after the sync byte and SpO2 four: sync at 2 gives indexes 5 and 6.
    // Without a sync in the first seven bytes decoding starts at index 7, hence 71 at 10 and 96 at
    // 11. In the last case 0x80 at index 0 already serves as sync, so 0x81 at 5 is not used, and
    // 0xC8 stays 200 because the stream has no offset of 128.
    const Case cases[] = {
        {"sync at 2", {0, 0, 0x81, 0, 0, 70, 97, 0, 0, 0, 0, 0}, 70, 97},
        {"no sync in the first seven", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 71, 96}, 71, 96},
        {"bit 7 values kept", {0x80, 0, 0, 0xC8, 0xE2, 0x81, 0, 0, 0, 0, 0}, 200, 226},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrive(c.bytes);
        zvotest::ReadPass(device, 2, 1);
        EXPECT_EQ(device.m_pulse_rate, c.pulse);
        EXPECT_EQ(device.m_spo2, c.spo2);
        EXPECT_EQ(device.m_serial.GetSpaceUsedInRxBuffer(), 0);
    }
    // Ten bytes are not enough; they stay.
    Arrive(std::vector<uint8_t>(10, 0x81));
    zvotest::ReadPass(device, 2, 1);
    // Still the pulse of the last case, held because nothing was decoded.
    EXPECT_EQ(device.m_pulse_rate, 200);
    EXPECT_EQ(device.m_serial.GetSpaceUsedInRxBuffer(), 10);
    EXPECT_FALSE(peer.Line().WaitReadable(0)); // the stream takes no commands
}

TEST_F(PulseOxPasses, ABurstIsReadAtMostABufferAtATime)
{
    Open(Ox::STREAM_PROTOCOL);
    std::vector<uint8_t> burst;
    // Sixty packets of five bytes make 300. The values change at packet 40, which is byte 200,
    // exactly where the first pass stops: it sees pulse 60 throughout, and the second pass takes
    // the remaining 100 bytes with 61 and 91.
    for (int packet = 0; packet < 60; ++packet) {
        const std::vector<uint8_t> bytes = {0x81, 0, 0, static_cast<uint8_t>(60 + packet / 40),
                                            static_cast<uint8_t>(90 + packet / 40)};
        burst.insert(burst.end(), bytes.begin(), bytes.end());
    }
    ASSERT_EQ(burst.size(), 300u);
    Arrive(burst);
    zvotest::ReadPass(device, 2, 1);
    EXPECT_EQ(device.m_serial.GetSpaceUsedInRxBuffer(), 100);
    EXPECT_EQ(device.m_pulse_rate, 60);
    zvotest::ReadPass(device, 2, 1);
    EXPECT_EQ(device.m_serial.GetSpaceUsedInRxBuffer(), 0);
    EXPECT_EQ(device.m_pulse_rate, 61);
    EXPECT_EQ(device.m_spo2, 91);
}

TEST_F(PulseOxPasses, ASilentSecondRecordingStartsFromMinusOne)
{
    Open(Ox::COMMAND_PROTOCOL);
    std::vector<uint8_t> bytes = ValuePacket(72, 98);
    bytes.push_back(0);
    Arrive(bytes);
    zvotest::ReadPass(device, 2, 1);
    // Without a real value held from the first recording, the -1 expected below would prove
    // nothing.
    ASSERT_EQ(device.m_pulse_rate, 72);
    device.Stop();
    zvotest::LogCapture log;
    EXPECT_EQ(device.PreStartSetup(nullptr), 0); // nothing answers now
    EXPECT_EQ(device.m_reading, 0);
    const std::vector<float> values = zvotest::ReadPass(device, 2, 1);
    EXPECT_EQ(values[0], -1.0f);
    EXPECT_EQ(values[1], -1.0f);
}

TEST(PulseOxDevice, FramesHoldTheEnabledChannelsWithinTheCapacity)
{
    struct Case
    {
        std::vector<int> channels;
        int capacity;
        int frames;
        std::vector<float> values; // then -999 beyond
    };
    // Capacity counts values, not frames: two channels in three places leave room for one frame,
    // and the third place stays untouched. The oversampling of 3 set below does not change the
    // number of frames.
    const Case cases[] = {
        {{0, 1}, 6, 3, {98, 72, 98, 72, 98, 72}},
        {{1}, 3, 3, {72, 72, 72}},
        {{0}, 2, 2, {98, 98}},
        {{0, 1}, 3, 3, {98, 72}}, // whole frames only
        {{0, 1}, 6, 0, {}},
    };
    for (const Case& c : cases) {
        Ox device;
        device.m_spo2 = 98;
        device.m_pulse_rate = 72;
        UseChannels(device, c.channels, 3);
        std::vector<float> values = zvotest::ReadPass(device, c.capacity, c.frames);
        std::vector<float> expected = c.values;
        // Pads with the filler up to the length returned, so a value written beyond the expected
        // frames fails the comparison.
        expected.resize(values.size(), -999.0f);
        EXPECT_EQ(values, expected);
    }
}
