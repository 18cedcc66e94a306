// The device base class: defaults, identity and chain, stimulator fan-in, checks over USB.
#include "CDevice.h"
#include "IStimulatorOutputs.h"
#include "CSequenceMessage.h"
#include "CMacroStimUpdateData.h"
#include "CTraceLog.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "ZvoTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr uint16_t VENDOR = 0xF00D;

// Gives each model number its own product id, for example 0x1011 for model 17 and 0x1003 for model
// 3.
uint16_t ProductOf(int model)
{
    return static_cast<uint16_t>(0x1000 + model);
}

// A driver that records its stimulator calls and answers with set codes.
class ScriptedDevice : public CDevice, public IStimulatorOutputs
{
public:
    struct StartCall
    {
        unsigned outputs;
        bool first_flag;
        bool second_flag;
    };

    // The channel vector is sized here because a device built with only an index has no outputs to
    // address.
    explicit ScriptedDevice(int index = -1, size_t outputs = 0) : CDevice(index) { m_dac_channels.resize(outputs); }

    int StartDacs(unsigned outputs, bool first_flag, bool second_flag) override
    {
        starts.push_back({outputs, first_flag, second_flag});
        return start_code;
    }
    int StopDacs(unsigned outputs) override
    {
        stops.push_back(outputs);
        return stop_code;
    }
    int ChangeOutputSetting(const CSequenceMessage&) override { return 0; }
    int ChangeStimSettings(CMacroStimUpdateData& changes) override { return ApplyStimChanges(changes); }
    // The 5 differs from the base class's 6, so a caller that gets 5 back has reached this
    // override.
    int StartAcquisition(int start_arg) override
    {
        started_with = start_arg;
        return 5;
    }

    std::vector<StartCall> starts;
    std::vector<unsigned> stops;
    int start_code = 0;
    int stop_code = 0;
    // No test passes -100 as an argument, so finding it here means StartAcquisition was never
    // called.
    int started_with = -100;
};

// The output is numbered across the whole chain, not within one device. In these tests code 0
// leads to a start, code 1 to a stop, and code 9 with operation 0 and value 4 sets the pulse count
// to 4.
CMacroStimUpdateDataValues Change(int output, int code, int operation = 0, double value = 0)
{
    CMacroStimUpdateDataValues change;
    change.m_stim_index = output;
    change.m_parameter = code;
    change.m_operation = operation;
    change.m_value = value;
    return change;
}

// Counts the report events that reach it and keeps the id of the last one. It sees a device's
// events only while it is linked as that device's next handler.
class EventRecorder : public wxEvtHandler
{
public:
    EventRecorder()
    {
        Bind(wxEVT_ZVO_ON_TESTREPORT_UPDATE, [this](wxThreadEvent& e) {
            ++count;
            id = e.GetId();
        });
    }
    int count = 0;
    int id = 0;
};

} // namespace

TEST(CDevice, NewDeviceAndTheBaseDefaults)
{
    CDevice device;
    EXPECT_EQ(device.GetDeviceIndex(), -1);
    EXPECT_EQ(device.GetDeviceName(), _("None"));
    EXPECT_EQ(device.GetDeviceSerialNumber(), _("None"));
    EXPECT_EQ(device.GetPumpSpeed(), -1);
    EXPECT_TRUE(device.m_first_device);
    EXPECT_TRUE(device.m_last_device);
    EXPECT_TRUE(device.m_sync_enabled);
    EXPECT_EQ(device.m_chain_index, -1);
    EXPECT_EQ(device.m_chain_position, 0);
    EXPECT_EQ(device.m_unit_number, -1);
    EXPECT_EQ(device.m_model, -1);
    EXPECT_FALSE(device.m_in_use);
    EXPECT_EQ(device.m_raw_buffer, nullptr);
    EXPECT_EQ(CDevice(4).GetDeviceIndex(), 4);

    float frames[4];
    int num_frames = 0;
    long trigger = -1;
    std::atomic<int> run{1};
    wxString text;
    wxString properties;
    struct Case
    {
        const char* name;
        int result;
        int expected;
    };
    // The calls run while this table is being built, from top to bottom and all on the one device;
    // the loop below only compares the stored results. A new row therefore sees the state that the
    // rows above it left behind.
    const Case cases[] = {
        {"CalibrateGasAnalyzer", device.CalibrateGasAnalyzer(1, 2), 0},
        {"WaitForWarmup", device.WaitForWarmup(), 0},
        {"SetSamplingPort", device.SetSamplingPort(GAS_PORT_ROOM_AIR), 0},
        {"SetPumpSpeed", device.SetPumpSpeed(3, true), 0},
        {"ChangeOutputSetting", device.ChangeOutputSetting(CSequenceMessage()), 0},
        // No digital output lines: not the base class's 6 but "does not support".
        {"SetDOutput", device.SetDOutput(1), 11},
        {"Stop", device.Stop(), 6},
        {"StopADConly", device.StopADConly(), 6},
        {"StartDacs", device.StartDacs(1, true, true), 0},
        {"StopDacs", device.StopDacs(1), 0},
        {"Restart", device.Restart(0xFFFF), 6},
        {"Pause", device.Pause(), 6},
        {"SyncStatus", device.SyncStatus(true, true, true) ? 1 : 0, 0},
        {"PreStartSetup", device.PreStartSetup(nullptr), 0},
        {"ReadData", device.ReadData(frames, 4, num_frames, trigger, run, text), 6},
        {"TestDevice", device.TestDevice(), 0},
        {"SampleData", device.SampleData(), 0},
        {"InformDeviceOfRecordTimerPeriod", device.InformDeviceOfRecordTimerPeriod(50), 0},
        {"GetGeneralProperties", device.GetGeneralProperties(properties), 0},
        {"StartAcquisition", device.StartAcquisition(1), 6},
        {"InitializeDevice", device.InitializeDevice(), 7},
        {"CheckDevice", device.CheckDevice(), 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
    EXPECT_TRUE(device.GetFilename().empty());
}

// The position ends as 0 for a device that is both first and last, 1 for first, 2 for neither and
// 3 for last. The setters look at the stored position as well as the flag: with the first flag
// off, SetLastDevice(true) turns 2 into 3 but leaves 0 at 0.
TEST(CDevice, ChainPositionFollowsFirstAndLast)
{
    struct Case
    {
        int position;
        bool first;
        std::vector<int> calls; // 1 first(true), 2 first(false), 3 last(true), 4 last(false)
        int expected;
    };
    const Case cases[] = {
        {0, true, {1, 3}, 0}, {2, false, {3}, 3}, {0, false, {3}, 0},    {0, true, {1}, 1},
        {1, true, {2, 3}, 1}, {2, false, {4}, 2}, {3, false, {1, 4}, 1},
    };
    for (const Case& c : cases) {
        CDevice device;
        // Position and flag are written directly, so a case can begin from a pair that do not
        // agree, such as position 0 with the first flag off.
        device.m_chain_position = c.position;
        device.m_first_device = c.first;
        for (int call : c.calls) {
            if (call <= 2)
                device.SetFirstDevice(call == 1);
            else
                device.SetLastDevice(call == 3);
        }
        EXPECT_EQ(device.m_chain_position, c.expected) << c.position;
    }
}

TEST(CDevice, SerialNumberBarometerAndInputs)
{
    CDevice device(1);
    device.m_serial_number = "1234";
    EXPECT_EQ(device.GetDeviceSerialNumber(), "1234");
    // A chain position other than 0 adds a suffix to the serial number, here "_1". An empty serial
    // number stays empty and gets no suffix, even with the position still at 2.
    device.m_chain_position = 2;
    EXPECT_EQ(device.GetDeviceSerialNumber(), "1234_1");
    device.m_serial_number.clear();
    EXPECT_EQ(device.GetDeviceSerialNumber(), "");

    struct Pressure
    {
        int stored;
        int value;
        bool measured;
    };
    // A stored pressure below 400 counts as not measured and is answered with 760; 400 itself is
    // the lowest value passed through.
    for (const Pressure p : {Pressure{399, 760, false}, Pressure{400, 400, true}, Pressure{-1, 760, false}}) {
        device.m_barometric_pressure = p.stored;
        // Starts as the opposite of the expected answer, so the check passes only if the call
        // really writes its output argument.
        bool measured = !p.measured;
        EXPECT_EQ(device.GetDeviceBarometricPressure(measured), p.value);
        EXPECT_EQ(measured, p.measured);
    }

    EXPECT_EQ(device.GetDigitalInputValue(), 0);
    device.m_din_channels.resize(2);
    unsigned short bits = 0x4;
    // Readings gather until they are fetched: 0x4 and then 0x1 combine to 5. Fetching clears them,
    // so the second call gives 0. The other channel has no data and adds nothing.
    device.m_din_channels[0].ClockDataIn_int16(bits);
    bits = 0x1;
    device.m_din_channels[0].ClockDataIn_int16(bits);
    EXPECT_EQ(device.GetDigitalInputValue(), 5);
    EXPECT_EQ(device.GetDigitalInputValue(), 0);

    device.m_analog_channels.resize(3);
    EXPECT_EQ(device.GetAnalogInputChannelPointer(2), &device.m_analog_channels[2]);
    // An index equal to the channel count is already out of range and gives a null pointer, not an
    // error code.
    EXPECT_EQ(device.GetAnalogInputChannelPointer(3), nullptr);
}

TEST(CDevice, StartCallsTheDriverOnlyWhenInUse)
{
    ScriptedDevice device;
    device.m_dout_value = 7;
    device.m_frames_per_packet = 4;
    // An unused device reports success without its driver being called, yet the digital output
    // value and the frames per packet are still reset, to 0 and 1.
    EXPECT_EQ(device.Start(3), 0);
    EXPECT_EQ(device.started_with, -100);
    EXPECT_EQ(device.m_dout_value, 0);
    EXPECT_EQ(device.m_frames_per_packet, 1);
    device.m_in_use = true;
    EXPECT_EQ(device.Start(3), 5);
    EXPECT_EQ(device.started_with, 3);
}

// A mask covers the outputs of the whole chain, and each device shifts it right by its
// m_first_dac: 12 with a first output of 2 becomes 3.
TEST(CDevice, OutputMasksAreShiftedToTheDevicesOwnOutputs)
{
    struct Case
    {
        int first_dac;
        unsigned mask;
        unsigned own;
    };
    // First outputs of 32 and -1 need their own handling, because C++ leaves a shift by a negative
    // count or by the full width of the type undefined. They give an empty mask, and the driver is
    // still called once with 0.
    for (const Case c : {Case{2, 12, 3}, Case{0, 5, 5}, Case{31, 0x80000000u, 1}, Case{32, ~0u, 0}, Case{-1, 5, 0}}) {
        ScriptedDevice device;
        device.m_first_dac = c.first_dac;
        device.StartDacProtocol(c.mask, false, true);
        device.StopDacProtocol(c.mask);
        ASSERT_EQ(device.starts.size(), 1u);
        EXPECT_EQ(device.starts[0].outputs, c.own) << c.first_dac;
        EXPECT_FALSE(device.starts[0].first_flag);
        EXPECT_TRUE(device.starts[0].second_flag);
        EXPECT_EQ(device.stops, std::vector<unsigned>{c.own});
    }
}

// The limit of sixteen applies to the settings only. With 20 outputs, numbers 16 to 19 keep
// protocol 0 and amplitude 0, while the start mask still names all 20 as 0xFFFFF.
TEST(CDevice, ConstantOutputsChangeAtMostTheFirstSixteen)
{
    // With a start code of 31 the settings are still found changed, so a failed start does not
    // undo them; the driver's code is simply handed back.
    for (int code : {0, 31}) {
        ScriptedDevice device(-1, 20);
        device.start_code = code;
        EXPECT_EQ(device.SetConstDac(~0u, 2.5f, true), code);
        for (int i = 0; i < 20; ++i) {
            const CDacChannelSettings* p = device.m_dac_channels[i].GetDacParameters();
            EXPECT_EQ(p->m_protocol, i < 16 ? 3 : 0) << i;
            EXPECT_EQ(p->m_amplitude, i < 16 ? 2.5f : 0.0f) << i;
        }
        ASSERT_EQ(device.starts.size(), 1u);
        EXPECT_EQ(device.starts[0].outputs, 0xFFFFFu);
        EXPECT_TRUE(device.starts[0].first_flag);
        EXPECT_TRUE(device.starts[0].second_flag);
    }
    // This device owns chain outputs 2 and 3. Shifting 0x9 right by 2 drops bit 0 and leaves 0x2,
    // so its output 0 must keep protocol 0.
    ScriptedDevice second(-1, 2);
    second.m_first_dac = 2;
    second.SetConstDac(0x9, 1.0f, false); // bits 0 and 3: only its output 1
    EXPECT_EQ(second.starts.at(0).outputs, 0x2u);
    EXPECT_EQ(second.m_dac_channels[0].GetDacParameters()->m_protocol, 0);
}

TEST(CDevice, MacroChangesGoToTheOutputsTheyName)
{
    // Both devices receive the same changes and differ only in m_first_dac. Output 3 lies past the
    // two outputs of the one at 0, while the one at 2 takes it as its own output 1 and starts with
    // mask 2.
    ScriptedDevice before(-1, 2);
    ScriptedDevice device(-1, 2);
    device.m_first_dac = 2;
    for (ScriptedDevice* d : {&before, &device})
        d->m_dac_channels[1].GetDacParameters()->m_protocol = 1;
    CMacroStimUpdateData changes;
    // The pulse count and the start travel in one set of changes, and the device ends with both:
    // four pulses stored and a single start call.
    changes.m_values = {Change(3, 9, 0, 4), Change(3, 0)};
    EXPECT_EQ(before.ChangeStimSettings(changes), 0);
    EXPECT_TRUE(before.starts.empty());
    EXPECT_EQ(device.ChangeStimSettings(changes), 0);
    EXPECT_EQ(device.m_dac_channels[1].GetDacParameters()->m_num_pulses, 4);
    ASSERT_EQ(device.starts.size(), 1u);
    EXPECT_EQ(device.starts[0].outputs, 2u);
    EXPECT_TRUE(device.starts[0].first_flag);
    EXPECT_FALSE(device.starts[0].second_flag);
    EXPECT_TRUE(device.stops.empty());

    // The first code other than 0 is the result.
    struct Case
    {
        int start_code;
        int stop_code;
        int result;
    };
    // A failed start does not hold back the stop: with codes 31 and 9 the result is 31, yet the
    // stop for output 2 is still sent as mask 4. The change for output 7 is ignored, as the device
    // has only three.
    for (const Case c : {Case{31, 9, 31}, Case{0, 9, 9}, Case{0, 0, 0}}) {
        ScriptedDevice d(-1, 3);
        d.start_code = c.start_code;
        d.stop_code = c.stop_code;
        CMacroStimUpdateData both;
        both.m_values = {Change(0, 0), Change(2, 1), Change(7, 0)};
        EXPECT_EQ(d.ChangeStimSettings(both), c.result);
        EXPECT_EQ(d.starts.at(0).outputs, 1u);
        EXPECT_EQ(d.stops, std::vector<unsigned>{4u});
    }
    // A plain device has no outputs to start, and its protocols still take the changes.
    CDevice plain(-1);
    plain.m_dac_channels.resize(2);
    plain.m_dac_channels[1].GetDacParameters()->m_protocol = 1;
    CMacroStimUpdateData pulses;
    pulses.m_values = {Change(1, 9, 0, 4)};
    EXPECT_EQ(plain.ChangeStimSettings(pulses), 0);
    EXPECT_EQ(plain.m_dac_channels[1].GetDacParameters()->m_num_pulses, 4);
}

// The vectors are indexed by chain output, so entry i belongs to output i minus m_first_dac.
// Entries before the device's first output belong to others and stay untouched, and outputs with
// no entry are skipped.
TEST(CDevice, SettingsVectorsStopAtTheirEnd)
{
    ScriptedDevice device(-1, 3);
    device.m_first_dac = 1;
    std::vector<CDacChannelSettings> dacs(3);
    for (auto& d : dacs) {
        d.m_protocol = 2;
        d.m_amplitude = 12;
    }
    // Clamping is written back to the caller's vector: entries 1 and 2 drop from 12 to 5, while
    // entry 0 keeps 12. Output 2 would need an entry 3, which does not exist, so its protocol
    // stays 0.
    device.SetDacSettingsVector(dacs);
    // Entries 1 and 2 went to outputs 0 and 1, clamped to the outputs' limits.
    EXPECT_EQ(dacs[0].m_amplitude, 12);
    EXPECT_EQ(dacs[1].m_amplitude, 5);
    EXPECT_EQ(dacs[2].m_amplitude, 5);
    EXPECT_EQ(device.m_dac_channels[0].GetDacParameters()->m_protocol, 2);
    EXPECT_EQ(device.m_dac_channels[2].GetDacParameters()->m_protocol, 0);

    // Marks output 1, which has no place in the vector of two below. Only output 0 fits, at entry
    // 1, so the -1 must not turn up there.
    device.m_dac_channels[1].GetDacParameters()->m_amplitude = -1;
    std::vector<CDacChannelSettings> out(2);
    device.GetDacSettingsVector(out);
    EXPECT_EQ(out[0].m_protocol, 0);
    EXPECT_EQ(out[1].m_protocol, 2);
    EXPECT_EQ(out[1].m_amplitude, 5); // output 0's protocol
}

// A copy describes the same unit but takes over nothing that belongs to a running one: the in-use
// flag, the count of channels used, the raw buffer, the channels and the test report all start
// afresh, and its USB device is not open.
TEST(CDevice, CopiesTakeIdentityButNoChannelsOrBuffer)
{
    CDevice source(2);
    source.m_model = 17;
    source.m_serial_number = "77";
    source.SetDeviceName("ZVO560");
    source.m_first_dac = 3;
    source.m_chain_position = 2;
    source.m_pump_speed = 4;
    source.m_in_use = true;
    source.m_num_channels_used = 5;
    source.m_raw_buffer.reset(new uint8_t[16]);
    source.m_analog_channels.resize(4);
    source.AppendTestReport("passed\n");

    CDevice copy(source);
    EXPECT_EQ(copy.m_model, 17);
    EXPECT_EQ(copy.GetDeviceIndex(), 2);
    EXPECT_EQ(copy.GetDeviceName(), "ZVO560");
    EXPECT_EQ(copy.m_serial_number, "77");
    EXPECT_EQ(copy.m_first_dac, 3);
    EXPECT_EQ(copy.m_chain_position, 2);
    EXPECT_EQ(copy.m_pump_speed, 4);
    EXPECT_FALSE(copy.m_in_use);
    EXPECT_EQ(copy.m_num_channels_used, 0);
    EXPECT_EQ(copy.m_raw_buffer, nullptr);
    EXPECT_TRUE(copy.m_analog_channels.empty());
    EXPECT_TRUE(copy.TakeTestReport().empty());
    EXPECT_FALSE(copy.m_usb.IsDeviceOpened());

    // The target begins with a buffer and a channel of its own, to show that assignment drops what
    // the target held as well as not taking the source's.
    CDevice target;
    target.m_raw_buffer.reset(new uint8_t[8]);
    target.m_din_channels.resize(1);
    target = source;
    EXPECT_EQ(target.m_raw_buffer, nullptr);
    EXPECT_TRUE(target.m_din_channels.empty());
    EXPECT_EQ(target.m_model, 17);
    // Self-assignment has to leave the identity intact, since source and target are the same
    // object while members are being reset.
    target = target;
    EXPECT_EQ(target.m_model, 17);
}

// Adds nothing to the plain test class; it gives the threaded tests a suite name of their own, by
// which they can be selected or left out.
class CDeviceThreads : public ::testing::Test
{
};

TEST_F(CDeviceThreads, TestReportIsTakenWholeWhileTheWorkerWrites)
{
    CDevice device;
    EventRecorder events;
    // An event the device does not handle passes on to the next handler, which is how the recorder
    // gets to see it.
    device.SetNextHandler(&events);
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            device.AppendTestReport("line\n");
        device.PostTestReportUpdate();
    });
    wxString taken;
    // The worker writes 200 lines of 5 characters, 1000 in all. The loop ends only when every one
    // has been taken, and the length check after the join shows that none was taken twice.
    while (taken.length() < 200 * 5) {
        taken += device.TakeTestReport();
        std::this_thread::yield();
    }
    // The join comes before the last checks so that no more text can arrive, and because
    // destroying a std::thread that is still joinable terminates the program.
    worker.join();
    EXPECT_EQ(taken.length(), 1000u);
    EXPECT_TRUE(device.TakeTestReport().empty());
    // The worker only queues its event. The handler runs here, on the test's thread, so the count
    // needs no lock.
    device.ProcessPendingEvents();
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.id, -1);
    // Locals are destroyed in reverse order, events before device, so the link is removed while
    // both still exist.
    device.SetNextHandler(nullptr);
}

// ---- Over the simulated bus ------------------------------------------------------------

class CDeviceUsb : public ::testing::Test
{
protected:
    // The model table, the bus and the log file name are set outside the fixture object, so
    // TearDown has to put each of them back. The table is what turns a product id into model 17 or
    // 3.
    void SetUp() override
    {
        CUsbModelTable table;
        table.SetVendorId(VENDOR);
        table.SetProductId(17, ProductOf(17));
        table.SetProductId(3, ProductOf(3));
        CUsbModelTable::SetCurrent(table);
        m_bus = std::make_shared<SimUsbHost>();
        CUsbHostProvider::Set(m_bus);
        log_filename = m_dir.File("zarvo.log");
    }
    void TearDown() override
    {
        // The name is cleared before m_dir goes, so later trace output is not directed into this
        // test's directory.
        log_filename.clear();
        CUsbHostProvider::Set(nullptr);
        CUsbModelTable::SetCurrent(CUsbModelTable());
    }
    // Gives an empty string if the log cannot be opened, so a search for a line then fails in the
    // calling test.
    std::string Trace() const
    {
        wxString text;
        wxFFile file(m_dir.File("zarvo.log"), "r");
        if (file.IsOpened())
            file.ReadAll(&text);
        return text.ToStdString();
    }

    zvotest::TempDir m_dir;
    std::shared_ptr<SimUsbHost> m_bus;
};

TEST_F(CDeviceUsb, FindDeviceProbesAPositionAndClosesAgain)
{
    // This product id is not among those entered in SetUp. Probing position 0 therefore passes
    // over this unit and settles on the second, so the device index becomes 1 rather than 0.
    m_bus->AddUnit(std::make_shared<SimUsbUnit>(VENDOR, 0x0FFF));
    auto unit = std::make_shared<SimUsbUnit>(VENDOR, ProductOf(17));
    m_bus->AddUnit(unit);
    CDevice probe;
    EXPECT_EQ(probe.FindDevice(0, true), 17);
    EXPECT_EQ(probe.m_model, 17);
    EXPECT_EQ(probe.GetDeviceIndex(), 1);
    // The probe needs the unit only for as long as it takes to identify it; both the unit's open
    // count and the bus's handle count must be back at 0.
    EXPECT_EQ(unit->GetOpenCount(), 0);
    EXPECT_EQ(m_bus->GetLiveHandles(), 0);
    EXPECT_EQ(probe.FindDevice(2, true), -1);
    EXPECT_NE(Trace().find("CDevice::FindDevice() entered\n"), std::string::npos);
}

TEST_F(CDeviceUsb, CheckDeviceComparesTheModelAtTheHardwareIndex)
{
    auto unit = std::make_shared<SimUsbUnit>(VENDOR, ProductOf(17));
    m_bus->AddUnit(unit);
    struct Case
    {
        int index;
        int model;
        int result;
        bool open;
    };
    // Only a matching model leaves the device open. In the third case nothing is at index 1, and
    // model -1 equals what FindDevice gives when it finds no unit; the check must still fail with
    // 7 rather than take the two as a match.
    for (const Case c : {Case{0, 17, 0, true}, Case{0, 3, 7, false}, Case{1, -1, 7, false}, Case{-1, 17, 7, false}}) {
        unit->ClearLog();
        // Taken anew for each case, because the earlier cases may have listed the bus and only the
        // difference matters.
        const int listings = m_bus->GetListingCount();
        {
            // The device lives only in this block, so a handle left open by a successful check is
            // gone before the next case, and the checks on the log below also cover its
            // destruction.
            CDevice device(c.index);
            device.m_model = c.model;
            EXPECT_EQ(device.CheckDevice(), c.result) << c.index << " " << c.model;
            EXPECT_EQ(device.m_usb.IsDeviceOpened(), c.open);
        }
        if (c.index < 0) {
            // An emulated unit touches no USB at all.
            EXPECT_TRUE(unit->GetLog().empty());
            EXPECT_EQ(m_bus->GetListingCount(), listings);
        }
    }
    // The second case, where model 3 is expected and 17 is found, is a mismatch that leaves this
    // line in the trace.
    EXPECT_NE(Trace().find("CDevice::CheckDevice() if model != m_model\n"), std::string::npos);
}
