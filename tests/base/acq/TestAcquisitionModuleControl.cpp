// The fan-outs of the acquisition module over its current devices, read from the call log:
// their orders, their stop rules and their results without a master.
#include "AcqTestBench.h"
#include "CSequenceMessage.h"
#include "CzvoAntPlusHRDevice.h"
#include "CMacroStimUpdateData.h"
#include "CzvoSerialMonitorDevice.h"
#include "ZvoUiRecorder.h"

#include <functional>

using acqtest::AcqTest;
using acqtest::UnitScript;

namespace {

// Builds the script of one unit. Without an operation name the codes map stays empty; Script("B",
// "Pause", 9) makes codes["Pause"] 9. For ReadData the same number serves as the read's answer, so
// 20 and -3 are used there as well as plain error codes.
UnitScript Script(const char* id, const std::string& failing = "", int code = 0)
{
    UnitScript script;
    script.id = id;
    if (!failing.empty())
        script.codes[failing] = code;
    return script;
}

using Call = std::function<int(CAcquisitionModule&)>;

// Shared by the reads below, which take it by reference. It holds 1 at the start, and nothing in
// these tests assigns it.
std::atomic<int> g_run{1};
// Target of the two read helpers. With slices of 8 floats per device, three units fill 24 of the
// 64.
float g_frames[64];

int ReadMany(CAcquisitionModule& module)
{
    int frames = 0;
    long trigger = -1;
    wxString text;
    return module.ReadMultipleDeviceData(g_frames, 8, frames, trigger, g_run, text);
}

// Asks the module for a single device's data; the table below expects just A to be read, while
// ReadMany goes through all the units in use.
int ReadOne(CAcquisitionModule& module)
{
    int frames = 0;
    long trigger = -1;
    wxString text;
    return module.ReadData(g_frames, 8, frames, trigger, g_run, text);
}

// Makes a new update for each call, because the module empties m_values when it has a master; a
// shared one would reach the second round without its value.
int ChangeStim(CAcquisitionModule& module)
{
    CMacroStimUpdateData update;
    update.m_values.resize(1);
    return module.ChangeStimSettings(update);
}

// Starts without a message target and drops the pressure, so rows that use it check only the order
// of calls and the result.
int StartAll(CAcquisitionModule& module)
{
    int pressure = 0;
    return module.Start(1, nullptr, pressure);
}

} // namespace

class AcqControlTest : public AcqTest
{
protected:
    // A, B and C, all in use; B answers code to operation.
    void ThreeUnits(const std::string& operation = "", int code = 0)
    {
        // A fatal assertion leaves only this helper, not the test that called it, and needs the
        // helper to return void.
        ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL, OFF_MODEL}, {Script("A"), Script("B", operation, code), Script("C")}),
                  0);
        // Start and the multi-device read pass over units not in use, so the flag must be set
        // before any order is checked.
        for (size_t i = 0; i < 3; ++i)
            Unit(i)->m_in_use = true;
        // Drops what was logged while the units were built, so that the log holds only the calls
        // of the operation under test.
        m_bench.log.clear();
    }
};

TEST_F(AcqControlTest, OrdersAndStopRules)
{
    // One operation of the module with the unit call it is judged by. The two names can differ:
    // Start is checked once by PreStartSetup and once by StartAcquisition, and SetConstDac reaches
    // the units as StartDacs.
    struct Case
    {
        const char* name;
        Call call;
        const char* logged;
        std::vector<std::string> order;
        std::vector<std::string> with_b_failing;
        // Zero either because the module swallows the failure, as Stop does, or because B is not
        // asked at all, as with ReadData and TestDevice, which go to A alone.
        int result_with_b_failing;
    };
    const std::vector<std::string> forward = {"A", "B", "C"};
    const std::vector<std::string> backward = {"C", "B", "A"};
    // Where a failure ends the pass, the order tells who is left out: going backward, B's 9 comes
    // after C and A is not called; going forward, it comes after A and C is not called.
    // ReadMultipleDeviceData differs: 9 is a positive answer to a read, so C is still read and the
    // 9 comes back as the result.
    const Case cases[] = {
        {"Start", StartAll, "PreStartSetup", backward, {"C", "B"}, 9},
        {"Start", StartAll, "StartAcquisition", backward, {"C", "B"}, 9},
        {"Stop", [](CAcquisitionModule& m) { return m.Stop(); }, "Stop", backward, backward, 0},
        {"Pause", [](CAcquisitionModule& m) { return m.Pause(); }, "Pause", forward, {"A", "B"}, 9},
        {"Restart", [](CAcquisitionModule& m) { return m.Restart(0xFFFF); }, "Restart", forward, {"A", "B"}, 9},
        {"StartDacs",
         [](CAcquisitionModule& m) { return m.StartDacs(~0u, true, true); },
         "StartDacs",
         forward,
         {"A", "B"},
         9},
        {"StopDacs", [](CAcquisitionModule& m) { return m.StopDacs(~0u); }, "StopDacs", forward, {"A", "B"}, 9},
        {"SetConstDac",
         [](CAcquisitionModule& m) { return m.SetConstDac(~0u, 1.0f, true); },
         "StartDacs",
         backward,
         {"C", "B"},
         9},
        {"ChangeStimSettings", ChangeStim, "ChangeStimSettings", forward, {"A", "B"}, 9},
        {"ChangeOutputSetting",
         [](CAcquisitionModule& m) { return m.ChangeOutputSetting(CSequenceMessage()); },
         "ChangeOutputSetting",
         forward,
         {"A", "B"},
         9},
        {"ReadMultipleDeviceData", ReadMany, "ReadData", forward, forward, 9},
        {"ReadData", ReadOne, "ReadData", {"A"}, {"A"}, 0},
        {"TestDevice", [](CAcquisitionModule& m) { return m.TestDevice(); }, "TestDevice", {"A"}, {"A"}, 0},
    };
    for (const Case& c : cases) {
        // The trace needs the logged call too, since both Start rows carry the same name.
        SCOPED_TRACE(std::string(c.name) + " " + c.logged);
        ThreeUnits();
        EXPECT_EQ(c.call(m_module), 0);
        EXPECT_EQ(m_bench.Calls(c.logged), c.order);

        // Builds the units anew with B failing in the very call the row looks at. For the second
        // Start row the preparation therefore succeeds for all three units, and B's 9 comes only
        // from StartAcquisition.
        ThreeUnits(c.logged, 9);
        EXPECT_EQ(c.call(m_module), c.result_with_b_failing);
        EXPECT_EQ(m_bench.Calls(c.logged), c.with_b_failing);
    }
}

TEST_F(AcqControlTest, StartWithTheSecondOfThreeFailingItsPreparation)
{
    // The pressure Start hands out for a pressure reported by the master, A. 400 is taken as it
    // is, while 399 and -1 are replaced by 760, so 399 and 400 stand on either side of the lower
    // limit.
    struct Case
    {
        int master_pressure;
        int expected;
    };
    const Case cases[] = {{399, 760}, {400, 400}, {-1, 760}};
    for (const Case& c : cases) {
        UnitScript first = Script("A");
        first.barometric_pressure = c.master_pressure;
        ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL, OFF_MODEL}, {first, Script("B", "PreStartSetup", 17), Script("C")}),
                  0);
        for (size_t i = 0; i < 3; ++i)
            Unit(i)->m_in_use = true;
        m_bench.log.clear();
        zvotest::UiRecorder ui;
        int pressure = 0;
        EXPECT_EQ(m_module.Start(1, &ui, pressure), 17);
        // The whole log is compared, not just the preparations: after B's 17 neither A is prepared
        // nor any unit started.
        EXPECT_EQ(m_bench.log, (std::vector<std::string>{"C.PreStartSetup", "B.PreStartSetup"}));
        // The pressure is set even though Start returns 17 and A itself was not prepared, so a
        // caller gets a usable value on this path too.
        EXPECT_EQ(pressure, c.expected);
        EXPECT_EQ(ui.texts, (std::vector<wxString>{"Acquisition Module: PreStart Setup Completed.",
                                                   "Acquisition Module: Recording Started."}));
        EXPECT_EQ(ui.fields, (std::vector<int>{0, 0}));
    }
}

TEST_F(AcqControlTest, StartSkipsDevicesNotInUseAndStopsAtTheSerialMonitor)
{
    ThreeUnits();
    // B stays in the module's list and is only marked as not in use, which lets the test tell
    // Start, which skips it, from Stop, which does not.
    Unit(1)->m_in_use = false;
    int pressure = 0;
    EXPECT_EQ(m_module.Start(3, nullptr, pressure), 0);
    // Preparation is a pass of its own: each unit in use is prepared before the first one starts,
    // and both passes run from the last unit to the first.
    EXPECT_EQ(m_bench.log, (std::vector<std::string>{"C.PreStartSetup", "A.PreStartSetup", "C.StartAcquisition",
                                                     "A.StartAcquisition"}));
    // Stop reaches the device not in use as well.
    m_bench.log.clear();
    EXPECT_EQ(m_module.Stop(), 0);
    EXPECT_EQ(m_bench.Calls("Stop"), (std::vector<std::string>{"C", "B", "A"}));

    // An enabled serial monitor without a port is prepared and started after the units and
    // stopped with them; it opens nothing.
    m_module.UpdateExtDevices(std::bitset<32>().set(EXT_DEV_SERIAL_MONITOR));
    // Removes the entries left by the Stop above; otherwise the checks below would still hold them
    // in the log.
    m_bench.log.clear();
    zvotest::UiRecorder ui;
    EXPECT_EQ(m_module.Start(3, &ui, pressure), 0);
    // The serial monitor is no scripted unit and leaves nothing in the log, so the units' order is
    // read here and the monitor's own state from its flags below.
    EXPECT_EQ(m_bench.Calls("PreStartSetup"), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(m_bench.Calls("StartAcquisition"), (std::vector<std::string>{"C", "A"}));
    EXPECT_TRUE(m_module.m_serial_monitor_device->m_recording.load());
    EXPECT_FALSE(m_module.m_serial_monitor_device->IsConnected());
    EXPECT_EQ(m_module.Stop(), 0);
    // Stop must do both: mark the monitor's thread as stopped and take back the recording flag
    // that Start set.
    EXPECT_TRUE(m_module.m_serial_monitor_device->m_thread_stopped.load());
    EXPECT_FALSE(m_module.m_serial_monitor_device->m_recording.load());
}

TEST_F(AcqControlTest, StopReachesEveryDeviceDespiteAFailure)
{
    ThreeUnits("Stop", 6);
    m_module.UpdateExtDevices(std::bitset<32>().set(EXT_DEV_SERIAL_MONITOR));
    // B's 6 is not passed on, and A, which comes after B in the backward order, is still stopped.
    // If the pass ended at B, A would go on acquiring after a Stop that the caller takes as done.
    // The units were never started here, so Stop does not depend on a Start before it.
    EXPECT_EQ(m_module.Stop(), 0);
    EXPECT_EQ(m_bench.Calls("Stop"), (std::vector<std::string>{"C", "B", "A"}));
}

// A unit with less than one frame ends the pass: the others keep their frames for the next
// one, so no slice is saved against frames that never came.
TEST_F(AcqControlTest, ReadingSeveralDevicesStopsAtAUnitWithoutAFrame)
{
    ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL}, {Script("A", "ReadData", -3), Script("B")}), 0);
    Unit(0)->m_in_use = true;
    Unit(1)->m_in_use = true;
    // Two slices of 8, one per unit. B's slice would begin at index 8, so a zero there shows that
    // nothing was written for B.
    float frames[16] = {};
    int num_frames = 0;
    long trigger = -1;
    wxString text;
    // The negative answer of A is returned as it stands and ends the pass before B.
    EXPECT_EQ(m_module.ReadMultipleDeviceData(frames, 8, num_frames, trigger, g_run, text), -3);
    EXPECT_EQ(m_bench.Calls("ReadData"), (std::vector<std::string>{"A"}));
    EXPECT_EQ(num_frames, 0);
    EXPECT_EQ(frames[8], 0.0f);
}

TEST_F(AcqControlTest, ReadingSeveralDevicesFillsOneSlicePerDeviceInUse)
{
    // Only A has an answer of its own for ReadData. B is left out of use below, so it neither is
    // read nor takes a slice.
    ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL, OFF_MODEL}, {Script("A", "ReadData", 20), Script("B"), Script("C")}), 0);
    Unit(0)->m_in_use = true;
    Unit(2)->m_in_use = true;
    // Room for two slices of 8 and four floats more; frames[16] staying 0 shows that no third
    // slice was begun.
    float frames[20] = {};
    int num_frames = 0;
    long trigger = -1;
    wxString text;
    EXPECT_EQ(m_module.ReadMultipleDeviceData(frames, 8, num_frames, trigger, g_run, text), 20);
    EXPECT_EQ(m_bench.Calls("ReadData"), (std::vector<std::string>{"A", "C"}));
    // A scripted unit fills its slice with the letter of its id. C's slice follows A's directly at
    // index 8, not at 16: slices are counted over the devices read, not by their place in the
    // list.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frames[i], 'A') << i;
        EXPECT_EQ(frames[8 + i], 'C') << i;
    }
    EXPECT_EQ(frames[16], 0.0f);
    // The shared outputs are those the last device left.
    EXPECT_EQ(num_frames, 'C');

    // With no devices the pass has nothing to do: it answers 0, not the 7 of a missing master, and
    // leaves the buffer and the count as the caller set them.
    CAcquisitionModule empty;
    float untouched[4] = {5, 5, 5, 5};
    num_frames = 3;
    EXPECT_EQ(empty.ReadMultipleDeviceData(untouched, 2, num_frames, trigger, g_run, text), 0);
    EXPECT_EQ(num_frames, 3);
    EXPECT_EQ(untouched[0], 5.0f);
}

TEST_F(AcqControlTest, StimulatorChangesAreEmptiedEvenAfterAFailure)
{
    ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL}, {Script("A", "ChangeStimSettings", 9), Script("B")}), 0);
    CMacroStimUpdateData update;
    update.m_values.resize(2);
    EXPECT_EQ(m_module.ChangeStimSettings(update), 9);
    EXPECT_EQ(m_bench.Calls("ChangeStimSettings"), (std::vector<std::string>{"A"}));
    // The values are gone although A failed and B never saw them, so a caller cannot send the same
    // update again after an error.
    EXPECT_TRUE(update.m_values.empty());

    CAcquisitionModule no_master;
    update.m_values.resize(2);
    // The missing master is noticed before the update is touched: the answer is 7 and both values
    // are still there.
    EXPECT_EQ(no_master.ChangeStimSettings(update), 7);
    EXPECT_EQ(update.m_values.size(), 2u);
}

TEST_F(AcqControlTest, PublicationMarksTheEndsAndHandsOutTheOutputs)
{
    ASSERT_EQ(Emulate({OFF_MODEL}, {Script("A")}), 0);
    m_module.UpdateExtDevices(std::bitset<32>().set(EXT_DEV_ANT_HEART_RATE));
    CDevice* unit = Unit(0);
    // The unit's outputs and the settings are matched by index, so both get two entries and only
    // entry 1 a delay that can be recognised.
    unit->m_dac_channels.resize(2);
    CAcquisitionSettings settings;
    settings.m_dac_settings.resize(2);
    settings.m_dac_settings[1].m_delay = 0.25f;
    StartTrace();
    EXPECT_EQ(m_module.GetDeviceAcquisitionSettings(settings), 0);
    // The enabled external device stands last.
    EXPECT_TRUE(unit->m_first_device);
    EXPECT_FALSE(unit->m_last_device);
    // Publication numbers the chain from 1 even for a single unit, which discovery leaves at 0.
    EXPECT_EQ(unit->m_chain_position, 1);
    EXPECT_TRUE(m_module.m_ant_hr_device->m_last_device);
    EXPECT_FALSE(m_module.m_ant_hr_device->m_first_device);
    EXPECT_EQ(unit->m_dac_channels[1].GetDacParameters()->m_delay, 0.25f);
    const std::string begin = "CAcquisitionModule::GetDeviceAcquisitionSettings GetDeviceAcquisitionSettings begin\n";
    const std::string end = "CAcquisitionModule::GetDeviceAcquisitionSettings GetDeviceAcquisitionSettings end\n";
    // One begin and end pair for each current device, here the unit and the heart-rate device,
    // between the module's own entry and exit lines.
    EXPECT_EQ(TraceText(), "CAcquisitionModule::GetDeviceAcquisitionSettings \n" + begin + end + begin + end +
                               "CAcquisitionModule::GetDeviceAcquisitionSettings exit OK\n");
}

TEST_F(AcqControlTest, SetUpOfFoundUnitsFirstToLast)
{
    UnitScript first = Script("A");
    UnitScript second = Script("B");
    first.name = wxT("One");
    first.serial = wxT("1");
    second.name = wxT("Two");
    second.serial = wxT("2");
    Plug(OFF_MODEL, first);
    Plug(OFF_MODEL, second);
    ASSERT_EQ(m_module.FindDevices(true, std::bitset<32>(), true), 0);
    CAcquisitionSettings settings;
    ASSERT_EQ(m_module.GetDeviceAcquisitionSettings(settings), 0);
    // A leftover text, to show that the set-up rebuilds the names instead of adding to them.
    settings.m_hardware_name = wxT("old");
    EXPECT_EQ(m_module.DeviceSetup(settings, 131071), 0);
    EXPECT_EQ(settings.m_hardware_name, "One:Two:");
    // Each serial is closed by a colon. The master's carries its device index while chained, so
    // serial 1 at index 0 reads 1_0, and the second unit's stays 2.
    EXPECT_EQ(settings.m_hardware_serial, "1_0:2:");

    // Alone and with nothing used: the unit's 14.
    m_bus = std::make_shared<SimUsbHost>();
    CUsbHostProvider::Set(m_bus);
    // Scripts are stored by bus position, so those of the former bus must go before the new bus is
    // filled from position 0.
    m_bench.by_position.clear();
    Plug(OFF_MODEL, first);
    ASSERT_EQ(m_module.FindDevices(true, std::bitset<32>(), true), 0);
    ASSERT_EQ(m_module.GetDeviceAcquisitionSettings(settings), 0);
    EXPECT_EQ(m_module.DeviceSetup(settings, 131071), 14);
}

TEST_F(AcqControlTest, TheMasterUnitsOperations)
{
    ASSERT_EQ(Emulate({OFF_MODEL, OFF_MODEL}, {Script("A", "TestDevice", 3), Script("B")}), 0);
    CDevice* master = m_module.m_master_device;
    // The module keeps no copies of these values: they are set on the master directly and must
    // show through the module's getters.
    master->m_pump_speed = 12;
    master->m_is_gas_analyser = true;
    master->m_dout_value = 0xA5;
    master->SetTestReport(wxT("report"));
    EXPECT_EQ(m_module.TestDevice(), 3);
    wxString report;
    EXPECT_EQ(m_module.GetTestReportString(report), 0);
    EXPECT_EQ(report, "report");
    // Reading the report through the module has taken it from the master, so a second reader finds
    // it empty.
    EXPECT_EQ(master->TakeTestReport(), "");
    EXPECT_EQ(m_module.GetPumpSpeed(), 12);
    EXPECT_TRUE(m_module.IsGasAnalyser());
    EXPECT_EQ(m_module.GetDoutValue(), 0xA5);
    EXPECT_EQ(m_module.SetPumpSpeed(4, true), 0);
    EXPECT_FALSE(m_module.IsRecordTimerNeeded());
}

// A master that lacks what it is asked for says so in the shared table's words: the gas
// operations answer 11 and take no speed, the factory test answers 11 and its report, which
// the user reads, holds the text.
TEST(CAcquisitionModule, AMasterWithoutTheCapabilityAskedSaysSo)
{
    // A plain CDevice is entered by hand as unit, master and current device, so that each call
    // reaches the base class's answers and not those of a scripted unit.
    CAcquisitionModule module;
    module.m_devices.push_back(new CDevice(0));
    module.m_master_device = module.m_devices.front();
    module.m_current_devices = module.m_devices;
    struct Case
    {
        const char* name;
        int result;
        int expected;
    };
    // The calls run here, in the order written, while the array is filled. The TestDevice row
    // thereby leaves the report that is read after the loop.
    const Case cases[] = {
        {"CalibrateGasAnalyzer", module.CalibrateGasAnalyzer(1, 2), 11},
        {"WaitForWarmup", module.WaitForWarmup(), 11},
        {"SetSamplingPort", module.SetSamplingPort(GAS_PORT_ROOM_AIR), 11},
        {"SetPumpSpeed", module.SetPumpSpeed(3, true), -1},
        {"TestDevice", module.TestDevice(), 11},
        // No output of the mask is the master's: nothing to start or stop.
        {"StartDacs", module.StartDacs(1, true, true), 0},
        {"StopDacs", module.StopDacs(1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
    wxString report;
    ASSERT_EQ(module.GetTestReportString(report), 0);
    EXPECT_EQ(report, wxT("Error: Device does not support this function\n"));
}

TEST(CAcquisitionModule, ResultsWithoutAMaster)
{
    CAcquisitionModule module;
    CAcquisitionSettings settings;
    std::vector<CDacChannelSettings> dacs(2);
    // The outputs start from values no call would leave by chance, so that those left alone can be
    // told from those written.
    bool measured = true;
    wxString report = wxT("kept");
    wxString properties = wxT("kept");
    int pressure = 55;
    zvotest::UiRecorder ui;
    struct Case
    {
        const char* name;
        int result;
        int expected;
    };
    // Operations that need a master answer 7. Queries and the gas operations fall back to a
    // neutral value instead, such as 0, a pressure of 760 or a speed of -1, and
    // ReadMultipleDeviceData answers 0 because it merely finds no device to read.
    const Case cases[] = {
        {"DeviceSetup", module.DeviceSetup(settings, 131071), 7},
        {"GetDeviceAcquisitionSettings", module.GetDeviceAcquisitionSettings(settings), 7},
        {"Start", module.Start(1, &ui, pressure), 7},
        {"Stop", module.Stop(), 7},
        {"Pause", module.Pause(), 7},
        {"Restart", module.Restart(0xFFFF), 7},
        {"ReadData", ReadOne(module), 7},
        {"ReadMultipleDeviceData", ReadMany(module), 0},
        {"StartDacs", module.StartDacs(1, true, true), 7},
        {"StopDacs", module.StopDacs(1), 7},
        {"SetConstDac", module.SetConstDac(1, 1.0f, true), 7},
        {"ChangeStimSettings", ChangeStim(module), 7},
        {"ChangeOutputSetting", module.ChangeOutputSetting(CSequenceMessage()), 7},
        {"TestDevice", module.TestDevice(), 7},
        {"GetTestReportString", module.GetTestReportString(report), 7},
        {"GetGeneralProperties", module.GetGeneralProperties(properties), 0},
        {"IsGasAnalyser", module.IsGasAnalyser() ? 1 : 0, 0},
        {"GetDeviceBarometricPressure", module.GetDeviceBarometricPressure(measured), 760},
        {"CalibrateGasAnalyzer", module.CalibrateGasAnalyzer(1, 2), 0},
        {"WaitForWarmup", module.WaitForWarmup(), 0},
        {"SetSamplingPort", module.SetSamplingPort(GAS_PORT_ROOM_AIR), 0},
        {"SetPumpSpeed", module.SetPumpSpeed(3, true), -1},
        {"GetPumpSpeed", module.GetPumpSpeed(), 0},
        {"GetDigitalInputValue", module.GetDigitalInputValue(), 0},
        {"GetDoutValue", module.GetDoutValue(), 0},
        {"IsRecordTimerNeeded", module.IsRecordTimerNeeded() ? 1 : 0, 0},
        {"InformDeviceOfRecordTimerPeriod", module.InformDeviceOfRecordTimerPeriod(100), 0},
        {"RecordTimer", module.RecordTimer(), 0},
        {"SetIndependentDeviceDataAndBufferFile", module.SetIndependentDeviceDataAndBufferFile(nullptr), 0},
        {"IsGazepointEyetrackerEnabled", module.IsGazepointEyetrackerEnabled() ? 1 : 0, 0},
        {"IsVideoCaptureEnabled", module.IsVideoCaptureEnabled() ? 1 : 0, 0},
        {"StopVideoPreview", module.StopVideoPreview() ? 1 : 0, 1},
        {"GetDevicesCount", module.GetDevicesCount(), 0},
        {"GetDeviceModelNumber", module.GetDeviceModelNumber(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
    // Cleared along with the 760, which marks that pressure as a default and not a reading.
    EXPECT_FALSE(measured);
    EXPECT_EQ(report, "kept");
    EXPECT_EQ(properties, "kept");
    EXPECT_EQ(pressure, 55);
    EXPECT_TRUE(ui.texts.empty());
    EXPECT_TRUE(module.IsDummyDevice());
    EXPECT_EQ(module.GetDeviceName(), "None");
    // These three return nothing to compare; they only have to get through without a master.
    module.SetDacSettingsVector(dacs);
    module.GetDacSettingsVector(dacs);
    module.SetPreviewWindow(nullptr, true);
}
